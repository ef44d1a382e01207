#include "tools/kestrel_stm/usage.h"

#include "tools/kestrel_stm/command_table.h"

namespace kestrel_stm {
namespace {

constexpr std::size_t kSummaryColumn = 29;
constexpr std::size_t kWidth = 79;

// `head` in the first columns, then `summary` from kSummaryColumn on, its
// words wrapped onto more lines where they pass kWidth; a head too long for
// its columns has the summary on the next line.
void AddEntry(const std::string& head, std::string_view summary, std::string& out) {
  std::string line = head;
  auto pad = [&line] { line.resize(kSummaryColumn, ' '); };
  // A 28-character head still leaves one space; at 29 it would touch the summary, and resize would
  // cut a longer one.
  if (line.size() + 1 > kSummaryColumn) {
    out += line + "\n";
    line.clear();
  }
  pad();
  bool first_word = true;
  while (!summary.empty()) {
    const std::size_t end = summary.find(' ');
    const std::string_view word = summary.substr(0, end);
    // For the last word `end` is npos, and npos + 1 would wrap to 0 and loop forever.
    summary.remove_prefix(end == summary.npos ? summary.size() : end + 1);
    // A line's first word is never wrapped, so one over 50 characters runs past kWidth.
    if (!first_word && line.size() + 1 + word.size() > kWidth) {
      out += line + "\n";
      line.clear();
      pad();
      first_word = true;
    }
    if (!first_word) line += ' ';
    line += word;
    first_word = false;
  }
  out += line + "\n";
}

std::string OptionHead(const OptionSpec& option) {
  std::string head(option.name);
  if (!option.value.empty()) {
    head += ' ';
    head += option.value;
  }
  return head;
}

}  // namespace

std::string UsageText() {
  std::string out = "usage: kestrel-stm COMMAND PATH... [OPTION...]\n";
  for (const CommandSpec& command : Commands()) {
    std::string head = "  ";
    head += command.name;
    for (std::string_view path : command.paths) {
      head += ' ';
      head += path;
    }
    AddEntry(head, command.summary, out);
    for (const OptionSpec& option : command.options) {
      AddEntry("      " + OptionHead(option), option.summary, out);
    }
  }
  for (const OptionSpec& option : ToolOptions()) {
    AddEntry("  " + OptionHead(option), option.summary, out);
  }
  return out + "Options may come before, between or after the paths; \"--\" ends them.\n";
}

std::string UsageHint(const CommandSpec* command) {
  std::string out = "usage: kestrel-stm ";
  if (command == nullptr) {
    out += "COMMAND PATH... [OPTION...]";
  } else {
    out += command->name;
    for (std::string_view path : command->paths) {
      out += ' ';
      out += path;
    }
    if (!command->options.empty()) {
      out += " [";
      for (char c : command->option_noun) out += static_cast<char>(c - 'a' + 'A');
      out += "...]";
    }
  }
  return out + "; see kestrel-stm --help\n";
}

std::string VersionText() {
  // KESTREL_VERSION must expand to a string literal, as adjacent literals are joined here.
  return "kestrel-stm " KESTREL_VERSION "\n";
}

}  // namespace kestrel_stm
