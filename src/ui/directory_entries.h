// The entries of a directory as the directory list shows them: which are
// listed (sub-directories and the files that match a mask), in what order,
// and the text of each, with the path the list's header shows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"

namespace ui {

inline constexpr std::string_view kDefaultDatePicture = "Mm/dd/yy";
inline constexpr std::string_view kDefaultTimePicture = "Hh:mmt";
// Names are given at least the width of a name of eight characters, a dot
// and three.
inline constexpr int kMinimumNameWidth = 12;
// Sizes stand right-aligned in this many columns; a larger one takes more.
inline constexpr int kSizeWidth = 10;
inline constexpr std::string_view kDirectoryMark = "<dir>";
// The header's path: a longer one keeps its first two and last 23 characters.
inline constexpr std::size_t kHeaderPathLimit = 28;

// Whether `name` matches `mask` (platform/paths.h).
using platform::MatchesMask;

// One entry's text: the name left-aligned in `name_width` (cut to it), then
// the size or "<dir>" right-aligned in kSizeWidth, the date and the time,
// each after one blank.
std::string FormatDirectoryEntry(const platform::DirectoryEntry& entry, int name_width,
                                 std::string_view date_picture = kDefaultDatePicture,
                                 std::string_view time_picture = kDefaultTimePicture);

// The path as the header shows it: at most 28 characters; a longer path
// shows its first two characters, "..." and its last 23.
std::string HeaderPath(std::string path);

// Sub-directories first, ".." first of all, each group in name order
// (letters in either case alike, then by the exact spelling).
void SortDirectoryEntries(std::vector<platform::DirectoryEntry>& entries);

// What a listing shows of a directory: its sub-directories (with "..", but
// none hidden by a leading ".") and the files that match `mask`, sorted.
std::vector<platform::DirectoryEntry> SelectDirectoryEntries(
    const std::vector<platform::DirectoryEntry>& all, std::string_view mask);

}  // namespace ui
