// How a text attribute byte looks on a terminal: the colour adapter's
// sixteen foreground and eight background colours, or the monochrome
// adapter's normal, bright, underlined, reverse and invisible text.
#pragma once

#include <cstdint>

#include "platform/video.h"

namespace platform {

// Colours are curses colour numbers (0 black, 1 red, 2 green, 3 yellow,
// 4 blue, 5 magenta, 6 cyan, 7 white, 8 to 15 the bright ones); -1 is the
// terminal's own foreground or background.
struct TerminalLook {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool underline = false;
  bool reverse = false;
  bool invisible = false;  // the cell shows as a blank in the normal look
  friend bool operator==(const TerminalLook&, const TerminalLook&) = default;
};

// The curses colour of a PC colour 0 to 15 (0 black, 1 blue, 2 green, 3 cyan,
// 4 red, 5 magenta, 6 brown, 7 light grey, 8 to 15 their bright forms).
int CursesColourOfPc(int pc_colour);

// A colour adapter: the low nibble is the foreground, bits 4 to 6 the
// background, bit 7 blinks. A terminal with fewer than 16 colours shows the
// bright foregrounds as bold text in the dark colour.
TerminalLook ColourLook(std::uint8_t attr, int terminal_colours);

// A monochrome adapter: black on black and white on white are invisible,
// light grey background with black foreground is reverse video, foreground 1
// on black is underlined, everything else is normal text; bit 3 makes the
// text bright and bit 7 blinks. Colours are always the terminal's own.
TerminalLook MonochromeLook(std::uint8_t attr);

inline TerminalLook LookOf(std::uint8_t attr, DisplayKind kind, int terminal_colours) {
  return kind == DisplayKind::kColour ? ColourLook(attr, terminal_colours) : MonochromeLook(attr);
}

}  // namespace platform
