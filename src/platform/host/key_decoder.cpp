#include "platform/host/key_decoder.h"

#include <algorithm>

#include "platform/host/terminal_keys.h"

namespace platform {
namespace {

// Numbers in a sequence stop growing here; no key or cell needs more.
constexpr int kLargestNumber = 99999;

bool IsFinalByte(std::uint8_t b) {
  return b >= 0x40 && b <= 0x7E;
}
// Parameter bytes (0x30 to 0x3F) and intermediate bytes (0x20 to 0x2F).
bool IsInsideByte(std::uint8_t b) {
  return b >= 0x20 && b <= 0x3F;
}

void AddNumber(int& number, std::uint8_t digit) {
  number = std::min(number * 10 + (digit - '0'), kLargestNumber);
}

// Splits the parameter bytes of a sequence into its numbers: parameters are
// separated by ";", the parts of one parameter by ":".
EscapeSequence ParseSequence(const std::uint8_t* bytes, std::size_t length, std::uint8_t introducer,
                             std::uint8_t final_byte) {
  EscapeSequence s;
  s.introducer = introducer;
  s.final_byte = final_byte;
  std::size_t i = 0;
  if (length > 0 && bytes[0] >= '<' && bytes[0] <= '?') s.marker = bytes[i++];
  if (i == length) return s;
  int parameter = 0;
  int part = 0;
  s.count = 1;
  for (; i < length; ++i) {
    const std::uint8_t b = bytes[i];
    if (b >= '0' && b <= '9') {
      if (part == 0 && parameter < EscapeSequence::kMaxParameters) {
        AddNumber(s.parameters[parameter], b);
      } else if (part == 1 && parameter == 1) {
        AddNumber(s.event, b);
      }
    } else if (b == ';') {
      ++parameter;
      part = 0;
      s.count = std::min(parameter + 1, EscapeSequence::kMaxParameters);
    } else if (b == ':') {
      ++part;
    } else {
      s.unusual = true;  // an intermediate byte, or a marker after the start
    }
  }
  return s;
}

}  // namespace

void KeyDecoder::Feed(std::uint8_t byte, std::vector<InputEvent>& out) {
  switch (state_) {
    case State::kGround:
      FeedGround(byte, out);
      return;
    case State::kEscape:
      FeedEscape(byte, out);
      return;
    case State::kCsi:
    case State::kSs3:
      FeedSequence(byte, out);
      return;
    case State::kLinuxFunction:
      state_ = State::kGround;
      if (byte >= 'A' && byte <= 'E') {
        AddKey(key::F(byte - 'A' + 1), out);
      } else if (IsInsideByte(byte)) {
        state_ = State::kDiscard;
      } else if (!IsFinalByte(byte)) {
        FeedGround(byte, out);
      }
      return;
    case State::kDiscard:
      if (IsInsideByte(byte)) return;
      state_ = State::kGround;
      if (!IsFinalByte(byte)) FeedGround(byte, out);
      return;
    case State::kX10Mouse:
      sequence_[length_++] = byte;
      if (length_ == 3) {
        state_ = State::kGround;
        // Each byte is 32 plus the value.
        const int code = sequence_[0] - 32;
        if (code >= 0) Mouse(code, sequence_[1] - 32, sequence_[2] - 32, false, out);
      }
      return;
    case State::kUtf8:
      FeedUtf8(byte, out);
      return;
  }
}

void KeyDecoder::Timeout(std::vector<InputEvent>& out) {
  Flush(out);
}

void KeyDecoder::AddKey(KeyCode key, std::vector<InputEvent>& out) {
  // Ctrl-Q and the key after it are one WordStar move (Ctrl-Q Ctrl-C goes to
  // the end), so a Ctrl-C that completes the pair is the letter; any other
  // Ctrl-C is Ctrl-Break. A Ctrl-Q that completes a pair starts none.
  if (key == key::kCtrlBreak && after_ctrl_q_) key = CtrlKey('c');
  after_ctrl_q_ = key == CtrlKey('q') && !after_ctrl_q_;
  InputEvent event;
  event.key = key;
  out.push_back(event);
}

void KeyDecoder::FeedGround(std::uint8_t byte, std::vector<InputEvent>& out) {
  if (byte == 0x1B) {
    state_ = State::kEscape;
  } else if (byte < 0x20 || byte == 0x7F) {
    if (const auto key = KeyOfControlByte(byte)) AddKey(*key, out);
  } else if (byte < 0x7F) {
    AddKey(KeyOfChar(byte), out);
  } else if (byte >= 0xC2 && byte <= 0xF4) {  // the first byte of a UTF-8 character
    state_ = State::kUtf8;
    utf8_length_ = byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    utf8_missing_ = utf8_length_ - 1;
    codepoint_ = byte & (0x7F >> utf8_length_);
  }
  // Any other byte above 0x7F is no valid start of a character: dropped.
}

void KeyDecoder::FeedEscape(std::uint8_t byte, std::vector<InputEvent>& out) {
  if (byte == '[' || byte == 'O') {
    state_ = byte == '[' ? State::kCsi : State::kSs3;
    length_ = 0;
  } else if (byte == 0x1B) {
    AddKey(key::kEsc, out);  // Esc pressed twice: the second one waits in turn
  } else if (byte >= 0x20 && byte <= 0x7E) {
    state_ = State::kGround;
    AddKey(AltKeyOfChar(byte), out);
  } else {
    state_ = State::kGround;
    AddKey(key::kEsc, out);
    FeedGround(byte, out);
  }
}

void KeyDecoder::FeedSequence(std::uint8_t byte, std::vector<InputEvent>& out) {
  const bool csi = state_ == State::kCsi;
  if (csi && length_ == 0 && byte == '[') {
    state_ = State::kLinuxFunction;
  } else if (csi && length_ == 0 && byte == 'M') {
    state_ = State::kX10Mouse;  // three raw bytes follow
  } else if (IsFinalByte(byte)) {
    state_ = State::kGround;
    FinishSequence(csi ? '[' : 'O', byte, out);
  } else if (IsInsideByte(byte)) {
    if (length_ == kMaxSequence) {
      state_ = State::kDiscard;
    } else {
      sequence_[length_++] = byte;
    }
  } else {
    // A control byte or a byte above 0x7E cuts the sequence short; the byte
    // counts on its own.
    Flush(out);
    FeedGround(byte, out);
  }
}

void KeyDecoder::FeedUtf8(std::uint8_t byte, std::vector<InputEvent>& out) {
  if ((byte & 0xC0) != 0x80) {  // no continuation byte: the character is dropped
    state_ = State::kGround;
    FeedGround(byte, out);
    return;
  }
  codepoint_ = (codepoint_ << 6) | (byte & 0x3F);
  if (--utf8_missing_ > 0) return;
  state_ = State::kGround;
  // Only two-byte characters can be Latin-1 letters of code page 437.
  if (utf8_length_ == 2) {
    if (const auto key = KeyOfCodepoint(codepoint_, {})) AddKey(*key, out);
  }
}

void KeyDecoder::Flush(std::vector<InputEvent>& out) {
  if (state_ == State::kEscape) {
    AddKey(key::kEsc, out);
  } else if (state_ == State::kCsi && length_ == 0) {
    AddKey(AltKeyOfChar('['), out);
  } else if (state_ == State::kSs3 && length_ == 0) {
    AddKey(AltKeyOfChar('O'), out);
  }
  state_ = State::kGround;
  length_ = 0;
}

void KeyDecoder::FinishSequence(std::uint8_t introducer, std::uint8_t final_byte,
                                std::vector<InputEvent>& out) {
  const EscapeSequence s = ParseSequence(sequence_, length_, introducer, final_byte);
  length_ = 0;
  if (introducer == '[' && s.marker == '<' && (final_byte == 'M' || final_byte == 'm')) {
    // SGR mouse report: button code ; column ; row, M for a press or motion,
    // m for a release.
    if (!s.unusual && s.count == 3) {
      Mouse(s.Parameter(0), s.Parameter(1), s.Parameter(2), final_byte == 'm', out);
    }
    return;
  }
  if (const auto key = KeyOfSequence(s)) AddKey(*key, out);
}

void KeyDecoder::Mouse(int code, int column, int row, bool release, std::vector<InputEvent>& out) {
  if ((code & (64 | 128)) != 0) return;  // the wheel and the extra buttons
  const bool motion = (code & 32) != 0;
  const int button = code & 3;  // 0 left, 1 middle, 2 right, 3 none
  const std::uint8_t bit = button == 0 ? MouseEvent::kLeft : button == 2 ? MouseEvent::kRight : 0;
  if (release) {  // an SGR release names its button
    held_buttons_ = button == 3 ? 0 : held_buttons_ & ~bit;
    return;
  }
  if (motion) {
    if (button == 3) held_buttons_ = 0;  // moved with no button held
  } else if (button == 3) {
    held_buttons_ = 0;  // an X10 release: no button is held any more
    return;
  } else if (bit == 0) {
    return;  // the middle button
  } else {
    held_buttons_ |= bit;
  }
  // A click is read as a key too, so it is the key after a Ctrl-Q.
  if (!motion) after_ctrl_q_ = false;
  InputEvent event;
  event.kind = motion ? InputEvent::Kind::kMouseMove : InputEvent::Kind::kMousePress;
  event.mouse.buttons = static_cast<MouseEvent::Button>(held_buttons_);
  event.mouse.column = std::clamp(column, 1, kMaxCell);
  event.mouse.row = std::clamp(row, 1, kMaxCell);
  out.push_back(event);
}

}  // namespace platform
