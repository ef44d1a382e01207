#include "tools/kestrel_stm/command_table.h"

#include "exchange/iso_date.h"
#include "tools/kestrel_stm/command_runs.h"

namespace kestrel_stm {
namespace {

std::string NotADate(std::string_view value) {
  if (exchange::ParseIsoDate(value) != stations::kNoDate) return "";
  std::string why = "\"";
  why += value;
  return why + "\" is not a date YYYY-MM-DD";
}

constexpr OptionSpec kToolOptions[] = {
    {OptionId::kHelp, "--help", "", "show this text"},
    {OptionId::kVersion, "--version", "", "show the version"},
};

constexpr OptionSpec kEibiFilters[] = {
    {OptionId::kLanguage, "--lang", "CODE", "keep the entries in that language"},
    {OptionId::kTarget, "--target", "AREA", "keep the entries for that target area"},
    {OptionId::kItu, "--itu", "CODE", "keep the entries from that ITU country"},
    {OptionId::kStation, "--station", "TEXT", "keep the entries whose station name contains TEXT"},
    {OptionId::kActive, "--active", "", "skip the entries marked inactive"},
    {OptionId::kOn, "--on", "YYYY-MM-DD", "keep the entries on the air that day", NotADate},
};

constexpr std::string_view kFile[] = {"FILE"};
constexpr std::string_view kFromCsv[] = {"CSV", "OUT.STM"};
constexpr std::string_view kTwoFiles[] = {"A.STM", "B.STM", "OUT.STM"};

const CommandSpec kCommands[] = {
    {"dump", kFile, "print every station as text", {}, "option", RunDump},
    {"check", kFile, "check that the file can be read", {}, "option", RunCheck},
    {"import-eibi", kFromCsv,
     "make a station file from an EiBi schedule; each filter may be given more than once",
     kEibiFilters, "filter", RunImportEibi},
    {"export-csv", kFile, "print the stations as CSV", {}, "option", RunExportCsv},
    {"import-csv", kFromCsv, "make a station file from that CSV", {}, "option", RunImportCsv},
    {"merge",
     kTwoFiles,
     "A's stations and B's in name order, B's replacing A's of the same name",
     {},
     "option",
     RunMerge},
};

}  // namespace

std::span<const CommandSpec> Commands() {
  return kCommands;
}

std::span<const OptionSpec> ToolOptions() {
  return kToolOptions;
}

const CommandSpec* FindCommand(std::string_view name) {
  for (const CommandSpec& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

const OptionSpec* FindOption(std::span<const OptionSpec> options, std::string_view name) {
  for (const OptionSpec& option : options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace kestrel_stm
