#include "exchange/hfcc_folder.h"

#include <algorithm>
#include <vector>

#include "platform/letters.h"
#include "platform/pc.h"

namespace exchange {
namespace {

std::string Joined(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

}  // namespace

bool IsHfccMainFileName(std::string_view name) {
  return name.size() == 12 &&
         (platform::UpperLetter(name[0]) == 'A' || platform::UpperLetter(name[0]) == 'B') &&
         platform::IsDigit(name[1]) && platform::IsDigit(name[2]) &&
         platform::SameIgnoringCase(name.substr(3), "all00.txt");
}

bool FindHfccMainFile(const std::string& folder, std::string& path, std::string& why) {
  std::vector<platform::DirectoryEntry> entries;
  if (platform::Files().ListDirectory(folder, entries) != platform::file_status::kOk) {
    why = "the folder cannot be read";
    return false;
  }
  std::vector<std::string> found;
  for (const platform::DirectoryEntry& entry : entries) {
    if (!entry.info.IsDirectory() && IsHfccMainFileName(entry.name)) found.push_back(entry.name);
  }
  std::sort(found.begin(), found.end());
  if (found.empty()) {
    why = "the folder holds no HFCC season file (A26all00.TXT, B26all00.TXT, ...)";
    return false;
  }
  if (found.size() > 1) {
    why = "the folder holds several HFCC season files (";
    for (std::size_t i = 0; i < found.size(); ++i) why += (i == 0 ? "" : ", ") + found[i];
    why += "): name the one to read";
    return false;
  }
  path = Joined(folder, found.front());
  return true;
}

std::string FileBeside(const std::string& folder, std::string_view name) {
  std::vector<platform::DirectoryEntry> entries;
  if (platform::Files().ListDirectory(folder, entries) != platform::file_status::kOk) return "";
  for (const platform::DirectoryEntry& entry : entries) {
    if (!entry.info.IsDirectory() && platform::SameIgnoringCase(entry.name, name)) {
      return Joined(folder, entry.name);
    }
  }
  return "";
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == path.npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace exchange
