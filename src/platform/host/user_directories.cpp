#include "platform/host/user_directories.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace platform {
namespace {

std::string WithSlash(std::string path) {
  if (path.back() != '/') path += '/';
  return path;
}

// $`variable`/PROGRAM, or ~/`under_home`/PROGRAM; a relative value is no
// base directory and is passed over.
std::string UserDirectory(const char* variable, const char* under_home,
                          const std::string& program) {
  const char* base = std::getenv(variable);
  const char* home = std::getenv("HOME");
  if (base != nullptr && base[0] == '/') return WithSlash(base) + program;
  if (home != nullptr && home[0] == '/') return WithSlash(home) + under_home + "/" + program;
  return "";
}

}  // namespace

std::string UserStateDirectory(const std::string& program) {
  return UserDirectory("XDG_STATE_HOME", ".local/state", program);
}

std::string UserDataDirectory(const std::string& program) {
  return UserDirectory("XDG_DATA_HOME", ".local/share", program);
}

bool MakePrivateDirectories(const std::string& directory) {
  if (directory.empty() || directory[0] != '/') return false;
  for (std::size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
    const std::string part = directory.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat st;
  return stat(directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform
