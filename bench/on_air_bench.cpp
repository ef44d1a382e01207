// Asking a 20 000-station file what is on the air: kestrel-stm now (one
// hour, one band of it, and the whole day) and whatson run as processes,
// the query alone in the process, and beside them `cat FILE > /dev/null`,
// the floor of any program that reads the file. The stations are invented,
// three frequencies in every hour, so one hour's answer is 60 000 lines.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench_platform.h"
#include "built_tool.h"
#include "exchange/on_air.h"
#include "platform/host/host_files.h"
#include "stations/station_file.h"

namespace {

constexpr int kStations = 20000;

struct World {
  World() {
    char name[] = "/tmp/kestrel-on-air-bench-XXXXXX";
    dir = mkdtemp(name);
    platform::Pc pc;
    pc.files = &files;
    pc.clock = &clock;
    platform::InstallPc(pc);
    bench::FillStationList(kStations);
    path = dir + "/STATIONS.STM";
    stations::StationFileProblem problem;
    written = stations::WriteStations(path, stations::StationList, problem);
    stations::StationList.DisposeAll();
  }
  ~World() { std::filesystem::remove_all(dir); }
  platform::HostFileSystem files;
  bench::FixedClock clock{platform::DateTime{2026, 12, 24, 14, 0, 0, 0}};
  std::string dir, path;
  bool written = false;
};

World& TheWorld() {
  static World world;
  return world;
}

// The tool run with `arguments` around the file, its answer thrown away.
void RunTool(benchmark::State& state, const std::string& before, const std::string& after) {
  const World& world = TheWorld();
  if (!world.written) {
    state.SkipWithError("the station file is not written");
    return;
  }
  // 0 with an answer, 1 with none.
  bench::TimeKestrelStm(state, before + " '" + world.path + "' " + after, true);
}

void BM_NowOneHourTool(benchmark::State& state) {
  RunTool(state, "now", "--hour 14");
}
BENCHMARK(BM_NowOneHourTool)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NowOneBandTool(benchmark::State& state) {
  RunTool(state, "now", "--hour 14 --band 31");
}
BENCHMARK(BM_NowOneBandTool)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NowWholeDayTool(benchmark::State& state) {
  RunTool(state, "now", "--hour 0 --next 23");
}
BENCHMARK(BM_NowWholeDayTool)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WhatsOnTool(benchmark::State& state) {
  RunTool(state, "whatson 9410", "--hour 14");
}
BENCHMARK(BM_WhatsOnTool)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: `cat FILE > /dev/null`, process start included.
void BM_CatStationFile(benchmark::State& state) {
  bench::TimeCat(state, TheWorld().path);
}
BENCHMARK(BM_CatStationFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The question alone, on the cells kept of the file in memory: one hour of
// all 20 000.
void BM_OnAirFromInProcess(benchmark::State& state) {
  World& world = TheWorld();
  stations::StationListType list;
  stations::StationFileProblem problem;
  if (!stations::ReadStations(world.path, list, problem)) {
    state.SkipWithError(problem.what.c_str());
    return;
  }
  const exchange::HourSlot hour{stations::kNoDate, 14};
  auto schedule = exchange::StationCellsOnAir::ForOnAirFrom(hour, 0, {});
  for (const stations::Station* s = list.First(); s != nullptr; s = list.Next(s)) schedule.Add(*s);
  list.DisposeAll();
  std::size_t lines = 0;
  for (auto _ : state) {
    lines = exchange::OnAirFrom(schedule, hour, 0, {}).size();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_OnAirFromInProcess)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
