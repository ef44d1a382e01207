// kestrel-stm: shows what a station file holds, checks that Kestrel can
// read it, and moves stations in and out of other formats. The commands and
// their options are the table of command_table.cpp; `kestrel-stm --help`
// lists them.
//
// Exit codes: 0 done (the file reads, or was written), 1 a file that cannot
// be read or written, or a result without a station, 2 wrong usage; scan
// stopped by a signal, once the radio is back, 128 + the signal's number.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/kestrel_stm/command_line.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/usage.h"
#include "tools/tool_platform.h"

int main(int argc, char** argv) {
  using kestrel_stm::CommandLine;
  const CommandLine line =
      kestrel_stm::ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.request) {
    case CommandLine::Request::kHelp:
      std::fputs(kestrel_stm::UsageText().c_str(), stdout);
      return kestrel_stm::kDone;
    case CommandLine::Request::kVersion:
      std::fputs(kestrel_stm::VersionText().c_str(), stdout);
      return kestrel_stm::kDone;
    case CommandLine::Request::kWrongUsage:
      // The reason and one line of usage, which an 80 x 25 terminal keeps
      // in sight together.
      kestrel_stm::Problem(line.where, line.what);
      std::fputs(kestrel_stm::UsageHint(line.invocation.command).c_str(), stderr);
      return kestrel_stm::kUsage;
    case CommandLine::Request::kRun:
      break;
  }
  tools::InstallToolPc();
  return line.invocation.command->run(line.invocation);
}
