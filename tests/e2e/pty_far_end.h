// The far end of a pseudo-terminal for the end-to-end tools: a pty pair
// whose slave is held open and raw, so that every byte passes and the master
// sees no hang-up between the program's runs. Kestrel is pointed at the
// slave (KESTREL_COM1=/dev/pts/N); the tool works the master.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace kestrel_test {

struct PtyFarEnd {
  int master = -1;
  int slave = -1;
  std::string slave_path;
};

// Opens the pair, the master with `master_flags` added; on failure says why
// on stderr under the tool's `name` and gives false.
inline bool OpenPtyFarEnd(const char* name, int master_flags, PtyFarEnd& pty) {
  pty.master = posix_openpt(O_RDWR | O_NOCTTY | master_flags);
  const char* slave_name = nullptr;
  if (pty.master < 0 || grantpt(pty.master) != 0 || unlockpt(pty.master) != 0 ||
      (slave_name = ptsname(pty.master)) == nullptr) {
    std::fprintf(stderr, "%s: no pseudo-terminal\n", name);
    return false;
  }
  pty.slave_path = slave_name;
  pty.slave = open(pty.slave_path.c_str(), O_RDWR | O_NOCTTY);
  termios raw{};
  if (pty.slave < 0 || tcgetattr(pty.slave, &raw) != 0) {
    std::fprintf(stderr, "%s: the slave %s cannot be held\n", name, pty.slave_path.c_str());
    return false;
  }
  cfmakeraw(&raw);
  tcsetattr(pty.slave, TCSANOW, &raw);
  return true;
}

// Writes the slave's path and a line end to `file`.
inline void WriteSlavePath(const char* file, const PtyFarEnd& pty) {
  if (FILE* out = std::fopen(file, "w")) {
    std::fprintf(out, "%s\n", pty.slave_path.c_str());
    std::fclose(out);
  }
}

}  // namespace kestrel_test
