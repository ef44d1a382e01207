// The exchange commands of the kestrel-stm tool, each given the arguments
// after its name, run on the installed PC's files and clock, and ending with
// an exit code. What they make is said on standard output; every problem (a
// skipped schedule line, frequencies that did not fit, a file that cannot be
// read or written) on standard error, one line each, starting "kestrel-stm: ".
//
//   import-eibi CSV OUT.STM [filters]   a station file from an EiBi schedule
//   export-csv FILE                     a station file as CSV on standard output
//   import-csv CSV OUT.STM              a station file from such a CSV
//   merge A.STM B.STM OUT.STM           A's stations, those of B replacing A's of the same name
//
// The filters of import-eibi: --lang CODE, --target AREA, --itu CODE,
// --station TEXT (a part of the name), each repeatable (any one matches);
// --active (no entry of persistence 8); --on YYYY-MM-DD (entries on the air
// that day). The output file takes the old one's place only when it was
// written completely. A result without a station is not written at all (a
// mistyped filter must not empty a collection): the command says why, with
// each filter value that matches no entry, and ends with kCommandFileProblem.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace exchange {

inline constexpr int kCommandDone = 0;
// A file cannot be read, is not of its kind, or cannot be written, or the
// result holds no station.
inline constexpr int kCommandFileProblem = 1;
inline constexpr int kCommandUsage = 2;  // wrong arguments: the caller shows the usage

// How the messages show text, by default as it is: station names and the
// schedule's reasons (code page 437), and paths, arguments and the rest
// (the host's bytes). The tool sets both to make them safe, readable UTF-8.
extern std::string (*StationMessageText)(std::string_view cp437);
extern std::string (*HostMessageText)(std::string_view text);

int RunImportEibi(const std::vector<std::string>& arguments);
int RunExportCsv(const std::vector<std::string>& arguments);
int RunImportCsv(const std::vector<std::string>& arguments);
int RunMerge(const std::vector<std::string>& arguments);

}  // namespace exchange
