#include "tools/kestrel_stm/command_line.h"

#include <utility>

namespace kestrel_stm {
namespace {

using Request = CommandLine::Request;

CommandLine Wrong(const CommandSpec* command, std::string where, std::string what) {
  CommandLine line;
  line.request = Request::kWrongUsage;
  line.invocation.command = command;
  line.where = std::move(where);
  line.what = std::move(what);
  return line;
}

// What is wrong with the paths given to `command`: one missing, or one
// too many.
CommandLine WrongPaths(const Invocation& invocation) {
  const CommandSpec* command = invocation.command;
  const std::size_t given = invocation.paths.size();
  if (given < command->paths.size()) {
    return Wrong(command, std::string(command->name),
                 std::string(command->paths[given]) + " is missing");
  }
  std::string takes;
  for (std::string_view path : command->paths) {
    takes += takes.empty() ? "" : " ";
    takes += path;
  }
  return Wrong(command, invocation.paths[command->paths.size()],
               "a path too many; " + std::string(command->name) + " takes " + takes);
}

// The command's last path may be given more than once ("FILE...").
bool PathCountFits(const CommandSpec& command, std::size_t given) {
  if (!command.paths.empty() && command.paths.back().ends_with("...")) {
    return given >= command.paths.size();
  }
  return given == command.paths.size();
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
        return Wrong(nullptr, argument, "no such command");
      }
      continue;
    }
    if (const OptionSpec* tool = FindOption(ToolOptions(), argument)) {
      line.request = tool->id == OptionId::kHelp ? Request::kHelp : Request::kVersion;
      return line;
    }
    if (invocation.command == nullptr) {
      return Wrong(nullptr, argument,
                   AnyCommandTakes(argument) ? "comes after the command's name" : "no such option");
    }
    const OptionSpec* option = FindOption(invocation.command->options, argument);
    if (option == nullptr) {
      std::string what = "no such ";
      what += invocation.command->option_noun;
      return Wrong(invocation.command, argument, std::move(what));
    }
    OptionValue given{option, ""};
    if (!option->value.empty()) {
      if (i + 1 >= arguments.size()) return Wrong(invocation.command, argument, "wants a value");
      given.value = arguments[++i];
      if (option->wrong_value != nullptr) {
        std::string why = option->wrong_value(given.value);
        if (!why.empty()) return Wrong(invocation.command, argument, std::move(why));
      }
    }
    invocation.options.push_back(std::move(given));
  }
  if (invocation.command == nullptr) return Wrong(nullptr, "", "no command given");
  if (!PathCountFits(*invocation.command, invocation.paths.size())) return WrongPaths(invocation);
  line.request = Request::kRun;
  return line;
}

}  // namespace kestrel_stm
