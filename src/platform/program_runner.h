// Runs the program's entry to its end and then the exit chain, as the PC's
// runtime does: a normal return ends with exit code 0, Halt with its code.
#pragma once

#include <functional>

namespace platform {

int RunProgram(const std::function<void()>& entry);

}  // namespace platform
