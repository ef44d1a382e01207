// The pick list of the schedule by name over a StationList of 100 and of
// 20 000 Stations: four columns of 18 in a 72 x 15 interior, item text
// Nth(n)->NameText(), single-letter type-ahead. Each iteration is one run of
// the list with one key and then Esc, read from a keyboard that hands out a
// prepared run of keys: a highlight move (Down), a page move (PgDn), and the
// worst type-ahead key (a letter no name starts with, so every name is read).
// A run with Esc alone gives what the run itself costs. The texts each key
// asked for are counted beside the times.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fixed_clock.h"
#include "platform/keys.h"
#include "platform/pc.h"
#include "stations/station.h"
#include "stations/station_list.h"
#include "ui/colors.h"
#include "ui/pick_list.h"
#include "ui/program_colors.h"
#include "ui/toolkit.h"
#include "ui/type_ahead.h"
#include "ui/window.h"

namespace {

namespace key = platform::key;

class ColourDisplay : public platform::Display {
 public:
  platform::DisplayKind Kind() const override { return platform::DisplayKind::kColour; }
  void Present() override {}
};

// Hands out the prepared keys, then Esc for ever.
class PreparedKeyboard : public platform::Keyboard {
 public:
  void Prepare(platform::KeyCode first) {
    keys_[0] = first;
    count_ = 1;
    next_ = 0;
  }
  void PrepareNothing() { count_ = next_ = 0; }
  bool KeyWaiting() override { return true; }
  platform::KeyCode ReadKey() override { return next_ < count_ ? keys_[next_++] : key::kEsc; }

 private:
  std::array<platform::KeyCode, 1> keys_{};
  std::size_t count_ = 0, next_ = 0;
};

// Names of 4 to 16 letters whose first letter is one of A to P, so that no
// name starts with Z.
std::string RandomName(std::mt19937& random) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz ";
  std::string name(4 + random() % 13, ' ');
  name[0] = static_cast<char>('A' + random() % 16);
  for (std::size_t i = 1; i < name.size(); ++i) {
    name[i] = kLetters[random() % (sizeof kLetters - 1)];
  }
  return name;
}

// The platform with a display and the prepared keyboard, the toolkit
// started, and the StationList filled to the size a benchmark asks for.
struct World {
  World() {
    platform::Pc pc;
    pc.display = &display;
    pc.keyboard = &keyboard;
    pc.clock = &clock;
    platform::InstallPc(pc);
    ui::InitToolkit();
  }
  ~World() { stations::StationList.DisposeAll(); }

  void Fill(int count) {
    if (stations::StationList.Count() == count) return;
    std::mt19937 random(static_cast<unsigned>(count));
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(RandomName(random));
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return stations::NameLess(a, b); });
    stations::StationList.DisposeAll();
    for (const std::string& name : names) {
      auto* s = new stations::Station;
      s->SetNewStationDefaults();
      s->Name.SetText(name);
      stations::StationList.Append(s);
    }
  }

  ColourDisplay display;
  PreparedKeyboard keyboard;
  bench::FixedClock clock{platform::DateTime{1991, 12, 31, 12, 0, 0, 0}};
};

World& TheWorld() {
  static World world;
  return world;
}

// The station pick list of the schedule by name, shown, counting the texts asked for.
std::unique_ptr<ui::PickList> MakeList(int count, std::int64_t& texts) {
  TheWorld().Fill(count);
  std::unique_ptr<ui::PickList> list;
  ui::PickList::Create(list, ui::Rect{5, 7, 76, 21}, ui::kFramedPickListWindow, ui::ProgramColors);
  list->window().SetShadow(true);
  list->window().AddScrollBar();
  list->SetColumns(4);
  list->SetItemWidth(18);
  list->SetItemText([&texts](int n) {
    ++texts;
    return stations::StationList.Nth(n)->NameText();
  });
  list->SetTypeAhead(std::make_unique<ui::SingleLetterSearch>());
  list->SetItemCount(stations::StationList.Count());
  list->Draw();
  return list;
}

// Runs the list with `key` (none for 0) then Esc, each iteration; back to
// the first item, untimed, when the key can move no further.
void RunWithKey(benchmark::State& state, platform::KeyCode pressed) {
  const int count = static_cast<int>(state.range(0));
  std::int64_t texts = 0;
  auto list = MakeList(count, texts);
  PreparedKeyboard& keyboard = TheWorld().keyboard;
  texts = 0;
  for (auto _ : state) {
    if (pressed != 0 && list->Current() == count) {
      state.PauseTiming();
      const std::int64_t before = texts;
      list->SetCurrent(1);
      texts = before;
      state.ResumeTiming();
    }
    if (pressed != 0) {
      keyboard.Prepare(pressed);
    } else {
      keyboard.PrepareNothing();
    }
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

BENCHMARK(BM_RunWithEscOnly)->Arg(100)->Arg(20000);
BENCHMARK(BM_HighlightDown)->Arg(100)->Arg(20000);
BENCHMARK(BM_PageDown)->Arg(100)->Arg(20000);
BENCHMARK(BM_TypeAheadNoMatch)->Arg(100)->Arg(20000);

}  // namespace

BENCHMARK_MAIN();
