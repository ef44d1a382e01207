// A console reporter for benchmarks run at two list sizes (their argument):
// besides the usual lines it keeps the time of each benchmark at each size,
// per key when the run has a "keys" counter, and prints them side by side
// with the ratio of the large to the small. A benchmark without an argument
// is kept under size 0.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class SideBySide : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const auto keys = run.counters.find("keys");
      const double per_key =
          run.GetAdjustedRealTime() / (keys != run.counters.end() ? keys->second.value : 1.0);
      const std::string& size = run.run_name.args;
      figures[run.run_name.function_name][size.empty() ? 0 : std::stoi(size)] = per_key;
    }
  }

  struct Row {
    const char* name;   // the benchmark's function name
    const char* label;  // what the row says
  };
  // The rows for `small` and `large`, in the benchmarks' time unit `unit`.
  void Print(const std::vector<Row>& rows, int small, int large, const char* unit) {
    std::printf("\n%-32s %8d stations %8d stations %-4s %9s\n", "", small, large, "", "ratio");
    for (const Row& row : rows) {
      auto& by_size = figures[row.name];
      const double a = by_size[small], b = by_size[large];
      std::printf("%-32s %17.2f %17.2f %-4s %8.2fx\n", row.label, a, b, unit, a > 0 ? b / a : 0.0);
    }
  }

  std::map<std::string, std::map<int, double>> figures;
};

// Runs the benchmarks the command line asks for through `reporter`; false
// when it holds arguments the library does not know.
inline bool RunBenchmarks(int& argc, char** argv, SideBySide& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return true;
}

}  // namespace bench
