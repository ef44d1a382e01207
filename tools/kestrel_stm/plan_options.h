// What `plan` is asked, read from its command line: the station, the time
// from which (--at, or else the system clock's UTC time) and for how many
// days, how early to tune, the form of the answer, and the mode and
// bandwidth the tune command is to set. The checks of single values are
// here too, for the command table; a value that passed them always reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/broadcast_plan.h"
#include "platform/time.h"
#include "tools/kestrel_stm/command_line.h"

namespace kestrel_stm {

struct PlanOptions {
  exchange::PlanQuestion question;
  bool station_given = false;
  int before_minutes = 0;
  bool cron = false;
  bool maybe_only = false;  // --maybe: only the broadcasts maybe on the air
  bool systemd = false;
  std::string systemd_directory;          // "-": the units printed
  std::vector<std::string> tune_options;  // "--mode", "AM", and "--bandwidth", WIDTH when given
};

// Reads the options of `invocation`, the time from `utc_now` when --at is
// not given; false, with the problem said, when --station is missing or
// --cron and --systemd are both given.
bool ReadPlanOptions(const Invocation& invocation, const platform::DateTime& utc_now,
                     PlanOptions& options);

// Why `text` is not what the option takes, or "" when it is.
std::string NotAPlanDayCount(std::string_view text);  // --days: 1 to 366
std::string NotAPlanLead(std::string_view text);      // --before: 0 to 720 minutes

}  // namespace kestrel_stm
