/*
 * Serves file calls from two tables: the file contents by path, and the open handles with their
 * positions. An ordinary handle keeps only its file's path, so each read or write looks the bytes
 * up again and sees what other handles have changed. A replacement instead carries its new bytes
 * in its own handle until a commit moves them into the contents by path. Failures come back as
 * status codes.
 */
#include "tests/fuzz/support/memory_files.h"

#include <cstring>

#include "platform/pc.h"

namespace kestrel_test {

namespace file_status = platform::file_status;
using platform::FileHandle;
using platform::FileStatus;

bool MemoryFileSystem::GetAttributes(const std::string& path, platform::FileInfo& info) {
  info = platform::FileInfo{};
  if (path == kDirectory) {
    info.kind = platform::FileKind::kDirectory;
    return true;
  }
  const auto file = files.find(path);
  if (file == files.end()) return false;
  info.size = file->second.size();
  return true;
}

FileStatus MemoryFileSystem::Open(const std::string& path, platform::OpenMode mode,
                                  FileHandle& handle) {
  // Creating empties a file that exists and adds one that doesn't; the other modes need the file
  // to be there already.
  if (mode == platform::OpenMode::kCreate) {
    files[path].clear();
  } else if (files.find(path) == files.end()) {
    return file_status::kNotFound;
  }
  // Numbers only count up, so a closed handle is not mistaken for a later one: using it gives
  // kInvalidHandle.
  handle = next_handle_++;
  handles_[handle] = OpenFile{path, mode != platform::OpenMode::kRead, false, {}, 0};
  return file_status::kOk;
}

FileStatus MemoryFileSystem::Read(FileHandle handle, void* buffer, std::size_t count,
                                  std::size_t& got) {
  got = 0;
  const auto open = handles_.find(handle);
  if (open == handles_.end()) return file_status::kInvalidHandle;
  OpenFile& file = open->second;
  const std::vector<std::uint8_t>& bytes = file.replacement ? file.contents : files[file.path];
  // The end of the file is a success with got at 0. Returning here also keeps the unsigned
  // subtraction below from wrapping when the position lies past the end of a file that was emptied
  // meanwhile.
  if (file.position >= bytes.size()) return file_status::kOk;
  // With 10 bytes and the position at 8, a read of 5 gets 2.
  got = bytes.size() - file.position < count ? bytes.size() - file.position : count;
  std::memcpy(buffer, bytes.data() + file.position, got);
  file.position += got;
  return file_status::kOk;
}

FileStatus MemoryFileSystem::Write(FileHandle handle, const void* buffer, std::size_t count,
                                   std::size_t& written) {
  written = 0;
  const auto open = handles_.find(handle);
  if (open == handles_.end()) return file_status::kInvalidHandle;
  OpenFile& file = open->second;
  if (!file.writable) return file_status::kAccessDenied;
  std::vector<std::uint8_t>& bytes = file.replacement ? file.contents : files[file.path];
  // Grows the file but never shortens it, so bytes after an overwritten stretch stay. At position
  // 8 of 10 bytes, writing 5 makes it 13.
  if (bytes.size() < file.position + count) bytes.resize(file.position + count);
  std::memcpy(bytes.data() + file.position, buffer, count);
  file.position += count;
  written = count;
  return file_status::kOk;
}

FileStatus MemoryFileSystem::Close(FileHandle handle) {
  return handles_.erase(handle) == 1 ? file_status::kOk : file_status::kInvalidHandle;
}

FileStatus MemoryFileSystem::CreateReplacement(const std::string& path, FileHandle& handle) {
  handle = next_handle_++;
  handles_[handle] = OpenFile{path, true, true, {}, 0};
  return file_status::kOk;
}

FileStatus MemoryFileSystem::CommitReplacement(FileHandle handle) {
  const auto open = handles_.find(handle);
  // An ordinary handle is refused and stays open.
  if (open == handles_.end() || !open->second.replacement) return file_status::kInvalidHandle;
  files[open->second.path] = std::move(open->second.contents);
  // The commit ends the handle too, so a Close afterwards gives kInvalidHandle.
  handles_.erase(open);
  return file_status::kOk;
}

void MemoryFileSystem::DiscardReplacement(FileHandle handle) {
  handles_.erase(handle);
}

FileStatus MemoryFileSystem::CopyFile(const std::string& from, const std::string& to) {
  const auto source = files.find(from);
  if (source == files.end()) return file_status::kNotFound;
  // An existing target is never overwritten, not even by a copy of a file onto itself.
  if (files.find(to) != files.end()) return file_status::kExists;
  files[to] = source->second;
  return file_status::kOk;
}

FileStatus MemoryFileSystem::ListDirectory(const std::string& directory,
                                           std::vector<platform::DirectoryEntry>& entries) {
  entries.clear();
  if (directory != kDirectory) return file_status::kPathNotFound;
  const std::string prefix = std::string(kDirectory) + "/";
  // The map is ordered by path, so the entries come out sorted whatever order the files were made
  // in.
  for (const auto& [path, bytes] : files) {
    if (path.compare(0, prefix.size(), prefix) != 0) continue;
    platform::DirectoryEntry entry;
    entry.name = path.substr(prefix.size());
    entry.info.size = bytes.size();
    entries.push_back(entry);
  }
  return file_status::kOk;
}

MemoryFileSystem& InstalledMemoryFiles() {
  static MemoryFileSystem files;
  // A static's initializer runs once, so later calls return the same object without installing it
  // again.
  static const bool installed = [] {
    platform::Pc pc;
    pc.files = &files;
    platform::InstallPc(pc);
    return true;
  }();
  (void)installed;
  return files;
}

}  // namespace kestrel_test
