// A file system held in memory, for the fuzz targets: files are byte vectors
// under their paths, so a target can put the fuzzer's bytes in a file and read
// it through the program's own file code, millions of times, without touching
// the disk. It has one directory, "/mem", which is also the current one; a
// replacement is kept aside and takes its file's place only on Commit.
//
// Afterwards the caller reads `files` (what every path holds) and
// `OpenHandles` (a run that ends cleanly leaves none open).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"

namespace kestrel_test {

class MemoryFileSystem : public platform::FileSystem {
 public:
  static constexpr const char* kDirectory = "/mem";

  std::map<std::string, std::vector<std::uint8_t>> files;

  std::size_t OpenHandles() const { return handles_.size(); }

  std::string CurrentDirectory() override { return kDirectory; }
  bool GetAttributes(const std::string& path, platform::FileInfo& info) override;
  platform::FileStatus Open(const std::string& path, platform::OpenMode mode,
                            platform::FileHandle& handle) override;
  platform::FileStatus Read(platform::FileHandle handle, void* buffer, std::size_t count,
                            std::size_t& got) override;
  platform::FileStatus Write(platform::FileHandle handle, const void* buffer, std::size_t count,
                             std::size_t& written) override;
  platform::FileStatus Close(platform::FileHandle handle) override;
  platform::FileStatus CreateReplacement(const std::string& path,
                                         platform::FileHandle& handle) override;
  platform::FileStatus CommitReplacement(platform::FileHandle handle) override;
  void DiscardReplacement(platform::FileHandle handle) override;
  platform::FileStatus CopyFile(const std::string& from, const std::string& to) override;
  platform::FileStatus ListDirectory(const std::string& directory,
                                     std::vector<platform::DirectoryEntry>& entries) override;

 private:
  struct OpenFile {
    std::string path;
    bool writable = false;
    bool replacement = false;
    std::vector<std::uint8_t> contents;  // a replacement's new contents
    std::size_t position = 0;
  };
  std::map<platform::FileHandle, OpenFile> handles_;
  platform::FileHandle next_handle_ = 5;
};

// The process's one in-memory file system, made the PC's files (and the PC's
// only service) the first time it is asked for.
MemoryFileSystem& InstalledMemoryFiles();

}  // namespace kestrel_test
