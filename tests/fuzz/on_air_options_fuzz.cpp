// Feeds any arguments to kestrel-stm's command line and, for now and
// whatson, to the reading of their question, which is then asked of a small
// station file and a small EiBi schedule and written as a table and as CSV.
// The input split at line feeds is the arguments after the program's name.
// Checks that wrong usage always says why and gives a usage line of at most
// 79 columns; that a line read for a command has as many paths as the
// command takes (one or more for a last "FILE...") and only the command's
// options; and that every question read has its hour and hours after it
// within the day (scan's too, with its own values read), a day that is a date,
// a range of kHz from low to high and a tolerance of 0 kHz or more, and is
// answered with lines of the hours and frequencies asked: of each schedule
// alone, and of the station file, the EiBi schedule asked as entry records
// and a few entries of another source asked as one, with their sources and
// the sites' distance from the listener's place.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "exchange/eibi_csv.h"
#include "exchange/eibi_entries.h"
#include "exchange/on_air.h"
#include "exchange/reception_station.h"
#include "exchange/schedule_on_air.h"
#include "stations/day_number.h"
#include "stations/station.h"
#include "stations/station_list.h"
#include "tools/kestrel_stm/command_line.h"
#include "tools/kestrel_stm/on_air_output.h"
#include "tools/kestrel_stm/on_air_question.h"
#include "tools/kestrel_stm/scan_options.h"
#include "tools/kestrel_stm/usage.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::string> Arguments(std::string_view text) {
  std::vector<std::string> arguments;
  while (!text.empty() && arguments.size() < 24) {
    const std::size_t end = text.find('\n');
    arguments.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return arguments;
}

// A few stations in a few hours, and a schedule of a few entries.
struct Schedules {
  Schedules() {
    const struct {
      const char* name;
      int hour;
      double khz;
    } cells[] = {{"Radio Alpha", 0, 9410}, {"Radio Alpha", 23, 6175}, {"Night Owl", 12, 5995.25},
                 {"Edge", 14, 9000.02},    {"\x1B[2J", 2, 456000},    {"Low", 5, 16.4}};
    for (const auto& c : cells) {
      auto* s = new stations::Station;
      s->Name.SetText(c.name);
      s->Grid.At(c.hour, 1) = stations::Real6::FromDouble(c.khz);
      s->Grid.At(stations::PrimariesRow, 1) = stations::Real6::FromDouble(c.khz);
      list.Append(s);
    }
    std::string why;
    exchange::ParseEibiSchedule(
        "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;"
        "Start:60;Stop:60;\n"
        "6000;0000-0100;Mo;G;Monday Early;E;Eu;;;;\n"
        "6010;2330-0030;Sa;G;Saturday Late;E,F;WAf;;;3010;0503\n"
        "9410;0000-2400;;CHN;\xE4\xB8\xAD\xE5\x9B\xBD;C;As;;;2902;\n"
        "9420;1400-1500;24Dec;D;NDR;D;NAO;;;2412;2412\n",
        eibi, why);
    records = exchange::ScheduleOf(eibi).entries;
    // The same broadcasts from another source, with sites.
    for (const auto& [khz, name, latitude] :
         {std::tuple{6000.0, "MONDAY EARLY", 52.5}, std::tuple{9410.0, "Radio Alpha", -33.9},
          std::tuple{9420.0, "Other", 0.0}}) {
      exchange::ScheduleEntry& entry = others.emplace_back();
      entry.source = exchange::ScheduleSource::kAoki;
      entry.khz = khz;
      entry.end_minute = 24 * 60;
      entry.station = name;
      entry.site = "Site";
      entry.has_coordinates = latitude != 0;
      entry.latitude = latitude;
      entry.longitude = 13.4;
    }
  }
  stations::StationListType list;
  exchange::EibiSchedule eibi;
  std::vector<exchange::ScheduleEntry> records, others;
};

void CheckAnswer(const std::vector<exchange::OnAirLine>& lines, bool eibi,
                 std::optional<double> near, exchange::LineText text, bool sources = false,
                 std::optional<exchange::GeoPoint> qth = std::nullopt) {
  for (const exchange::OnAirLine& line : lines) Check(line.slot.hour >= 0 && line.slot.hour < 24);
  const kestrel_stm::OnAirAnswer answer{lines, eibi, near, text, sources, qth};
  const std::string table = kestrel_stm::OnAirTable(answer);
  const std::string csv = kestrel_stm::OnAirCsv(answer);
  for (const std::string* out : {&table, &csv}) {
    for (const char c : *out) Check(c == '\n' || static_cast<std::uint8_t>(c) >= 0x20);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Schedules schedules;
  const std::vector<std::string> arguments =
      Arguments(std::string_view(reinterpret_cast<const char*>(data), size));
  const kestrel_stm::CommandLine line = kestrel_stm::ReadCommandLine(arguments);
  if (line.request == kestrel_stm::CommandLine::Request::kWrongUsage) {
    Check(!line.what.empty());
    const std::string usage = kestrel_stm::UsageHint(line.invocation.command);
    Check(usage.size() <= 80 && usage.ends_with('\n'));
    return 0;
  }
  if (line.request != kestrel_stm::CommandLine::Request::kRun) return 0;
  const kestrel_stm::Invocation& invocation = line.invocation;
  const auto& takes = invocation.command->paths;
  Check(
      invocation.paths.size() == takes.size() ||
      (!takes.empty() && takes.back().ends_with("...") && invocation.paths.size() > takes.size()));
  for (const kestrel_stm::OptionValue& given : invocation.options) {
    Check(kestrel_stm::FindOption(invocation.command->options, given.option->name) == given.option);
    // scan's own values, checked with the line, always read.
    switch (given.option->id) {
      case kestrel_stm::OptionId::kSettle:
      case kestrel_stm::OptionId::kDwell:
        Check(kestrel_stm::MillisecondsOf(given.value).has_value());
        break;
      case kestrel_stm::OptionId::kStopAbove:
        Check(kestrel_stm::SLevelDbOf(given.value).has_value());
        break;
      default:
        break;
    }
  }
  const std::string_view name = invocation.command->name;
  // scan asks what now asks, of every file.
  if (name != "now" && name != "whatson" && name != "scan") return 0;
  std::optional<double> near;
  if (name == "whatson") {
    double khz = 0;
    std::string what;
    if (!exchange::ParseKhz(invocation.paths[0], khz, what)) return 0;
    near = khz;
  }

  const platform::DateTime now{2026, 12, 24, 23, 30, 0, 0};
  kestrel_stm::OnAirQuestion question;
  if (!kestrel_stm::ReadOnAirQuestion(invocation, now, question)) return 0;
  stations::CalendarDate date;
  Check(stations::DateOf(question.slot.day, date));
  Check(question.slot.hour >= 0 && question.slot.hour < 24);
  Check(question.next_hours >= 0 && question.next_hours < 24);
  const exchange::OnAirFilter& filter = question.filter;
  Check(filter.low_khz >= 0 && filter.low_khz <= filter.high_khz);
  Check(std::isfinite(question.tolerance_khz) && question.tolerance_khz >= 0);

  using exchange::StationCellsOnAir;
  StationCellsOnAir cells =
      near ? StationCellsOnAir::ForWhatsOn(*near, question.tolerance_khz, filter)
           : StationCellsOnAir::ForOnAirFrom(question.slot, question.next_hours, filter);
  for (const stations::Station* s = schedules.list.First(); s != nullptr;
       s = schedules.list.Next(s)) {
    cells.Add(*s);
  }
  const exchange::EibiOnAir eibi(schedules.eibi.entries);
  const exchange::ScheduleEntriesOnAir records(schedules.records), others(schedules.others);
  exchange::SchedulesOnAir mixed;
  mixed.Add(cells);
  mixed.Add(records);
  mixed.Add(others);
  for (const exchange::OnAirSchedule* schedule :
       {static_cast<const exchange::OnAirSchedule*>(&cells),
        static_cast<const exchange::OnAirSchedule*>(&eibi),
        static_cast<const exchange::OnAirSchedule*>(&mixed)}) {
    const bool is_eibi = schedule != &cells;
    const bool several = schedule == &mixed;
    std::optional<exchange::GeoPoint> qth = question.qth;
    if (several && !qth) qth = exchange::GeoPoint{52.5, 13.4};
    if (near) {
      const exchange::WhatsOnAnswer answer =
          exchange::WhatsOn(*schedule, *near, question.tolerance_khz, question.slot, filter);
      for (const exchange::OnAirLine& l : answer.lines) {
        Check(std::fabs(l.khz - *near) <= question.tolerance_khz + 0.01);
      }
      CheckAnswer(answer.lines, is_eibi, near, schedule->Text(), several, qth);
    } else {
      const std::vector<exchange::OnAirLine> lines =
          exchange::OnAirFrom(*schedule, question.slot, question.next_hours, filter);
      for (const exchange::OnAirLine& l : lines) {
        Check(l.khz >= filter.low_khz - 0.01 && l.khz <= filter.high_khz + 0.01);
        Check(filter.within_km < 0 || l.has_coordinates);
      }
      CheckAnswer(lines, is_eibi, std::nullopt, schedule->Text(), several, qth);
    }
  }
  return 0;
}
