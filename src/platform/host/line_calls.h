// The system calls through which the host's serial lines reach their devices
// (a tty, a TCP connection, the wake-up descriptor of a rig's thread),
// gathered in one table. The line devices make every call of their normal
// path through `HostLineCalls`, so a test can put a table of its own in place
// and make any call fail the way the system would (-1 with errno set: EIO,
// EINTR), or do less (a short write). The crash path, which must only use
// async-signal-safe calls, calls the system directly. The table starts, and
// is put back by RealLineCalls(), as the C library's own functions.
#pragma once

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <termios.h>

#include <cstddef>

namespace platform {

struct LineCalls {
  int (*open)(const char* path, int flags);
  int (*close)(int fd);
  ssize_t (*read)(int fd, void* buffer, std::size_t count);
  ssize_t (*write)(int fd, const void* buffer, std::size_t count);
  ssize_t (*send)(int fd, const void* buffer, std::size_t count, int flags);
  ssize_t (*recv)(int fd, void* buffer, std::size_t count, int flags);
  int (*poll)(pollfd* entries, nfds_t count, int timeout);
  // ioctl() with its one pointer or integer argument passed as a pointer.
  int (*ioctl)(int fd, unsigned long request, void* argument);
  int (*isatty)(int fd);
  int (*flock)(int fd, int operation);
  int (*tcgetattr)(int fd, termios* settings);
  int (*tcsetattr)(int fd, int when, const termios* settings);
  int (*tcflush)(int fd, int queue);
  int (*socket)(int domain, int type, int protocol);
  int (*connect)(int fd, const sockaddr* address, socklen_t length);
  int (*getsockopt)(int fd, int level, int name, void* value, socklen_t* length);
  int (*setsockopt)(int fd, int level, int name, const void* value, socklen_t length);
  int (*getaddrinfo)(const char* host, const char* service, const addrinfo* hints,
                     addrinfo** found);
  int (*eventfd)(unsigned int initial, int flags);
};

// The C library's functions.
LineCalls RealLineCalls();

// The calls the host's line devices make; program-wide.
extern LineCalls HostLineCalls;

}  // namespace platform
