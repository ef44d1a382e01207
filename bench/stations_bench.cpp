// The station list and station file at the size users reach: 20 000
// Stations. Nth over a pick list's window of 60 items as it scrolls,
// AddSorted of one Station, and reading and writing a 20 000-station file
// (about 19 MB) through the 1024-byte station stream. Peak memory is printed
// at the end.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "fixed_clock.h"
#include "platform/host/host_files.h"
#include "platform/pc.h"
#include "side_by_side.h"
#include "station_screens/station_file_messages.h"
#include "stations/station_file.h"
#include "stations/station_list.h"

namespace {

constexpr int kStations = 20000;
constexpr int kWindow = 60;
double commit_ms = 0;  // per save, of the last run of BM_WriteStationFile

std::string RandomName(std::mt19937& random) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz";
  std::string name(4 + random() % 13, ' ');
  for (char& c : name) c = kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

stations::Station* MakeStation(const std::string& name, std::mt19937& random) {
  auto* s = new stations::Station;
  s->SetNewStationDefaults();
  s->Name.SetText(name);
  s->Country.SetText("Utopia");
  for (int row = 0; row < stations::kGridRows; ++row) {
    for (int slot = 1; slot <= 3; ++slot) {
      s->Grid.At(row, slot) = stations::Real6::FromDouble(2300.0 + 5.0 * (random() % 4760));
    }
  }
  return s;
}

// The host's files, adding up the time a save spends putting its new file in
// place: writing out what is held back, fsync, the rename (which frees the
// old file's blocks) and the directory's fsync.
class TimedFiles : public platform::HostFileSystem {
 public:
  platform::FileStatus CommitReplacement(platform::FileHandle handle) override {
    const auto start = std::chrono::steady_clock::now();
    const platform::FileStatus result = HostFileSystem::CommitReplacement(handle);
    commit_seconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
  }
  double commit_seconds = 0;
};

// The platform and a sorted list of 20 000 Stations, made once.
struct World {
  World() {
    char name[] = "/tmp/kestrel-bench-XXXXXX";
    dir = mkdtemp(name);
    platform::Pc pc;
    pc.files = &files;
    pc.clock = &clock;
    platform::InstallPc(pc);
    stations::StationFilePath = dir + "/STATIONS.STM";
    Fill();
  }
  ~World() {
    stations::StationList.DisposeAll();
    std::filesystem::remove_all(dir);
  }
  void Fill() {
    std::mt19937 random(20000);
    std::vector<std::string> names;
    for (int i = 0; i < kStations; ++i) names.push_back(RandomName(random));
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return stations::NameLess(a, b); });
    stations::StationList.DisposeAll();
    for (const std::string& n : names) stations::StationList.Append(MakeStation(n, random));
  }
  TimedFiles files;
  bench::FixedClock clock{platform::DateTime{1991, 12, 31, 12, 0, 0, 0}};
  std::string dir;
};

World& TheWorld() {
  static World world;
  return world;
}

// A pick list scrolling down one line at a time, drawing its 60 visible items.
void BM_NthWindowScrollingDown(benchmark::State& state) {
  TheWorld();
  int top = 1;
  for (auto _ : state) {
    for (int n = top; n < top + kWindow; ++n)
      benchmark::DoNotOptimize(stations::StationList.Nth(n));
    top = top + kWindow > kStations ? 1 : top + 1;
  }
  state.SetItemsProcessed(state.iterations() * kWindow);
}
BENCHMARK(BM_NthWindowScrollingDown);

// The same window near the end of the list, scrolling up: each redraw starts
// behind what the list remembers.
void BM_NthWindowScrollingUpNearTheEnd(benchmark::State& state) {
  TheWorld();
  int top = kStations - kWindow + 1;
  for (auto _ : state) {
    for (int n = top; n < top + kWindow; ++n)
      benchmark::DoNotOptimize(stations::StationList.Nth(n));
    top = top == kStations - 1000 ? kStations - kWindow + 1 : top - 1;
  }
  state.SetItemsProcessed(state.iterations() * kWindow);
}
BENCHMARK(BM_NthWindowScrollingUpNearTheEnd);

// Jumping to random places: each call walks from the front or from the cursor.
void BM_NthRandom(benchmark::State& state) {
  TheWorld();
  std::mt19937 random(7);
  for (auto _ : state) {
    benchmark::DoNotOptimize(stations::StationList.Nth(1 + static_cast<int>(random() % kStations)));
  }
}
BENCHMARK(BM_NthRandom);

void BM_AddSortedOneStation(benchmark::State& state) {
  TheWorld();
  std::mt19937 random(1);
  for (auto _ : state) {
    state.PauseTiming();
    stations::Station* s = MakeStation(RandomName(random), random);
    state.ResumeTiming();
    stations::StationList.AddSorted(s);
    state.PauseTiming();
    stations::StationList.Remove(s);
    delete s;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddSortedOneStation);

// An edit as the station list window sees it: the Station goes in, and the
// pick list redraws its window, the first Nth after the change making the
// list's marks again.
void BM_AddSortedThenRedraw(benchmark::State& state) {
  TheWorld();
  std::mt19937 random(2);
  for (auto _ : state) {
    state.PauseTiming();
    stations::Station* s = MakeStation(RandomName(random), random);
    state.ResumeTiming();
    stations::StationList.AddSorted(s);
    for (int n = kStations / 2; n < kStations / 2 + kWindow; ++n) {
      benchmark::DoNotOptimize(stations::StationList.Nth(n));
    }
    state.PauseTiming();
    stations::StationList.Remove(s);
    delete s;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddSortedThenRedraw);

void BM_WriteStationFile(benchmark::State& state) {
  World& world = TheWorld();
  world.files.commit_seconds = 0;
  for (auto _ : state) stations::WriteStationFile();
  const std::uintmax_t size = std::filesystem::file_size(stations::StationFilePath);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  state.counters["file_bytes"] = static_cast<double>(size);
  commit_ms = 1000 * world.files.commit_seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WriteStationFile)->Unit(benchmark::kMillisecond);

void BM_ReadStationFile(benchmark::State& state) {
  World& world = TheWorld();
  stations::WriteStationFile();
  const std::uintmax_t size = std::filesystem::file_size(stations::StationFilePath);
  for (auto _ : state) {
    state.PauseTiming();
    stations::StationList.DisposeAll();
    state.ResumeTiming();
    stations::ReadStationFile();
  }
  if (stations::StationList.Count() != kStations) state.SkipWithError("the file did not read back");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  world.Fill();
}
BENCHMARK(BM_ReadStationFile)->Unit(benchmark::kMillisecond);

// The floor for reading the same file: `cat FILE > /dev/null`, process start included.
void BM_CatFile(benchmark::State& state) {
  TheWorld();
  stations::WriteStationFile();
  const std::string command = "cat '" + stations::StationFilePath + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(
      state.iterations() * std::filesystem::file_size(stations::StationFilePath)));
}
BENCHMARK(BM_CatFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::SideBySide reporter;
  if (!bench::RunBenchmarks(argc, argv, reporter)) return 1;
  const double load = reporter.figures["BM_ReadStationFile"][0];
  const double save = reporter.figures["BM_WriteStationFile"][0];
  const double cat = reporter.figures["BM_CatFile"][0];
  if (cat > 0) {
    std::printf("\n%d-station file, against cat FILE > /dev/null (%.2f ms):\n", kStations, cat);
    std::printf("  load %8.2f ms  %5.2fx\n", load, load / cat);
    std::printf("  save %8.2f ms  %5.2fx\n", save, save / cat);
    std::printf(
        "    of which the file put in place (fsync, rename) %.2f ms; the rest %.2f ms  %5.2fx\n",
        commit_ms, save - commit_ms, (save - commit_ms) / cat);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak RSS: %.1f MiB (%d stations of %zu bytes in memory)\n", usage.ru_maxrss / 1024.0,
              kStations, sizeof(stations::Station));
  return 0;
}
