// The run of each command of kestrel-stm's table (command_table.h): given
// what the command line said, run on the tools' platform, ending with an
// exit code of the table.
#pragma once

#include <string>
#include <string_view>

#include "tools/kestrel_stm/command_line.h"

namespace kestrel_stm {

int RunDump(const Invocation& invocation);        // show_file.cpp
int RunCheck(const Invocation& invocation);       // show_file.cpp
int RunImportEibi(const Invocation& invocation);  // import_eibi.cpp
int RunImportHfcc(const Invocation& invocation);  // import_hfcc.cpp
int RunImportAoki(const Invocation& invocation);  // import_aoki.cpp
int RunExportCsv(const Invocation& invocation);   // station_csv_commands.cpp
int RunImportCsv(const Invocation& invocation);   // station_csv_commands.cpp
int RunMerge(const Invocation& invocation);       // merge_files.cpp
int RunNow(const Invocation& invocation);         // on_air_commands.cpp
int RunWhatsOn(const Invocation& invocation);     // on_air_commands.cpp
int RunLog(const Invocation& invocation);         // log_reception.cpp
int RunReceptions(const Invocation& invocation);  // list_receptions.cpp
int RunTune(const Invocation& invocation);        // tune_rig.cpp
int RunPlan(const Invocation& invocation);        // plan_command.cpp
int RunFollow(const Invocation& invocation);      // follow_rig.cpp

// Why `text` is no value of follow's --every (milliseconds), or "".
std::string NotAPollInterval(std::string_view text);  // follow_rig.cpp

// Wrong usage that a run finds after the command line was read: `what` is
// said of `where`, with the command's usage hint; kUsage.
int WrongUsage(const Invocation& invocation, const std::string& where,
               const std::string& what);  // on_air_commands.cpp

}  // namespace kestrel_stm
