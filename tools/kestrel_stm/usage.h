// kestrel-stm's usage, written from the table of commands and options
// (command_table.h): what --help prints and wrong usage shows, and the
// version --version prints, and the one line that wrong usage shows after
// its reason. Pure; the caller writes the text.
#pragma once

#include <string>

namespace kestrel_stm {

// Every command with its paths and what it does, its options under it, and
// the tool's own options; lines of at most 79 columns.
std::string UsageText();

struct CommandSpec;

// The usage of `command` (of the tool when null) in one line, pointing to
// --help for the rest: "usage: kestrel-stm dump FILE; see kestrel-stm --help",
// with a newline; at most 79 columns.
std::string UsageHint(const CommandSpec* command);

// "kestrel-stm " and the version of Kestrel it belongs to, with a newline.
std::string VersionText();

}  // namespace kestrel_stm
