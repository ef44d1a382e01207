// Where the running tool is: the absolute path of its executable, its links
// followed, for the commands that write lines that run it again (crontab
// lines, systemd units).
#pragma once

#include <string>

#include "platform/host/executable_path.h"

namespace tools {

// "" when the system does not say.
inline std::string ProgramPath() {
  return platform::ExecutablePath();
}

}  // namespace tools
