// The directory list window: the sub-directories of a directory and its files
// that match a mask, one entry a line with size, date and time, in a framed
// window that fits itself to the entries. Enter on a sub-directory (or "..")
// lists that directory; Enter on a file ends the run with select (3) and the
// file's full path; Esc ends it with quit (4). The list's highlight,
// scrolling, drawing, keys, mouse and single-letter jumps (to the next entry
// whose name starts with the letter typed, in either case) are those of a
// pick list of one column, which the directory list owns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "ui/colors.h"
#include "ui/command_codes.h"
#include "ui/directory_entries.h"
#include "ui/geometry.h"
#include "ui/pick_list.h"
#include "ui/window.h"

namespace ui {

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
  Window& window() { return list_->window(); }

  // Settings, taken when the list is next built.
  void SetMask(std::string_view mask) { mask_ = mask; }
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
  Command LastCommand() const { return list_->LastCommand(); }
  // The full path of the chosen file, as the host spells it; empty after quit.
  const std::string& ChosenPath() const { return chosen_path_; }

  // What is listed and where the highlight is (0-based; -1 for an empty list).
  const std::vector<platform::DirectoryEntry>& Entries() const { return entries_; }
  int Current() const { return list_->Current(); }

 private:
  explicit DirectoryList(std::unique_ptr<PickList> list);
  // Reads the directory anew, fits the window to it and draws it when
  // shown; the highlight goes to the entry named `highlight` or else to the
  // first.
  void Rebuild(std::string_view highlight);
  void FitWindow();
  // An entry's text with a blank on either side.
  std::string EntryText(int index) const;
  // A choice of the entry `index`: a file ends the run with select, a
  // directory is listed and the run goes on.
  Outcome Choose(int index);
  int EntryWidth() const;

  std::unique_ptr<PickList> list_;
  Rect anchor_;  // the interior the window was created with
  Rect limits_;
  std::string mask_ = "*";
  std::string date_picture_{kDefaultDatePicture};
  std::string time_picture_{kDefaultTimePicture};
  std::size_t max_path_length_ = 0;
  std::string directory_;
  std::vector<platform::DirectoryEntry> entries_;
  int name_width_ = kMinimumNameWidth;
  std::string chosen_path_;
};

}  // namespace ui
