// What `plan` writes of a station's coming broadcasts: a table for the
// listener (UTC date, start-stop, kHz, station, country, language and
// target where the schedule has them, the sources when the files are of
// more than one kind, "maybe" for a broadcast whose days are irregular),
// crontab lines, or a systemd timer and service for each
// broadcast. The cron lines and the units run `kestrel-stm tune` at each
// start, some minutes early if asked, in UTC; which radio it tunes is left
// to the environment they run in ($KESTREL_RIG). No byte of a schedule's
// text reaches a terminal, a crontab or a unit file as a control, and no
// station name reaches a command line or a unit's name unescaped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/broadcast_plan.h"

namespace kestrel_stm {

struct PlanRun {
  const std::vector<exchange::Broadcast>& broadcasts;
  exchange::UtcMinute from;  // the time asked
  int days = 7;
  int before_minutes = 0;
  std::string program;                    // the absolute path of kestrel-stm
  std::vector<std::string> tune_options;  // after the frequency: "--mode", "AM", ...
  // The files are of more than one kind: the table says each broadcast's
  // sources ("EiBi+HFCC").
  bool sources = false;
};

// Two broadcasts or more are to be tuned at the same minute: the radio
// would be tuned to each in turn and stay on the last.
bool StartTogether(const PlanRun& run);

std::string PlanTable(const PlanRun& run);
std::string PlanCron(const PlanRun& run);

struct UnitFile {
  std::string name;  // "kestrel-plan-....timer"
  std::string text;
};

// A .timer and a .service for each broadcast, in that order.
std::vector<UnitFile> PlanUnits(const PlanRun& run);

// systemd runs a program at `path`: an absolute path without a control
// character, a backslash or a quote, which it refuses in a program's name.
bool SystemdCanRun(std::string_view path);

// `text` escaped as `systemd-escape` escapes it for a unit's name: "/" as
// "-", and every byte but ASCII letters, digits, ":", "_" and "." (a
// leading "." too) as "\xNN".
std::string SystemdEscape(std::string_view text);

// A frequency as the tune command takes it: "9410", "5005.5".
std::string TuneKhz(double khz);

}  // namespace kestrel_stm
