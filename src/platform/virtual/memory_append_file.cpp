#include "platform/virtual/memory_append_file.h"

#include <algorithm>
#include <string>

namespace platform {

FileStatus MemoryAppendFile::Open(bool& empty) {
  ++opens;
  open_ = !read_only;
  if (!open_) return file_status::kAccessDenied;
  empty = contents.empty();
  torn_ = !empty && contents.back() != '\n';
  return file_status::kOk;
}

FileStatus MemoryAppendFile::Append(std::string_view line) {
  ++appends;
  if (!open_) return file_status::kInvalidHandle;
  std::string ended;
  if (torn_) {
    ended.append(1, '\n').append(line);
    line = ended;
    torn_ = false;
  }
  const std::uint64_t fits = std::min<std::uint64_t>(line.size(), disk_space);
  contents.append(line.substr(0, fits));
  if (disk_space != kUnlimited) disk_space -= fits;
  return fits < line.size() ? file_status::kDiskFull : file_status::kOk;
}

}  // namespace platform
