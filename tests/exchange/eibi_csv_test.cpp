#include "exchange/eibi_csv.h"

#include <gtest/gtest.h>

#include "tests/exchange/eibi_fixture.h"

namespace exchange {
namespace {

using kestrel_test::kEibiHeader;
using kestrel_test::Parsed;
using kestrel_test::ParsedFixture;

TEST(EibiCsvTest, AnEntryGivesEveryField) {
  const EibiSchedule schedule = Parsed(
      std::string(kEibiHeader) + "7335.5;2330-0030;Mo-Fr;CAN;CHU;-TS;NAm;Ottawa;2;2510;3003[0327]\n");
  ASSERT_EQ(schedule.entries.size(), 1u);
  const EibiEntry& e = schedule.entries[0];
  EXPECT_EQ(e.line, 2);
  EXPECT_EQ(e.khz, 7335.5);
  EXPECT_EQ(e.start_minute, 23 * 60 + 30);
  EXPECT_EQ(e.end_minute, 30);
  EXPECT_EQ(e.days.weekdays, 0x1F);
  EXPECT_EQ(e.itu, "CAN");
  EXPECT_EQ(e.station, "CHU");
  EXPECT_EQ(e.language, "-TS");
  EXPECT_EQ(e.target, "NAm");
  EXPECT_EQ(e.remarks, "Ottawa");
  EXPECT_EQ(e.persistence, 2);
  EXPECT_EQ(e.start_date, 1025);
  EXPECT_EQ(e.stop_date, 330);
  EXPECT_TRUE(schedule.bad_lines.empty());
}

// Lines as EiBi writes them: the dates day first, the stop date with the
// month and year last heard, a range across the new year.
TEST(EibiCsvTest, StartAndStopDatesAreReadDayFirst) {
  const EibiSchedule schedule = Parsed(
      std::string(kEibiHeader) +
      "225;0705-0707;Mo-Fr;POL;Polskie Radio;E;EEu;;1;2706;3108[0622]\n"
      "6145;2100-2300;24Dec;D;NDR Gru\u00DF an Bord;D;NAO;n;6;2412;2412\n"
      "9420;1800-1900;;GRC;ERT;Gr;Eu;;1;3010;0503\n"
      "9500;1800-1900;;GRC;ERT;Gr;Eu;;1;0401;[0622]\n");
  EXPECT_TRUE(schedule.bad_lines.empty()) << schedule.bad_lines[0].why;
  ASSERT_EQ(schedule.entries.size(), 4u);
  const int dates[][2] = {{627, 831}, {1224, 1224}, {1030, 305}, {104, 0}};
  for (std::size_t i = 0; i < std::size(dates); ++i) {
    EXPECT_EQ(schedule.entries[i].start_date, dates[i][0]) << i;
    EXPECT_EQ(schedule.entries[i].stop_date, dates[i][1]) << i;
  }
}

// No-break spaces around a name are blanks in code page 437, and go: a long
// run of them must not leave a station nameless once its name is cut.
TEST(EibiCsvTest, BlanksAroundAStationsNameGo) {
  std::string nbsp;
  for (int i = 0; i < 20; ++i) nbsp += "\u00A0";
  const EibiSchedule schedule = Parsed(std::string(kEibiHeader) + "6000;0000-0100;;G;" + nbsp +
                                       "Radio Blank\u00A0;E;Eu;;;;\n");
  ASSERT_EQ(schedule.entries.size(), 1u);
  EXPECT_EQ(schedule.entries[0].station, "Radio Blank");
}

// An end at midnight is stored as 1440, not 0, so 2300-0000 runs from 1380 to 1440 and its end
// stays above its start.
TEST(EibiCsvTest, TheWholeDayAndAnEndAtMidnight) {
  const EibiSchedule all_day = ParsedFixture("all_day.csv");
  ASSERT_EQ(all_day.entries.size(), 1u);
  // The comparison is exact and 16.4 has no exact binary form, so the parsed value must equal the
  // very number the literal gives.
  EXPECT_EQ(all_day.entries[0].khz, 16.4);
  EXPECT_EQ(all_day.entries[0].start_minute, 0);
  EXPECT_EQ(all_day.entries[0].end_minute, 1440);
  const EibiSchedule midnight =
      Parsed(std::string(kEibiHeader) + "9410;2300-0000;;G;BBC;E;Eu;;;;\n");
  ASSERT_EQ(midnight.entries.size(), 1u);
  EXPECT_EQ(midnight.entries[0].end_minute, 1440);
}

TEST(EibiCsvTest, BadLinesAreKeptAsideWithTheirNumberAndReason) {
  const struct {
    const char* line;
    const char* reason;
  } cases[] = {
      {"abc;0000-0100;;G;BBC;E;Eu;;;;", "the frequency \"abc\" is not a number of kHz"},
      {"-5;0000-0100;;G;BBC;E;Eu;;;;", "the frequency \"-5\" is not above 0 kHz"},
      {"0;0000-0100;;G;BBC;E;Eu;;;;", "the frequency \"0\" is not above 0 kHz"},
      {"500000;0000-0100;;G;BBC;E;Eu;;;;", "the frequency \"500000\" is above 456000 kHz"},
      {"1e3;0000-0100;;G;BBC;E;Eu;;;;", "the frequency \"1e3\" is not a number"},
      {"9410;2500-0100;;G;BBC;E;Eu;;;;", "the time \"2500-0100\""},
      {"9410;0000-0060;;G;BBC;E;Eu;;;;", "the time \"0000-0060\""},
      {"9410;2400-0100;;G;BBC;E;Eu;;;;", "the time \"2400-0100\""},
      {"9410;0000-0100;;G;;E;Eu;;;;", "names no station"},
      {"9410;0000-0100;;G;\u0301;E;Eu;;;;", "names no station"},  // a combining accent alone
      {"9410;0000-0100;;G;\u00A0\u0301;E;Eu;;;;", "names no station"},
      {"9410;0000-0100;;G;BBC;E;Eu;;x;;", "the persistence \"x\""},
      {"9410;0000-0100;;G;BBC;E;Eu;;;0113;", "the start date \"0113\" is not a day DDMM"},
      {"9410;0000-0100;;G;BBC;E;Eu;;;;3002", "the stop date \"3002\" is not a day DDMM"},
      {"9410;0000-0100;;G;BBC;E;Eu;;;;3108[06]", "the stop date \"3108[06]\""},
      {"9410;0000-0100;;G", "it has 4 fields, not 11"},
      {"9410", "it has 1 field, not 11"},
      {"9410;0000-0100;;G;BBC;E;Eu;;;;;;x", "13 fields"},
  };
  for (const auto& c : cases) {
    const EibiSchedule schedule =
        Parsed(std::string(kEibiHeader) + "6000;0000-0100;;G;Good;E;Eu;;;;\n" + c.line + "\n");
    EXPECT_EQ(schedule.entries.size(), 1u) << c.line;
    ASSERT_EQ(schedule.bad_lines.size(), 1u) << c.line;
    EXPECT_EQ(schedule.bad_lines[0].line, 3) << c.line;
    EXPECT_NE(schedule.bad_lines[0].why.find(c.reason), std::string::npos)
        << c.line << ": " << schedule.bad_lines[0].why;
  }
}

TEST(EibiCsvTest, TheBadLineFixtureKeepsTheGoodLinesAroundIt) {
  const EibiSchedule schedule = ParsedFixture("bad_line.csv");  // CRLF line ends
  ASSERT_EQ(schedule.entries.size(), 2u);
  EXPECT_EQ(schedule.entries[0].line, 2);
  EXPECT_EQ(schedule.entries[1].line, 4);
  EXPECT_EQ(schedule.entries[1].station, "Radio Good");
  ASSERT_EQ(schedule.bad_lines.size(), 1u);
  EXPECT_EQ(schedule.bad_lines[0].line, 3);
}

TEST(EibiCsvTest, Latin1AndUtf8NamesComeOutTheSameInCodePage437) {
  const EibiSchedule latin1 = ParsedFixture("latin1_name.csv");
  const EibiSchedule utf8 = ParsedFixture("utf8_name.csv");
  EXPECT_EQ(latin1.encoding, SourceEncoding::kLatin1);
  EXPECT_EQ(utf8.encoding, SourceEncoding::kUtf8);
  ASSERT_EQ(latin1.entries.size(), 1u);
  ASSERT_EQ(utf8.entries.size(), 1u);
  // The literal is broken after \xA0 because the d that follows would be read as another hex
  // digit.
  EXPECT_EQ(latin1.entries[0].station,
            "R\xA0"
            "dio Tupa \x92ra");
  EXPECT_EQ(utf8.entries[0].station, latin1.entries[0].station);
  EXPECT_EQ(utf8.entries[0].remarks, "Bel\x82m");
}

// The mark must not become part of the first header name, and a line of spaces alone counts as
// blank, not as a line with 1 field.
TEST(EibiCsvTest, AByteOrderMarkAndBlankLinesArePassedOver) {
  const EibiSchedule schedule =
      Parsed("\xEF\xBB\xBF" + std::string(kEibiHeader) + "\n   \n6000;0000-0100;;G;A;E;Eu;;;;\n");
  EXPECT_EQ(schedule.entries.size(), 1u);
  EXPECT_TRUE(schedule.bad_lines.empty());
}

TEST(EibiCsvTest, EachLineIsReadInTheEncodingItsBytesShow) {
  // A UTF-8 schedule with a byte order mark into which one Latin-1 line was
  // pasted: the UTF-8 lines stay UTF-8.
  const EibiSchedule schedule = Parsed("\xEF\xBB\xBF" + std::string(kEibiHeader) +
                                       "6000;0000-0100;;B;R\u00E1dio Tupi;P;SAm;;;;\n"
                                       "6010;0000-0100;;LBN;Liban\xE9 Libre;A;ME;;;;\n"
                                       "6020;0000-0100;;AUT;\u00D6sterreich 1;G;Eu;;;;\n");
  ASSERT_EQ(schedule.entries.size(), 3u);
  EXPECT_TRUE(schedule.bad_lines.empty());
  // One Latin-1 line is enough to make the whole schedule report Latin-1, so this value does not
  // tell how a given line was read.
  EXPECT_EQ(schedule.encoding, SourceEncoding::kLatin1);
  const struct {
    std::string_view cp437;
    std::string_view utf8;
  } names[] = {
      {"R\xA0"
       "dio Tupi",
       "R\u00E1dio Tupi"},
      {"Liban\x82 Libre", "Liban\u00E9 Libre"},
      {"\x99sterreich 1", "\u00D6sterreich 1"},
  };
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(schedule.entries[i].station, names[i].cp437) << i;
    EXPECT_EQ(schedule.entries[i].station_text, names[i].utf8) << i;
  }
}

TEST(EibiCsvTest, WhatIsNoEibiScheduleIsRefused) {
  // The third text holds zero bytes, so its length of 16 (5 bytes and the 11 of the name) is
  // given; without it the string would end at the first zero. The fourth starts like a schedule
  // but has too few columns.
  const std::string not_schedules[] = {
      "",
      "station,name,country,date,dst,hour,column,khz,spare\n",
      std::string("\xE8\x03\x00\x00\x0BRadio Alpha", 16),
      "kHz;Time;Days\n6000;0000-0100;\n",
  };
  for (const std::string& text : not_schedules) {
    EibiSchedule schedule;
    std::string why;
    EXPECT_FALSE(ParseEibiSchedule(text, schedule, why)) << text;
    EXPECT_NE(why.find("not an EiBi schedule"), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace exchange
