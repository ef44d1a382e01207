// What the whole-program tests of the two schedule views share: a station
// file whose every frequency tells where it stands, the PC clock at a chosen
// hour, the keys of the Select items, and readers of the screen and of what
// a tuning puts on the line.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "receiver/command_encoder.h"
#include "stations/station.h"
#include "stations/station_file.h"
#include "stations/station_list.h"
#include "tests/support/program_harness.h"
#include "tests/ui/ui_fixture.h"
#include "ui/geometry.h"

namespace kestrel_test {

// The frequency the test Stations hold at `row` (0 to 24) and `slot` (1 to
// 6) of the Station numbered `station` from 0: 1000 (station + 1) + 10 row +
// slot kHz, so that 3151.00 is the third Station's hour 15, slot 1, and
// 1241.00 the first Station's first primary.
inline double CellKhz(int station, int row, int slot) {
  return 1000.0 * (station + 1) + 10.0 * row + slot;
}

// A Station named `name` whose every cell holds CellKhz of `station`.
inline stations::Station* FilledStation(const std::string& name, int station) {
  auto* s = new stations::Station;
  s->SetNewStationDefaults();
  s->Name.SetText(name);
  for (int row = 0; row < stations::kGridRows; ++row) {
    for (int slot = 1; slot <= stations::kFrequencySlots; ++slot) {
      s->Grid.At(row, slot) = stations::Real6::FromDouble(CellKhz(station, row, slot));
    }
  }
  return s;
}

// STATIONS.STM in the run's directory: `stations` in this order, which the
// file then owns. The Stations are made and the file written on the run's
// PC (its clock gives their date, its files take the file), installed first.
inline void WriteStationFile(ProgramHarness& harness,
                             const std::vector<stations::Station*>& stations) {
  stations::StationListType list;
  for (stations::Station* s : stations) list.Append(s);
  stations::StationFileProblem problem;
  ASSERT_TRUE(
      stations::WriteStations(harness.PathOf(stations::kDefaultStationFileName), list, problem))
      << problem.what;
}

// STATIONS.STM with the Stations `names` in this order, filled by FilledStation.
inline void WriteScheduleStations(ProgramHarness& harness, const std::vector<std::string>& names) {
  harness.pc.Install();
  std::vector<stations::Station*> stations;
  for (std::size_t i = 0; i < names.size(); ++i) {
    stations.push_back(FilledStation(names[i], static_cast<int>(i)));
  }
  WriteStationFile(harness, stations);
}

// The PC's local time at `hour`:`minute`: with the offset argument 0 the
// current UTC hour is `hour`; with offset 8 and hour 22 it is 30.
inline void SetLocalHour(ProgramHarness& harness, int hour, int minute = 10) {
  harness.pc.clock.SetLocalTime(platform::DateTime{2026, 12, 23, hour, minute, 0, 0});
}

// The footer of both schedule tables.
inline const std::string kFooter = "Esc to Quit, P for Parameters, M to Toggle Memory";

inline const std::vector<platform::KeyCode> kByName = {platform::AltKey('s'),
                                                       platform::KeyOfChar('n')};
inline const std::vector<platform::KeyCode> kByTime = {platform::AltKey('s'),
                                                       platform::KeyOfChar('t')};

inline void Keys(ProgramHarness& harness, const std::vector<platform::KeyCode>& keys) {
  for (platform::KeyCode k : keys) harness.pc.Key(k);
}

// What one tuning to `khz` outside memory-store mode sends: "H0" and the
// frequency command.
inline std::string Tuned(double khz) {
  return "H0" + receiver::FrequencyCommand(khz);
}

// What a tuning to `khz` sends in memory-store mode into `channel`, with the
// start-up settings: the store channel, "H0", every setting, and the store.
inline std::string Stored(double khz, std::uint8_t channel) {
  return receiver::ChannelCommand(channel) + "H0" + receiver::FrequencyCommand(khz) + "D4B0G1A0E1";
}

// The screen now, for checks in the middle of a run.
inline std::string ScreenRow(int row, int first, int last) {
  return RowText(platform::Video(), row, first, last);
}
inline std::uint8_t AttrAt(int row, int column) {
  return platform::Video().at(row, column).attr;
}

// A frame line from screen column `first` to `last` as a frame draws it:
// the corners `left` and `right`, the double line 0xCD between them, and
// `title` from column `at` on.
inline std::string FrameLine(int first, int last, char left, char right,
                             const std::string& title = "", int at = 0) {
  std::string line(static_cast<std::size_t>(last - first + 1), '\xCD');
  line.front() = left;
  line.back() = right;
  if (!title.empty()) line.replace(static_cast<std::size_t>(at - first), title.size(), title);
  return line;
}

// A vertical scroll bar `rows` high as its characters read from the top:
// the up arrow, the track 0xB0 with the slider 0xB2 on track cell `slider`
// (from 0), the down arrow.
inline std::string ScrollBar(int rows, int slider) {
  std::string bar(static_cast<std::size_t>(rows), '\xB0');
  bar.front() = '\x18';
  bar.back() = '\x19';
  bar[static_cast<std::size_t>(1 + slider)] = '\xB2';
  return bar;
}

// The text standing in a frame line: the line with the frame characters
// around the text cut off.
inline std::string TitleIn(const std::string& line) {
  const auto is_text = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  std::size_t begin = 0, end = line.size();
  while (begin < end && !is_text(line[begin])) ++begin;
  while (end > begin && !is_text(line[end - 1])) --end;
  return line.substr(begin, end - begin);
}
// The title in the frame line on screen row `row`, columns `first` to `last`.
inline std::string FrameTitle(int row, int first, int last) {
  return TitleIn(ScreenRow(row, first, last));
}

// Where a header centred over the interior columns `left` to `right` starts.
inline int CentredStart(int left, int right, const std::string& text) {
  return left + (right - left + 1 - static_cast<int>(text.size())) / 2;
}

// The first cell at or after (row, first) up to `last` whose attribute is
// `attr`, as a row and column; {0, 0} for none.
struct ScreenPlace {
  int row = 0, column = 0;
  friend bool operator==(const ScreenPlace&, const ScreenPlace&) = default;
};
inline ScreenPlace FindAttr(std::uint8_t attr, int top, int bottom, int left, int right) {
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      if (AttrAt(row, column) == attr) return {row, column};
    }
  }
  return {};
}

inline std::ostream& operator<<(std::ostream& out, const ScreenPlace& place) {
  return out << "(row " << place.row << ", column " << place.column << ")";
}

// The rows of a window's interior as the screen shows them now.
inline std::vector<std::string> InteriorRows(const ui::Rect& interior) {
  std::vector<std::string> rows;
  for (int row = interior.top; row <= interior.bottom; ++row) {
    rows.push_back(ScreenRow(row, interior.left, interior.right));
  }
  return rows;
}

// Where a pick list's highlight (0x3F) or a table's highlighted cell (the
// selected-field colour 0x30) starts in `interior`.
inline ScreenPlace HighlightIn(const ui::Rect& interior, std::uint8_t attr) {
  return FindAttr(attr, interior.top, interior.bottom, interior.left, interior.right);
}
inline constexpr std::uint8_t kListHighlight = 0x3F, kSelectedCell = 0x30;

// An hour, a label or a number as two digits: "07".
inline std::string TwoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// The screen under the menu bar: what a view that shows nothing leaves.
inline std::string ScreenBelowTheBar() {
  std::string all;
  for (int row = 4; row <= 25; ++row) {
    all += RowText(platform::Video(), row) + RowAttributes(platform::Video(), row, 1, 80);
  }
  return all;
}

// The Select item of `item` with no station file, and with a file of no
// Station: the screen stays as it was, nothing is written, no tone sounds.
inline void ExpectTheItemShowsNothing(const std::vector<platform::KeyCode>& item) {
  const struct {
    const char* what;
    bool file;
  } cases[] = {{"no station file", false}, {"a file of no Station", true}};
  for (const auto& c : cases) {
    ProgramHarness harness;
    SetLocalHour(harness, 12);
    if (c.file) WriteScheduleStations(harness, {});
    std::string before, after;
    harness.pc.Check([&] { before = ScreenBelowTheBar(); });
    Keys(harness, item);
    harness.pc.Check([&] { after = ScreenBelowTheBar(); });
    const ProgramRun run = harness.Run({"2", "0"});
    EXPECT_EQ(after, before) << c.what;
    EXPECT_TRUE(run.console_log.empty()) << c.what;
    EXPECT_TRUE(run.tones.empty()) << c.what;
  }
}

// A toolkit over a StationList of 20 000 Stations built in memory, all
// filled as the first test Station is, and a count of the texts a
// component asks for at each point of its script.
class TwentyThousandStations : public UiTest {
 protected:
  static constexpr int kStations = 20000;

  void SetUp() override {
    UiTest::SetUp();
    stations::StationList.DisposeAll();
    for (int i = 1; i <= kStations; ++i) {
      stations::StationList.Append(FilledStation("Station " + std::to_string(i), 0));
    }
  }
  void TearDown() override { stations::StationList.DisposeAll(); }

  // `text` with every call counted.
  std::function<std::string(int)> Counted(std::function<std::string(int)> text) {
    return [this, text](int n) {
      ++calls;
      return text(n);
    };
  }
  // In the script: counting starts afresh.
  void StartCount() {
    pc.Check([this] { calls = 0; });
  }
  // In the script: `key`, then what it asked for, which should be `most` at most.
  void CountKey(platform::KeyCode key, const std::string& what, int most) {
    pc.Key(key);
    const std::size_t index = costs_.size();
    costs_.push_back({what, most, -1});
    pc.Check([this, index] {
      costs_[index].asked = calls;
      calls = 0;
    });
  }
  // After the run: every key of CountKey was reached and kept to its bound.
  void ExpectCosts() const {
    for (const Cost& cost : costs_) {
      EXPECT_GE(cost.asked, 0) << cost.what << ": not reached";
      EXPECT_LE(cost.asked, cost.most) << cost.what;
    }
  }

  int calls = 0;

 private:
  struct Cost {
    std::string what;
    int most, asked;
  };
  std::vector<Cost> costs_;
};

}  // namespace kestrel_test
