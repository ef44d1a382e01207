// now and whatson: what station files and schedules (EiBi's, an HFCC
// season, an Aoki list), one or several of any kinds, say is on the air in a
// UTC hour, and what is scheduled near a frequency. Each file's kind is told
// by its contents; several are asked as one (reception_station.h), a
// broadcast that two sources give alike one line listing both.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "exchange/eibi_csv.h"
#include "exchange/eibi_entries.h"
#include "exchange/hfcc_folder.h"
#include "exchange/iso_date.h"
#include "exchange/on_air.h"
#include "exchange/qth.h"
#include "exchange/reception_station.h"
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

// The listener's place when --qth is not given.
constexpr const char* kQthVariable = "KESTREL_QTH";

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
  file.eibi_records = exchange::ScheduleOf(file.eibi).entries;
  file.schedule = std::make_unique<exchange::ScheduleEntriesOnAir>(file.eibi_records);
  return true;
}

bool ReadSchedules(std::span<const std::string> paths,
                   const std::function<exchange::StationCellsOnAir()>& cells, ScheduleFiles& read) {
  read.files.resize(paths.size());
  std::uint8_t kinds = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    ScheduleFile& file = read.files[i];
    if (!ReadSchedule(paths[i], cells(), file)) return false;
    read.dated = read.dated || file.is_eibi;
    kinds |= file.source;
    read.several.Add(*file.schedule);
  }
  read.sources = (kinds & (kinds - 1)) != 0;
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

// The listener's place from $KESTREL_QTH when --qth is not given; false,
// said, when it holds none.
bool ReadQthVariable(OnAirQuestion& question) {
  if (question.qth) return true;
  const char* value = std::getenv(kQthVariable);
  if (value == nullptr || *value == '\0') return true;
  if (const std::string why = NotAQth(value); !why.empty()) {
    Problem("$KESTREL_QTH", why);
    return false;
  }
  exchange::GeoPoint point;
  exchange::ParseQth(value, point);
  question.qth = point;
  return true;
}

// Reads the question and the files from the path `first_path` on; 0 when
// all read, else the exit code. `where` is what a message names: the file,
// or for several the command.
int Prepare(const Invocation& invocation, std::size_t first_path, OnAirQuestion& question,
            std::optional<double> near_khz, ScheduleFiles& asked, std::string& where) {
  if (!ReadOnAirQuestion(invocation, tools::UtcNow(), question) || !ReadQthVariable(question)) {
    std::fputs(UsageHint(invocation.command).c_str(), stderr);
    return kUsage;
  }
  if (question.filter.within_km >= 0) {
    if (!question.qth) {
      return WrongUsage(invocation, "--within",
                        "needs the listener's place: --qth or $KESTREL_QTH");
    }
    question.filter.listener = *question.qth;
  }
  const std::span<const std::string> paths = std::span(invocation.paths).subspan(first_path);
  where = paths.size() == 1 ? paths[0] : std::string(invocation.command->name);
  using exchange::StationCellsOnAir;
  const auto cells = [&] {
    return near_khz
               ? StationCellsOnAir::ForWhatsOn(*near_khz, question.tolerance_khz, question.filter)
               : StationCellsOnAir::ForOnAirFrom(question.slot, question.next_hours,
                                                 question.filter);
  };
  if (!ReadSchedules(paths, cells, asked)) return kFileProblem;
  if (question.by_language && !asked.dated) {
    return WrongUsage(invocation, where,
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
  OnAirQuestion question;
  ScheduleFiles asked;
  std::string where;
  if (const int code = Prepare(invocation, 0, question, std::nullopt, asked, where);
      code != kDone) {
    return code;
  }
  const std::vector<exchange::OnAirLine> lines =
      exchange::OnAirFrom(asked.Schedule(), question.slot, question.next_hours, question.filter);
  if (lines.empty()) {
    std::string when = HourWords(question.slot, asked.dated);
    if (question.next_hours > 0) {
      when += " or the " + std::to_string(question.next_hours) +
              (question.next_hours == 1 ? " hour" : " hours") + " after it";
    }
    std::string none = question.filter.maybe_only ? "no station maybe" : "no station";
    if (question.filter.within_km >= 0) none += " within the distance";
    Problem(where, none + " on the air at " + when);
    return kFileProblem;
  }
  return Print({lines, asked.dated, std::nullopt, asked.Text(), asked.sources, question.qth},
               question.csv);
}

int RunWhatsOn(const Invocation& invocation) {
  double khz = 0;
  std::string what;
  if (!exchange::ParseKhz(invocation.paths[0], khz, what)) {
    return WrongUsage(invocation, invocation.paths[0], what);
  }
  OnAirQuestion question;
  ScheduleFiles asked;
  std::string where;
  if (const int code = Prepare(invocation, 1, question, khz, asked, where); code != kDone) {
    return code;
  }
  const exchange::WhatsOnAnswer answer = exchange::WhatsOn(
      asked.Schedule(), khz, question.tolerance_khz, question.slot, question.filter);
  const std::string none =
      question.filter.maybe_only ? "no station maybe on the air " : "no station ";
  const std::string near =
      "within " + KhzText(question.tolerance_khz) + " kHz of " + KhzText(khz) + " kHz";
  if (answer.lines.empty()) {
    Problem(where, none + near + " in any hour");
    return kFileProblem;
  }
  const int printed = Print(
      {answer.lines, asked.dated, khz, asked.Text(), asked.sources, question.qth}, question.csv);
  if (!answer.around) return printed;
  // The hours around are a listener's help; the hour asked has nothing.
  Problem(where, none + near + " at " + HourWords(question.slot, asked.dated) +
                     "; shown are the nearest hours that have one");
  return kFileProblem;
}

}  // namespace kestrel_stm
