// Things that are not regular files, made at a path for tests of what may be
// saved over: a FIFO, a directory, a device with the null device's numbers
// (made in the test's own directory, so that a fault can never replace the
// machine's /dev/null) and a socket. Each with the words a save that
// refuses it says. ThingAt tells what is at a path, so that a test can see
// that a refused save left the thing as it was.
#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

namespace kestrel_test {

struct SpecialFile {
  const char* what;
  bool (*make)(const std::string& path);
  const char* why;
};

inline bool MakeSocket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (fd < 0 || path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  const bool made = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return made;
}

// What is at a path (the link itself, not what it points to), enough to tell
// that nothing replaced or changed it: its kind and permissions, its inode
// and, for a device, its numbers.
struct Thing {
  bool present = false;
  mode_t mode = 0;
  ino_t inode = 0;
  dev_t rdev = 0;
  bool operator==(const Thing&) const = default;
};

inline Thing ThingAt(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return {};
  return {true, st.st_mode, st.st_ino, st.st_rdev};
}

inline std::ostream& operator<<(std::ostream& out, const Thing& thing) {
  if (!thing.present) return out << "nothing";
  return out << "mode " << std::oct << thing.mode << std::dec << ", inode " << thing.inode
             << ", rdev " << major(thing.rdev) << ":" << minor(thing.rdev);
}

inline const std::vector<SpecialFile>& SpecialFiles() {
  static const std::vector<SpecialFile> files = {
      {"a FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0644) == 0; },
       "is a FIFO, not a regular file"},
      {"a directory", [](const std::string& p) { return mkdir(p.c_str(), 0755) == 0; },
       "is a directory"},
      {"a device like /dev/null",
       [](const std::string& p) { return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
       "is a device, not a regular file"},
      {"a socket", MakeSocket, "is a socket, not a regular file"},
  };
  return files;
}

}  // namespace kestrel_test
