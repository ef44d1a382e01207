// Where the running tool is: the absolute path of its executable, its links
// followed, for the commands that write lines that run it again (crontab
// lines, systemd units).
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace tools {

// "" when the system does not say.
inline std::string ProgramPath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.string();
}

}  // namespace tools
