// The receiver floods the line with random bytes, as fast as 1200 baud
// carries them, for a minute while the menus are used: the program answers
// every key as it does on a quiet line, its memory stays flat, and the only
// trace of the noise is what the status bar's fields can show.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "receiver/settings.h"
#include "tests/support/program_harness.h"

namespace {

using kestrel_test::ProgramHarness;
using kestrel_test::RowText;
using platform::AltKey;
using platform::VideoMemory;
namespace key = platform::key;

constexpr int kCycles = 10;  // of six seconds each
constexpr std::uint32_t kSeed = 1200;

// One round of using the menus: Load's pull-down opened, moved in and
// closed, Up, and Parameters confirmed (both send settings and read the
// reply); `check` sees the screen with the pull-down open and back on the bar.
void QueueCycle(platform::VirtualPc& pc, const std::function<void(int)>& check, int cycle) {
  pc.Key(AltKey('l'));
  pc.Wait(1000);
  pc.Key(key::kDown);
  pc.Wait(1000);
  pc.Check([check, cycle] { check(2 * cycle); });
  pc.Key(key::kEsc);
  pc.Wait(1000);
  pc.Type("u");
  pc.Wait(1000);
  pc.Type("p");
  pc.Wait(500);
  pc.Key(key::kEnter);
  pc.Wait(500);
  pc.Check([check, cycle] { check(2 * cycle + 1); });
}

// Runs the cycles, each queued by the check that ends the one before, so the
// script's own size stays the same however long the run.
void RunCycles(ProgramHarness& harness, const std::function<void(int)>& check) {
  std::function<void(int)> chained = [&harness, &check, &chained](int at) {
    check(at);
    if (at % 2 == 1 && at / 2 + 1 < kCycles) QueueCycle(harness.pc, chained, at / 2 + 1);
  };
  QueueCycle(harness.pc, chained, 0);
  harness.Run({"2", "0"});
}

// The cells row 24 may hold: the fixed labels and separators where the
// status bar draws them, label-table entries or "?" in the settings' fields,
// and a frequency field with its point where the format puts it.
void ExpectOnlyStatusFields(const VideoMemory& screen) {
  const struct {
    int column;
    const char* text;
  } fixed[] = {{2, "|Freq "},  {17, "|Chl "}, {25, "|    |Mode "}, {40, "|Band "},
               {51, "|Gain "}, {61, "|Att "}, {69, "|UTC "},       {79, "|"}};
  for (const auto& f : fixed) {
    EXPECT_EQ(RowText(screen, 24, f.column, f.column + static_cast<int>(std::strlen(f.text)) - 1),
              f.text);
  }
  auto one_of = [](const std::string& cells, const char* const* labels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      if (cells == labels[i]) return true;
    }
    return cells == receiver::UnknownLabel(cells.size());
  };
  EXPECT_TRUE(one_of(RowText(screen, 24, 36, 39), receiver::ModeLabels, receiver::kModeCount));
  EXPECT_TRUE(
      one_of(RowText(screen, 24, 46, 50), receiver::BandwidthLabels, receiver::kBandwidthCount));
  EXPECT_TRUE(one_of(RowText(screen, 24, 57, 60), receiver::GainLabels, receiver::kGainCount));
  EXPECT_TRUE(
      one_of(RowText(screen, 24, 66, 68), receiver::AttenuatorLabels, receiver::kAttenuatorCount));
  const std::string frequency = RowText(screen, 24, 8, 16);
  const std::size_t point = frequency.rfind('.');
  EXPECT_TRUE(point >= 6 && point != std::string::npos) << frequency;
}

// Every cell but the status bar's value fields the same as in the run on a
// quiet line.
void ExpectSameScreen(const VideoMemory& flooded, const VideoMemory& quiet) {
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      if (row == 24 && column >= 2 && column <= 79) continue;
      const platform::Cell a = flooded.at(row, column);
      const platform::Cell b = quiet.at(row, column);
      EXPECT_TRUE(a.ch == b.ch && a.attr == b.attr) << "row " << row << " column " << column;
    }
  }
}

TEST(LineFloodTest, AMinuteOfNoiseWhileTheMenusAreUsed) {
  std::vector<VideoMemory> quiet_screens;
  {
    ProgramHarness quiet;
    quiet.Line().responder = [](const std::string&) {
      return std::string("C000F00712000D2B0G1A0\r\n");
    };
    RunCycles(quiet, [&](int) { quiet_screens.push_back(platform::Video()); });
  }
  ASSERT_EQ(quiet_screens.size(), 2u * kCycles);

  ProgramHarness noisy;
  noisy.Line().Flood(kSeed, 0);
  int checks = 0;
  std::size_t heap_after_first_cycle = 0;
  std::size_t heap_at_end = 0;
  platform::Ticks end = 0;
  RunCycles(noisy, [&](int at) {
    ++checks;
    ExpectSameScreen(platform::Video(), quiet_screens[at]);
    if (at % 2 == 1) ExpectOnlyStatusFields(platform::Video());
    if (at == 1) heap_after_first_cycle = mallinfo2().uordblks;
    if (at == 2 * kCycles - 1) heap_at_end = mallinfo2().uordblks;
    end = noisy.pc.clock.Monotonic();
  });

  EXPECT_EQ(checks, 2 * kCycles) << "every key was answered";
  EXPECT_GE(end, 60 * platform::kSecond);
  // The line ran flat out: about 120 bytes a second, every one taken.
  EXPECT_GE(noisy.Line().flooded, static_cast<std::size_t>(110 * end / platform::kSecond));
  // Not a byte of memory for each byte of noise (some 7 000 of them).
  EXPECT_LE(heap_at_end, heap_after_first_cycle + 1024);
}

}  // namespace
