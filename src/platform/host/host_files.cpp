#include "platform/host/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/host/file_calls.h"
#include "platform/host/file_errors.h"
#include "platform/host/user_directories.h"
#include "platform/letters.h"

namespace platform {
namespace {

// The directory part of a path: "." for a bare name, "/" for a file in the root.
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

// A missing file, or a missing directory on the way to it.
FileStatus MissingOrOther(int error, const std::string& path, FileStatus otherwise) {
  if (error == ENOENT) {
    struct stat st;
    const std::string directory = DirectoryOf(path);
    if (stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      return file_status::kPathNotFound;
    }
  }
  return FileStatusOfErrno(error, otherwise);
}

bool WithoutWritePermission(const std::string& path, const struct stat& st) {
  // The superuser may write anything, so for it a file counts as read-only
  // when its mode gives nobody the right to write it.
  if (geteuid() == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

FileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kRegular;
  if (S_ISDIR(mode)) return FileKind::kDirectory;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::kDevice;
  if (S_ISFIFO(mode)) return FileKind::kFifo;
  if (S_ISSOCK(mode)) return FileKind::kSocket;
  return FileKind::kOther;
}

void FillInfo(const std::string& path, const struct stat& st, FileInfo& info) {
  info.kind = KindOf(st.st_mode);
  info.device = static_cast<std::uint64_t>(st.st_dev);
  info.inode = static_cast<std::uint64_t>(st.st_ino);
  info.modified_ns =
      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  info.read_only = WithoutWritePermission(path, st);
  info.size = static_cast<std::uint64_t>(st.st_size);
  std::tm local{};
  const std::time_t seconds = st.st_mtim.tv_sec;
  localtime_r(&seconds, &local);
  info.modified = DateTime{local.tm_year + 1900,
                           local.tm_mon + 1,
                           local.tm_mday,
                           local.tm_hour,
                           local.tm_min,
                           local.tm_sec,
                           static_cast<int>(st.st_mtim.tv_nsec / 10'000'000)};
}

// Makes a rename in `directory` last through a power cut. A directory that
// cannot be opened (no read permission) or that its file system cannot flush
// on its own is left to the file system; any other failure is reported, as
// the new name might then be lost while the program believes it saved.
int SyncDirectory(const std::string& directory) {
  const int fd = HostFileCalls.open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return 0;
  int error = 0;
  if (HostFileCalls.fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) error = errno;
  HostFileCalls.close(fd);
  return error;
}

// A replacement of `target` is written as ".NAME.XXXXXX" beside it, the six
// letters and digits chosen by mkostemp.
constexpr std::size_t kTemporaryLetters = 6;

std::string TemporaryPrefix(const std::string& target) {
  return std::string(".").append(NameOf(target)).append(".");
}

bool IsTemporaryOf(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + kTemporaryLetters || name.compare(0, prefix.size(), prefix))
    return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return IsDigit(c) || IsLetter(c); });
}

// A program writing a replacement holds an exclusive lock on it from its
// creation until it is in place or removed. A replacement of ours that
// nobody holds was left by a program that was killed while saving: it is
// removed, when it is ours to remove and still under its name.
void RemoveLeftTemporaries(const std::string& target) {
  const std::string directory = DirectoryOf(target);
  const std::string prefix = TemporaryPrefix(target);
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> left;
  while (const dirent* entry = readdir(dir)) {
    if (IsTemporaryOf(entry->d_name, prefix)) left.push_back(Join(directory, entry->d_name));
  }
  closedir(dir);
  for (const std::string& path : left) {
    const int fd =
        HostFileCalls.open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) continue;
    struct stat held, named;
    if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == geteuid() &&
        flock(fd, LOCK_EX | LOCK_NB) == 0 && lstat(path.c_str(), &named) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
      HostFileCalls.unlink(path.c_str());
    }
    HostFileCalls.close(fd);
  }
}

// Locks a new replacement for as long as it is written. The lock lives on a
// second descriptor of the same open file, so that the replacement's own
// descriptor can be closed (and its close checked) before the rename while
// the lock still holds. False when a cleaner took the new file away (or
// holds it to do so) before the lock: the caller makes another. A file
// system without locks leaves the replacement unlocked (-1).
bool LockReplacement(int fd, int& lock) {
  lock = -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK;
  struct stat st;
  if (fstat(fd, &st) != 0 || st.st_nlink == 0) return false;
  lock = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  return true;
}

unsigned CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// read() and write() until `count` bytes have moved or the file ends.
FileStatus ReadFully(int fd, char* out, std::size_t count, std::size_t& got) {
  got = 0;
  while (got < count) {
    const ssize_t n = HostFileCalls.read(fd, out + got, count - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileStatusOfErrno(errno, file_status::kReadFault);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return file_status::kOk;
}

FileStatus WriteFully(int fd, const char* in, std::size_t count, std::size_t& written) {
  written = 0;
  while (written < count) {
    const ssize_t n = HostFileCalls.write(fd, in + written, count - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileStatusOfErrno(errno, file_status::kWriteFault);
    }
    // Nothing taken and no error: the file can grow no further.
    if (n == 0) return file_status::kDiskFull;
    written += static_cast<std::size_t>(n);
  }
  return file_status::kOk;
}

}  // namespace

HostFileSystem::~HostFileSystem() {
  while (!replacements_.empty()) DiscardReplacement(replacements_.begin()->first);
}

std::string HostFileSystem::CurrentDirectory() {
  std::vector<char> buffer(PATH_MAX);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "";
    buffer.resize(buffer.size() * 2);
  }
  std::string directory(buffer.data());
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  return directory;
}

bool HostFileSystem::GetAttributes(const std::string& path, FileInfo& info) {
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return false;
  FillInfo(path, st, info);
  return true;
}

FileStatus HostFileSystem::Open(const std::string& path, OpenMode mode, FileHandle& handle) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::kRead:
      flags |= O_RDONLY;
      break;
    case OpenMode::kReadWrite:
      flags |= O_RDWR;
      break;
    case OpenMode::kCreate:
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
  }
  const int fd = HostFileCalls.open(path.c_str(), flags, 0666);
  if (fd < 0) return MissingOrOther(errno, path, file_status::kAccessDenied);
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    HostFileCalls.close(fd);
    return file_status::kAccessDenied;
  }
  if (mode == OpenMode::kRead) read_ahead_[fd] = ReadAhead{};
  handle = fd;
  return file_status::kOk;
}

FileStatus HostFileSystem::Read(FileHandle handle, void* buffer, std::size_t count,
                                std::size_t& got) {
  const auto found = read_ahead_.find(handle);
  if (found == read_ahead_.end()) return ReadFully(handle, static_cast<char*>(buffer), count, got);
  ReadAhead& ahead = found->second;
  got = 0;
  auto* out = static_cast<char*>(buffer);
  while (got < count) {
    if (ahead.taken == ahead.block.size()) {
      // A request of a block or more goes straight to the file.
      if (count - got >= kBlockSize) {
        std::size_t direct = 0;
        const FileStatus result = ReadFully(handle, out + got, count - got, direct);
        got += direct;
        return result;
      }
      ahead.block.resize(kBlockSize);
      ahead.taken = 0;
      std::size_t filled = 0;
      const FileStatus result = ReadFully(handle, ahead.block.data(), kBlockSize, filled);
      ahead.block.resize(filled);
      if (result != file_status::kOk) return result;
      if (filled == 0) break;
    }
    const std::size_t n = std::min(count - got, ahead.block.size() - ahead.taken);
    std::copy_n(ahead.block.data() + ahead.taken, n, out + got);
    ahead.taken += n;
    got += n;
  }
  return file_status::kOk;
}

FileStatus HostFileSystem::WritePending(FileHandle handle, Replacement& replacement) {
  std::size_t written = 0;
  const FileStatus result =
      WriteFully(handle, replacement.pending.data(), replacement.pending.size(), written);
  replacement.pending.clear();
  return result;
}

FileStatus HostFileSystem::Write(FileHandle handle, const void* buffer, std::size_t count,
                                 std::size_t& written) {
  const auto found = replacements_.find(handle);
  if (found == replacements_.end()) {
    return WriteFully(handle, static_cast<const char*>(buffer), count, written);
  }
  written = 0;
  std::vector<char>& pending = found->second.pending;
  const auto* in = static_cast<const char*>(buffer);
  pending.insert(pending.end(), in, in + count);
  written = count;
  if (pending.size() >= kBlockSize) return WritePending(handle, found->second);
  return file_status::kOk;
}

FileStatus HostFileSystem::Close(FileHandle handle) {
  if (replacements_.contains(handle)) {
    DiscardReplacement(handle);
    return file_status::kOk;
  }
  read_ahead_.erase(handle);
  if (HostFileCalls.close(handle) != 0)
    return FileStatusOfErrno(errno, file_status::kInvalidHandle);
  return file_status::kOk;
}

FileStatus HostFileSystem::CreateReplacement(const std::string& path, FileHandle& handle) {
  if (path.empty()) return file_status::kPathNotFound;
  std::string target = path;
  struct stat st;
  bool exists = lstat(path.c_str(), &st) == 0;
  if (exists && S_ISLNK(st.st_mode)) {
    // Replace the file the link points to and keep the link.
    if (char* resolved = realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
    exists = stat(target.c_str(), &st) == 0;
  }
  // A device, a FIFO or a socket would be replaced by a regular file (and
  // its users with it); a directory cannot be.
  if (exists && !S_ISREG(st.st_mode)) return file_status::kNotRegularFile;
  return StartReplacement(target, 0666u & ~CurrentUmask(), false, handle);
}

FileStatus HostFileSystem::StartReplacement(const std::string& target, unsigned new_file_mode,
                                            bool private_new, FileHandle& handle) {
  RemoveLeftTemporaries(target);
  const std::string temporary = Join(DirectoryOf(target), TemporaryPrefix(target).append("XXXXXX"));
  std::vector<char> name;
  int fd = -1, lock = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    name.assign(temporary.begin(), temporary.end());
    name.push_back('\0');
    fd = HostFileCalls.mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return MissingOrOther(errno, target, file_status::kAccessDenied);
    if (!LockReplacement(fd, lock)) {
      HostFileCalls.close(fd);
      fd = -1;
      if (attempt == 10) return file_status::kAccessDenied;
    }
  }
  replacements_[fd] = Replacement{target, name.data(), new_file_mode, lock, {}, private_new};
  replacements_[fd].pending.reserve(kBlockSize + 1024);
  handle = fd;
  return file_status::kOk;
}

FileStatus HostFileSystem::CreatePrivateFile(const std::string& path, FileHandle& handle) {
  if (path.empty()) return file_status::kPathNotFound;
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) return file_status::kExists;
  // The temporary file is made by mkostemp: new, of mode 0600, never a link.
  return StartReplacement(path, 0600, true, handle);
}

// A commit that failed at a step: the temporary file goes (the descriptor
// first, unless the failed step was its close), and the old file stays.
FileStatus HostFileSystem::AbandonCommit(FileHandle handle, const Replacement& replacement,
                                         int error, bool closed) {
  if (!closed) HostFileCalls.close(handle);
  HostFileCalls.unlink(replacement.temporary.c_str());
  Unlock(replacement);
  return FileStatusOfErrno(error, file_status::kWriteFault);
}

FileStatus HostFileSystem::CommitPrivateFile(FileHandle handle, const Replacement& replacement) {
  const FileCalls& call = HostFileCalls;
  auto fail = [&](int error, bool closed) {
    return AbandonCommit(handle, replacement, error, closed);
  };
  if (call.fchmod(handle, 0600) != 0) return fail(errno, false);
  if (call.fsync(handle) != 0) return fail(errno, false);
  if (call.close(handle) != 0 && errno != EINTR) return fail(errno, true);
  // link() makes the name only where there is none, and does not follow a
  // symbolic link that stands there.
  if (call.link(replacement.temporary.c_str(), replacement.target.c_str()) != 0) {
    return fail(errno, true);
  }
  call.unlink(replacement.temporary.c_str());
  Unlock(replacement);
  const int error = SyncDirectory(DirectoryOf(replacement.target));
  if (error != 0) return FileStatusOfErrno(error, file_status::kWriteFault);
  return file_status::kOk;
}

FileStatus HostFileSystem::CommitReplacement(FileHandle handle) {
  const auto found = replacements_.find(handle);
  if (found == replacements_.end()) return file_status::kInvalidHandle;
  if (!found->second.pending.empty()) {
    const FileStatus result = WritePending(handle, found->second);
    if (result != file_status::kOk) {
      DiscardReplacement(handle);
      return result;
    }
  }
  const Replacement replacement = found->second;
  replacements_.erase(found);
  if (replacement.private_new) return CommitPrivateFile(handle, replacement);

  const FileCalls& call = HostFileCalls;
  auto fail = [&](int error, bool closed) {
    return AbandonCommit(handle, replacement, error, closed);
  };

  struct stat old;
  if (stat(replacement.target.c_str(), &old) == 0) {
    // Owner first: changing the owner may clear set-id bits that fchmod then restores.
    // Only the superuser may give a file away; others keep theirs.
    if (call.fchown(handle, old.st_uid, old.st_gid) != 0 && errno != EPERM) {
      return fail(errno, false);
    }
    if (call.fchmod(handle, old.st_mode & 07777) != 0) return fail(errno, false);
  } else if (call.fchmod(handle, replacement.new_file_mode) != 0) {
    return fail(errno, false);
  }
  if (call.fsync(handle) != 0) return fail(errno, false);
  // The descriptor is gone after close whatever it says; an interrupted close
  // after a good fsync has lost nothing.
  if (call.close(handle) != 0 && errno != EINTR) return fail(errno, true);
  if (call.rename(replacement.temporary.c_str(), replacement.target.c_str()) != 0) {
    return fail(errno, true);
  }
  Unlock(replacement);
  // The new file is in place and complete; when its name cannot be made to
  // last, the save is still reported as failed, so that the user saves again.
  const int error = SyncDirectory(DirectoryOf(replacement.target));
  if (error != 0) return FileStatusOfErrno(error, file_status::kWriteFault);
  return file_status::kOk;
}

void HostFileSystem::DiscardReplacement(FileHandle handle) {
  const auto found = replacements_.find(handle);
  if (found == replacements_.end()) return;
  HostFileCalls.close(handle);
  HostFileCalls.unlink(found->second.temporary.c_str());
  Unlock(found->second);
  replacements_.erase(found);
}

void HostFileSystem::Unlock(const Replacement& replacement) {
  if (replacement.lock >= 0) close(replacement.lock);
}

FileStatus HostFileSystem::CopyFile(const std::string& from, const std::string& to) {
  const int in = HostFileCalls.open(from.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (in < 0) return MissingOrOther(errno, from, file_status::kAccessDenied);
  struct stat st;
  if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    HostFileCalls.close(in);
    return file_status::kAccessDenied;
  }
  const int out =
      HostFileCalls.open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
  if (out < 0) {
    const int error = errno;
    HostFileCalls.close(in);
    return MissingOrOther(error, to, file_status::kAccessDenied);
  }

  FileStatus result = file_status::kOk;
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    std::size_t got = 0;
    result = Read(in, buffer.data(), buffer.size(), got);
    if (result != file_status::kOk || got == 0) break;
    std::size_t written = 0;
    result = Write(out, buffer.data(), got, written);
    if (result != file_status::kOk) break;
  }
  if (result == file_status::kOk) {
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    futimens(out, times);
    if (HostFileCalls.fsync(out) != 0) result = FileStatusOfErrno(errno, file_status::kWriteFault);
  }
  if (HostFileCalls.close(out) != 0 && result == file_status::kOk) {
    result = FileStatusOfErrno(errno, file_status::kWriteFault);
  }
  HostFileCalls.close(in);
  if (result != file_status::kOk) HostFileCalls.unlink(to.c_str());
  return result;
}

std::string HostFileSystem::StateDirectory(const std::string& program) {
  // Each missing directory on the way is made private to the user.
  const std::string directory = UserStateDirectory(program);
  return !directory.empty() && MakePrivateDirectories(directory) ? directory : "";
}

std::string HostFileSystem::TemporaryDirectory() {
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string directory = tmpdir != nullptr && tmpdir[0] == '/' ? tmpdir : "/tmp";
  struct stat st;
  if (stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "";
  return directory;
}

FileStatus HostFileSystem::ListDirectory(const std::string& directory,
                                         std::vector<DirectoryEntry>& entries) {
  entries.clear();
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr)
    return FileStatusOfErrno(errno == ENOENT ? ENOTDIR : errno, file_status::kPathNotFound);

  // The root is its own parent.
  struct stat self, parent;
  const bool root = stat(directory.c_str(), &self) == 0 &&
                    stat(Join(directory, "..").c_str(), &parent) == 0 &&
                    self.st_dev == parent.st_dev && self.st_ino == parent.st_ino;

  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || (name == ".." && root)) continue;
    const std::string path = Join(directory, name);
    struct stat st;
    if (stat(path.c_str(), &st) != 0 && lstat(path.c_str(), &st) != 0) continue;
    DirectoryEntry item;
    item.name = name;
    FillInfo(path, st, item.info);
    entries.push_back(std::move(item));
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  return file_status::kOk;
}

}  // namespace platform
