// What the benchmarks of the built kestrel-stm share: where the tool is,
// and the floor any program that reads a file stands on, `cat FILE >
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
