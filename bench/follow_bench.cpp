// What kestrel-stm follow asks at each change of the radio's frequency, in
// the process: a station file of 20 000 stations (three frequencies in every
// hour) and an EiBi schedule of 15 000 lines held as one index by frequency,
// and the question of what is on the air within 5 kHz of a frequency now and
// what comes next there today, at frequencies spread over the whole range.
// Beside it, the index made from the stations and the schedule's entries.
// follow_measures runs the tool itself against rigctld.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench_platform.h"
#include "exchange/eibi_csv.h"
#include "exchange/frequency_index.h"
#include "generated_eibi.h"
#include "platform/host/host_files.h"

namespace {

constexpr int kStations = 20000;

struct World {
  World() {
    platform::Pc pc;
    pc.files = &files;
    pc.clock = &clock;
    platform::InstallPc(pc);
    bench::FillStationList(kStations);
    std::string why;
    exchange::ParseEibiSchedule(bench::GeneratedSchedule(), eibi, why);
    Fill(index);
  }
  void Fill(exchange::FrequencyIndex& into) const {
    for (const stations::Station* s = stations::StationList.First(); s != nullptr;
         s = stations::StationList.Next(s)) {
      into.AddStation(*s);
    }
    for (const exchange::EibiEntry& entry : eibi.entries) into.AddEibi(entry);
    into.Finish();
  }
  platform::HostFileSystem files;
  bench::FixedClock clock{platform::DateTime{2026, 12, 24, 14, 0, 0, 0}};
  exchange::EibiSchedule eibi;
  exchange::FrequencyIndex index;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_FollowIndexMade(benchmark::State& state) {
  const World& world = TheWorld();
  std::size_t entries = 0;
  for (auto _ : state) {
    exchange::FrequencyIndex index;
    world.Fill(index);
    entries = index.Size();
    benchmark::DoNotOptimize(entries);
  }
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_FollowIndexMade)->Unit(benchmark::kMillisecond);

// One lookup: a frequency from 2300 to 26 100 kHz in 5 kHz steps (where the
// stations are), at 14 UTC on a Thursday.
void BM_FollowLookup(benchmark::State& state) {
  const World& world = TheWorld();
  std::mt19937 random(2027);
  std::vector<double> frequencies;
  for (int i = 0; i < 1024; ++i) frequencies.push_back(2300.0 + 5.0 * (random() % 4760));
  const exchange::HourSlot slot{stations::DayNumberOf(24, 12, 2026), 14};
  std::size_t i = 0, lines = 0, asked = 0;
  for (auto _ : state) {
    const exchange::FollowAnswer answer =
        exchange::Follow(world.index, frequencies[i++ % frequencies.size()], 5, slot);
    lines += answer.now.size() + answer.next.size();
    ++asked;
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines_per_lookup"] = static_cast<double>(lines) / static_cast<double>(asked);
  state.counters["entries"] = static_cast<double>(world.index.Size());
}
BENCHMARK(BM_FollowLookup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
