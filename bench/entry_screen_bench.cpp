// Scrolling entry screens. The station editor jumping between its last cell
// and Name (Shift-Tab, Tab: each a redraw of the whole view), and screens of
// one real field a line at 150, 1 500 and 15 000 fields jumping between
// their first and last field, where a scroll should cost the 15 lines shown
// whatever the screen holds. "formats_per_scroll" counts the calls of the
// fields' value formatters.

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "bench_platform.h"
#include "platform/keys.h"
#include "station_screens/station_editor.h"
#include "ui/creation_status.h"
#include "ui/entry_screen.h"
#include "ui/program_colors.h"

namespace {

namespace key = platform::key;

// `pairs` times the two keys, then Esc, for the next run of a screen.
void Script(platform::KeyCode there, platform::KeyCode back, int pairs) {
  std::vector<platform::KeyCode> keys;
  for (int i = 0; i < pairs; ++i) {
    keys.push_back(there);
    keys.push_back(back);
  }
  bench::TheScreenPlatform().keys.Load(std::move(keys));
}

constexpr int kScrollPairs = 100;

// One run of the editor over a Station: build, draw, 200 scrolls, Esc.
void BM_StationEditorScrolling(benchmark::State& state) {
  bench::TheScreenPlatform();
  stations::Station station;
  station.SetNewStationDefaults();
  for (auto _ : state) {
    Script(key::kShiftTab, key::kTab, kScrollPairs);
    stations::EditStation(false, station);
  }
  state.SetItemsProcessed(state.iterations() * 2 * kScrollPairs);
}
BENCHMARK(BM_StationEditorScrolling)->Unit(benchmark::kMicrosecond);

// Opening and closing the editor alone, to tell the build from the scrolls.
void BM_StationEditorOpenAndEsc(benchmark::State& state) {
  bench::TheScreenPlatform();
  stations::Station station;
  station.SetNewStationDefaults();
  for (auto _ : state) {
    Script(key::kEsc, key::kEsc, 0);
    stations::EditStation(false, station);
  }
}
BENCHMARK(BM_StationEditorOpenAndEsc)->Unit(benchmark::kMicrosecond);

// A screen of `fields` real fields, one a line, shown 15 lines at a time.
void BM_ScrollingAScreenOfFields(benchmark::State& state) {
  bench::TheScreenPlatform();
  const int fields = static_cast<int>(state.range(0));
  std::vector<double> values(static_cast<std::size_t>(fields), 9580.0);
  long formats = 0;
  std::unique_ptr<ui::EntryScreen> screen;
  ui::EntryScreen::Create(screen, ui::Rect{7, 7, 72, 21}, ui::kFramedClearedWindow,
                          ui::ProgramColors);
  screen->SetContentSize(fields, 64);
  for (int i = 0; i < fields; ++i) {
    double& value = values[static_cast<std::size_t>(i)];
    screen->AddField("kHz", i + 1, 2, i + 1, 10,
                     ui::MakeRealField(
                         "######.##", 0.0, 456000.0,
                         [&value, &formats] {
                           ++formats;
                           return value;
                         },
                         [&value](double v) { value = v; }));
  }
  if (screen->Status() != ui::kStatusOk) state.SkipWithError("the screen was not built");
  screen->Draw();
  formats = 0;
  for (auto _ : state) {
    Script(key::kCtrlPgDn, key::kCtrlPgUp, kScrollPairs);
    screen->Process();
  }
  const double scrolls = static_cast<double>(state.iterations()) * 2 * kScrollPairs;
  state.SetItemsProcessed(static_cast<std::int64_t>(scrolls));
  state.counters["formats_per_scroll"] = static_cast<double>(formats) / scrolls;
}
BENCHMARK(BM_ScrollingAScreenOfFields)
    ->Arg(150)
    ->Arg(1500)
    ->Arg(15000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
