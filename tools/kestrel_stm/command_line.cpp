/*
 * Sorts the arguments into a command, its paths and its options in one pass from left to right.
 * The first argument that is not an option picks the command, and that command's row decides which
 * options are known and how many paths are needed. The pass stops at the first error or tool
 * option and leaves the rest unread.
 */
#include "tools/kestrel_stm/command_line.h"

#include <utility>

namespace kestrel_stm {
namespace {

using Request = CommandLine::Request;

CommandLine Wrong(std::string where = "", std::string what = "") {
  // Starts from a fresh line, so a half-filled invocation never goes out with an error.
  CommandLine line;
  line.request = Request::kWrongUsage;
  line.where = std::move(where);
  line.what = std::move(what);
  return line;
}

// A lone "--" is too short to count, and "-5" has one dash, so neither is looked up as an option.
bool IsOption(const std::string& argument) {
  return argument.size() > 2 && argument.starts_with("--");
}

// True when some command takes the option `name`.
bool AnyCommandTakes(const std::string& name) {
  for (const CommandSpec& command : Commands()) {
    if (FindOption(command.options, name) != nullptr) return true;
  }
  return false;
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  Invocation& invocation = line.invocation;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!options_ended && argument == "--") {
      options_ended = true;
      continue;
    }
    if (options_ended || !IsOption(argument)) {
      if (invocation.command != nullptr) {
        invocation.paths.push_back(argument);
      } else if ((invocation.command = FindCommand(argument)) == nullptr) {
        return Wrong();
      }
      continue;
    }
    if (const OptionSpec* tool = FindOption(ToolOptions(), argument)) {
      line.request = tool->id == OptionId::kHelp ? Request::kHelp : Request::kVersion;
      return line;
    }
    if (invocation.command == nullptr) {
      return Wrong(argument,
                   AnyCommandTakes(argument) ? "comes after the command's name" : "no such option");
    }
    const OptionSpec* option = FindOption(invocation.command->options, argument);
    if (option == nullptr) {
      std::string what = "no such ";
      what += invocation.command->option_noun;
      return Wrong(argument, std::move(what));
    }
    OptionValue given{option, ""};
    if (!option->value.empty()) {
      if (i + 1 >= arguments.size()) return Wrong(argument, "wants a value");
      // Steps over the value, which is taken even if it begins with "--": "--station --active"
      // looks for the text "--active".
      given.value = arguments[++i];
      if (option->wrong_value != nullptr) {
        std::string why = option->wrong_value(given.value);
        if (!why.empty()) return Wrong(argument, std::move(why));
      }
    }
    invocation.options.push_back(std::move(given));
  }
  // Paths can be counted only at the end, since options may stand between them: merge with two
  // paths fails here, as it needs three.
  if (invocation.command == nullptr ||
      invocation.paths.size() != invocation.command->paths.size()) {
    return Wrong();
  }
  line.request = Request::kRun;
  return line;
}

}  // namespace kestrel_stm
