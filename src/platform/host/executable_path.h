// Where the running program is: the absolute path of its executable, its
// links followed, as the kernel says it.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace platform {

// "" when the system does not say.
inline std::string ExecutablePath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.string();
}

}  // namespace platform
