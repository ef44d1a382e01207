#include "tools/kestrel_stm/plan_output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "exchange/display_width.h"
#include "exchange/iso_date.h"
#include "exchange/on_air.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/on_air_output.h"

namespace kestrel_stm {
namespace {

using exchange::Broadcast;
using exchange::UtcMinute;

constexpr std::string_view kWeekdayNames[7] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

std::string TwoDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// "2200" for a minute of the day; 1440, an end at midnight, is "2400".
std::string ClockText(int minute) {
  return TwoDigits(minute / 60) + TwoDigits(minute % 60);
}

std::string SpanText(const Broadcast& b) {
  return ClockText(b.start.minute) + "-" + ClockText(b.end_minute);
}

// When `kestrel-stm tune` is to run for `b`.
UtcMinute TriggerOf(const Broadcast& b, int before_minutes) {
  return exchange::MinuteFrom(exchange::MinutesOf(b.start) - before_minutes);
}

std::string CalendarText(UtcMinute at) {
  return exchange::IsoDateText(at.day) + " " + TwoDigits(at.minute / 60) + ":" +
         TwoDigits(at.minute % 60);
}

// A schedule's text as it may be shown: no control, every byte a glyph.
std::string Shown(std::string_view text) {
  return HostText(text);
}

// "Radio Alpha 9410 kHz 2200-2300 UTC": what a comment or a description
// says of a broadcast.
std::string Words(const Broadcast& b) {
  std::string words = Shown(b.station) + ", " + TuneKhz(b.khz) + " kHz, " + SpanText(b) + " UTC";
  if (b.maybe) words += ", maybe on the air";
  return words;
}

// The tune command's words after the program: "tune 9410 --mode AM".
std::string TuneWords(const PlanRun& run, const Broadcast& b) {
  std::string words = "tune " + TuneKhz(b.khz);
  for (const std::string& option : run.tune_options) words += " " + option;
  return words;
}

bool PlainWord(std::string_view text) {
  return !text.empty() && text.find_first_not_of(
                              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                              "0123456789/._+-") == text.npos;
}

// The program's path for the shell of a crontab line: quoted when it needs
// it, and "%", which cron turns into a line end, escaped.
std::string CronProgram(std::string_view path) {
  std::string quoted;
  if (PlainWord(path)) {
    quoted = path;
  } else {
    quoted = "'";
    for (char c : path) {
      if (c == '\'') {
        quoted += "'\\''";
      } else if (c == '%') {
        quoted += "'\\%'";
      } else {
        quoted += c;
      }
    }
    quoted += "'";
  }
  return quoted;
}

// The program's path as the first word of a unit's ExecStart: in double
// quotes when it needs them, "%" doubled (systemd expands no variable in
// the program's own path, so "$" stays as it is). A path systemd refuses
// to run is never given here (SystemdCanRun).
std::string UnitProgram(std::string_view path) {
  if (PlainWord(path)) return std::string(path);
  std::string quoted = "\"";
  for (char c : path) {
    quoted += c;
    if (c == '%') quoted += '%';
  }
  return quoted + "\"";
}

// A unit's value with its specifiers' "%" doubled.
std::string UnitValue(std::string_view text) {
  std::string value;
  for (char c : text) {
    value += c;
    if (c == '%') value += '%';
  }
  return value;
}

// Cron's day-of-week field for `weekdays` (bit 0 Monday) moved `shift` days:
// "*", "1-5", "0,6".
std::string CronWeekdays(std::uint8_t weekdays, int shift) {
  bool cron_days[7] = {};  // 0 Sunday to 6 Saturday, as cron counts
  for (int day = 0; day < 7; ++day) {
    if ((weekdays >> day & 1) != 0) cron_days[(((day + 1 + shift) % 7) + 7) % 7] = true;
  }
  if (std::all_of(std::begin(cron_days), std::end(cron_days), [](bool on) { return on; })) {
    return "*";
  }
  std::string field;
  for (int day = 0; day < 7; ++day) {
    if (!cron_days[day]) continue;
    int last = day;
    while (last + 1 < 7 && cron_days[last + 1]) ++last;
    field += field.empty() ? "" : ",";
    field += std::to_string(day);
    if (last > day) field += (last > day + 1 ? "-" : ",") + std::to_string(last);
    day = last;
  }
  return field;
}

// "daily", "Mo-Fr", "Mo,We,Fr".
std::string WeekdayWords(std::uint8_t weekdays) {
  if (weekdays == 0x7F) return "daily";
  std::string words;
  for (int day = 0; day < 7; ++day) {
    if ((weekdays >> day & 1) == 0) continue;
    int last = day;
    while (last + 1 < 7 && (weekdays >> (last + 1) & 1) != 0) ++last;
    words += words.empty() ? "" : ",";
    words += kWeekdayNames[day];
    if (last > day) {
      words += last > day + 1 ? "-" : ",";
      words += kWeekdayNames[last];
    }
    day = last;
  }
  return words;
}

std::string PlanHeader(const PlanRun& run) {
  std::string header = "# kestrel-stm plan, from " + CalendarText(run.from) + " UTC for " +
                       std::to_string(run.days) + (run.days == 1 ? " day" : " days");
  if (run.before_minutes > 0) header += ", " + std::to_string(run.before_minutes) + " min early";
  return header + "\n";
}

}  // namespace

std::string TuneKhz(double khz) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", std::round(khz * 100) / 100);
  std::string out = text;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

bool SystemdCanRun(std::string_view path) {
  return !path.empty() && path.front() == '/' && std::none_of(path.begin(), path.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == '\\' || c == '"' || c == '\'';
  });
}

std::string SystemdEscape(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == ':' || c == '_' || (c == '.' && i > 0);
    if (c == '/') {
      escaped += '-';
    } else if (plain) {
      escaped += static_cast<char>(c);
    } else {
      escaped += "\\x";
      escaped += kHex[c >> 4];
      escaped += kHex[c & 15];
    }
  }
  return escaped;
}

bool StartTogether(const PlanRun& run) {
  std::set<long long> starts;
  for (const Broadcast& b : run.broadcasts) {
    if (!starts.insert(exchange::MinutesOf(b.start)).second) return true;
  }
  return false;
}

std::string PlanTable(const PlanRun& run) {
  std::vector<std::vector<std::string>> rows;
  rows.push_back({"UTC date", "UTC", "kHz", "Station", "Country", "Lang", "Target", "Src", ""});
  for (const Broadcast& b : run.broadcasts) {
    rows.push_back({exchange::IsoDateText(b.start.day), SpanText(b), KhzText(b.khz),
                    Shown(b.station), Shown(b.country), Shown(b.language), Shown(b.target),
                    run.sources ? exchange::SourcesText(b.sources) : "", b.maybe ? "maybe" : ""});
  }
  // Columns that no broadcast fills are left out.
  const std::size_t columns = rows.front().size();
  std::vector<int> widths(columns, 0);
  std::vector<bool> used(columns, false);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < columns; ++c) {
      widths[c] = std::max(widths[c], exchange::DisplayWidth(rows[r][c]));
      if (r > 0 && !rows[r][c].empty()) used[c] = true;
    }
  }
  std::string out;
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < columns; ++c) {
      if (!used[c]) continue;
      if (!line.empty()) line += "  ";
      const int pad = widths[c] - exchange::DisplayWidth(row[c]);
      // The frequencies are aligned on the right, the texts on the left.
      if (c == 2) line.append(static_cast<std::size_t>(pad), ' ');
      line += row[c];
      if (c != 2) line.append(static_cast<std::size_t>(pad), ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

std::string PlanCron(const PlanRun& run) {
  std::string out = PlanHeader(run);
  out +=
      "# The times are UTC. cronie (Fedora, Arch, openSUSE, ...) reads CRON_TZ and runs\n"
      "# these lines in UTC in any time zone. Debian's and Ubuntu's cron and busybox\n"
      "# crond do not read it and run them in the system's time zone: there they are\n"
      "# right only on a system whose clock is set to UTC (timedatectl: Time zone:\n"
      "# Etc/UTC); elsewhere use kestrel-stm plan --systemd.\n"
      "# A line with a day of the month and a month runs again on that date every year:\n"
      "# remove it after the broadcast. A weekly line runs as long as it is in the\n"
      "# crontab. The radio is $KESTREL_RIG's (a line KESTREL_RIG=... above these sets\n"
      "# it), else rigctld:localhost:4532.\n"
      "CRON_TZ=UTC\n";
  if (StartTogether(run)) {
    out +=
        "# Some broadcasts start together: the radio is tuned to each in turn and stays\n"
        "# on the last. Keep one of them (or choose with --band or --khz).\n";
  }
  std::set<std::string> weekly_done;
  std::set<std::string> lines_done;
  for (const Broadcast& b : run.broadcasts) {
    const UtcMinute at = TriggerOf(b, run.before_minutes);
    std::string fields = std::to_string(at.minute % 60) + " " + std::to_string(at.minute / 60);
    std::string comment;
    if (b.weekly != 0) {
      if (!weekly_done.insert(b.source).second) continue;
      fields += " * * " + CronWeekdays(b.weekly, at.day - b.start.day);
      comment = "# " + WeekdayWords(b.weekly) + ": " + Words(b);
    } else {
      stations::CalendarDate date;
      stations::DateOf(at.day, date);
      fields += " " + std::to_string(date.day) + " " + std::to_string(date.month) + " *";
      comment = "# " + exchange::IsoDateText(b.start.day) + ": " + Words(b);
    }
    const std::string line = fields + " " + CronProgram(run.program) + " " + TuneWords(run, b);
    if (!lines_done.insert(line).second) continue;
    out += comment + "\n" + line + "\n";
  }
  return out;
}

std::vector<UnitFile> PlanUnits(const PlanRun& run) {
  // A unit's name holds at most 255 bytes: a long name escaped is cut
  // short, never inside an escape.
  constexpr std::size_t kMostEscapedName = 150;
  std::vector<UnitFile> units;
  std::set<std::string> names;
  for (const Broadcast& b : run.broadcasts) {
    std::string station = SystemdEscape(b.station);
    if (station.size() > kMostEscapedName) {
      std::size_t cut = kMostEscapedName;
      const std::size_t escape = station.rfind("\\x", cut);
      if (escape != station.npos && escape + 4 > cut) cut = escape;
      station.resize(cut);
    }
    stations::CalendarDate date;
    stations::DateOf(b.start.day, date);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%s", date.year, date.month, date.day,
                  ClockText(b.start.minute).c_str());
    const std::string base = "kestrel-plan-" + station + "-" + stamp + "-" + TuneKhz(b.khz);
    if (!names.insert(base).second) continue;
    const std::string description =
        "Description=" +
        UnitValue("Tune in " + Words(b) + " on " + exchange::IsoDateText(b.start.day)) + "\n";
    const UtcMinute at = TriggerOf(b, run.before_minutes);
    units.push_back({base + ".timer",
                     "# Made by kestrel-stm plan.\n"
                     "[Unit]\n" +
                         description +
                         "\n"
                         "[Timer]\n"
                         "OnCalendar=" +
                         CalendarText(at) +
                         ":00 UTC\n"
                         "AccuracySec=1s\n"
                         "Persistent=false\n"
                         "\n"
                         "[Install]\n"
                         "WantedBy=timers.target\n"});
    units.push_back({base + ".service",
                     "# Made by kestrel-stm plan. The radio is $KESTREL_RIG's in the user's\n"
                     "# manager (systemctl --user set-environment KESTREL_RIG=...), else\n"
                     "# rigctld:localhost:4532.\n"
                     "[Unit]\n" +
                         description +
                         "\n"
                         "[Service]\n"
                         "Type=oneshot\n"
                         "ExecStart=" +
                         UnitProgram(run.program) + " " + UnitValue(TuneWords(run, b)) + "\n"});
  }
  return units;
}

}  // namespace kestrel_stm
