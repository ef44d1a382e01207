#include "platform/virtual/faulty_files.h"

namespace platform {

void FaultyFileSystem::Reset() {
  fail_write_number = 0;
  write_error = file_status::kWriteFault;
  disk_space = kUnlimited;
  fail_read_number = 0;
  read_error = file_status::kReadFault;
  fail_open = false;
  fail_create_replacement = false;
  fail_create_private = false;
  no_state_directory = false;
  fail_commit = false;
  commit_error = file_status::kWriteFault;
  fail_copy = false;
  current_directory.clear();
  writes = 0;
  reads = 0;
  bytes_written = 0;
  commits = 0;
  discards = 0;
}

std::string FaultyFileSystem::CurrentDirectory() {
  return current_directory.empty() ? inner_.CurrentDirectory() : current_directory;
}

bool FaultyFileSystem::GetAttributes(const std::string& path, FileInfo& info) {
  return inner_.GetAttributes(path, info);
}

FileStatus FaultyFileSystem::Open(const std::string& path, OpenMode mode, FileHandle& handle) {
  if (fail_open) return file_status::kAccessDenied;
  return inner_.Open(path, mode, handle);
}

FileStatus FaultyFileSystem::Read(FileHandle handle, void* buffer, std::size_t count,
                                  std::size_t& got) {
  ++reads;
  // The count is raised first, so the first call is 1 and a fail_read_number of 0 matches none.
  if (reads == fail_read_number) {
    got = 0;
    return read_error;
  }
  return inner_.Read(handle, buffer, count, got);
}

FileStatus FaultyFileSystem::Write(FileHandle handle, const void* buffer, std::size_t count,
                                   std::size_t& written) {
  ++writes;
  written = 0;
  if (writes == fail_write_number) return write_error;
  // The budget covers all handles together. With disk_space 10 and bytes_written 8, a write of 5
  // passes 2 bytes on and reports kDiskFull. The comparison keeps the unsigned subtraction from
  // wrapping when disk_space is set below what was already written.
  const std::uint64_t room = disk_space > bytes_written ? disk_space - bytes_written : 0;
  const bool full = count > room;
  const std::size_t allowed = full ? static_cast<std::size_t>(room) : count;
  FileStatus result = file_status::kOk;
  if (allowed > 0) result = inner_.Write(handle, buffer, allowed, written);
  bytes_written += written;
  if (result != file_status::kOk) return result;
  return full ? file_status::kDiskFull : file_status::kOk;
}

FileStatus FaultyFileSystem::Close(FileHandle handle) {
  return inner_.Close(handle);
}

FileStatus FaultyFileSystem::CreateReplacement(const std::string& path, FileHandle& handle) {
  if (fail_create_replacement) return file_status::kAccessDenied;
  return inner_.CreateReplacement(path, handle);
}

FileStatus FaultyFileSystem::CreatePrivateFile(const std::string& path, FileHandle& handle) {
  if (fail_create_private) return file_status::kAccessDenied;
  return inner_.CreatePrivateFile(path, handle);
}

FileStatus FaultyFileSystem::CommitReplacement(FileHandle handle) {
  ++commits;
  if (fail_commit) {
    // Called on the inner file system directly, so discards counts only the caller's own discards.
    inner_.DiscardReplacement(handle);
    return commit_error;
  }
  return inner_.CommitReplacement(handle);
}

void FaultyFileSystem::DiscardReplacement(FileHandle handle) {
  ++discards;
  inner_.DiscardReplacement(handle);
}

FileStatus FaultyFileSystem::CopyFile(const std::string& from, const std::string& to) {
  if (fail_copy) return file_status::kDiskFull;
  return inner_.CopyFile(from, to);
}

std::string FaultyFileSystem::StateDirectory(const std::string& program) {
  if (no_state_directory) return "";
  return inner_.StateDirectory(program);
}

std::string FaultyFileSystem::TemporaryDirectory() {
  return inner_.TemporaryDirectory();
}

FileStatus FaultyFileSystem::ListDirectory(const std::string& directory,
                                           std::vector<DirectoryEntry>& entries) {
  return inner_.ListDirectory(directory, entries);
}

}  // namespace platform
