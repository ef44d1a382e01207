// Where a program keeps the user's own data between runs, by the XDG base
// directory rules: $XDG_DATA_HOME/PROGRAM, or ~/.local/share/PROGRAM when
// it is unset or not absolute.
#pragma once

#include <string>

namespace platform {

// The directory; "" when neither $XDG_DATA_HOME nor $HOME is an absolute
// path. Nothing is made.
std::string UserDataDirectory(const std::string& program);

// Makes each missing directory of the absolute path `directory`, private
// to the user (0700); true when a directory is there afterwards.
bool MakePrivateDirectories(const std::string& directory);

}  // namespace platform
