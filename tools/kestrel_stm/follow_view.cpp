#include "tools/kestrel_stm/follow_view.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "exchange/csv_text.h"
#include "exchange/display_width.h"
#include "tools/kestrel_stm/kilohertz_text.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/on_air_output.h"
#include "tools/kestrel_stm/signal_level.h"

namespace kestrel_stm {
namespace {

using exchange::BroadcastTexts;
using exchange::FollowLine;

constexpr int kStationColumns = 28;

std::string TwoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

std::string ClockText(const platform::DateTime& utc) {
  return TwoDigits(utc.hour) + ":" + TwoDigits(utc.minute) + ":" + TwoDigits(utc.second) + " UTC";
}

std::string IsoText(const platform::DateTime& utc) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.year, utc.month, utc.day,
                utc.hour, utc.minute, utc.second);
  return text;
}

// `text` padded with spaces to `columns` columns, or cut to them.
std::string Padded(const std::string& text, int columns) {
  std::string fitted = FitToColumns(text, columns);
  const int width = exchange::DisplayWidth(fitted);
  if (width < columns) fitted.append(static_cast<std::size_t>(columns - width), ' ');
  return fitted;
}

// The rig's state: "9410.000 kHz  AM  S7 ███████░░░░░░░░".
std::string RigText(const FollowReading& reading, bool bar) {
  std::string text = KilohertzText(reading.hertz);
  if (!reading.mode.empty()) text += "  " + HostText(reading.mode);
  if (reading.signal_db) {
    text += "  " + (bar ? SignalText(*reading.signal_db) : SUnitsText(*reading.signal_db));
  }
  return text;
}

// One broadcast in columns: kHz, station, hours, language, target, the
// sources when several kinds are followed, maybe.
std::string ScreenLine(const FollowView& view, const FollowLine& line) {
  const BroadcastTexts& t = view.index.TextsOf(*line.entry);
  const bool sources = ShowsSources(view.index);
  std::string text = "  " + Padded(KhzText(line.entry->Khz()), 9) + " " +
                     Padded(HostText(t.station), kStationColumns) + " " +
                     Padded(view.index.Hours(*line.entry), 9);
  if (sources || !t.language.empty() || !t.target.empty()) {
    text += ' ';
    text += Padded(HostText(t.language), 5);
    text += ' ';
    text += Padded(HostText(t.target), 5);
  }
  if (sources) {
    text += ' ';
    text += Padded(exchange::SourcesText(line.sources), 9);
  }
  if (line.maybe) text += " maybe";
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// One broadcast in a piped line: "9410.00 BBC World Service 0500-0700 E Eu",
// "[EiBi+HFCC]" after it when several kinds are followed.
std::string ShortText(const FollowView& view, const FollowLine& line) {
  const BroadcastTexts& t = view.index.TextsOf(*line.entry);
  std::string text =
      KhzText(line.entry->Khz()) + " " + HostText(t.station) + " " + view.index.Hours(*line.entry);
  for (const std::string* part : {&t.language, &t.target}) {
    if (part->empty()) continue;
    text += ' ';
    text += HostText(*part);
  }
  if (ShowsSources(view.index)) {
    text += " [";
    text += exchange::SourcesText(line.sources);
    text += ']';
  }
  if (line.maybe) text += " (maybe)";
  return text;
}

std::string LostText(const FollowView& view) {
  return "rig lost, trying again every second: " + HostText(view.reading.reason);
}

// "5", "2.5": the tolerance as given.
std::string ToleranceText(double khz) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", khz);
  return text;
}

std::string NothingText(const FollowView& view) {
  return "nothing on the air within " + ToleranceText(view.tolerance_khz) + " kHz";
}

}  // namespace

std::string FitToColumns(const std::string& text, int columns) {
  std::string fitted;
  int used = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    // One character: its lead byte and the continuation bytes after it.
    std::size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    const std::string_view character(text.data() + i, end - i);
    const int width = exchange::DisplayWidth(character);
    if (used + width > columns) break;
    fitted += character;
    used += width;
    i = end;
  }
  return fitted;
}

std::vector<std::string> FollowScreen(const FollowView& view, int width, int height) {
  const FollowReading& reading = view.reading;
  std::vector<std::string> lines;
  const std::size_t most = static_cast<std::size_t>(std::max(2, height - 1));
  if (reading.lost) {
    lines.push_back(HostText(view.binding) + ": " + LostText(view));
    lines.push_back("q quits");
  } else {
    std::string head = RigText(reading, true);
    head += "   " + ClockText(reading.utc);
    lines.push_back(head);
    // Room for the head, the two titles and the last line.
    const std::size_t room = most > 4 ? most - 4 : 0;
    const auto& now = view.answer.now;
    const auto& next = view.answer.next;
    // The lines on the air first; what comes next has what is left, one at least.
    std::size_t next_room =
        next.empty() ? 0 : std::min(next.size(), std::max<std::size_t>(1, room / 3));
    std::size_t now_room = room > next_room ? room - next_room : 0;
    if (now.size() < now_room) {
      next_room = std::min(next.size(), room - now.size());
      now_room = now.size();
    }
    if (now.empty()) {
      lines.push_back(NothingText(view));
    } else {
      lines.push_back("On the air within " + ToleranceText(view.tolerance_khz) + " kHz:");
      for (std::size_t i = 0; i < now.size() && i < now_room; ++i) {
        lines.push_back(ScreenLine(view, now[i]));
      }
      if (now.size() > now_room)
        lines.back() += "  (+" + std::to_string(now.size() - now_room) + ")";
    }
    if (next_room > 0) {
      lines.push_back("Next today:");
      for (std::size_t i = 0; i < next_room; ++i) lines.push_back(ScreenLine(view, next[i]));
    }
    lines.push_back("q quits");
  }
  if (lines.size() > most)
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(most - 1), lines.end() - 1);
  for (std::string& line : lines) line = FitToColumns(line, std::max(1, width - 1));
  return lines;
}

std::string FollowPipedLine(const FollowView& view) {
  const FollowReading& reading = view.reading;
  std::string line = ClockText(reading.utc) + "  ";
  if (reading.lost) return line + HostText(view.binding) + ": " + LostText(view);
  line += RigText(reading, false) + "  ";
  if (view.answer.now.empty()) {
    line += NothingText(view);
  } else {
    for (std::size_t i = 0; i < view.answer.now.size(); ++i) {
      if (i > 0) line += "; ";
      line += ShortText(view, view.answer.now[i]);
    }
  }
  if (!view.answer.next.empty()) {
    const FollowLine& next = view.answer.next.front();
    line += " | next " + TwoDigits(next.from_hour) + " UTC " + ShortText(view, next);
  }
  return line;
}

bool ShowsSources(const exchange::FrequencyIndex& index) {
  const std::uint8_t kinds = index.Sources();
  return (kinds & (kinds - 1)) != 0;
}

std::string FollowCsvHeader(bool sources) {
  return std::string("utc,khz,mode,s_meter,station_khz,station,hours,language,target,on_air") +
         (sources ? ",source\n" : "\n");
}

std::string FollowCsvRows(const FollowView& view) {
  const FollowReading& reading = view.reading;
  if (reading.lost) return "";
  std::string start = IsoText(reading.utc) + "," + KilohertzText(reading.hertz);
  start.resize(start.size() - 4);  // the unit
  start += ",";
  exchange::AppendQuotedUtf8CsvText(reading.mode, start);
  start += ",";
  if (reading.signal_db) start += SUnitsText(*reading.signal_db);
  const bool sources = ShowsSources(view.index);
  std::string rows;
  if (view.answer.now.empty()) return start + (sources ? ",,,,,,,\n" : ",,,,,,\n");
  for (const FollowLine& line : view.answer.now) {
    const BroadcastTexts& t = view.index.TextsOf(*line.entry);
    rows += start + "," + KhzText(line.entry->Khz()) + ",";
    exchange::AppendQuotedUtf8CsvText(t.station, rows);
    rows += ',';
    rows += view.index.Hours(*line.entry);
    rows += ',';
    exchange::AppendQuotedUtf8CsvText(t.language, rows);
    rows += ",";
    exchange::AppendQuotedUtf8CsvText(t.target, rows);
    rows += line.maybe ? ",maybe" : ",yes";
    if (sources) (rows += ',') += exchange::SourcesText(line.sources);
    rows += '\n';
  }
  return rows;
}

}  // namespace kestrel_stm
