// A file system that passes every call to another one and fails chosen calls
// on purpose: the n-th write or read, every write once the disk is "full",
// the creation or the commit of a replacement or of a private file, a copy;
// and it can have no state directory. Tests use it to show
// that no failure at the file system loses a user's data.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "platform/files.h"

namespace platform {

class FaultyFileSystem : public FileSystem {
 public:
  static constexpr std::uint64_t kUnlimited = std::numeric_limits<std::uint64_t>::max();

  explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}

  // No faults, and the counts back to zero.
  void Reset();

  // The faults. Counts are from 1 and 0 means never.
  int fail_write_number = 0;  // this Write call fails, writing nothing
  FileStatus write_error = file_status::kWriteFault;
  std::uint64_t disk_space = kUnlimited;  // bytes that may be written in all; the write
                                          // that goes past them is cut short with kDiskFull
  int fail_read_number = 0;               // this Read call fails, reading nothing
  FileStatus read_error = file_status::kReadFault;
  bool fail_open = false;
  bool fail_create_replacement = false;
  bool fail_create_private = false;  // CreatePrivateFile fails
  bool no_state_directory = false;   // StateDirectory gives ""
  bool fail_commit = false;  // the replacement is thrown away instead of put in place
  FileStatus commit_error = file_status::kWriteFault;
  bool fail_copy = false;
  std::string current_directory;  // when set, the current directory to report

  // What was asked of it.
  int writes = 0;
  int reads = 0;
  std::uint64_t bytes_written = 0;
  int commits = 0;
  int discards = 0;

  std::string CurrentDirectory() override;
  bool GetAttributes(const std::string& path, FileInfo& info) override;
  FileStatus Open(const std::string& path, OpenMode mode, FileHandle& handle) override;
  FileStatus Read(FileHandle handle, void* buffer, std::size_t count, std::size_t& got) override;
  FileStatus Write(FileHandle handle, const void* buffer, std::size_t count,
                   std::size_t& written) override;
  FileStatus Close(FileHandle handle) override;
  FileStatus CreateReplacement(const std::string& path, FileHandle& handle) override;
  FileStatus CreatePrivateFile(const std::string& path, FileHandle& handle) override;
  FileStatus CommitReplacement(FileHandle handle) override;
  void DiscardReplacement(FileHandle handle) override;
  FileStatus CopyFile(const std::string& from, const std::string& to) override;
  std::string StateDirectory(const std::string& program) override;
  std::string TemporaryDirectory() override;
  FileStatus ListDirectory(const std::string& directory,
                           std::vector<DirectoryEntry>& entries) override;

 private:
  FileSystem& inner_;
};

}  // namespace platform
