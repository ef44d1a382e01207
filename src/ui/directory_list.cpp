#include "ui/directory_list.h"

#include <algorithm>
#include <new>

#include "platform/keys.h"
#include "platform/pc.h"
#include "ui/command_processor.h"
#include "ui/error.h"
#include "ui/mouse.h"
#include "ui/status.h"

namespace ui {
namespace {

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsCapital(char c) {
  return c >= 'A' && c <= 'Z';
}

// A number in a picture field of `letters`: as many of its last digits as
// the field has letters; a leading zero under a capital letter is a blank.
std::string PictureNumber(int value, std::string_view letters) {
  const std::size_t width = letters.size();
  std::string digits(width, '0');
  int rest = value < 0 ? -value : value;
  for (std::size_t i = width; i-- > 0;) {
    digits[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  for (std::size_t i = 0; i + 1 < width && digits[i] == '0'; ++i) {
    if (IsCapital(letters[i])) digits[i] = ' ';
  }
  return digits;
}

// Formats a picture: each run of one letter (in either case) that `value_of`
// knows is replaced by its value; every other character stands as it is.
template <typename ValueOf>
std::string FormatPicture(std::string_view picture, ValueOf value_of) {
  std::string text;
  std::size_t i = 0;
  while (i < picture.size()) {
    const char letter = Lower(picture[i]);
    int value = 0;
    if (!value_of(letter, value)) {
      text += picture[i++];
      continue;
    }
    std::size_t end = i + 1;
    while (end < picture.size() && Lower(picture[end]) == letter) ++end;
    text += PictureNumber(value, picture.substr(i, end - i));
    i = end;
  }
  return text;
}

// Names compared with letters in either case alike, then by their spelling.
bool NameBefore(const std::string& a, const std::string& b) {
  const auto lower_less = [](char x, char y) { return Lower(x) < Lower(y); };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lower_less)) {
    return true;
  }
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lower_less)) {
    return false;
  }
  return a < b;
}

std::string RightAligned(const std::string& text, int width) {
  if (static_cast<int>(text.size()) >= width) return text;
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
  // Walks both; on a mismatch after a "*", the "*" takes one character more.
  std::size_t n = 0, m = 0;
  std::size_t star = std::string_view::npos, star_name = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      star = m++;
      star_name = n;
    } else if (m < mask.size() && (mask[m] == '?' || Lower(mask[m]) == Lower(name[n]))) {
      ++m;
      ++n;
    } else if (star != std::string_view::npos) {
      m = star + 1;
      n = ++star_name;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

std::string FormatDatePicture(const platform::DateTime& when, std::string_view picture) {
  return FormatPicture(picture, [&](char letter, int& value) {
    switch (letter) {
      case 'm':
        value = when.month;
        return true;
      case 'd':
        value = when.day;
        return true;
      case 'y':
        value = when.year;
        return true;
      default:
        return false;
    }
  });
}

std::string FormatTimePicture(const platform::DateTime& when, std::string_view picture) {
  const bool twelve_hour = picture.find_first_of("tT") != std::string_view::npos;
  const int hour = twelve_hour ? (when.hour % 12 == 0 ? 12 : when.hour % 12) : when.hour;
  std::string text = FormatPicture(picture, [&](char letter, int& value) {
    switch (letter) {
      case 'h':
        value = hour;
        return true;
      case 'm':
        value = when.minute;
        return true;
      case 's':
        value = when.second;
        return true;
      default:
        return false;
    }
  });
  // "t" stood as it was: it becomes the half of the day.
  for (char& c : text) {
    if (c == 't') c = when.hour < 12 ? 'a' : 'p';
    if (c == 'T') c = when.hour < 12 ? 'A' : 'P';
  }
  return text;
}

std::string FormatDirectoryEntry(const platform::DirectoryEntry& entry, int name_width,
                                 std::string_view date_picture, std::string_view time_picture) {
  const std::size_t width = static_cast<std::size_t>(std::max(name_width, 0));
  std::string text = entry.name.substr(0, width);
  text.resize(width, ' ');
  text += ' ';
  text += RightAligned(
      entry.info.directory ? std::string(kDirectoryMark) : std::to_string(entry.info.size),
      kSizeWidth);
  text += ' ';
  text += FormatDatePicture(entry.info.modified, date_picture);
  text += ' ';
  text += FormatTimePicture(entry.info.modified, time_picture);
  return text;
}

std::string HeaderPath(std::string path) {
  if (path.size() <= kHeaderPathLimit) return path;
  return path.substr(0, 2) + "..." + path.substr(path.size() - (kHeaderPathLimit - 5));
}

void SortDirectoryEntries(std::vector<platform::DirectoryEntry>& entries) {
  std::sort(entries.begin(), entries.end(),
            [](const platform::DirectoryEntry& a, const platform::DirectoryEntry& b) {
              if (a.info.directory != b.info.directory) return a.info.directory;
              if ((a.name == "..") != (b.name == "..")) return a.name == "..";
              return NameBefore(a.name, b.name);
            });
}

std::vector<platform::DirectoryEntry> SelectDirectoryEntries(
    const std::vector<platform::DirectoryEntry>& all, std::string_view mask) {
  std::vector<platform::DirectoryEntry> shown;
  for (const platform::DirectoryEntry& entry : all) {
    if (entry.name == "..") {
      if (entry.info.directory) shown.push_back(entry);
      continue;
    }
    if (entry.name.empty() || entry.name[0] == '.') continue;  // hidden on the host
    if (entry.info.directory || MatchesMask(entry.name, mask)) shown.push_back(entry);
  }
  SortDirectoryEntries(shown);
  return shown;
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string ParentDirectory(std::string_view directory) {
  std::string path(directory);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return path;
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string LastPathPart(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return std::string(path);
  return std::string(path.substr(slash + 1));
}

std::uint16_t DirectoryList::Create(std::unique_ptr<DirectoryList>& list, const Rect& interior,
                                    const ColorSet& colors, std::uint16_t window_options) {
  list.reset();
  std::unique_ptr<Window> window;
  if (const std::uint16_t status = Window::Create(window, interior, window_options, colors);
      status != kStatusOk) {
    return status;
  }
  DirectoryList* made = new (std::nothrow) DirectoryList(std::move(window));
  if (made == nullptr) return kStatusOutOfMemory;
  list.reset(made);
  return kStatusOk;
}

DirectoryList::DirectoryList(std::unique_ptr<Window> window)
    : window_(std::move(window)), anchor_(window_->Interior()) {}

void DirectoryList::Process() {
  last_command_ = Command::kNone;
  chosen_path_.clear();
  if (directory_.empty()) directory_ = platform::Files().CurrentDirectory();
  Rebuild("");
  bool done = false;
  while (!done) {
    platform::KeyCode key = 0;
    const int count = static_cast<int>(entries_.size());
    const Command command = PickCommands.GetCommand(key);
    switch (command) {
      case Command::kUp:
        MoveTo(current_ - 1);
        break;
      case Command::kDown:
        MoveTo(current_ + 1);
        break;
      case Command::kPageUp:
      case Command::kPageDown: {
        const int page = view_->ShownLines();
        const int delta = command == Command::kPageUp ? -page : page;
        // The view moves by a page with the highlight, so the highlight
        // keeps its row while the list allows.
        view_->ScrollTo(view_->TopLine() + delta);
        MoveTo(current_ + delta);
        DrawEntries();
        break;
      }
      case Command::kHome:
      case Command::kFirst:
        MoveTo(0);
        break;
      case Command::kEnd:
      case Command::kLast:
        MoveTo(count - 1);
        break;
      case Command::kSelect:
        done = Choose();
        break;
      case Command::kQuit:
        last_command_ = Command::kQuit;
        done = true;
        break;
      case Command::kMouseChoice:
        done = HandleMouse();
        break;
      case Command::kChar:
        JumpToLetter(platform::key::Char(key));
        break;
      default:
        break;  // help, Left, Right and other keys: nothing is attached to them
    }
  }
}

void DirectoryList::Rebuild(std::string_view highlight) {
  std::vector<platform::DirectoryEntry> all;
  if (platform::Files().ListDirectory(directory_, all) == platform::file_status::kOk) {
    entries_ = SelectDirectoryEntries(all, mask_);
  } else {
    // An unreadable directory lists only the way back.
    entries_.clear();
    const std::string parent = ParentDirectory(directory_);
    if (parent != directory_) {
      platform::DirectoryEntry up;
      up.name = "..";
      platform::Files().GetAttributes(parent, up.info);
      up.info.directory = true;
      entries_.push_back(up);
    }
    ReportError("");
  }

  current_ = entries_.empty() ? -1 : 0;
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    if (!highlight.empty() && entries_[i].name == highlight) current_ = i;
  }

  window_->SetHeader(HeaderPlace::kTopCentre, " " + HeaderPath(JoinPath(directory_, mask_)) + " ");
  FitWindow();
  view_ = std::make_unique<ScrollingView>(*window_, static_cast<int>(entries_.size()),
                                          window_->Interior().Width());
  if (current_ >= 0) view_->ScrollToShow(current_ + 1);
  if (window_->IsShown()) {
    window_->DrawFrame();
  } else {
    window_->Draw();
  }
  DrawEntries();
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
  const int frame = window_->HasOption(kFramed) ? 2 : 0;
  const int most_width = std::max(1, limits_.Width() - frame);
  const int most_height = std::max(1, limits_.Height() - frame);

  int longest_name = 0;
  for (const platform::DirectoryEntry& entry : entries_) {
    longest_name = std::max(longest_name, static_cast<int>(entry.name.size()));
  }
  const platform::DirectoryEntry unnamed;
  const int rest_of_entry =
      static_cast<int>(FormatDirectoryEntry(unnamed, 0, date_picture_, time_picture_).size());
  const int most_name = std::max(1, most_width - 2 - rest_of_entry);
  name_width_ = std::min(std::max(longest_name, kMinimumNameWidth), most_name);

  const int header = static_cast<int>(window_->Header(HeaderPlace::kTopCentre).size());
  const int width = std::min(std::max({EntryWidth() + 2, header, 1}), most_width);
  const int height = std::min(std::max(static_cast<int>(entries_.size()), 1), most_height);

  const int border = frame / 2;
  int left = anchor_.left - border;
  int top = anchor_.top - border;
  left = std::max(limits_.left, std::min(left, limits_.right - (width + frame) + 1));
  top = std::max(limits_.top, std::min(top, limits_.bottom - (height + frame) + 1));
  const Rect interior{left + border, top + border, left + border + width - 1,
                      top + border + height - 1};
  if (!(interior == window_->Interior())) window_->Reshape(interior);
}

void DirectoryList::DrawEntry(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  std::string text =
      " " + FormatDirectoryEntry(entries_[index], name_width_, date_picture_, time_picture_) + " ";
  const int width = window_->Interior().Width();
  if (static_cast<int>(text.size()) < width) text.resize(static_cast<std::size_t>(width), ' ');
  const ColorSet& colors = window_->Colors();
  const std::uint8_t attr = index == current_ ? colors.Attr(kHighlightColor) : window_->TextAttr();
  view_->Write(index + 1, 1, text, attr);
}

void DirectoryList::DrawEntries() {
  const int width = window_->Interior().Width();
  const std::string blank(static_cast<std::size_t>(width), ' ');
  for (int row = 1; row <= view_->ShownLines(); ++row) {
    const int index = view_->TopLine() + row - 2;
    if (index < static_cast<int>(entries_.size())) {
      DrawEntry(index);
    } else {
      window_->WriteAt(row, 1, blank, window_->TextAttr());
    }
  }
  window_->SetScrollPosition(std::max(current_, 0),
                             std::max(static_cast<int>(entries_.size()) - 1, 0));
}

void DirectoryList::MoveTo(int index) {
  if (entries_.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(entries_.size()) - 1);
  const int before = current_;
  current_ = index;
  if (view_->ScrollToShow(current_ + 1)) {
    DrawEntries();
    return;
  }
  DrawEntry(before);
  DrawEntry(current_);
  window_->SetScrollPosition(current_, static_cast<int>(entries_.size()) - 1);
}

// The next entry after the highlight whose name starts with the typed
// character, letters in either case, round from the end to the start.
void DirectoryList::JumpToLetter(std::uint8_t typed) {
  const int count = static_cast<int>(entries_.size());
  const char wanted = Lower(static_cast<char>(typed));
  for (int step = 1; step <= count; ++step) {
    const int index = (current_ + step) % count;
    const std::string& name = entries_[index].name;
    if (!name.empty() && Lower(name[0]) == wanted) {
      MoveTo(index);
      return;
    }
  }
}

bool DirectoryList::Choose() {
  if (current_ < 0) {
    ReportError("");
    return false;
  }
  const platform::DirectoryEntry entry = entries_[current_];
  if (entry.info.directory) {
    const bool up = entry.name == "..";
    const std::string left_behind = up ? LastPathPart(directory_) : "";
    directory_ = up ? ParentDirectory(directory_) : JoinPath(directory_, entry.name);
    Rebuild(left_behind);
    return false;
  }
  const std::string path = JoinPath(directory_, entry.name);
  if (max_path_length_ != 0 && path.size() > max_path_length_) {
    ReportError("");
    return false;
  }
  chosen_path_ = path;
  last_command_ = Command::kSelect;
  return true;
}

// A press on an entry moves the highlight there and chooses it; one on the
// scroll bar's arrows moves the highlight a line.
bool DirectoryList::HandleMouse() {
  const ScreenCell cell = LastMouseCell();
  int line = 0, column = 0;
  if (view_->ContentPositionOf(cell.row, cell.column, line, column)) {
    if (line > static_cast<int>(entries_.size())) return false;
    MoveTo(line - 1);
    return Choose();
  }
  const Rect& interior = window_->Interior();
  if (window_->HasScrollBar() && cell.column == interior.right + 1 && interior.Height() >= 2) {
    if (cell.row == interior.top) MoveTo(current_ - 1);
    if (cell.row == interior.bottom) MoveTo(current_ + 1);
  }
  return false;
}

}  // namespace ui
