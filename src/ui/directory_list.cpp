#include "ui/directory_list.h"

#include <algorithm>
#include <new>

#include "platform/paths.h"
#include "platform/pc.h"
#include "ui/creation_status.h"
#include "ui/error.h"
#include "ui/type_ahead.h"

namespace ui {

std::uint16_t DirectoryList::Create(std::unique_ptr<DirectoryList>& list, const Rect& interior,
                                    const ColorSet& colors, std::uint16_t window_options) {
  list.reset();
  std::unique_ptr<PickList> pick_list;
  if (const std::uint16_t status = PickList::Create(pick_list, interior, window_options, colors);
      status != kStatusOk) {
    return status;
  }
  // The constructor is private, so std::make_unique could not reach it.
  DirectoryList* made = new (std::nothrow) DirectoryList(std::move(pick_list));
  if (made == nullptr) return kStatusOutOfMemory;
  list.reset(made);
  return kStatusOk;
}

// The callbacks hold `this`, so the object must stay where it was made; the header deletes
// copying. anchor_ is read through list_, which therefore has to be declared before it.
DirectoryList::DirectoryList(std::unique_ptr<PickList> list)
    : list_(std::move(list)), anchor_(list_->window().Interior()) {
  list_->SetItemText([this](int index) { return EntryText(index); });
  // Letters jump by the entries' names, not by their padded texts.
  list_->SetSearchText([this](int index) { return entries_[index].name; });
  list_->SetTypeAhead(std::make_unique<SingleLetterSearch>());
  list_->SetChoice([this](PickList&, int index) { return Choose(index); });
}

void DirectoryList::Process() {
  // Cleared first, so that a run left with Esc does not show the file of an earlier run.
  chosen_path_.clear();
  if (directory_.empty()) directory_ = platform::Files().CurrentDirectory();
  Rebuild("");
  list_->Process();
}

void DirectoryList::Rebuild(std::string_view highlight) {
  std::vector<platform::DirectoryEntry> all;
  if (platform::Files().ListDirectory(directory_, all) == platform::file_status::kOk) {
    entries_ = SelectDirectoryEntries(all, mask_);
  } else {
    // An unreadable directory lists only the way back.
    entries_.clear();
    const std::string parent = platform::ParentDirectory(directory_);
    if (parent != directory_) {
      platform::DirectoryEntry up;
      up.name = "..";
      platform::Files().GetAttributes(parent, up.info);
      up.info.kind = platform::FileKind::kDirectory;
      entries_.push_back(up);
    }
    ReportError("");
  }

  int current = 0;
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    if (!highlight.empty() && entries_[i].name == highlight) current = i;
  }

  Window& window = list_->window();
  std::string header(1, ' ');
  header += HeaderPath(platform::JoinPath(directory_, mask_));
  header += ' ';
  window.SetHeader(HeaderPlace::kTopCentre, header);
  FitWindow();
  if (window.IsShown()) window.DrawFrame();
  list_->SetItemWidth(window.Interior().Width());
  list_->SetItemCount(static_cast<int>(entries_.size()), current);
}

int DirectoryList::EntryWidth() const {
  int widest = 0;
  for (const platform::DirectoryEntry& entry : entries_) {
    const std::string text = FormatDirectoryEntry(entry, name_width_, date_picture_, time_picture_);
    widest = std::max(widest, static_cast<int>(text.size()));
  }
  return widest;
}

// The interior takes the widest entry with a blank on each side (and at
// least the header) and one line an entry, as far as the limits allow; the
// frame keeps its upper left corner unless that would put it past them.
void DirectoryList::FitWindow() {
  Window& window = list_->window();
  const int frame = window.HasOption(kFramed) ? 2 : 0;
  const int most_width = std::max(1, limits_.Width() - frame);
  const int most_height = std::max(1, limits_.Height() - frame);

  int longest_name = 0;
  for (const platform::DirectoryEntry& entry : entries_) {
    longest_name = std::max(longest_name, static_cast<int>(entry.name.size()));
  }
  const platform::DirectoryEntry unnamed;
  const int rest_of_entry =
      static_cast<int>(FormatDirectoryEntry(unnamed, 0, date_picture_, time_picture_).size());
  // The 2 is for the blanks EntryText adds. With most_width 40 and 27 columns after the name,
  // names get 11 columns at most, and this cap outranks kMinimumNameWidth.
  const int most_name = std::max(1, most_width - 2 - rest_of_entry);
  name_width_ = std::min(std::max(longest_name, kMinimumNameWidth), most_name);

  const int header = static_cast<int>(window.Header(HeaderPlace::kTopCentre).size());
  const int width = std::min(std::max({EntryWidth() + 2, header, 1}), most_width);
  const int height = std::min(std::max(static_cast<int>(entries_.size()), 1), most_height);

  const int border = frame / 2;
  // Starts from the creation corner, not the present one, so a window pushed aside by a wide
  // directory goes back when a narrow one follows.
  int left = anchor_.left - border;
  int top = anchor_.top - border;
  // With limits 0 to 79, width 30 and a frame of 2, a left edge of 60 moves to 48 and the frame
  // ends at 79. The outer max lets the left limit win when both cannot be met.
  left = std::max(limits_.left, std::min(left, limits_.right - (width + frame) + 1));
  top = std::max(limits_.top, std::min(top, limits_.bottom - (height + frame) + 1));
  const Rect interior{left + border, top + border, left + border + width - 1,
                      top + border + height - 1};
  if (!(interior == window.Interior())) window.Reshape(interior);
}

std::string DirectoryList::EntryText(int index) const {
  std::string text(1, ' ');
  text += FormatDirectoryEntry(entries_[index], name_width_, date_picture_, time_picture_);
  text += ' ';
  return text;
}

Outcome DirectoryList::Choose(int index) {
  const platform::DirectoryEntry entry = entries_[index];
  if (entry.info.IsDirectory()) {
    const bool up = entry.name == "..";
    const std::string left_behind = up ? platform::LastPathPart(directory_) : "";
    directory_ =
        up ? platform::ParentDirectory(directory_) : platform::JoinPath(directory_, entry.name);
    Rebuild(left_behind);
    return Outcome::GoOn();
  }
  const std::string path = platform::JoinPath(directory_, entry.name);
  if (max_path_length_ != 0 && path.size() > max_path_length_) {
    ReportError("");
    return Outcome::GoOn();
  }
  chosen_path_ = path;
  return Outcome::EndWith(Command::kSelect);
}

}  // namespace ui
