// The program's colour set and its two frame character sets.
#pragma once

#include "ui/colors.h"
#include "ui/frame_chars.h"

namespace ui {

// The colour set every window of the program is created with.
extern const ColorSet ProgramColors;

// Single vertical, double horizontal lines (the same as the default frame).
extern const FrameChars BarFrame;
// Double lines all round.
extern const FrameChars DoubleFrame;

}  // namespace ui
