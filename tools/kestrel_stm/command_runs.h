// The run of each command of kestrel-stm's table (command_table.h): given
// what the command line said, run on the tools' platform, ending with an
// exit code of the table.
#pragma once

#include "tools/kestrel_stm/command_line.h"

namespace kestrel_stm {

int RunDump(const Invocation& invocation);        // show_file.cpp
int RunCheck(const Invocation& invocation);       // show_file.cpp
int RunImportEibi(const Invocation& invocation);  // import_eibi.cpp
int RunExportCsv(const Invocation& invocation);   // station_csv_commands.cpp
int RunImportCsv(const Invocation& invocation);   // station_csv_commands.cpp
int RunMerge(const Invocation& invocation);       // merge_files.cpp
int RunNow(const Invocation& invocation);         // on_air_commands.cpp
int RunWhatsOn(const Invocation& invocation);     // on_air_commands.cpp
int RunPlan(const Invocation& invocation);        // plan_command.cpp

}  // namespace kestrel_stm
