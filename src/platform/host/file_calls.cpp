#include "platform/host/file_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// open() takes its mode through "...", so it needs a plain function to point at.
int OpenFile(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}

constexpr FileCalls kRealFileCalls{OpenFile, ::mkostemp, ::read,   ::write, ::fchown, ::fchmod,
                                   ::fsync,  ::close,    ::rename, ::link,  ::unlink};

}  // namespace

FileCalls RealFileCalls() {
  return kRealFileCalls;
}

constinit FileCalls HostFileCalls = kRealFileCalls;

}  // namespace platform
