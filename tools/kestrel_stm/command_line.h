// Reads kestrel-stm's command line by the table of commands and options
// (command_table.h): the command's name first, then its paths and its
// options in any order ("--" ends the options, so a path may begin with
// "--"); --help or --version anywhere stands for the whole line. Pure: it
// reads the arguments only, and the caller says what it found.
#pragma once

#include <string>
#include <vector>

#include "tools/kestrel_stm/command_table.h"

namespace kestrel_stm {

struct OptionValue {
  const OptionSpec* option;
  std::string value;  // empty for a switch
};

// What a command is run with.
struct Invocation {
  const CommandSpec* command = nullptr;
  // As many as the command takes, in order; its last one ("FILE...") may
  // be given more than once.
  std::vector<std::string> paths;
  std::vector<OptionValue> options;  // in the order given, each value checked
};

struct CommandLine {
  enum class Request { kRun, kHelp, kVersion, kWrongUsage };
  Request request = Request::kWrongUsage;
  // For kRun; for kWrongUsage its command when the line named one.
  Invocation invocation;
  // For kWrongUsage, what is wrong in words, naming the argument or the
  // command in `where` ("--colour", "no such filter"; "dump", "FILE is
  // missing"); `where` is empty when there is nothing to name ("no command
  // given").
  std::string where;
  std::string what;
};

// `arguments` are those after the program's name.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

}  // namespace kestrel_stm
