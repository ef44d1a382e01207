// Status codes of the toolkit's creation steps, which every Create returns
// (0 success, 8 out of memory, 8100 the window does not fit the screen; a
// failed creation gives no object), and the question every step that claims
// memory asks first, where a test forces failures (ui/testing_hooks.h).
#pragma once

#include <cstdint>

namespace ui {

inline constexpr std::uint16_t kStatusOk = 0;
inline constexpr std::uint16_t kStatusOutOfMemory = 8;
// The window (with its frame) does not lie within the 80 x 25 screen.
inline constexpr std::uint16_t kStatusWindowDoesNotFit = 8100;

// Every step that claims memory for a component (a window, a menu item, a
// pull-down) asks here first: a failure forced by a test wins; otherwise 0.
std::uint16_t CreationStepStatus();

// Forgets forced failures (part of the toolkit's start).
void ResetCreationFailures();

}  // namespace ui
