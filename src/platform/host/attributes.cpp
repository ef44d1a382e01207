#include "platform/host/attributes.h"

namespace platform {
namespace {

// The PC numbers blue as 1 and red as 4; curses the other way round.
constexpr int kCursesOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

int CursesColourOfPc(int pc_colour) {
  return kCursesOfPc[pc_colour & 7] + (pc_colour & 8);
}

TerminalLook ColourLook(std::uint8_t attr, int terminal_colours) {
  TerminalLook look;
  look.foreground = CursesColourOfPc(attr & 0x0F);
  look.background = CursesColourOfPc((attr >> 4) & 0x07);
  look.blink = (attr & 0x80) != 0;
  if (terminal_colours < 16 && look.foreground >= 8) {
    look.foreground -= 8;
    look.bold = true;
  }
  return look;
}

TerminalLook MonochromeLook(std::uint8_t attr) {
  const int foreground = attr & 0x07;
  const int background = (attr >> 4) & 0x07;
  const bool bright = (attr & 0x08) != 0;
  const bool blink = (attr & 0x80) != 0;

  TerminalLook look;
  if (foreground == background && (foreground == 0 || foreground == 7)) {
    look.invisible = true;
  } else if (background == 7 && foreground == 0) {
    // The intensity bit would brighten the black letters, which the
    // adapter cannot show; reverse cells ignore it.
    look.reverse = true;
    look.blink = blink;
  } else {
    look.underline = background == 0 && foreground == 1;
    look.bold = bright;
    look.blink = blink;
  }
  return look;
}

}  // namespace platform
