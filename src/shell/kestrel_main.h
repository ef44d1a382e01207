// The program's entry: start-up, the command loop and shutdown.
#pragma once

#include <string>
#include <vector>

namespace shell {

// `arguments` are the command-line parameters after the program's name.
// Returns normally after shutdown; ends through platform::Halt otherwise.
void KestrelMain(const std::vector<std::string>& arguments);

}  // namespace shell
