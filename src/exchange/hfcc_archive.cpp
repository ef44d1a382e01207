#include "exchange/hfcc_archive.h"

#include "exchange/hfcc_folder.h"
#include "platform/letters.h"

namespace exchange {
namespace {

// How many of a zip's names a refusal lists.
constexpr std::size_t kNamesShown = 8;

// Where the folder of an entry's name ends: after its last "/" (or the "\"
// of a zip made carelessly on DOS or Windows), 0 at the zip's top.
std::size_t FolderEnd(std::string_view name) {
  const std::size_t slash = name.find_last_of("/\\");
  return slash == name.npos ? 0 : slash + 1;
}

std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) {
    list += (i == 0 ? "" : ", ") + names[i];
  }
  if (names.size() > kNamesShown) {
    list += " and " + std::to_string(names.size() - kNamesShown) + " more";
  }
  return list;
}

}  // namespace

bool FindHfccMainEntry(const std::vector<platform::ArchiveEntry>& entries, std::size_t& index,
                       std::string& why) {
  std::vector<std::string> files, found;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string& name = entries[i].name;
    if (entries[i].IsFolder()) continue;
    files.push_back(name);
    if (IsHfccMainFileName(std::string_view(name).substr(FolderEnd(name)))) {
      if (found.empty()) index = i;
      found.push_back(name);
    }
  }
  if (found.size() == 1) return true;
  if (found.empty()) {
    why = "the zip holds no HFCC season file (A26all00.TXT, B26all00.TXT, ...)";
    why += files.empty() ? ", nor any other file" : ": it holds " + NameList(files);
  } else {
    why = "the zip holds several HFCC season files (" + NameList(found) +
          "): unpack it and name the one to read";
  }
  return false;
}

std::size_t EntryBeside(const std::vector<platform::ArchiveEntry>& entries, std::size_t beside,
                        std::string_view name) {
  const std::string_view main = entries.at(beside).name;
  const std::string_view folder = main.substr(0, FolderEnd(main));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string_view other = entries[i].name;
    const std::size_t end = FolderEnd(other);
    if (!entries[i].IsFolder() && platform::SameIgnoringCase(other.substr(0, end), folder) &&
        platform::SameIgnoringCase(other.substr(end), name)) {
      return i;
    }
  }
  return entries.size();
}

}  // namespace exchange
