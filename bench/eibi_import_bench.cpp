// Importing a broadcast schedule of the size published each season: a
// generated EiBi CSV of 15 000 lines for about 2 500 stations (some names in
// Latin-1). Parsing alone, the whole import in the process (read, parse,
// build, write the station file), the kestrel-stm tool run on it as a
// process, and beside it `cat FILE > /dev/null`, the floor of any program that
// reads the file. Then the station CSV of the result, out and back in.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "built_tool.h"
#include "generated_eibi.h"
#include "exchange/eibi_csv.h"
#include "exchange/station_builder.h"
#include "exchange/station_csv.h"
#include "exchange/text_file.h"
#include "fixed_clock.h"
#include "platform/host/host_files.h"
#include "platform/pc.h"
#include "stations/station_file.h"

namespace {

struct World {
  World() {
    char name[] = "/tmp/kestrel-eibi-bench-XXXXXX";
    dir = mkdtemp(name);
    platform::Pc pc;
    pc.files = &files;
    pc.clock = &clock;
    platform::InstallPc(pc);
    schedule_path = dir + "/schedule.csv";
    station_path = dir + "/SCHEDULE.STM";
    text = bench::GeneratedSchedule();
    std::ofstream(schedule_path, std::ios::binary) << text;
  }
  ~World() { std::filesystem::remove_all(dir); }
  platform::HostFileSystem files;
  bench::FixedClock clock{platform::DateTime{1991, 12, 31, 12, 0, 0, 0}};
  std::string dir, schedule_path, station_path, text;
};

// Built on the first call and shared from then on, since the library may call a benchmark function
// several times while it settles the iteration count. Each benchmark calls this before its timed
// loop, so the setup is in no figure. The directory goes at program exit.
World& TheWorld() {
  static World world;
  return world;
}

void BM_ParseEibiSchedule(benchmark::State& state) {
  const World& world = TheWorld();
  for (auto _ : state) {
    exchange::EibiSchedule schedule;
    std::string why;
    if (!exchange::ParseEibiSchedule(world.text, schedule, why)) state.SkipWithError(why.c_str());
    benchmark::DoNotOptimize(schedule.entries.data());
  }
  state.SetItemsProcessed(state.iterations() * bench::kEibiLines);
}
BENCHMARK(BM_ParseEibiSchedule)->Unit(benchmark::kMillisecond);

void BM_ImportEibiInProcess(benchmark::State& state) {
  World& world = TheWorld();
  int stations = 0;
  for (auto _ : state) {
    std::string text;
    if (exchange::ReadTextFile(world.schedule_path, text) != platform::file_status::kOk) {
      state.SkipWithError("the schedule cannot be read");
      break;
    }
    exchange::EibiSchedule schedule;
    std::string why;
    if (!exchange::ParseEibiSchedule(text, schedule, why)) {
      state.SkipWithError(why.c_str());
      break;
    }
    stations::StationListType list;
    exchange::BuildReport report;
    exchange::BuildStations(schedule.entries, 143174, list, report);
    stations::StationFileProblem problem;
    if (!stations::WriteStations(world.station_path, list, problem)) {
      state.SkipWithError(problem.what.c_str());
    }
    stations = list.Count();
  }
  state.SetItemsProcessed(state.iterations() * bench::kEibiLines);
  state.counters["stations"] = stations;
}
BENCHMARK(BM_ImportEibiInProcess)->Unit(benchmark::kMillisecond);

// Building the Stations from the parsed entries alone.
void BM_BuildStations(benchmark::State& state) {
  const World& world = TheWorld();
  exchange::EibiSchedule schedule;
  std::string why;
  exchange::ParseEibiSchedule(world.text, schedule, why);
  for (auto _ : state) {
    stations::StationListType list;
    exchange::BuildReport report;
    exchange::BuildStations(schedule.entries, 143174, list, report);
    benchmark::DoNotOptimize(list.First());
  }
  state.SetItemsProcessed(state.iterations() * bench::kEibiLines);
}
BENCHMARK(BM_BuildStations)->Unit(benchmark::kMillisecond);

void BM_ImportEibiTool(benchmark::State& state) {
  const World& world = TheWorld();
  // The quotes are for the shell that runs the command. Exit code 1 counts as a failure here,
  // because the argument that would allow it is left at false.
  bench::TimeKestrelStm(state,
                        "import-eibi '" + world.schedule_path + "' '" + world.station_path + "'");
}
// Wall-clock time: the work is in the child process.
BENCHMARK(BM_ImportEibiTool)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: `cat FILE > /dev/null`, process start included.
void BM_CatSchedule(benchmark::State& state) {
  bench::TimeCat(state, TheWorld().schedule_path);
}
BENCHMARK(BM_CatSchedule)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StationCsvOutAndBack(benchmark::State& state) {
  World& world = TheWorld();
  exchange::EibiSchedule schedule;
  std::string why;
  exchange::ParseEibiSchedule(world.text, schedule, why);
  stations::StationListType list;
  exchange::BuildReport report;
  // Only the export and the import are timed; the list they start from is built here once. Each
  // iteration reads the CSV into an empty list.
  exchange::BuildStations(schedule.entries, 143174, list, report);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string csv = exchange::ExportStationsCsv(list);
    stations::StationListType back;
    exchange::CsvProblem problem;
    if (!exchange::ImportStationsCsv(csv, back, problem)) state.SkipWithError(problem.what.c_str());
    bytes = csv.size();
  }
  state.counters["csv_bytes"] = static_cast<double>(bytes);
  // Counts the Stations exported, not those read back.
  state.counters["stations"] = list.Count();
}
BENCHMARK(BM_StationCsvOutAndBack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
