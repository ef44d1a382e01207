// now and whatson: what a station file or a schedule (EiBi's, an HFCC
// season, an Aoki list) says is on the air in a UTC hour, and what is
// scheduled near a frequency. The file's kind is told by its contents.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exchange/eibi_csv.h"
#include "exchange/eibi_entries.h"
#include "exchange/hfcc_folder.h"
#include "exchange/iso_date.h"
#include "exchange/on_air.h"
#include "exchange/schedule_kind.h"
#include "exchange/schedule_on_air.h"
#include "exchange/text_file.h"
#include "tools/kestrel_stm/command_runs.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/on_air_output.h"
#include "tools/kestrel_stm/on_air_question.h"
#include "tools/kestrel_stm/schedule_file.h"
#include "tools/kestrel_stm/schedule_import.h"
#include "tools/kestrel_stm/skipped_lines.h"
#include "tools/kestrel_stm/station_files.h"
#include "tools/kestrel_stm/usage.h"
#include "tools/tool_platform.h"

namespace kestrel_stm {

// The first bytes of a file, enough for the EiBi header line.
constexpr std::size_t kHeadBytes = 4096;

namespace {

// The file at `path`, which begins with `head`, is an HFCC season or an
// Aoki list, or a folder holding a season.
bool ReadsAsBroadcasts(const std::string& path, const std::string& head) {
  if (exchange::IsDirectory(path)) {
    std::string main, why;
    return exchange::FindHfccMainFile(path, main, why);
  }
  const exchange::ScheduleKind kind = exchange::DetectScheduleKind(head);
  return kind == exchange::ScheduleKind::kHfcc || kind == exchange::ScheduleKind::kAoki;
}

bool ReadBroadcasts(const std::string& path, const std::string& head,
                    exchange::Schedule& schedule) {
  std::string main = path;
  const bool read = exchange::DetectScheduleKind(head) == exchange::ScheduleKind::kAoki
                        ? ReadAokiList(path, schedule)
                        : ReadHfccSeason(path, schedule, main);
  if (read) SaySkippedLines(main, schedule);
  return read;
}

}  // namespace

bool ReadSchedule(const std::string& path, exchange::StationCellsOnAir cells, ScheduleFile& file) {
  std::string head;
  // A file that cannot be read is said by the station file's reader.
  exchange::ReadTextFile(path, head, kHeadBytes);
  if (ReadsAsBroadcasts(path, head)) {
    if (!ReadBroadcasts(path, head, file.broadcasts)) return false;
    file.is_eibi = true;
    const bool aoki = exchange::DetectScheduleKind(head) == exchange::ScheduleKind::kAoki;
    file.source = exchange::SourceOf(aoki ? exchange::ScheduleSource::kAoki
                                          : exchange::ScheduleSource::kHfcc);
    file.schedule = std::make_unique<exchange::ScheduleEntriesOnAir>(file.broadcasts.entries);
    return true;
  }
  file.is_eibi = exchange::StartsAsEibiSchedule(head);
  if (!file.is_eibi) {
    if (!ReadStationRecords(path, [&](const stations::Station& s) { cells.Add(s); })) {
      return false;
    }
    file.source = exchange::kFromStationFile;
    file.schedule = std::make_unique<exchange::StationCellsOnAir>(std::move(cells));
    return true;
  }
  std::string text;
  std::string why;
  if (!ReadTextFile(path, text)) return false;
  if (!exchange::ParseEibiSchedule(text, file.eibi, why)) {
    Problem(path, why);
    return false;
  }
  SaySkippedLines(path, file.eibi);
  file.source = exchange::kFromEibi;
  file.broadcasts = exchange::ScheduleOf(file.eibi);
  file.schedule = std::make_unique<exchange::ScheduleEntriesOnAir>(file.broadcasts.entries);
  return true;
}

int WrongUsage(const Invocation& invocation, const std::string& where, const std::string& what) {
  Problem(where, what);
  std::fputs(UsageHint(invocation.command).c_str(), stderr);
  return kUsage;
}

namespace {

// The hour of `slot`, and its day where the schedule has days: "14 UTC",
// "14 UTC on 2026-12-24".
std::string HourWords(const exchange::HourSlot& slot, bool dated) {
  std::string words = HourText(slot.hour) + " UTC";
  if (dated) words += " on " + exchange::IsoDateText(slot.day);
  return words;
}

// Reads the question and the file; 0 when both read, else the exit code.
int Prepare(const Invocation& invocation, const std::string& path, OnAirQuestion& question,
            std::optional<double> near_khz, ScheduleFile& file) {
  if (!ReadOnAirQuestion(invocation, tools::UtcNow(), question)) {
    std::fputs(UsageHint(invocation.command).c_str(), stderr);
    return kUsage;
  }
  using exchange::StationCellsOnAir;
  StationCellsOnAir cells =
      near_khz
          ? StationCellsOnAir::ForWhatsOn(*near_khz, question.tolerance_khz, question.filter)
          : StationCellsOnAir::ForOnAirFrom(question.slot, question.next_hours, question.filter);
  if (!ReadSchedule(path, std::move(cells), file)) return kFileProblem;
  if (question.by_language && !file.is_eibi) {
    return WrongUsage(invocation, path,
                      "--lang and --target need an EiBi schedule; a station file has no "
                      "languages or target areas");
  }
  return kDone;
}

int Print(const OnAirAnswer& answer, bool csv) {
  const std::string text = csv ? OnAirCsv(answer) : OnAirTable(answer);
  std::fputs(text.c_str(), stdout);
  return kDone;
}

}  // namespace

int RunNow(const Invocation& invocation) {
  const std::string& path = invocation.paths[0];
  OnAirQuestion question;
  ScheduleFile file;
  if (const int code = Prepare(invocation, path, question, std::nullopt, file); code != kDone) {
    return code;
  }
  const std::vector<exchange::OnAirLine> lines =
      exchange::OnAirFrom(*file.schedule, question.slot, question.next_hours, question.filter);
  if (lines.empty()) {
    std::string when = HourWords(question.slot, file.is_eibi);
    if (question.next_hours > 0) {
      when += " or the " + std::to_string(question.next_hours) +
              (question.next_hours == 1 ? " hour" : " hours") + " after it";
    }
    Problem(path, std::string(question.filter.maybe_only ? "no station maybe" : "no station") +
                      " on the air at " + when);
    return kFileProblem;
  }
  return Print({lines, file.is_eibi, std::nullopt, file.schedule->Text()}, question.csv);
}

int RunWhatsOn(const Invocation& invocation) {
  const std::string& path = invocation.paths[1];
  double khz = 0;
  std::string what;
  if (!exchange::ParseKhz(invocation.paths[0], khz, what)) {
    return WrongUsage(invocation, invocation.paths[0], what);
  }
  OnAirQuestion question;
  ScheduleFile file;
  if (const int code = Prepare(invocation, path, question, khz, file); code != kDone) return code;
  const exchange::WhatsOnAnswer answer = exchange::WhatsOn(
      *file.schedule, khz, question.tolerance_khz, question.slot, question.filter);
  const std::string none =
      question.filter.maybe_only ? "no station maybe on the air " : "no station ";
  const std::string near =
      "within " + KhzText(question.tolerance_khz) + " kHz of " + KhzText(khz) + " kHz";
  if (answer.lines.empty()) {
    Problem(path, none + near + " in any hour");
    return kFileProblem;
  }
  const int printed = Print({answer.lines, file.is_eibi, khz, file.schedule->Text()}, question.csv);
  if (!answer.around) return printed;
  // The hours around are a listener's help; the hour asked has nothing.
  Problem(path, none + near + " at " + HourWords(question.slot, file.is_eibi) +
                    "; shown are the nearest hours that have one");
  return kFileProblem;
}

}  // namespace kestrel_stm
