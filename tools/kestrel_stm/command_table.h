// kestrel-stm's commands and their options, in one table: the command line
// is read by it (command_line.h), the usage and --help text is written from
// it (usage.h), and the command the line names is run from it. A run is
// given what the line said (every path the command takes, its options in
// the order given, each value already checked) and ends with one of the exit
// codes below; it says what it made on standard output and every problem on
// standard error (messages.h).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kestrel_stm {

inline constexpr int kDone = 0;  // the command did its work; the file reads
// A file cannot be read, is not of its kind, or cannot be written, or the
// result holds no station (and nothing was written).
inline constexpr int kFileProblem = 1;
inline constexpr int kUsage = 2;  // wrong usage: the usage is shown
// A radio command's rig cannot be reached, or did not do what it was asked.
inline constexpr int kRigProblem = 1;

enum class OptionId {
  kHelp,
  kVersion,
  kLanguage,
  kTarget,
  kItu,
  kStation,
  kActive,
  kOn,
  kHour,
  kAt,
  kNext,
  kCountry,
  kBand,
  kKhzRange,
  kTolerance,
  kCsv,
  kSinpo,
  kSio,
  kNote,
  kSchedule,
  kKhz,
  kMode,
  kLog,
  kSince,
  kAdif,
  kAdx,
  kMaybe,
  kRig,
  kDays,
  kBefore,
  kCron,
  kSystemd,
  kBandwidth,
  kQth,
  kWithin,
  kEvery,
  kSettle,
  kDwell,
  kStopAbove,
};

struct OptionSpec {
  OptionId id;
  std::string_view name;     // "--lang"
  std::string_view value;    // what follows it ("CODE"); empty for a switch
  std::string_view summary;  // what it does, for the usage
  // Why `value` is no value of the option, or "" when it is one; null when
  // any value is.
  std::string (*wrong_value)(std::string_view value) = nullptr;
};

struct Invocation;

struct CommandSpec {
  std::string_view name;  // "import-eibi"
  // The paths it takes, in order ("CSV", "OUT.STM"); a last one ending in
  // "..." ("FILE...") may be given more than once.
  std::span<const std::string_view> paths;
  std::string_view summary;                  // what it does, for the usage
  std::span<const OptionSpec> options;       // the options it takes
  std::string_view option_noun;              // what a message calls them ("filter")
  int (*run)(const Invocation& invocation);  // runs it on the tools' platform
};

// Every command, in the order the usage lists them.
std::span<const CommandSpec> Commands();
// --help and --version, which stand alone on any command line.
std::span<const OptionSpec> ToolOptions();

const CommandSpec* FindCommand(std::string_view name);
const OptionSpec* FindOption(std::span<const OptionSpec> options, std::string_view name);

}  // namespace kestrel_stm
