#include "platform/host/user_directories.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

std::string UserDataDirectory(const std::string& program) {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::string base;
  if (data != nullptr && data[0] == '/') {
    base = data;
  } else if (home != nullptr && home[0] == '/') {
    base = home;
    if (base.back() != '/') base += '/';
    base += ".local/share";
  } else {
    return "";
  }
  if (base.back() != '/') base += '/';
  return base + program;
}

bool MakePrivateDirectories(const std::string& directory) {
  if (directory.empty() || directory[0] != '/') return false;
  for (std::size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
    const std::string part = directory.substr(0, slash);
    if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat st;
  return stat(directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform
