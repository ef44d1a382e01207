// The POSIX calls through which the host's files reach the disk, gathered in
// one table. HostFileSystem makes every call that creates, writes, flushes,
// renames or removes a file through `HostFileCalls`, so a test can put a
// table of its own in place and make any one step of a save fail the way the
// system would (returning -1 with errno set). The table starts, and is put
// back by RealFileCalls(), as the C library's own functions.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace platform {

struct FileCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  int (*mkostemp)(char* name_template, int flags);
  ssize_t (*read)(int fd, void* buffer, std::size_t count);
  ssize_t (*write)(int fd, const void* buffer, std::size_t count);
  int (*fchown)(int fd, uid_t owner, gid_t group);
  int (*fchmod)(int fd, mode_t mode);
  int (*fsync)(int fd);  // also the directory's, after a rename
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*link)(const char* from, const char* to);  // a new file put in place
  int (*unlink)(const char* path);
};

// The C library's functions.
FileCalls RealFileCalls();

// The calls HostFileSystem makes; program-wide.
extern FileCalls HostFileCalls;

}  // namespace platform
