// Makes chosen steps of the host's file calls fail the way the system would:
// while a HostFileFaults lives, platform::HostFileCalls is a table of its own
// that counts each step of writing a file and passes it on to the C library,
// except the n-th call of a step it was told to fail, which does nothing and
// returns -1 with the chosen errno. A limit on the bytes written stands for a
// full disk: the write that reaches it is cut short, the next one fails with
// ENOSPC. A hook run before every step lets a test stop a save there. The
// real calls are back when it is destroyed; one lives at a time.
#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <limits>
#include <set>

#include "platform/host/file_calls.h"
#include "tests/platform/call_faults.h"

namespace kestrel_test {

enum class HostStep {
  kCreateTemporary,  // mkostemp: the replacement beside the target
  kWrite,            // any write
  kChangeOwner,      // fchown of the replacement to the old file's owner
  kChangeMode,       // fchmod of the replacement
  kSyncFile,         // fsync of a file
  kCloseFile,        // close of a replacement
  kRename,           // the replacement put in the target's place
  kSyncDirectory,    // fsync of the directory after the rename
  kLink,             // a new private file linked to its name
};

inline const char* StepName(HostStep step) {
  switch (step) {
    case HostStep::kCreateTemporary:
      return "create the temporary file";
    case HostStep::kWrite:
      return "write";
    case HostStep::kChangeOwner:
      return "change the owner";
    case HostStep::kChangeMode:
      return "change the mode";
    case HostStep::kSyncFile:
      return "fsync the file";
    case HostStep::kCloseFile:
      return "close the file";
    case HostStep::kRename:
      return "rename";
    case HostStep::kSyncDirectory:
      return "fsync the directory";
    case HostStep::kLink:
      return "link";
  }
  return "?";
}

class HostFileFaults : public CallFaults<HostStep> {
 public:
  HostFileFaults() {
    active_ = this;
    // The calls that are no step of writing stay the C library's.
    platform::HostFileCalls = platform::RealFileCalls();
    platform::HostFileCalls.mkostemp = MakeTemporary;
    platform::HostFileCalls.write = Write;
    platform::HostFileCalls.fchown = ChangeOwner;
    platform::HostFileCalls.fchmod = ChangeMode;
    platform::HostFileCalls.fsync = Sync;
    platform::HostFileCalls.close = Close;
    platform::HostFileCalls.rename = Rename;
    platform::HostFileCalls.link = Link;
  }
  ~HostFileFaults() {
    platform::HostFileCalls = platform::RealFileCalls();
    active_ = nullptr;
  }
  HostFileFaults(const HostFileFaults&) = delete;
  HostFileFaults& operator=(const HostFileFaults&) = delete;

  // The `number`-th call of `step` fails with `error`, counted from 1 since
  // the table was made (Clear keeps the counts), not from now as the lines'
  // HostLineFaults::Fail counts. For a write, an error of 0 means the call
  // returns 0: it takes nothing and says nothing.
  void Fail(HostStep step, int number = 1, int error = EIO) { FailCall(step, number, error); }
  // No faults and no limit; the counts stay.
  void Clear() {
    ClearFaults();
    disk_space = kUnlimited;
  }

  static constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();
  std::size_t disk_space = kUnlimited;  // bytes all writes may still take
  // Runs before each step is passed on or failed.
  void (*before)(HostStep step) = nullptr;

 private:
  // Counts the call; true when it is to fail, with errno set.
  static bool Fails(HostStep step) {
    HostFileFaults& self = *active_;
    if (self.before != nullptr) self.before(step);
    return self.CountAndFail(step);
  }
  static bool IsDirectory(int fd) {
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
  }

  static int MakeTemporary(char* name_template, int flags) {
    if (Fails(HostStep::kCreateTemporary)) return -1;
    const int fd = platform::RealFileCalls().mkostemp(name_template, flags);
    if (fd >= 0) active_->temporaries_.insert(fd);
    return fd;
  }
  static ssize_t Write(int fd, const void* buffer, std::size_t count) {
    if (Fails(HostStep::kWrite)) return errno == 0 ? 0 : -1;
    std::size_t& room = active_->disk_space;
    if (room == 0 && count > 0) {
      errno = ENOSPC;
      return -1;
    }
    const ssize_t n = platform::RealFileCalls().write(fd, buffer, count < room ? count : room);
    if (n > 0 && room != kUnlimited) room -= static_cast<std::size_t>(n);
    return n;
  }
  static int ChangeOwner(int fd, uid_t owner, gid_t group) {
    if (Fails(HostStep::kChangeOwner)) return -1;
    return platform::RealFileCalls().fchown(fd, owner, group);
  }
  static int ChangeMode(int fd, mode_t mode) {
    if (Fails(HostStep::kChangeMode)) return -1;
    return platform::RealFileCalls().fchmod(fd, mode);
  }
  static int Sync(int fd) {
    if (Fails(IsDirectory(fd) ? HostStep::kSyncDirectory : HostStep::kSyncFile)) return -1;
    return platform::RealFileCalls().fsync(fd);
  }
  // Only a replacement's close is a step; a failed one still releases the
  // descriptor, as close does.
  static int Close(int fd) {
    if (active_->temporaries_.erase(fd) == 0) return platform::RealFileCalls().close(fd);
    const bool fails = Fails(HostStep::kCloseFile);
    const int error = errno;
    const int result = platform::RealFileCalls().close(fd);
    if (!fails) return result;
    errno = error;
    return -1;
  }
  static int Rename(const char* from, const char* to) {
    if (Fails(HostStep::kRename)) return -1;
    return platform::RealFileCalls().rename(from, to);
  }
  static int Link(const char* from, const char* to) {
    if (Fails(HostStep::kLink)) return -1;
    return platform::RealFileCalls().link(from, to);
  }

  static inline HostFileFaults* active_ = nullptr;
  std::set<int> temporaries_;
};

}  // namespace kestrel_test
