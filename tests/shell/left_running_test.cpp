// Kestrel left running in the shack for days, on virtual time: the whole
// program with the clock shown, checked at every minute's rollover (the
// last moment of a minute shows it, the first moment of the next shows the
// next), across midnight, a month's end, a leap day and the year's end, with
// UTC offsets that take the hour past midnight. The line is quiet for hours
// and then busy (tunings and the receiver's reports), a schedule view stays
// open across an hour change, and outside the clock nothing on the screen
// changes but what the listener did: whenever the program is back where it
// was, the 80 x 25 cells are those of its first minute. The heap holds as
// much at the end of the last day as at the end of the first.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/pc.h"
#include "stations/day_number.h"
#include "tests/stations/schedule_fixture.h"
#include "tests/support/echoing_receiver.h"
#include "tests/support/heap_in_use.h"
#include "tests/support/program_harness.h"

namespace {

namespace key = platform::key;
using kestrel_test::CellKhz;
using kestrel_test::ProgramHarness;
using kestrel_test::ProgramRun;
using kestrel_test::RowText;
using kestrel_test::TwoDigits;
using platform::AltKey;
using platform::KeyCode;
using platform::KeyOfChar;
using platform::Ticks;

constexpr Ticks kMinute = 60 * platform::kSecond;
constexpr int kMinutesADay = 24 * 60;
constexpr int kMinutesAfterTheLastDay = 10;
constexpr int kClockRow = 24, kClockFirst = 74, kClockLast = 78;

// The first cell of the rows `first` to `last` outside the clock's five
// characters where `now` differs from `then`, said in words; empty when none
// does.
std::string ScreenDifference(const platform::VideoMemory& now, const platform::VideoMemory& then,
                             int first = 1, int last = platform::kScreenRows) {
  for (int row = first; row <= last; ++row) {
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      const platform::Cell a = now.at(row, column), b = then.at(row, column);
      const bool clock_text = row == kClockRow && column >= kClockFirst && column <= kClockLast;
      if (a.attr != b.attr || (a.ch != b.ch && !clock_text)) {
        char text[96];
        std::snprintf(text, sizeof text, "row %d, column %d: %02X/%02X where %02X/%02X was", row,
                      column, a.ch, a.attr, b.ch, b.attr);
        return text;
      }
    }
  }
  return "";
}

// The receiver fields of the status bar (screen columns 2 to 68) after the
// echoing receiver reported `khz` on `channel`.
std::string StatusFields(double khz, const char* channel) {
  char frequency[16];
  std::snprintf(frequency, sizeof frequency, "%9.2f", khz);
  return std::string("|Freq ") + frequency + "|Chl " + channel +
         "|    |Mode AM  |Band Wide |Gain Fast|Att Off";
}

// A run: from local midnight of the first of `dates`, the local dates of its
// midnights, to a few minutes past the last, with the offset argument `offset`.
struct LeftRunningPlan {
  std::vector<stations::CalendarDate> dates;
  int offset = 0;
  int Days() const { return static_cast<int>(dates.size()) - 1; }
};

// What a run found, for the test to judge and to print.
struct LeftRunningFigures {
  int moments_checked = 0;
  int tunings = 0;
  int views_opened = 0;
  std::vector<std::size_t> heap_at_midnight;  // local midnights, the start's first
  std::vector<std::string> failures;          // the first few, in words
  int failure_count = 0;
};

// The run's script, made one minute at a time as the program reaches it, so
// the script itself holds the same few steps on every day.
class LeftRunning {
 public:
  LeftRunning(ProgramHarness& harness, const LeftRunningPlan& plan)
      : harness_(harness), plan_(plan) {
    harness_.Line().responder = [this](const std::string& burst) { return receiver_(burst); };
  }

  LeftRunningFigures Run() {
    const auto& d = plan_.dates.front();
    harness_.pc.clock.SetLocalTime(platform::DateTime{d.year, d.month, d.day, 0, 0, 0, 0});
    start_ = harness_.pc.clock.Monotonic();
    figures_.heap_at_midnight.reserve(plan_.dates.size());
    kestrel_test::WriteScheduleStations(harness_, {"Alpha Radio", "Beta Voice", "Gamma World"});
    logger_ = harness_.pc.remote_clients.Connect();
    QueueRollover(0);
    const ProgramRun run = harness_.Run({"2", std::to_string(plan_.offset)});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(run.tones.empty());
    EXPECT_TRUE(run.console_log.empty());
    return figures_;
  }

 private:
  enum class Reference {
    kSame,      // the screen stays as the last reference
    kTakeHome,  // the next check takes the first minute's screen
    kHome,      // back where the program was in its first minute
    kTakeNew,   // the listener changed it: the next check takes it as it is
  };

  // A few minutes past the last midnight, so that a view open across it has
  // closed again when the listener chooses Exit.
  int LastMinute() const { return plan_.Days() * kMinutesADay + kMinutesAfterTheLastDay; }
  Ticks MomentOf(int minute) const { return start_ + minute * kMinute; }
  // Minutes since UTC midnight at `minute` of the run.
  int UtcMinuteOfDay(int minute) const { return (minute + 60 * plan_.offset) % kMinutesADay; }
  std::string ClockAt(int minute) const {
    const int utc = UtcMinuteOfDay(minute);
    return TwoDigits(utc / 60) + ":" + TwoDigits(utc % 60);
  }

  // `what` went wrong at the rollover into `minute` of the run.
  void Fail(int minute, const std::string& what) {
    if (figures_.failure_count++ < 10) {
      figures_.failures.push_back("at the rollover into minute " + std::to_string(minute) +
                                  " (UTC " + ClockAt(minute) + "): " + what);
    }
  }

  // The last moment of minute - 1 and the first of `minute`.
  void QueueRollover(int minute) {
    if (minute > 0) {
      harness_.pc.WaitUntil(MomentOf(minute) - 1);
      harness_.pc.Check([this, minute] { CheckScreen(minute, MomentOf(minute) - 1, minute - 1); });
    }
    harness_.pc.WaitUntil(MomentOf(minute));
    harness_.pc.Check([this, minute] { AtRollover(minute); });
  }

  // The clock shows `shown`'s minute at `at`, the line carried what the
  // listener's doing sent, and the rest of the screen is as it should be.
  void CheckScreen(int minute, Ticks at, int shown) {
    const platform::VideoMemory& screen = platform::Video();
    if (harness_.pc.clock.Monotonic() != at) Fail(minute, "the program was still busy");
    const std::string clock = RowText(screen, kClockRow, kClockFirst, kClockLast);
    if (clock != ClockAt(shown)) {
      Fail(minute, (shown == minute ? "the clock shows " : "a moment before, the clock shows ") +
                       clock + ", not " + ClockAt(shown));
    }
    ++figures_.moments_checked;
    kestrel_test::ScriptedLine& line = harness_.Line();
    if (line.sent != expected_line_) Fail(minute, "the line carried \"" + line.sent + "\"");
    line.sent.clear();
    line.sent_times.clear();
    expected_line_.clear();
    if (!expected_status_.empty()) {
      const std::string status = RowText(screen, 24, 2, 68);
      if (status != expected_status_) Fail(minute, "the status bar shows " + status);
      expected_status_.clear();
    }
    if (polled_) {
      // The logging program's poll of the frequency, answered in Hz.
      const std::string replies = harness_.pc.remote_clients.TakeReplies(logger_);
      const std::string due = std::to_string(static_cast<long>(tuned_khz_ * 1000)) + "\n";
      if (replies != due) Fail(minute, "the logging program was answered \"" + replies + "\"");
      polled_ = false;
    }
    if (what_to_see_) {
      const std::string missing = what_to_see_();
      if (!missing.empty()) Fail(minute, missing);
      what_to_see_ = nullptr;
    }
    switch (reference_) {
      case Reference::kTakeHome:
        home_ = screen;
        current_ = screen;
        break;
      case Reference::kHome:
        current_ = home_;
        break;
      case Reference::kTakeNew:
        current_ = screen;
        break;
      case Reference::kSame:
        break;
    }
    reference_ = Reference::kSame;
    const std::string difference = ScreenDifference(screen, current_);
    if (!difference.empty()) Fail(minute, difference);
  }

  void AtRollover(int minute) {
    CheckScreen(minute, MomentOf(minute), minute);
    if (minute % kMinutesADay == 0) AtMidnight(minute / kMinutesADay);
    Act(minute);
    if (minute < LastMinute()) {
      harness_.pc.remote_clients.Send(logger_, "f\n");
      polled_ = true;
      QueueRollover(minute + 1);
    } else {
      harness_.pc.Keys({AltKey('l'), KeyOfChar('e')});  // Load / Exit
    }
  }

  // The local date has turned: the PC's calendar and the program's day
  // number go on by one day, and the heap is measured while the script
  // holds nothing (this check was its last step).
  void AtMidnight(int day) {
    const platform::DateTime now = platform::LocalNow();
    const stations::CalendarDate date{now.year, now.month, now.day};
    if (!(date == plan_.dates[day])) {
      Fail(day * kMinutesADay, "the PC's date is " + std::to_string(date.year) + "-" +
                                   TwoDigits(date.month) + "-" + TwoDigits(date.day));
    }
    if (day == 0) first_day_number_ = stations::Today();
    if (stations::Today() != first_day_number_ + day) {
      Fail(day * kMinutesADay, "Today is day " + std::to_string(stations::Today()));
    }
    figures_.heap_at_midnight.push_back(kestrel_test::HeapInUse());
  }

  void Keys(const std::vector<KeyCode>& keys) { kestrel_test::Keys(harness_, keys); }

  // Freq: `typed` kHz accepted.
  void TuneByFreq(const std::string& typed, double khz) {
    Keys({AltKey('f')});
    harness_.pc.Type(typed);
    Keys({key::kCtrlEnter});
    Tuned(khz);
  }
  // A frequency tuned: what the line and the status bar show next.
  void Tuned(double khz) {
    expected_line_ = kestrel_test::Tuned(khz);
    expected_status_ = StatusFields(khz, "000");
    tuned_khz_ = khz;
    ++figures_.tunings;
  }
  // Up or Down from the bar: channel 1, or back to 0.
  void StepChannel(bool up) {
    Keys({AltKey(up ? 'u' : 'd')});
    expected_line_ = up ? "H0C001" : "H0C000";
    expected_status_ = StatusFields(tuned_khz_, up ? "001" : "000");
    reference_ = Reference::kTakeNew;
    ++figures_.tunings;
  }
  void TuneHome() {
    TuneByFreq("9410", 9410);
    reference_ = Reference::kHome;
  }

  // What the listener and the receiver do at `minute` of the run, by the UTC
  // time of day: in the first minute the receiver is tuned to the listener's
  // frequency; every third hour the line is busy (the channel stepped up and
  // back, another frequency, the receiver reporting unasked in between, and
  // the listener's frequency again); the schedule by name is opened before
  // noon and the schedule by time before midnight, each left open across the
  // hour, a frequency chosen in it, and closed.
  void Act(int minute) {
    if (minute == LastMinute()) return;
    if (minute == 0) {
      TuneHome();
      reference_ = Reference::kTakeHome;
      return;
    }
    const int utc = UtcMinuteOfDay(minute);
    const int hour = utc / 60, in_hour = utc % 60;
    // A busy hour only when the run saw it begin.
    if (hour % 3 == 2 && minute >= in_hour + 1) {
      switch (in_hour) {
        case 0:
        case 30:
          return StepChannel(true);
        case 5:
        case 35:
          return StepChannel(false);
        case 15:
        case 45:
          harness_.Line().Inject(receiver_.Report(), harness_.pc.clock.Monotonic());
          return;
        case 20:
          TuneByFreq("6175", 6175);
          reference_ = Reference::kTakeNew;
          return;
        case 50:
          return TuneHome();
      }
    }
    const bool by_name = utc >= 11 * 60 + 58 && utc <= 12 * 60 + 4;
    const bool by_time = utc >= 23 * 60 + 58 || utc <= 4;
    if (!by_name && !by_time) return;
    const int step = (utc + 2) % 60;
    if (step == 0) return OpenView(by_name);  // hh:58
    if (!view_open_) return;
    switch (step) {
      case 4:  // hh:02, the hour changed: the table still shows the hour it opened on
        Keys({key::kEnter});
        Tuned(CellKhz(0, by_name ? 11 : 23, 1));
        reference_ = Reference::kTakeNew;
        break;
      case 5:  // hh:03: closed, the screen under it as it was
        Keys({key::kEsc, key::kEsc});
        reference_ = Reference::kTakeNew;
        what_to_see_ = [this] {
          const std::string difference = ScreenDifference(platform::Video(), home_, 4, 22);
          return difference.empty()
                     ? ""
                     : "the screen under the closed view is not as before: " + difference;
        };
        break;
      case 6:  // hh:04
        TuneHome();
        view_open_ = false;
        break;
    }
  }

  void OpenView(bool by_name) {
    ++figures_.views_opened;
    view_open_ = true;
    reference_ = Reference::kTakeNew;
    if (by_name) {
      Keys(kestrel_test::kByName);
      Keys({key::kEnter});  // the first name
      what_to_see_ = [] {
        const std::string label = RowText(platform::Video(), 6, 10, 11);
        return label == "11" ? "" : "the schedule by name starts at " + label;
      };
    } else {
      Keys(kestrel_test::kByTime);
      Keys({key::kEnter});  // the hour the list offers first
      what_to_see_ = [] {
        const std::string header = kestrel_test::FrameTitle(5, 1, 80);
        return header == " Start Time 2300 UTC, Next Hour, and Primaries "
                   ? ""
                   : "the schedule by time reads \"" + header + "\"";
      };
    }
  }

  ProgramHarness& harness_;
  const LeftRunningPlan plan_;
  kestrel_test::EchoingReceiver receiver_;
  Ticks start_ = 0;
  stations::DayNumber first_day_number_ = 0;
  std::string expected_line_;
  std::string expected_status_;
  std::function<std::string()> what_to_see_;
  Reference reference_ = Reference::kTakeNew;
  double tuned_khz_ = 0;
  bool view_open_ = false;
  // A logging program on the rigctl port asks for the frequency every minute.
  platform::RemoteClients::ClientId logger_ = 0;
  bool polled_ = false;
  platform::VideoMemory home_, current_;
  LeftRunningFigures figures_;
};

void PrintFigures(int offset, const LeftRunningFigures& figures) {
  std::printf("offset %d: %d moments checked, %d tunings, %d views; heap at midnight:", offset,
              figures.moments_checked, figures.tunings, figures.views_opened);
  for (std::size_t bytes : figures.heap_at_midnight) std::printf(" %zu", bytes);
  std::printf("\n");
}

// The program left running from the first of `dates` to the last with the
// offset argument `offset`: every check held, each was made, and the heap
// was measured at every midnight.
LeftRunningFigures RunFromMidnightToMidnight(const std::vector<stations::CalendarDate>& dates,
                                             int offset) {
  const LeftRunningPlan plan{dates, offset};
  ProgramHarness harness;
  LeftRunning running(harness, plan);
  const LeftRunningFigures figures = running.Run();
  PrintFigures(offset, figures);
  EXPECT_EQ(figures.failure_count, 0) << "offset " << offset;
  for (const std::string& failure : figures.failures) ADD_FAILURE() << failure;
  EXPECT_EQ(figures.moments_checked,
            2 * (plan.Days() * kMinutesADay + kMinutesAfterTheLastDay) + 1);
  EXPECT_EQ(figures.heap_at_midnight.size(), dates.size());
  return figures;
}

// Seven days from 27 February 2028 (a leap year: 29 February, then the end of
// the month), with the offset 0 (UTC midnight is local midnight) and 23 (the
// UTC hour past midnight every local day). The heap at the end of the first
// day and of the seventh.
TEST(LeftRunningTest, AWeekAcrossTheLeapDayAndTheMonthsEnd) {
  const std::vector<stations::CalendarDate> dates = {{2028, 2, 27}, {2028, 2, 28}, {2028, 2, 29},
                                                     {2028, 3, 1},  {2028, 3, 2},  {2028, 3, 3},
                                                     {2028, 3, 4},  {2028, 3, 5}};
  for (int offset : {0, 23}) {
    const LeftRunningFigures figures = RunFromMidnightToMidnight(dates, offset);
    ASSERT_EQ(figures.heap_at_midnight.size(), 8u);
    EXPECT_EQ(figures.heap_at_midnight[7], figures.heap_at_midnight[1]) << "offset " << offset;
  }
}

// Three days across the end of 2028, local and UTC.
TEST(LeftRunningTest, ThreeDaysAcrossTheYearsEnd) {
  const std::vector<stations::CalendarDate> dates = {
      {2028, 12, 30}, {2028, 12, 31}, {2029, 1, 1}, {2029, 1, 2}};
  for (int offset : {0, 23}) RunFromMidnightToMidnight(dates, offset);
}

}  // namespace
