// Turns the bytes a terminal sends for keys and mouse reports into the BIOS
// key codes the program reads and into mouse events. It does no I/O: the
// keyboard reader feeds it every byte as it arrives and tells it when the
// terminal has gone quiet in the middle of a sequence.
//
// Besides plain bytes it understands the usual terminal encodings: CSI and
// SS3 sequences for cursor and function keys (with xterm's modifier
// parameter), the kitty keyboard protocol's CSI code;modifiers u, xterm's
// modifyOtherKeys CSI 27;modifiers;code ~, UTF-8 for the accented letters of
// code page 437, and SGR mouse reports (X10 mouse reports as a fallback).
//
// An ESC on its own is held until the next byte or Timeout(): followed by a
// character it is Alt and that character, followed by another ESC it is the
// Esc key, left alone it is Esc. ESC [ and ESC O left alone become Alt-[ and
// Alt-O, since a terminal sends a whole sequence in one burst and a lone
// introducer can only be the user's keystroke. A longer unfinished sequence
// is dropped on Timeout(), and sequences this decoder does not know are
// swallowed whole, so their bytes never arrive as typed characters.
//
// Ctrl-C (byte 0x03, or Ctrl and c in the kitty and modifyOtherKeys forms) is
// Ctrl-Break, except as the second key after Ctrl-Q, where it is Ctrl-C and
// completes Ctrl-Q Ctrl-C.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/keys.h"
#include "platform/mouse.h"

namespace platform {

struct InputEvent {
  enum class Kind { kKey, kMousePress, kMouseMove };
  Kind kind = Kind::kKey;
  KeyCode key = 0;  // for kKey
  // For mouse events: the buttons held after the press (for a move, the
  // buttons held, which may be none, value 0) and the cell, from 1.
  MouseEvent mouse;
};

class KeyDecoder {
 public:
  // The largest mouse row or column reported; terminals wider than this
  // report their far cells as this one.
  static constexpr int kMaxCell = 1000;

  // Feeds one byte; appends every event it completes to `out`.
  void Feed(std::uint8_t byte, std::vector<InputEvent>& out);
  // About 25 ms passed with no byte: a held ESC becomes the Esc key and an
  // unfinished sequence is flushed (see above).
  void Timeout(std::vector<InputEvent>& out);
  // True while an incomplete sequence is held; the caller then calls Timeout()
  // after about 25 ms without input.
  bool Pending() const { return state_ != State::kGround; }

 private:
  enum class State {
    kGround,         // between sequences
    kEscape,         // after ESC
    kCsi,            // after ESC [, collecting parameter bytes
    kSs3,            // after ESC O, collecting parameter bytes
    kLinuxFunction,  // after ESC [ [, the Linux console's F1 to F5
    kDiscard,        // inside a sequence too long to keep, until its end
    kX10Mouse,       // after ESC [ M, collecting the three report bytes
    kUtf8,           // inside a UTF-8 character
  };
  // Parameter bytes kept of one sequence; a longer one is dropped.
  static constexpr std::size_t kMaxSequence = 64;

  // Appends a key event; turns the Ctrl-Break of a Ctrl-C after Ctrl-Q into
  // Ctrl-C.
  void AddKey(KeyCode key, std::vector<InputEvent>& out);
  void FeedGround(std::uint8_t byte, std::vector<InputEvent>& out);
  void FeedEscape(std::uint8_t byte, std::vector<InputEvent>& out);
  void FeedSequence(std::uint8_t byte, std::vector<InputEvent>& out);
  void FeedUtf8(std::uint8_t byte, std::vector<InputEvent>& out);
  // Ends the held sequence as Timeout() does.
  void Flush(std::vector<InputEvent>& out);
  void FinishSequence(std::uint8_t introducer, std::uint8_t final_byte,
                      std::vector<InputEvent>& out);
  // Applies one mouse report (button code as in SGR reports) to the held
  // buttons and reports presses and motion.
  void Mouse(int code, int column, int row, bool release, std::vector<InputEvent>& out);

  State state_ = State::kGround;
  std::uint8_t sequence_[kMaxSequence] = {};
  std::size_t length_ = 0;
  char32_t codepoint_ = 0;         // of the UTF-8 character being read
  int utf8_length_ = 0;            // its length in bytes
  int utf8_missing_ = 0;           // continuation bytes still to come
  std::uint8_t held_buttons_ = 0;  // MouseEvent::Button bits
  bool after_ctrl_q_ = false;      // the last key was a Ctrl-Q that starts a pair
};

}  // namespace platform
