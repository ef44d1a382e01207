// Where a program keeps the user's own files between runs, by the XDG base
// directory rules: its state in $XDG_STATE_HOME/PROGRAM (~/.local/state/PROGRAM
// when that is unset or not absolute), its data in $XDG_DATA_HOME/PROGRAM
// (~/.local/share/PROGRAM).
#pragma once

#include <string>

namespace platform {

// The directories; "" when neither the variable nor $HOME is an absolute
// path. Nothing is made.
std::string UserStateDirectory(const std::string& program);
std::string UserDataDirectory(const std::string& program);

// Makes each missing directory of the absolute path `directory`, private
// to the user (0700); true when a directory is there afterwards.
bool MakePrivateDirectories(const std::string& directory);

}  // namespace platform
