// The tuning log: the line of one tuning, the UTC date and time it carries,
// and the whole program keeping the log: a line for each source of a
// tuning, the header on a new file only, and a log that cannot be opened or
// written said once for after the end while the program goes on unchanged.
#include "shell/tuning_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "receiver/settings.h"
#include "shell/utc_clock.h"
#include "tests/stations/schedule_fixture.h"
#include "tests/stations/station_fixture.h"
#include "tests/support/echoing_receiver.h"
#include "tests/support/program_harness.h"

namespace {

namespace key = platform::key;
using kestrel_test::EchoingReceiver;
using kestrel_test::ProgramHarness;
using kestrel_test::ProgramRun;
using kestrel_test::RowAttributes;
using kestrel_test::RowText;
using platform::AltKey;
using platform::KeyOfChar;
using platform::MemoryAppendFile;
using receiver::TuningSource;
using Strings = std::vector<std::string>;

// Builds a time from its parts in calendar order; the last field of DateTime is left at 0.
platform::DateTime At(int year, int month, int day, int hour, int minute, int second) {
  return platform::DateTime{year, month, day, hour, minute, second, 0};
}

TEST(UtcDateTimeTest, TheOffsetCarriesIntoTheNextDayMonthAndYear) {
  // The offset is added to local time: 23:30:10 plus 5 hours is 28:30:10, or 04:30:10 on the next
  // day. The largest sum of hours is 23 + 23 = 46, so the date moves on by one day at most.
  // February is tried in the leap year 2028, where the 29th follows the 28th, and in 2027, where
  // March does.
  const struct {
    platform::DateTime local;
    int offset;
    const char* utc;
  } cases[] = {
      {At(2026, 12, 23, 12, 0, 0), 0, "2026-12-23T12:00:00Z"},
      {At(2026, 12, 23, 22, 59, 59), 1, "2026-12-23T23:59:59Z"},
      {At(2026, 12, 23, 23, 30, 10), 5, "2026-12-24T04:30:10Z"},
      {At(2028, 2, 28, 23, 0, 0), 1, "2028-02-29T00:00:00Z"},
      {At(2028, 2, 29, 22, 15, 0), 2, "2028-03-01T00:15:00Z"},
      {At(2027, 2, 28, 23, 0, 0), 1, "2027-03-01T00:00:00Z"},
      {At(2026, 4, 30, 23, 59, 59), 23, "2026-05-01T22:59:59Z"},
      {At(2027, 12, 31, 20, 0, 0), 4, "2028-01-01T00:00:00Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::IsoUtcText(shell::UtcDateTime(c.local, static_cast<std::uint8_t>(c.offset))),
              c.utc)
        << c.utc;
  }
}

// Formats one tuning without running the program. The time is fixed, so each case needs to spell
// out only what follows it.
TEST(TuningLogLineTest, FieldsOfATuning) {
  const platform::DateTime utc = At(2028, 2, 29, 4, 30, 7);
  // The second to fifth numbers select the labels after the frequency: here 4 gives AM, 0 Wide, 1
  // Fast and 0 Off. A number without a label is written as "?", as a case below shows.
  const receiver::Settings am{0, 4, 0, 1, 0, 7120.0, false};
  const struct {
    const char* what;
    receiver::Settings settings;
    // Empty means that no channel is involved and leaves the field blank. It can't be replaced by
    // 0, because channel 0 is a real channel and is written as "0".
    std::optional<std::uint8_t> channel;
    // A name is given only for the by Name and by Time sources. It is quoted, with inner quotes
    // doubled, so a comma inside it doesn't start a new field. A name that begins with =, +, - or
    // @ gets an apostrophe in front, which keeps a spreadsheet from treating it as a formula.
    receiver::TuningOrigin origin;
    // Control bytes become the UTF-8 form of their code page 437 glyphs, so a line feed in a name
    // can't break the log line in two. The literal for that case is split before the "B" because B
    // is a hexadecimal digit and would otherwise be read as part of the escape \x99.
    const char* line;
  } cases[] = {
      {"Freq", am, {}, {TuningSource::kFreq}, ",7120.00,AM,Wide,Fast,Off,,Freq,"},
      {"a channel selected",
       am,
       5,
       {TuningSource::kChannel},
       ",7120.00,AM,Wide,Fast,Off,5,-Channel-,"},
      {"channel 0 stored", am, 0, {TuningSource::kUp}, ",7120.00,AM,Wide,Fast,Off,0,Up,"},
      {"Down", am, 199, {TuningSource::kDown}, ",7120.00,AM,Wide,Fast,Off,199,Down,"},
      {"every other label",
       {0, 2, 3, 2, 1, 456000.0, true},
       {},
       {TuningSource::kParameters},
       ",456000.00,USB,Aux,Off,On,,Parameters,"},
      {"the first and last labels",
       {0, 6, 2, 0, 0, 90.0, false},
       {},
       {TuningSource::kRigctld},
       ",90.00,FAX,Narr,Slow,Off,,rigctld,"},
      {"values without a label",
       {0, 9, 7, 5, 3, 9410.0, false},
       {},
       {TuningSource::kRigctld},
       ",9410.00,?,?,?,?,,rigctld,"},
      {"nothing tuned yet",
       {0, 4, 0, 1, 0, receiver::EmptyReal, false},
       {},
       {TuningSource::kUp},
       ",,AM,Wide,Fast,Off,,Up,"},
      {"below what is sent",
       {0, 4, 0, 1, 0, 89.99, false},
       {},
       {TuningSource::kFreq},
       ",,AM,Wide,Fast,Off,,Freq,"},
      {"rounded to 10 Hz",
       {0, 4, 0, 1, 0, 9410.004, false},
       {},
       {TuningSource::kFreq},
       ",9410.00,AM,Wide,Fast,Off,,Freq,"},
      {"by Name",
       am,
       {},
       {TuningSource::kByName, "Radio Alpha"},
       ",7120.00,AM,Wide,Fast,Off,,by Name,\"Radio Alpha\""},
      {"by Time, stored",
       am,
       12,
       {TuningSource::kByTime, "BBC World"},
       ",7120.00,AM,Wide,Fast,Off,12,by Time,\"BBC World\""},
      {"quotes and commas in a name",
       am,
       {},
       {TuningSource::kByTime, "R \"X\", Y"},
       ",7120.00,AM,Wide,Fast,Off,,by Time,\"R \"\"X\"\", Y\""},
      {"control bytes and code page 437 letters",
       am,
       {},
       {TuningSource::kByName, "A\nB\r\x82\x1A"},
       ",7120.00,AM,Wide,Fast,Off,,by Name,\"A\xE2\x97\x99"
       "B\xE2\x99\xAA\xC3\xA9\xE2\x86\x92\""},
      {"a formula",
       am,
       {},
       {TuningSource::kByName, "=HYPERLINK(1)"},
       ",7120.00,AM,Wide,Fast,Off,,by Name,\"'=HYPERLINK(1)\""},
      {"a plus",
       am,
       {},
       {TuningSource::kByName, "+1"},
       ",7120.00,AM,Wide,Fast,Off,,by Name,\"'+1\""},
      {"a minus",
       am,
       {},
       {TuningSource::kByName, "-1"},
       ",7120.00,AM,Wide,Fast,Off,,by Name,\"'-1\""},
      {"an at",
       am,
       {},
       {TuningSource::kByName, "@x"},
       ",7120.00,AM,Wide,Fast,Off,,by Name,\"'@x\""},
  };
  for (const auto& c : cases) {
    const receiver::SentTuning tuning{c.origin, c.settings, c.channel};
    // Compares the complete line, including the line feed that ends it.
    EXPECT_EQ(shell::TuningLogLine(tuning, utc),
              std::string("2028-02-29T04:30:07Z") + c.line + "\n")
        << c.what;
  }
}

// The lines of a log after its header, each without its time.
struct LogLines {
  std::string header;
  // Runs parallel to lines: times[i] belongs to lines[i].
  Strings times;
  Strings lines;
};

// Takes the first line as the header whatever it holds, so a second header further down would turn
// up among the lines and fail a comparison. Empty contents give an empty header and no lines.
LogLines ReadLog(const std::string& contents) {
  LogLines log;
  std::istringstream in(contents);
  std::string line;
  std::getline(in, log.header);
  while (std::getline(in, line)) {
    // Splits at the first comma only, leaving the other fields together. A line without a comma
    // goes whole into both lists, which keeps them the same length.
    const std::size_t comma = line.find(',');
    log.times.push_back(line.substr(0, comma));
    log.lines.push_back(comma == std::string::npos ? line : line.substr(comma + 1));
  }
  return log;
}

std::string Header() {
  std::string header(shell::kTuningLogHeader);
  // Drops the line feed at the end of the header, since getline has removed it from the line this
  // is compared with.
  header.pop_back();
  return header;
}

// The program keeps its tuning log in a file in memory, "tunings.csv".
MemoryAppendFile& KeepLog(ProgramHarness& harness) {
  // The harness owns the file, so the returned reference is good only as long as the harness lives
  // and keeps this log. It has to be set before Run for the program to use it.
  harness.pc.tuning_log = std::make_unique<MemoryAppendFile>("tunings.csv");
  return *harness.pc.tuning_log;
}

// Freq from the main menu, `khz` typed and accepted.
void TuneFreq(ProgramHarness& harness, const char* khz) {
  harness.pc.Key(KeyOfChar('f'));
  harness.pc.Type(khz);
  harness.pc.Key(key::kCtrlEnter);
}

class TuningLogTest : public ::testing::Test {
 protected:
  TuningLogTest() {
    // The body runs after the members are constructed, so harness is usable here although it is
    // declared last.
    harness.Line().responder = EchoingReceiver();
    KeepLog(harness);
  }
  MemoryAppendFile& log() { return *harness.pc.tuning_log; }
  // This member hides the function of the same name in kestrel_test, which is why the tests call
  // that one with its namespace.
  void Keys(std::initializer_list<platform::KeyCode> keys) { harness.pc.Keys(keys); }
  void Tune(const char* khz) { TuneFreq(harness, khz); }
  // A rigctld client's request, served while the main menu waits: the
  // second wait keeps the next key from being read before it.
  void Request(platform::RemoteClients::ClientId client, const std::string& line) {
    // Captures client and line by value, because the Check runs later, inside Run, when the
    // parameters no longer exist.
    harness.pc.Check([this, client, line] { harness.pc.remote_clients.Send(client, line); });
    harness.pc.Wait(10);
    harness.pc.Wait(10);
  }

  ProgramHarness harness;
};

// One script goes through the sources in turn, and the log must show the same order. Settings
// carry over from step to step, so a line also depends on the steps before it: USB, chosen in
// Parameters, stays until the client asks for LSB.
TEST_F(TuningLogTest, EachSourceOfATuningGivesItsLine) {
  kestrel_test::WriteScheduleStations(harness, {"BBC World", "Radio Alpha"});
  // Run is given offset 0, so local hour 14 is also UTC hour 14, both for the cells chosen below
  // and for the logged times.
  kestrel_test::SetLocalHour(harness, 14);
  const auto client = harness.pc.remote_clients.Connect();
  Tune("7120");
  Keys({KeyOfChar('c'), KeyOfChar('5'), key::kCtrlEnter});
  Keys({KeyOfChar('u')});
  Keys({KeyOfChar('d')});
  // Two steps up take the mode from AM, number 4, to USB, number 2. The resulting line has no
  // channel, although the one before it names channel 5.
  Keys({KeyOfChar('p'), key::kUp, key::kUp, key::kEnter});  // USB
  // by Time from 14 UTC: the first cell is the first Station's hour 14.
  kestrel_test::Keys(harness, kestrel_test::kByTime);
  Keys({key::kEnter, key::kEnter, key::kEsc, key::kEsc});
  // by Name: the second name, its first cell, hour 14.
  kestrel_test::Keys(harness, kestrel_test::kByName);
  Keys({key::kDown, key::kEnter, key::kEnter, key::kEsc, key::kEsc});
  // The client sends hertz while the log has kilohertz: 9410000 becomes 9410.00.
  Request(client, "F 9410000\n");
  Request(client, "E 7\n");
  Request(client, "M LSB 0\n");
  // Memory gives no line of its own; the tunings it stores name their channel.
  Keys({KeyOfChar('m'), KeyOfChar('1'), KeyOfChar('2'), key::kCtrlEnter});
  Tune("6000");
  // The second "m" turns Memory off again, which is why 6010 is logged without a channel.
  Keys({KeyOfChar('m')});
  Tune("6010");
  const ProgramRun run = harness.Run({"2", "0"});

  const LogLines lines = ReadLog(log().contents);
  EXPECT_EQ(lines.header, Header());
  // Twelve lines for twelve tunings. The two Memory steps add none, and a line too many or too few
  // fails the comparison as surely as a wrong one.
  EXPECT_EQ(lines.lines, (Strings{
                             "7120.00,AM,Wide,Fast,Off,,Freq,",
                             "7120.00,AM,Wide,Fast,Off,5,-Channel-,",
                             "7120.00,AM,Wide,Fast,Off,6,Up,",
                             "7120.00,AM,Wide,Fast,Off,5,Down,",
                             "7120.00,USB,Wide,Fast,Off,,Parameters,",
                             "1141.00,USB,Wide,Fast,Off,,by Time,\"BBC World\"",
                             "2141.00,USB,Wide,Fast,Off,,by Name,\"Radio Alpha\"",
                             "9410.00,USB,Wide,Fast,Off,,rigctld,",
                             "9410.00,USB,Wide,Fast,Off,7,rigctld,",
                             "9410.00,LSB,Inter,Fast,Off,,rigctld,",
                             "6000.00,LSB,Inter,Fast,Off,12,Freq,",
                             "6010.00,LSB,Inter,Fast,Off,,Freq,",
                         }));
  for (const std::string& time : lines.times) {
    // The clock moves on during the run, so the pattern fixes the date, the hour and the tens of
    // the minute but leaves the rest open.
    EXPECT_THAT(time, ::testing::MatchesRegex("2026-12-23T14:1[0-9]:[0-5][0-9]Z"));
  }
  // The file is opened once and stays in use for the whole run, not reopened for each line.
  EXPECT_EQ(log().opens, 1);
  EXPECT_TRUE(run.exit_notes.empty());
}

// A line is written only when the tuning sent the receiver a frequency, a
// channel or a setting: not for a frequency below what the receiver is sent,
// the frequency it already has, or an empty cell of a schedule (whose
// station the line would name); in memory-store mode the empty cell still
// stores what the receiver is tuned to, and is logged.
TEST_F(TuningLogTest, ATuningThatSentNothingHasNoLine) {
  const std::string first = "7120.00,AM,Wide,Fast,Off,,Freq,";
  struct Case {
    const char* what;
    std::vector<platform::KeyCode> keys;
    Strings lines;  // after the first tuning's
  };
  std::vector<platform::KeyCode> empty_cell = kestrel_test::kByTime;
  empty_cell.insert(empty_cell.end(), {key::kEnter, key::kEnter, key::kEsc, key::kEsc});
  std::vector<platform::KeyCode> stored_empty_cell = {KeyOfChar('m'), KeyOfChar('1'),
                                                      KeyOfChar('2'), key::kCtrlEnter};
  stored_empty_cell.insert(stored_empty_cell.end(), empty_cell.begin(), empty_cell.end());
  const Case cases[] = {
      {"Freq below 90 kHz", {KeyOfChar('f'), KeyOfChar('5'), KeyOfChar('0'), key::kCtrlEnter}, {}},
      {"Freq to the frequency it has",
       {KeyOfChar('f'), KeyOfChar('7'), KeyOfChar('1'), KeyOfChar('2'), KeyOfChar('0'),
        key::kCtrlEnter},
       {}},
      {"an empty cell of by Time", empty_cell, {}},
      {"another frequency", {KeyOfChar('f'), KeyOfChar('9'), KeyOfChar('0'), key::kCtrlEnter},
       {"90.00,AM,Wide,Fast,Off,,Freq,"}},
      {"an empty cell stored in memory-store mode", stored_empty_cell,
       {"7120.00,AM,Wide,Fast,Off,12,by Time,\"Quiet Radio\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramHarness local;
    local.Line().responder = EchoingReceiver();
    MemoryAppendFile& file = KeepLog(local);
    local.pc.Install();
    kestrel_test::WriteStationFile(local, {kestrel_test::MakeStation("Quiet Radio")});
    kestrel_test::SetLocalHour(local, 14);
    TuneFreq(local, "7120");
    for (platform::KeyCode k : c.keys) local.pc.Key(k);
    const ProgramRun run = local.Run({"2", "0"});
    Strings expected = {first};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(ReadLog(file.contents).lines, expected);
    EXPECT_TRUE(run.exit_notes.empty());
  }
}

TEST_F(TuningLogTest, TheTimeIsUtcFromTheOffsetPastMidnight) {
  // 23:30 on 28 February plus 5 hours is 04:30 on the 29th, as 2028 is a leap year. Only the last
  // digit of the seconds is left open, for the time the run itself takes.
  harness.pc.clock.SetLocalTime(At(2028, 2, 28, 23, 30, 0));
  Tune("7120");
  harness.Run({"2", "5"});
  const LogLines lines = ReadLog(log().contents);
  ASSERT_EQ(lines.times.size(), 1u);
  EXPECT_THAT(lines.times[0], ::testing::MatchesRegex("2028-02-29T04:30:0[0-9]Z"));
}

TEST_F(TuningLogTest, TheHeaderStartsANewFileOnly) {
  const std::string header(shell::kTuningLogHeader);
  const struct {
    const char* what;
    std::string before;
    Strings lines;  // after the first line of the file
  } cases[] = {
      {"a new file", "", {"90.00,AM,Wide,Fast,Off,,Freq,"}},
      {"a file of an earlier run",
       header + "2026-12-22T10:00:00Z,earlier\n",
       {"earlier", "90.00,AM,Wide,Fast,Off,,Freq,"}},
      {"a file whose last line a full disk tore",
       header + "2026-12-22T10:00:00Z,earlier\n2026-12-22T10:0",
       {"earlier", "2026-12-22T10:0", "90.00,AM,Wide,Fast,Off,,Freq,"}},
  };
  for (const auto& c : cases) {
    ProgramHarness local;
    MemoryAppendFile& file = KeepLog(local);
    file.contents = c.before;
    TuneFreq(local, "90");
    local.Run({"2", "0"});
    const LogLines log = ReadLog(file.contents);
    EXPECT_EQ(log.header, Header()) << c.what;
    EXPECT_EQ(log.lines, c.lines) << c.what;
  }
}

// What the user saw and what went out in a run of three tunings.
struct Outcome {
  // Text and attributes of the 25 rows, so a change of colour counts as a difference just as a
  // changed letter does.
  std::string screen;
  std::string line;
  Strings notes;
};

// Gives the same keys and the same receiver to whichever harness is passed in, so two outcomes can
// differ only through how that harness was set up. A log must therefore be in place before the
// call.
Outcome RunThreeTunings(ProgramHarness& harness) {
  harness.Line().responder = EchoingReceiver();
  // With three tunings there is still at least one to come after a failure in the second line,
  // which shows that the program goes on.
  for (const char* khz : {"7120", "7130", "7140"}) TuneFreq(harness, khz);
  const ProgramRun run = harness.Run({"2", "0"});
  Outcome outcome{"", run.line, run.exit_notes};
  for (int row = 1; row <= 25; ++row) {
    outcome.screen += RowText(run.screen, row) + RowAttributes(run.screen, row, 1, 80) + "\n";
  }
  return outcome;
}

TEST(TuningLogFailureTest, ALogThatCannotBeWrittenIsSaidOnceAndTheProgramGoesOn) {
  ProgramHarness plain;
  const Outcome without = RunThreeTunings(plain);
  // The baseline for the cases below, checked first so that they aren't compared with a broken
  // run. A frequency goes out in units of 10 Hz, padded to eight digits: 7120.00 kHz is 712000,
  // sent as 00712000.
  ASSERT_EQ(without.line, "H0F00712000H0F00713000H0F00714000H0");
  EXPECT_TRUE(without.notes.empty());

  const std::size_t header = shell::kTuningLogHeader.size();
  // Only the length matters, not the time shown. The three tunings give lines of equal length,
  // because their times and frequencies have the same width.
  const std::size_t first_line =
      std::string("2026-12-23T12:00:00Z,7120.00,AM,Wide,Fast,Off,,Freq,\n").size();
  const struct {
    const char* what;
    bool read_only;
    // Room for the header, one line and 20 bytes more makes the disk run full inside the second
    // line.
    std::uint64_t disk_space;
    const char* note;
    // Counts the append that fails as well. In the last case these are the header, the first line
    // and the broken second one, which makes 3; a file that can't be opened gets none.
    int appends;
    // The bytes that still fitted stay in the file: 10 of the header in one case, 20 of the second
    // line in the other.
    std::size_t kept;  // bytes in the file after the run
  } cases[] = {
      {"a read-only file", true, MemoryAppendFile::kUnlimited,
       "tunings.csv: the tuning log could not be opened: access denied; ", 0, 0},
      {"a disk full in the header", false, 10,
       "tunings.csv: the tuning log could not be written: disk full; ", 1, 10},
      {"a disk full in the second line", false, header + first_line + 20,
       "tunings.csv: the tuning log could not be written: disk full; ", 3,
       header + first_line + 20},
  };
  for (const auto& c : cases) {
    ProgramHarness local;
    MemoryAppendFile& file = KeepLog(local);
    file.read_only = c.read_only;
    file.disk_space = c.disk_space;
    const Outcome with = RunThreeTunings(local);
    EXPECT_EQ(with.line, without.line) << c.what;
    EXPECT_EQ(with.screen, without.screen) << c.what;
    // ASSERT guards the use of notes[0] below and shows that later tunings add no further note.
    ASSERT_EQ(with.notes.size(), 1u) << c.what;
    EXPECT_THAT(with.notes[0], ::testing::StartsWith(c.note)) << c.what;
    // Only the start and the end of the note are fixed here; the part between them is not
    // compared.
    EXPECT_THAT(with.notes[0], ::testing::EndsWith(" on are not in it")) << c.what;
    EXPECT_EQ(file.opens, 1) << c.what << ": no second open";
    EXPECT_EQ(file.appends, c.appends) << c.what << ": nothing is written after the failure";
    EXPECT_EQ(file.contents.size(), c.kept) << c.what;
  }
}

}  // namespace
