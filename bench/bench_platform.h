// What the benchmarks that run screens share: a colour display that shows
// nothing, a keyboard that hands out a prepared run of keys and then Esc for
// ever (so a screen's Process() reads every key for real and then ends), the
// fixed clock, and a StationList filled with invented Stations.
#pragma once

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fixed_clock.h"
#include "platform/keys.h"
#include "platform/pc.h"
#include "stations/real6.h"
#include "stations/station.h"
#include "stations/station_list.h"
#include "ui/toolkit.h"

namespace bench {

class ColourDisplay : public platform::Display {
 public:
  platform::DisplayKind Kind() const override { return platform::DisplayKind::kColour; }
  void Present() override {}
};

class PreparedKeys : public platform::Keyboard {
 public:
  void Load(std::vector<platform::KeyCode> keys) {
    keys_ = std::move(keys);
    next_ = 0;
  }
  bool KeyWaiting() override { return true; }
  platform::KeyCode ReadKey() override {
    return next_ < keys_.size() ? keys_[next_++] : platform::key::kEsc;
  }

 private:
  std::vector<platform::KeyCode> keys_;
  std::size_t next_ = 0;
};

// The platform the screens run on, installed once with the toolkit started.
struct ScreenPlatform {
  ScreenPlatform() {
    platform::Pc pc;
    pc.display = &display;
    pc.keyboard = &keys;
    pc.clock = &clock;
    platform::InstallPc(pc);
    ui::InitToolkit();
  }
  ColourDisplay display;
  PreparedKeys keys;
  FixedClock clock{platform::DateTime{1991, 12, 31, 14, 0, 0, 0}};
};

inline ScreenPlatform& TheScreenPlatform() {
  static ScreenPlatform platform;
  return platform;
}

// Fills the StationList with `count` Stations in name order (unless it
// holds that many already): names of 4 to 16 letters starting with one of A
// to P (so no name starts with Z), three frequencies in every row.
inline void FillStationList(int count) {
  if (stations::StationList.Count() == count) return;
  std::mt19937 random(static_cast<unsigned>(count));
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz ";
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    std::string name(4 + random() % 13, ' ');
    name[0] = static_cast<char>('A' + random() % 16);
    for (std::size_t c = 1; c < name.size(); ++c) {
      name[c] = kLetters[random() % (sizeof kLetters - 1)];
    }
    names.push_back(name);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return stations::NameLess(a, b); });
  stations::StationList.DisposeAll();
  for (const std::string& name : names) {
    auto* s = new stations::Station;
    s->SetNewStationDefaults();
    s->Name.SetText(name);
    for (int row = 0; row < stations::kGridRows; ++row) {
      for (int slot = 1; slot <= 3; ++slot) {
        s->Grid.At(row, slot) = stations::Real6::FromDouble(2300.0 + 5.0 * (random() % 4760));
      }
    }
    stations::StationList.Append(s);
  }
}

}  // namespace bench
