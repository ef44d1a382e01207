// The reception log's file: where it is ($XDG_DATA_HOME/kestrel/receptions.csv
// unless --log names another) and how a line is added to it, one write
// at the end of the file, never rewriting what it holds.
#pragma once

#include <string>

#include "tools/kestrel_stm/command_line.h"

namespace kestrel_stm {

// The log's path: --log's, or else the user's one. With `make`, the
// directory of the user's one is made (private to the user) when missing.
// "" when there is none, with the problem said.
std::string ReceptionLogPath(const Invocation& invocation, bool make);

// Appends `line` to the log at `path`, made with its header when missing or
// empty, a line end first when the file ended inside a line; false with the
// problem said.
bool AppendToReceptionLog(const std::string& path, const std::string& line);

}  // namespace kestrel_stm
