// The hour table of the schedule by time as the view builds it
// (stations::BuildHourTable over the StationList, HourTableCellText reaching
// each block's Station through Nth), with 100 and with 20 000 Stations
// (1 900 and 380 000 cells): build (create, layout, draw), 1 000 Downs, PgDn
// through the whole table, each key read by Process from a keyboard that
// hands out a prepared run of keys and then Esc. The figures of both sizes
// are printed side by side at the end, with the RSS while the large table
// is open (its Stations in memory) and the process's peak RSS.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_platform.h"
#include "platform/keys.h"
#include "side_by_side.h"
#include "station_screens/schedule_by_time.h"
#include "ui/block_layout.h"
#include "ui/selector.h"

namespace {

namespace key = platform::key;
using platform::KeyCode;

constexpr int kSmall = 100, kLarge = 20000;
constexpr int kDowns = 1000;
constexpr int kShownLines = 16;

// The table for 14 UTC of a StationList of `count` Stations, drawn.
std::unique_ptr<ui::Selector> BuildTable(int count) {
  bench::TheScreenPlatform();
  bench::FillStationList(count);
  stations::StartHour = 14;
  stations::NextHour = 15;
  std::unique_ptr<ui::Selector> table = stations::BuildHourTable("14");
  if (table) table->Draw();
  return table;
}

void BM_Build(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  bench::FillStationList(count);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<ui::Selector> selector = BuildTable(count);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(selector.get());
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["keys"] = 1;
}
BENCHMARK(BM_Build)->Arg(kSmall)->Arg(kLarge)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same run of keys at both sizes: from the first cell, 250 Downs (the
// 100-station table has 300 lines with cells), four times.
void BM_Down(benchmark::State& state) {
  std::unique_ptr<ui::Selector> selector = BuildTable(static_cast<int>(state.range(0)));
  std::vector<KeyCode> keys;
  for (int round = 0; round < 4; ++round) {
    keys.push_back(key::kCtrlPgUp);
    keys.insert(keys.end(), kDowns / 4, key::kDown);
  }
  for (auto _ : state) {
    bench::TheScreenPlatform().keys.Load(keys);
    selector->Process();
  }
  if (selector->CurrentCell() != 19 * 83 + 7) state.SkipWithError("the highlight went astray");
  state.counters["keys"] = kDowns;
}
BENCHMARK(BM_Down)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

// From the top to the end of the table, a page at a time.
void BM_PageDownThrough(benchmark::State& state) {
  const int blocks = static_cast<int>(state.range(0));
  std::unique_ptr<ui::Selector> selector = BuildTable(blocks);
  const int pages = 4 * blocks / kShownLines;
  std::vector<KeyCode> keys{key::kCtrlPgUp};
  keys.insert(keys.end(), pages, key::kPgDn);
  for (auto _ : state) {
    bench::TheScreenPlatform().keys.Load(keys);
    selector->Process();
  }
  if (selector->TopLine() != 4 * blocks - kShownLines + 1) state.SkipWithError("not at the end");
  state.counters["keys"] = pages;
}
BENCHMARK(BM_PageDownThrough)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4096.0 / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  bench::TheScreenPlatform();
  bench::SideBySide reporter;
  if (!bench::RunBenchmarks(argc, argv, reporter)) return 1;

  // The RSS with the large table open and its Stations in memory (after the
  // runs above; the allocator keeps what the smaller list gave back, so a
  // figure for the small table would say nothing).
  auto large_table = BuildTable(kLarge);
  const double large_rss = ResidentMiB();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);

  reporter.Print({{"BM_Build", "build (create, layout, draw)"},
                  {"BM_Down", "Down, per key"},
                  {"BM_PageDownThrough", "PgDn, per key"}},
                 kSmall, kLarge, "us");
  std::printf("RSS with the %d-station table open: %.1f MiB\n", kLarge, large_rss);
  std::printf(
      "peak RSS: %.1f MiB with the %d-station table (%d cells) open; %zu bytes a template cell\n",
      usage.ru_maxrss / 1024.0, kLarge, 19 * kLarge, sizeof(ui::BlockCell));
  return 0;
}
