// What the benchmarks of the built kestrel-stm share: where the tool is,
// the tool run as a process, and the floor any program that reads a file stands on, `cat FILE >
// /dev/null` run as a process.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

// The built kestrel-stm beside the benchmarks' folder; "" when not there.
inline std::string KestrelStmPath() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  const auto tool = self.parent_path().parent_path() / "kestrel-stm";
  return !error && std::filesystem::exists(tool, error) ? tool.string() : "";
}

// Times the built kestrel-stm run with `arguments` (quoted as the shell
// takes them), its output thrown away. Any exit code but 0, or 1 where
// `may_find_nothing`, is a failure.
inline void TimeKestrelStm(benchmark::State& state, const std::string& arguments,
                           bool may_find_nothing = false) {
  const std::string tool = KestrelStmPath();
  if (tool.empty()) {
    state.SkipWithError("kestrel-stm is not built");
    return;
  }
  const std::string command = "'" + tool + "' " + arguments + " >/dev/null 2>&1";
  for (auto _ : state) {
    const int status = std::system(command.c_str());
    const bool done = status == 0 || (may_find_nothing && status == 256);  // 256: exit code 1
    if (!done) state.SkipWithError("kestrel-stm failed");
  }
}

// Times `cat FILE > /dev/null`, process start included.
inline void TimeCat(benchmark::State& state, const std::string& path) {
  const std::string command = "cat '" + path + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
  }
  std::error_code error;
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path, error));
}

}  // namespace bench
