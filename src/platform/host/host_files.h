// The host's files: POSIX calls on the real file system, with paths as the
// host writes them. A handle is the file descriptor. The calls that open,
// read, write, flush, rename or remove a file go through HostFileCalls
// (file_calls.h), where a test can make any one of them fail.
#pragma once

#include <map>
#include <string>

#include "platform/files.h"

namespace platform {

class HostFileSystem : public FileSystem {
 public:
  HostFileSystem() = default;
  HostFileSystem(const HostFileSystem&) = delete;
  HostFileSystem& operator=(const HostFileSystem&) = delete;
  // Throws away every replacement that was neither committed nor discarded.
  ~HostFileSystem() override;

  std::string CurrentDirectory() override;
  // `read_only` is set when the file grants us no write permission by its mode
  // bits (for the superuser: when no write bit is set at all).
  bool GetAttributes(const std::string& path, FileInfo& info) override;

  FileStatus Open(const std::string& path, OpenMode mode, FileHandle& handle) override;
  FileStatus Read(FileHandle handle, void* buffer, std::size_t count, std::size_t& got) override;
  FileStatus Write(FileHandle handle, const void* buffer, std::size_t count,
                   std::size_t& written) override;
  FileStatus Close(FileHandle handle) override;

  // The temporary file is made beside the target (beside the file a symbolic
  // link points to), so that putting it in place is one rename.
  FileStatus CreateReplacement(const std::string& path, FileHandle& handle) override;
  FileStatus CommitReplacement(FileHandle handle) override;
  void DiscardReplacement(FileHandle handle) override;

  FileStatus CopyFile(const std::string& from, const std::string& to) override;
  FileStatus ListDirectory(const std::string& directory,
                           std::vector<DirectoryEntry>& entries) override;

 private:
  struct Replacement {
    std::string target;      // the file to be replaced or created
    std::string temporary;   // where the new contents are written
    unsigned new_file_mode;  // the mode of a file that did not exist before
  };
  std::map<FileHandle, Replacement> replacements_;
};

}  // namespace platform
