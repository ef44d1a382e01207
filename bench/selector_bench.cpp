// The selector at the hour table's shape and size: blocks of 19 cells over
// four lines (a protected name and 18 frequencies), a 78 x 16 interior, with
// 100 and with 20 000 blocks (380 000 cells). Build (create, layout, draw),
// 1 000 Downs, PgDn through the whole table, each key read by Process from
// a keyboard that hands out a prepared run of keys and then Esc. The
// figures of both sizes are printed side by side at the end with the RSS
// while each table is open and the process's peak RSS.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "ui/block_layout.h"
#include "ui/program_colors.h"
#include "ui/selector.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace {

namespace key = platform::key;
using platform::KeyCode;

constexpr int kSmall = 100, kLarge = 20000;
constexpr int kDowns = 1000;
constexpr ui::Rect kInterior{2, 6, 79, 21};
constexpr int kShownLines = 16;

class NoDisplay : public platform::Display {
 public:
  platform::DisplayKind Kind() const override { return platform::DisplayKind::kColour; }
  void Present() override {}
};

// Hands out a prepared run of keys, then Esc for ever.
class KeyRun : public platform::Keyboard {
 public:
  void Load(std::vector<KeyCode> keys) {
    keys_ = std::move(keys);
    next_ = 0;
  }
  bool KeyWaiting() override { return true; }
  KeyCode ReadKey() override { return next_ < keys_.size() ? keys_[next_++] : key::kEsc; }

 private:
  std::vector<KeyCode> keys_;
  std::size_t next_ = 0;
};

NoDisplay display;
KeyRun keyboard;

void InstallPlatform() {
  platform::Pc pc;
  pc.display = &display;
  pc.keyboard = &keyboard;
  platform::InstallPc(pc);
  ui::InitToolkit();
}

// What the hour table shows of each station: its name and 18 frequencies.
struct Stations {
  std::vector<std::string> names;
  std::vector<std::array<double, 18>> frequencies;
};

const Stations& StationsOf(int count) {
  static std::map<int, Stations> made;
  Stations& stations = made[count];
  if (stations.names.empty()) {
    std::mt19937 random(static_cast<unsigned>(count));
    for (int i = 0; i < count; ++i) {
      stations.names.push_back("Station " + std::to_string(i + 1));
      std::array<double, 18> row{};
      for (double& f : row) f = 2300.0 + 5.0 * (random() % 4760);
      stations.frequencies.push_back(row);
    }
  }
  return stations;
}

std::unique_ptr<ui::Selector> BuildHourTable(const Stations& stations) {
  const int blocks = static_cast<int>(stations.names.size());
  std::unique_ptr<ui::Selector> selector;
  if (ui::Selector::Create(selector, kInterior, ui::kFramedClearedWindow, ui::ProgramColors) != 0) {
    return nullptr;
  }
  selector->window().SetFrame(ui::DoubleFrame);
  selector->window().AddScrollBar();
  selector->SetWrap(true);
  selector->SetContentSize(4 * blocks, 77);
  std::vector<ui::BlockCell> block{{1, 1, 17, {0x1E, 0x07}, true}};
  for (std::int16_t line = 1; line <= 3; ++line) {
    for (std::int16_t c = 0; c < 6; ++c) {
      block.push_back({line, static_cast<std::int16_t>(19 + 10 * c), 9, {0x1F, 0x07}, false});
    }
  }
  selector->SetLayout(ui::BlockLayout(block, 4, blocks));
  selector->AddText(4 * blocks, 1, "End of File.");
  selector->SetCellText([&stations](int cell) {
    const int station = cell / 19, place = cell % 19;
    if (place == 0) return stations.names[station];
    char text[32];
    std::snprintf(text, sizeof text, "%9.2f", stations.frequencies[station][place - 1]);
    return std::string(text);
  });
  selector->Draw();
  return selector;
}

void BM_Build(benchmark::State& state) {
  const Stations& stations = StationsOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<ui::Selector> selector = BuildHourTable(stations);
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
  std::unique_ptr<ui::Selector> selector =
      BuildHourTable(StationsOf(static_cast<int>(state.range(0))));
  std::vector<KeyCode> keys;
  for (int round = 0; round < 4; ++round) {
    keys.push_back(key::kCtrlPgUp);
    keys.insert(keys.end(), kDowns / 4, key::kDown);
  }
  for (auto _ : state) {
    keyboard.Load(keys);
    selector->Process();
  }
  if (selector->CurrentCell() != 19 * 83 + 7) state.SkipWithError("the highlight went astray");
  state.counters["keys"] = kDowns;
}
BENCHMARK(BM_Down)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

// From the top to the end of the table, a page at a time.
void BM_PageDownThrough(benchmark::State& state) {
  const int blocks = static_cast<int>(state.range(0));
  std::unique_ptr<ui::Selector> selector = BuildHourTable(StationsOf(blocks));
  const int pages = 4 * blocks / kShownLines;
  std::vector<KeyCode> keys{key::kCtrlPgUp};
  keys.insert(keys.end(), pages, key::kPgDn);
  for (auto _ : state) {
    keyboard.Load(keys);
    selector->Process();
  }
  if (selector->TopLine() != 4 * blocks - kShownLines + 1) state.SkipWithError("not at the end");
  state.counters["keys"] = pages;
}
BENCHMARK(BM_PageDownThrough)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

// The microseconds per key (or per build) of each benchmark at each size.
class SideBySide : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const auto keys = run.counters.find("keys");
      const double per_key =
          run.GetAdjustedRealTime() / (keys != run.counters.end() ? keys->second.value : 1.0);
      figures[run.run_name.function_name][std::stoi(run.run_name.args)] = per_key;
    }
  }
  std::map<std::string, std::map<int, double>> figures;
};

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4096.0 / (1024.0 * 1024.0);
}

void PrintRow(const char* what, double small, double large, const char* unit) {
  std::printf("%-28s %12.2f %12.2f %-4s %8.2fx\n", what, small, large, unit,
              small > 0 ? large / small : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  InstallPlatform();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SideBySide reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // The RSS with each table open, its stations' names and frequencies made
  // beforehand.
  StationsOf(kSmall);
  StationsOf(kLarge);
  double small_rss = 0, large_rss = 0;
  {
    auto table = BuildHourTable(StationsOf(kSmall));
    small_rss = ResidentMiB();
  }
  auto large_table = BuildHourTable(StationsOf(kLarge));
  large_rss = ResidentMiB();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);

  std::printf("\n%-28s %12s %12s %-4s %9s\n", "", "100 blocks", "20000 blocks", "", "ratio");
  const struct {
    const char* name;
    const char* label;
  } rows[] = {{"BM_Build", "build (create, layout, draw)"},
              {"BM_Down", "Down, per key"},
              {"BM_PageDownThrough", "PgDn, per key"}};
  for (const auto& row : rows) {
    auto& by_size = reporter.figures[row.name];
    PrintRow(row.label, by_size[kSmall], by_size[kLarge], "us");
  }
  PrintRow("RSS with the table open", small_rss, large_rss, "MiB");
  std::printf(
      "peak RSS: %.1f MiB with the %d-block table (%d cells) open; %zu bytes a template cell\n",
      usage.ru_maxrss / 1024.0, kLarge, 19 * kLarge, sizeof(ui::BlockCell));
  return 0;
}
