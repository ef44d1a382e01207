// The pick list of the schedule by name over a StationList of 100 and of
// 20 000 Stations, as the view builds it: four columns of 18 in a 72 x 15
// interior, item text NameItemText (Nth(n)'s Name), single-letter
// type-ahead. Each iteration is one run of the list with one key and then
// Esc, read from a keyboard that hands out a prepared run of keys: a
// highlight move (Down), a page move (PgDn), and the worst type-ahead key (a
// letter no name starts with, so every name is read). A run with Esc alone
// gives what the run itself costs. The texts each key asked for are counted
// beside the times.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench_platform.h"
#include "platform/keys.h"
#include "side_by_side.h"
#include "station_screens/schedule_by_name.h"
#include "station_screens/station_list_window.h"
#include "ui/pick_list.h"

namespace {

namespace key = platform::key;

// The two station pick lists as their views build them, shown, counting the
// texts asked for: the names of the schedule by name (four columns of 18 in
// 72 x 15) or the station list window of Edit (one column of 17 in 17 x 15,
// "Add Station" first).
enum class Shape { kScheduleByName, kStationListWindow };

std::unique_ptr<ui::PickList> MakeList(Shape shape, int count, std::int64_t& texts) {
  bench::TheScreenPlatform();
  bench::FillStationList(count);
  const bool names = shape == Shape::kScheduleByName;
  std::unique_ptr<ui::PickList> list =
      names ? stations::BuildNameList() : stations::BuildStationPickList();
  // The list counts its items from 0, the item texts from 1.
  list->SetItemText([&texts, names](int index) {
    ++texts;
    return names ? stations::NameItemText(index + 1) : stations::StationItemText(index + 1);
  });
  list->Draw();
  return list;
}

// Runs the list with `key` (none for 0) then Esc, each iteration; back to
// the first item, untimed, when the key can move no further.
void RunWithKey(benchmark::State& state, platform::KeyCode pressed,
                Shape shape = Shape::kScheduleByName) {
  const int count = static_cast<int>(state.range(0));
  std::int64_t texts = 0;
  auto list = MakeList(shape, count, texts);
  bench::PreparedKeys& keyboard = bench::TheScreenPlatform().keys;
  texts = 0;
  for (auto _ : state) {
    if (pressed != 0 && list->Current() == list->ItemCount() - 1) {
      state.PauseTiming();
      const std::int64_t before = texts;
      list->SetCurrent(0);
      texts = before;
      state.ResumeTiming();
    }
    keyboard.Load(pressed != 0 ? std::vector<platform::KeyCode>{pressed}
                               : std::vector<platform::KeyCode>{});
    list->Process();
  }
  state.counters["texts_per_key"] =
      benchmark::Counter(static_cast<double>(texts) / static_cast<double>(state.iterations()));
  list->Erase();
}

void BM_RunWithEscOnly(benchmark::State& state) {
  RunWithKey(state, 0);
}
void BM_HighlightDown(benchmark::State& state) {
  RunWithKey(state, key::kDown);
}
void BM_PageDown(benchmark::State& state) {
  RunWithKey(state, key::kPgDn);
}
// Z: no name starts with it, so the search reads every name and the highlight stays.
void BM_TypeAheadNoMatch(benchmark::State& state) {
  RunWithKey(state, platform::KeyOfChar('Z'));
}

void BM_StationListWindowDown(benchmark::State& state) {
  RunWithKey(state, key::kDown, Shape::kStationListWindow);
}
void BM_StationListWindowPageDown(benchmark::State& state) {
  RunWithKey(state, key::kPgDn, Shape::kStationListWindow);
}

constexpr int kSmall = 100, kLarge = 20000;
BENCHMARK(BM_RunWithEscOnly)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_HighlightDown)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_PageDown)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_TypeAheadNoMatch)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_StationListWindowDown)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_StationListWindowPageDown)->Arg(kSmall)->Arg(kLarge);

}  // namespace

int main(int argc, char** argv) {
  bench::SideBySide reporter;
  if (!bench::RunBenchmarks(argc, argv, reporter)) return 1;
  // The time of one run of the list: one key, then Esc.
  reporter.Print({{"BM_RunWithEscOnly", "run with Esc alone"},
                  {"BM_HighlightDown", "Down and Esc"},
                  {"BM_PageDown", "PgDn and Esc"},
                  {"BM_StationListWindowDown", "Edit's list: Down and Esc"}},
                 kSmall, kLarge, "ns");
  return 0;
}
