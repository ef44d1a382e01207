// kestrel-stm's usage, written from the table of commands and options
// (command_table.h): what --help prints and wrong usage shows, and the
// version --version prints. Pure; the caller writes the text.
#pragma once

#include <string>

namespace kestrel_stm {

// Every command with its paths and what it does, its options under it, and
// the tool's own options; lines of at most 79 columns.
std::string UsageText();

// "kestrel-stm " and the version of Kestrel it belongs to, with a newline.
std::string VersionText();

}  // namespace kestrel_stm
