// plan: a station's broadcasts of the coming days, from station files and
// public schedules (EiBi, HFCC, Aoki) given together, as a table, as
// crontab lines or as systemd timers and services that run `kestrel-stm
// tune` at each start. The scheduling is the system's own: nothing of ours
// waits for the time.
#include <cstdio>
#include <string>
#include <vector>

#include "exchange/broadcast_plan.h"
#include "exchange/eibi_csv.h"
#include "exchange/hfcc_folder.h"
#include "exchange/iso_date.h"
#include "exchange/on_air.h"
#include "exchange/schedule_kind.h"
#include "exchange/text_file.h"
#include "platform/file_words.h"
#include "platform/pc.h"
#include "stations/station_file.h"
#include "tools/kestrel_stm/command_runs.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/plan_options.h"
#include "tools/kestrel_stm/plan_output.h"
#include "tools/kestrel_stm/schedule_import.h"
#include "tools/kestrel_stm/skipped_lines.h"
#include "tools/kestrel_stm/station_files.h"
#include "tools/kestrel_stm/usage.h"
#include "tools/program_path.h"
#include "tools/tool_platform.h"

namespace kestrel_stm {
namespace {

// The first bytes of a file, enough for the EiBi header line.
constexpr std::size_t kHeadBytes = 4096;

// Adds the broadcasts the file at `path` has for the question: an HFCC
// season (or the folder holding it) or an Aoki list, an EiBi schedule, or
// else a station file, each told by its contents; its kind's OnAirSource
// bit (on_air.h) is added to `kinds`.
bool PlanFile(const std::string& path, const exchange::PlanQuestion& question,
              std::vector<exchange::Broadcast>& plan, std::uint8_t& kinds) {
  std::string head;
  // A file that cannot be read is said by the station file's reader.
  exchange::ReadTextFile(path, head, kHeadBytes);
  std::string main = path, why;
  const exchange::ScheduleKind kind = exchange::DetectScheduleKind(head);
  if (kind == exchange::ScheduleKind::kHfcc || kind == exchange::ScheduleKind::kAoki ||
      (exchange::IsDirectory(path) && exchange::FindHfccMainFile(path, main, why))) {
    exchange::Schedule schedule;
    const bool read = kind == exchange::ScheduleKind::kAoki ? ReadAokiList(path, schedule)
                                                            : ReadHfccSeason(path, schedule, main);
    if (!read) return false;
    SaySkippedLines(main, schedule);
    exchange::PlanSchedule(schedule.entries, question, path, plan);
    kinds |= kind == exchange::ScheduleKind::kAoki ? exchange::kFromAoki : exchange::kFromHfcc;
    return true;
  }
  if (!exchange::StartsAsEibiSchedule(head)) {
    stations::StationListType list;
    if (!ReadStationFile(path, list)) return false;
    exchange::PlanStations(list, question, path, plan);
    kinds |= exchange::kFromStationFile;
    return true;
  }
  std::string text;
  exchange::EibiSchedule schedule;
  if (!ReadTextFile(path, text)) return false;
  if (!exchange::ParseEibiSchedule(text, schedule, why)) {
    Problem(path, why);
    return false;
  }
  SaySkippedLines(path, schedule);
  exchange::PlanEibi(schedule.entries, question, path, plan);
  kinds |= exchange::kFromEibi;
  return true;
}

// Writes `unit` into `directory` in place of a file of its name.
bool WriteUnit(const std::string& directory, const UnitFile& unit) {
  const std::string path = directory + "/" + unit.name;
  platform::FileSystem& files = platform::Files();
  platform::FileHandle handle = -1;
  platform::FileStatus status = files.CreateReplacement(path, handle);
  if (status == platform::file_status::kOk) {
    std::size_t written = 0;
    status = files.Write(handle, unit.text.data(), unit.text.size(), written);
    if (status == platform::file_status::kOk && written != unit.text.size()) {
      status = platform::file_status::kDiskFull;
    }
    if (status == platform::file_status::kOk) {
      status = files.CommitReplacement(handle);
    } else {
      files.DiscardReplacement(handle);
    }
  }
  if (status == platform::file_status::kOk) return true;
  Problem(path, platform::DescribeFileStatus(status));
  return false;
}

// The units, printed one after another under a line naming each file, or
// written into the directory with what to run to start them.
int PutUnits(const PlanOptions& options, const std::vector<UnitFile>& units) {
  const std::string& directory = options.systemd_directory;
  if (directory == "-") {
    for (const UnitFile& unit : units) {
      std::printf("### %s\n%s", unit.name.c_str(), unit.text.c_str());
    }
    return kDone;
  }
  platform::FileInfo info;
  if (!platform::Files().GetAttributes(directory, info) || !info.IsDirectory()) {
    Problem(directory, "is no directory; the units go into one, such as ~/.config/systemd/user");
    return kFileProblem;
  }
  std::string start;
  for (const UnitFile& unit : units) {
    if (!WriteUnit(directory, unit)) return kFileProblem;
    std::printf("%s\n", HostText(directory + "/" + unit.name).c_str());
    // The names hold backslashes: quoted for the shell.
    if (unit.name.ends_with(".timer")) start += " '" + unit.name + "'";
  }
  std::printf(
      "To start the timers (and keep them over a restart):\n"
      "  systemctl --user daemon-reload\n"
      "  systemctl --user enable --now%s\n",
      start.c_str());
  return kDone;
}

}  // namespace

int RunPlan(const Invocation& invocation) {
  PlanOptions options;
  if (!ReadPlanOptions(invocation, tools::UtcNow(), options)) {
    std::fputs(UsageHint(invocation.command).c_str(), stderr);
    return kUsage;
  }
  std::vector<exchange::Broadcast> broadcasts;
  std::uint8_t kinds = 0;
  for (const std::string& path : invocation.paths) {
    if (!PlanFile(path, options.question, broadcasts, kinds)) return kFileProblem;
  }
  exchange::SortPlan(broadcasts);
  // --maybe keeps only those maybe on the air; a timer, which tunes the
  // radio, is otherwise only for those certainly on the air.
  std::size_t maybe_left_out = 0;
  if (options.maybe_only) {
    std::erase_if(broadcasts, [](const exchange::Broadcast& b) { return !b.maybe; });
  } else if (options.cron || options.systemd) {
    maybe_left_out =
        std::erase_if(broadcasts, [](const exchange::Broadcast& b) { return b.maybe; });
  }
  if (maybe_left_out > 0) {
    Problem("", std::to_string(maybe_left_out) +
                    (maybe_left_out == 1 ? " broadcast" : " broadcasts") +
                    " maybe on the air left out; --maybe times those alone");
  }
  // A timer whose time has gone by before it is made would never run (a
  // dated crontab line not until the next year); a weekly line runs on.
  if (options.cron || options.systemd) {
    const long long from = exchange::MinutesOf(options.question.from);
    const std::size_t too_soon = std::erase_if(broadcasts, [&](const exchange::Broadcast& b) {
      return exchange::MinutesOf(b.start) - options.before_minutes < from &&
             (options.systemd || b.weekly == 0);
    });
    if (too_soon > 0) {
      Problem("", std::to_string(too_soon) +
                      (too_soon == 1 ? " broadcast starts" : " broadcasts start") +
                      " too soon to be tuned " + std::to_string(options.before_minutes) +
                      " min early: left out");
    }
  }
  if (broadcasts.empty()) {
    std::string names;
    for (const std::string& name : options.question.stations) {
      names += (names.empty() ? "\"" : " or \"") + name + "\"";
    }
    const char* which = options.maybe_only ? " maybe" : maybe_left_out > 0 ? " certain" : "";
    Problem(names, std::string("no") + which + " broadcast of that station in the " +
                       std::to_string(options.question.days) +
                       (options.question.days == 1 ? " day" : " days") + " from " +
                       exchange::IsoDateText(options.question.from.day));
    return kFileProblem;
  }
  const PlanRun run{.broadcasts = broadcasts,
                    .from = options.question.from,
                    .days = options.question.days,
                    .before_minutes = options.before_minutes,
                    .program = tools::ProgramPath(),
                    .tune_options = options.tune_options,
                    .sources = (kinds & (kinds - 1)) != 0};
  if ((options.cron || options.systemd) && run.program.empty()) {
    Problem("", "the system does not say where kestrel-stm is, which the lines are to run");
    return kFileProblem;
  }
  if (options.systemd && !SystemdCanRun(run.program)) {
    Problem(run.program,
            "systemd runs no program whose path holds a quote, a backslash or a "
            "control character; install kestrel-stm elsewhere, or use --cron");
    return kFileProblem;
  }
  if ((options.cron || options.systemd) && StartTogether(run)) {
    Problem("",
            "some broadcasts start together: the radio would be tuned to each in turn and "
            "stay on the last; keep one of them, or choose with --band or --khz");
  }
  if (options.systemd) return PutUnits(options, PlanUnits(run));
  const std::string text = options.cron ? PlanCron(run) : PlanTable(run);
  std::fputs(text.c_str(), stdout);
  return kDone;
}

}  // namespace kestrel_stm
