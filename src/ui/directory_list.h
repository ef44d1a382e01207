// The directory list window: the sub-directories of a directory and its files
// that match a mask, one entry a line with size, date and time, in a framed
// window that fits itself to the entries. Enter on a sub-directory (or "..")
// lists that directory; Enter on a file ends the run with select (3) and the
// file's full path; Esc ends it with quit (4). Keys come through the pick
// lists' processor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/time.h"
#include "ui/colors.h"
#include "ui/commands.h"
#include "ui/geometry.h"
#include "ui/scrolling_view.h"
#include "ui/window.h"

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

// Whether `name` matches `mask`, letters in either case: "*" stands for any
// run of characters, "?" for any one.
bool MatchesMask(std::string_view name, std::string_view mask);

// A date by a picture: m the month, d the day, y the year (as many of its
// last digits as there are letters). A capital letter shows a leading zero
// as a blank, a small one as "0". Other characters stand as they are.
std::string FormatDatePicture(const platform::DateTime& when, std::string_view picture);
// A time by a picture: h the hour, m the minute, s the second, padded as in
// a date picture; t is "a" or "p" (T "A" or "P"), and with a t in the picture
// the hour is on the 12-hour clock (12 for noon and midnight).
std::string FormatTimePicture(const platform::DateTime& when, std::string_view picture);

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

// `name` in `directory` ("/" between them unless the directory ends with one).
std::string JoinPath(std::string_view directory, std::string_view name);
// The directory that holds `directory`; the root is its own parent.
std::string ParentDirectory(std::string_view directory);
// The last part of a path ("" for the root).
std::string LastPathPart(std::string_view path);

class DirectoryList {
 public:
  // Creates the list in a window with the given interior. Status 0 and the
  // list, or the window's creation status (8100, 8) and no list.
  static std::uint16_t Create(std::unique_ptr<DirectoryList>& list, const Rect& interior,
                              const ColorSet& colors,
                              std::uint16_t window_options = kFramedPickListWindow);
  DirectoryList(const DirectoryList&) = delete;
  DirectoryList& operator=(const DirectoryList&) = delete;

  // The window, for its frame, shadow and scroll bar.
  Window& window() { return *window_; }

  // Settings, taken when the list is next built.
  void SetMask(std::string_view mask) { mask_ = mask; }
  const std::string& Mask() const { return mask_; }
  void SetDatePicture(std::string_view picture) { date_picture_ = picture; }
  void SetTimePicture(std::string_view picture) { time_picture_ = picture; }
  // The area the frame must stay in when the window fits itself to the
  // entries; the whole screen until set. The window keeps the upper left
  // corner it was created with as far as the limits let it.
  void SetPositionLimits(const Rect& limits) { limits_ = limits; }
  // A chosen file whose full path is longer than this is refused with the
  // error routine and the list goes on; 0 for no limit.
  void SetMaxPathLength(std::size_t length) { max_path_length_ = length; }

  // The directory listed; the current directory when none was set.
  void SetDirectory(std::string_view directory) { directory_ = directory; }
  const std::string& Directory() const { return directory_; }

  // Lists the directory (drawing the window when it is not shown) and runs
  // until a file is chosen or the list is left. The window stays shown.
  void Process();
  Command LastCommand() const { return last_command_; }
  // The full path of the chosen file, as the host spells it; empty after quit.
  const std::string& ChosenPath() const { return chosen_path_; }

  // What is listed and where the highlight is (0-based; -1 for an empty list).
  const std::vector<platform::DirectoryEntry>& Entries() const { return entries_; }
  int Current() const { return current_; }

 private:
  DirectoryList(std::unique_ptr<Window> window);
  // Reads the directory anew, fits the window to it and draws it; the
  // highlight goes to the entry named `highlight` or else to the first.
  void Rebuild(std::string_view highlight);
  void FitWindow();
  void DrawEntries();
  void DrawEntry(int index);
  void MoveTo(int index);
  void JumpToLetter(std::uint8_t typed);
  // Enter on the current entry; true when the run ends.
  bool Choose();
  // A left button press; true when the run ends.
  bool HandleMouse();
  int EntryWidth() const;

  std::unique_ptr<Window> window_;
  std::unique_ptr<ScrollingView> view_;
  Rect anchor_;  // the interior the window was created with
  Rect limits_;
  std::string mask_ = "*";
  std::string date_picture_{kDefaultDatePicture};
  std::string time_picture_{kDefaultTimePicture};
  std::size_t max_path_length_ = 0;
  std::string directory_;
  std::vector<platform::DirectoryEntry> entries_;
  int name_width_ = kMinimumNameWidth;
  int current_ = -1;
  Command last_command_ = Command::kNone;
  std::string chosen_path_;
};

}  // namespace ui
