// The test platform's file that only grows: its lines kept in memory, and
// the two ways a log goes wrong on a real disk at the test's command. A
// read-only file refuses the open (kAccessDenied); a full disk takes the
// part of a line that fits in `disk_space` and fails it with kDiskFull,
// and every line after it with nothing written. Contents that end without
// a line end get one with the first line appended after the open.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/append_file.h"

namespace platform {

class MemoryAppendFile : public AppendFile {
 public:
  static constexpr std::uint64_t kUnlimited = std::numeric_limits<std::uint64_t>::max();

  explicit MemoryAppendFile(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const override { return path_; }
  FileStatus Open(bool& empty) override;
  bool IsOpen() const override { return open_; }
  FileStatus Append(std::string_view line) override;

  // The file as it stands: what it held before the run (set by the test)
  // and every byte appended since.
  std::string contents;
  bool read_only = false;
  std::uint64_t disk_space = kUnlimited;  // bytes that may still be appended
  // What was asked of it.
  int opens = 0;
  int appends = 0;

 private:
  std::string path_;
  bool open_ = false;
  bool torn_ = false;  // the last line has no line end yet
};

}  // namespace platform
