// The host's file that only grows: opened with O_APPEND, so the kernel puts
// each write(2) at the file's end, and each line handed over is one write.
// Its last byte is read at the open (through a second descriptor, which a
// file the user may not read does not get: such a file is taken as it is).
// The open and the write go through HostFileCalls (file_calls.h), where a
// test can make them fail. The file is closed when the object goes.
#pragma once

#include <string>
#include <string_view>

#include "platform/append_file.h"

namespace platform {

class HostAppendFile : public AppendFile {
 public:
  explicit HostAppendFile(std::string path) : path_(std::move(path)) {}
  ~HostAppendFile() override;
  HostAppendFile(const HostAppendFile&) = delete;
  HostAppendFile& operator=(const HostAppendFile&) = delete;

  const std::string& Path() const override { return path_; }
  FileStatus Open(bool& empty) override;
  bool IsOpen() const override { return fd_ >= 0; }
  FileStatus Append(std::string_view line) override;

 private:
  std::string path_;
  int fd_ = -1;
  bool torn_ = false;  // the last line has no line end yet
};

}  // namespace platform
