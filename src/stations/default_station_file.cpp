#include "stations/default_station_file.h"

#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/pc.h"
#include "stations/station_file.h"

namespace stations {

std::string DefaultStationFileName(const std::string& directory) {
  platform::FileInfo info;
  if (platform::Files().GetAttributes(platform::JoinPath(directory, kDefaultStationFileName),
                                      info)) {
    return kDefaultStationFileName;
  }
  std::vector<platform::DirectoryEntry> entries;
  if (platform::Files().ListDirectory(directory, entries) != platform::file_status::kOk) {
    return kDefaultStationFileName;
  }
  const std::string* found = nullptr;
  for (const platform::DirectoryEntry& entry : entries) {
    // Without wildcards a mask is the name itself, letters in either case:
    // the files Load Data would list under that name.
    if (entry.info.IsDirectory() || !platform::MatchesMask(entry.name, kDefaultStationFileName))
      continue;
    if (found != nullptr) return kDefaultStationFileName;
    found = &entry.name;
  }
  return found != nullptr ? *found : kDefaultStationFileName;
}

}  // namespace stations
