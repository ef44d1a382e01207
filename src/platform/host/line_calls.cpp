#include "platform/host/line_calls.h"

#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform {
namespace {

// open() and ioctl() take their last argument through "...", so they need
// plain functions to point at.
int OpenLine(const char* path, int flags) {
  return ::open(path, flags);
}

int LineIoctl(int fd, unsigned long request, void* argument) {
  return ::ioctl(fd, request, argument);
}

constexpr LineCalls kRealLineCalls{
    OpenLine,      ::close,     ::read,       ::write,      ::send,       ::recv,    ::poll,
    LineIoctl,     ::isatty,    ::flock,      ::tcgetattr,  ::tcsetattr,  ::tcflush, ::socket,
    ::connect,     ::getsockopt, ::setsockopt, ::getaddrinfo, ::eventfd,
};

}  // namespace

LineCalls RealLineCalls() {
  return kRealLineCalls;
}

constinit LineCalls HostLineCalls = kRealLineCalls;

}  // namespace platform
