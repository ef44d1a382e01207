// Which kind of file a schedule command was given, told by its contents
// alone, never by its name: a station file (it begins with the type code of
// a station record or of the end mark), an EiBi schedule (its header line),
// an Aoki / NDXC list (its title or its header before the first broadcast)
// or an HFCC season file (";" comments and lines in its fixed columns, or
// a zip archive, which is how the season is published).
#pragma once

#include <string_view>

namespace exchange {

enum class ScheduleKind { kUnknown, kStationFile, kEibi, kHfcc, kAoki };

// How many bytes of a file's start tell its kind.
inline constexpr std::size_t kScheduleKindBytes = 4096;

// The kind of the file that begins with `start` (its first bytes, at most a
// few thousand read).
ScheduleKind DetectScheduleKind(std::string_view start);

// The kind in words: "a station file", "an EiBi schedule", "an HFCC season
// file", "an Aoki list", "no schedule".
std::string_view ScheduleKindName(ScheduleKind kind);

// `line` has the shape of a broadcast of an HFCC season file: a frequency
// in columns 1-5 and the start and stop times HHMM in 7-10 and 12-15.
bool LooksLikeHfccLine(std::string_view line);

}  // namespace exchange
