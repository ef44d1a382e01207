#include "exchange/schedule_kind.h"

#include <cstdint>

#include "exchange/aoki_list.h"
#include "exchange/eibi_csv.h"
#include "exchange/fixed_columns.h"
#include "exchange/text_file.h"
#include "platform/archive.h"
#include "stations/station_file.h"

namespace exchange {
namespace {

// How many lines before the first broadcast may tell an Aoki list.
constexpr int kAokiLinesBeforeData = 8;

bool BeginsAsStationFile(std::string_view start) {
  if (start.size() < 2) return false;
  const auto code = static_cast<std::uint16_t>(static_cast<std::uint8_t>(start[0]) |
                                               static_cast<std::uint8_t>(start[1]) << 8);
  return code == stations::kStationTypeCode || code == stations::kEndMarkTypeCode;
}

bool Blank(std::string_view line) {
  return line.find_first_not_of(" \t") == line.npos;
}

bool BeginsAsAokiList(std::string_view text) {
  std::string_view line;
  for (int n = 0; n < kAokiLinesBeforeData && TakeLine(text, line); ++n) {
    if (IsAokiTitle(line) || IsAokiHeader(line)) return true;
  }
  return false;
}

// Comments first, then a line of the fixed columns; or comments alone (a
// season without a broadcast, or a start that holds only its comments).
bool BeginsAsHfccSeason(std::string_view text) {
  bool comments = false;
  std::string_view line;
  while (TakeLine(text, line)) {
    if (line.starts_with(';')) {
      comments = true;
    } else if (!Blank(line)) {
      return LooksLikeHfccLine(line);
    }
  }
  return comments;
}

}  // namespace

bool LooksLikeHfccLine(std::string_view line) {
  if (line.size() < 15 || line[5] != ' ' || line[10] != ' ') return false;
  if (line.size() > 15 && line[15] != ' ') return false;
  const std::string_view freq = line.substr(0, 5);
  const std::size_t digits = freq.find_first_not_of(' ');
  return digits != freq.npos &&
         freq.substr(digits).find_first_not_of("0123456789.") == std::string_view::npos &&
         AllDigits(line.substr(6, 4)) && AllDigits(line.substr(11, 4));
}

ScheduleKind DetectScheduleKind(std::string_view start) {
  // Of the schedules, only the HFCC season is published as a zip.
  if (platform::StartsAsZipArchive(start)) return ScheduleKind::kHfcc;
  if (BeginsAsStationFile(start)) return ScheduleKind::kStationFile;
  if (StartsAsEibiSchedule(start)) return ScheduleKind::kEibi;
  // The last line of a start cut short is passed over.
  if (start.size() >= kScheduleKindBytes) start = start.substr(0, start.rfind('\n') + 1);
  SkipByteOrderMark(start);
  if (BeginsAsAokiList(start)) return ScheduleKind::kAoki;
  if (BeginsAsHfccSeason(start)) return ScheduleKind::kHfcc;
  return ScheduleKind::kUnknown;
}

std::string_view ScheduleKindName(ScheduleKind kind) {
  switch (kind) {
    case ScheduleKind::kStationFile:
      return "a station file";
    case ScheduleKind::kEibi:
      return "an EiBi schedule";
    case ScheduleKind::kHfcc:
      return "an HFCC season file";
    case ScheduleKind::kAoki:
      return "an Aoki list";
    case ScheduleKind::kUnknown:
      break;
  }
  return "no schedule";
}

}  // namespace exchange
