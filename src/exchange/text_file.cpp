/*
 * Loads a file into a string chunk by chunk, then splits it by handing out views into that text.
 * SkipByteOrderMark belongs before the first TakeLine, and the text must outlive every line taken
 * from it, since nothing is copied.
 */
#include "exchange/text_file.h"

#include <algorithm>

#include "platform/pc.h"

namespace exchange {

platform::FileStatus ReadTextFile(const std::string& path, std::string& contents,
                                  std::size_t most) {
  contents.clear();
  platform::FileSystem& files = platform::Files();
  platform::FileHandle handle = -1;
  platform::FileStatus status = files.Open(path, platform::OpenMode::kRead, handle);
  if (status != platform::file_status::kOk) return status;
  platform::FileInfo info;
  // The reported size only spares reallocations; the loop below decides how much is really read.
  if (files.GetAttributes(path, info)) contents.reserve(std::min<std::size_t>(info.size, most));
  char buffer[65536];
  while (contents.size() < most) {
    std::size_t got = 0;
    status = files.Read(handle, buffer, std::min(sizeof buffer, most - contents.size()), got);
    if (status != platform::file_status::kOk || got == 0) break;
    contents.append(buffer, got);
  }
  files.Close(handle);
  // A read failing midway discards the chunks already gathered.
  if (status != platform::file_status::kOk) contents.clear();
  return status;
}

bool TakeLine(std::string_view& text, std::string_view& line) {
  if (text.empty()) return false;
  const std::size_t end = text.find('\n');
  line = text.substr(0, end);
  // Without a newline `end` is npos and end + 1 would wrap to 0, so the last line takes all that
  // is left.
  text.remove_prefix(end == text.npos ? text.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

void SkipByteOrderMark(std::string_view& text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
}

bool IsDirectory(const std::string& path) {
  platform::FileInfo info;
  return platform::Files().GetAttributes(path, info) && info.IsDirectory();
}

}  // namespace exchange
