#include "platform/host/host_append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/host/file_calls.h"
#include "platform/host/file_errors.h"

namespace platform {

namespace {

// Whether the file at `path`, found as `st` by the writer's descriptor,
// ends in a line end; true when that cannot be read.
bool EndsInLineEnd(const std::string& path, const struct stat& st) {
  const int fd = HostFileCalls.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
  if (fd < 0) return true;
  struct stat seen;
  char last = 0;
  bool ends = true;
  if (fstat(fd, &seen) == 0 && seen.st_dev == st.st_dev && seen.st_ino == st.st_ino &&
      seen.st_size > 0 && pread(fd, &last, 1, seen.st_size - 1) == 1) {
    ends = last == '\n';
  }
  HostFileCalls.close(fd);
  return ends;
}

}  // namespace

HostAppendFile::~HostAppendFile() {
  if (fd_ >= 0) HostFileCalls.close(fd_);
}

FileStatus HostAppendFile::Open(bool& empty) {
  if (fd_ >= 0) HostFileCalls.close(fd_);
  fd_ = -1;
  if (path_.empty()) return file_status::kPathNotFound;
  // O_NONBLOCK: a FIFO without a reader is refused at once rather than
  // holding the program; it is no regular file and is refused below anyway.
  const int fd = HostFileCalls.open(
      path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  // With O_CREAT, a missing name means a missing directory on the way.
  if (fd < 0 && errno == ENOENT) return file_status::kPathNotFound;
  if (fd < 0 && errno == EISDIR) return file_status::kIsDirectory;
  if (fd < 0) return FileStatusOfErrno(errno, file_status::kAccessDenied);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    HostFileCalls.close(fd);
    return file_status::kNotRegularFile;
  }
  empty = st.st_size == 0;
  torn_ = !empty && !EndsInLineEnd(path_, st);
  fd_ = fd;
  return file_status::kOk;
}

FileStatus HostAppendFile::Append(std::string_view line) {
  if (fd_ < 0) return file_status::kInvalidHandle;
  std::string ended;
  if (torn_) {
    ended.reserve(line.size() + 1);
    ended.append(1, '\n').append(line);
    line = ended;
    torn_ = false;
  }
  ssize_t written;
  // An interrupted write has written nothing and is made again; any other
  // outcome is final, as a second write could land after another program's.
  do {
    written = HostFileCalls.write(fd_, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  if (written < 0) return FileStatusOfErrno(errno, file_status::kWriteFault);
  if (static_cast<std::size_t>(written) < line.size()) return file_status::kDiskFull;
  return file_status::kOk;
}

}  // namespace platform
