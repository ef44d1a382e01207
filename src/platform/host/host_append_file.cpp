#include "platform/host/host_append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/file_calls.h"
#include "platform/host/file_errors.h"

namespace platform {
namespace {

// Whether the file of `st`, at `path`, ends with anything but a line end;
// false when it cannot be read or is no longer the file at `path`.
bool EndsInsideLine(const std::string& path, const struct stat& st) {
  if (st.st_size == 0) return false;
  const int fd = HostFileCalls.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
  if (fd < 0) return false;
  struct stat read_st;
  char last = '\n';
  if (fstat(fd, &read_st) == 0 && read_st.st_dev == st.st_dev && read_st.st_ino == st.st_ino &&
      lseek(fd, st.st_size - 1, SEEK_SET) == st.st_size - 1 &&
      HostFileCalls.read(fd, &last, 1) != 1) {
    last = '\n';
  }
  HostFileCalls.close(fd);
  return last != '\n';
}

}  // namespace

HostAppendFile::~HostAppendFile() {
  if (fd_ >= 0) HostFileCalls.close(fd_);
}

FileStatus HostAppendFile::Open(bool& empty) {
  if (fd_ >= 0) HostFileCalls.close(fd_);
  fd_ = -1;
  inside_line_ = false;
  if (path_.empty()) return file_status::kPathNotFound;
  // O_NONBLOCK: a FIFO without a reader is refused at once rather than
  // holding the program; it is no regular file and is refused below anyway.
  const int fd = HostFileCalls.open(
      path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  // With O_CREAT, a missing name means a missing directory on the way.
  if (fd < 0 && errno == ENOENT) return file_status::kPathNotFound;
  if (fd < 0) return FileStatusOfErrno(errno, file_status::kAccessDenied);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    HostFileCalls.close(fd);
    return file_status::kNotRegularFile;
  }
  empty = st.st_size == 0;
  inside_line_ = EndsInsideLine(path_, st);
  fd_ = fd;
  return file_status::kOk;
}

FileStatus HostAppendFile::Append(std::string_view line) {
  if (fd_ < 0) return file_status::kInvalidHandle;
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
