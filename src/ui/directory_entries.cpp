#include "ui/directory_entries.h"

#include <algorithm>

#include "platform/letters.h"
#include "ui/pictures.h"

namespace ui {
namespace {

// Names compared with letters in either case alike, then by their spelling.
bool NameBefore(const std::string& a, const std::string& b) {
  const auto lower_less = [](char x, char y) {
    return platform::LowerLetter(x) < platform::LowerLetter(y);
  };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lower_less)) {
    return true;
  }
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lower_less)) {
    return false;
  }
  // Reached when the names differ in case at most, so "A.TXT" comes before "a.txt"; without it
  // std::sort could leave such a pair in either order.
  return a < b;
}

std::string RightAligned(const std::string& text, int width) {
  if (static_cast<int>(text.size()) >= width) return text;
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

}  // namespace

std::string FormatDirectoryEntry(const platform::DirectoryEntry& entry, int name_width,
                                 std::string_view date_picture, std::string_view time_picture) {
  const std::size_t width = static_cast<std::size_t>(std::max(name_width, 0));
  std::string text = entry.name.substr(0, width);
  text.resize(width, ' ');
  text += ' ';
  text += RightAligned(
      entry.info.IsDirectory() ? std::string(kDirectoryMark) : std::to_string(entry.info.size),
      kSizeWidth);
  text += ' ';
  text += FormatDatePicture(entry.info.modified, date_picture);
  text += ' ';
  text += FormatTimePicture(entry.info.modified, time_picture);
  return text;
}

std::string HeaderPath(std::string path) {
  if (path.size() <= kHeaderPathLimit) return path;
  // The 5 is the two leading characters and the three dots: a path of 40 loses the 15 characters
  // after its second.
  return path.substr(0, 2) + "..." + path.substr(path.size() - (kHeaderPathLimit - 5));
}

void SortDirectoryEntries(std::vector<platform::DirectoryEntry>& entries) {
  std::sort(entries.begin(), entries.end(),
            [](const platform::DirectoryEntry& a, const platform::DirectoryEntry& b) {
              if (a.info.IsDirectory() != b.info.IsDirectory()) return a.info.IsDirectory();
              if ((a.name == "..") != (b.name == "..")) return a.name == "..";
              return NameBefore(a.name, b.name);
            });
}

std::vector<platform::DirectoryEntry> SelectDirectoryEntries(
    const std::vector<platform::DirectoryEntry>& all, std::string_view mask) {
  std::vector<platform::DirectoryEntry> shown;
  for (const platform::DirectoryEntry& entry : all) {
    if (entry.name == "..") {
      if (entry.info.IsDirectory()) shown.push_back(entry);
      continue;
    }
    // This also drops the entry "."; ".." was dealt with above, before this test could hide it.
    if (entry.name.empty() || entry.name[0] == '.') continue;  // hidden on the host
    if (entry.info.IsDirectory() || MatchesMask(entry.name, mask)) shown.push_back(entry);
  }
  SortDirectoryEntries(shown);
  return shown;
}

}  // namespace ui
