// The error routine: what a component does with a message about wrong input
// or a failed step. The program may replace it.
#pragma once

#include <string_view>

namespace ui {

using ErrorRoutine = void (*)(std::string_view message);

// Sounds the error tone (700 Hz for 100 ms) and shows no text.
void DefaultErrorRoutine(std::string_view message);

void SetErrorRoutine(ErrorRoutine routine);  // nullptr: the default
ErrorRoutine CurrentErrorRoutine();
// Hands `message` to the current routine.
void ReportError(std::string_view message);

}  // namespace ui
