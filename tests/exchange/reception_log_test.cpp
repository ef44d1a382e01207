// The reception log's pure parts: the SINPO and SIO codes, the UTC times it
// is written with, its CSV line written and read back, the whole log read
// with its header and the lines that are no reception.
#include "exchange/reception_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/iso_date.h"

namespace exchange {
namespace {

Reception Sample() {
  return {{2027, 1, 5, 6, 12, 9}, 9410, "AM", std::nullopt, "45444",
          "Radio Alpha",          "E",  "Eu", "fading"};
}

TEST(ReceptionCodeTest, FiguresOneToFiveAndAsManyAsTheCodeHas) {
  struct Case {
    const char* text;
    ReceptionCodeKind kind;
    const char* why;  // "" for a code
  };
  const Case cases[] = {
      {"45444", ReceptionCodeKind::kSinpo, ""},
      {"11111", ReceptionCodeKind::kSinpo, ""},
      {"55555", ReceptionCodeKind::kSinpo, ""},
      {"454", ReceptionCodeKind::kSio, ""},
      {"45464", ReceptionCodeKind::kSinpo,
       "\"45464\" is not a SINPO code: its P figure, 6, is not 1 to 5"},
      {"05444", ReceptionCodeKind::kSinpo,
       "\"05444\" is not a SINPO code: its S figure, 0, is not 1 to 5"},
      {"4544x", ReceptionCodeKind::kSinpo,
       "\"4544x\" is not a SINPO code: its O figure, x, is not 1 to 5"},
      {"4544", ReceptionCodeKind::kSinpo,
       "\"4544\" is not a SINPO code: it has 4 figures; a SINPO code has 5, each 1 to 5"},
      {"454445", ReceptionCodeKind::kSinpo,
       "\"454445\" is not a SINPO code: it has 6 figures; a SINPO code has 5, each 1 to 5"},
      {"", ReceptionCodeKind::kSinpo,
       "\"\" is not a SINPO code: it has 0 figures; a SINPO code has 5, each 1 to 5"},
      {"45444", ReceptionCodeKind::kSio,
       "\"45444\" is not a SIO code: it has 5 figures; a SIO code has 3, each 1 to 5"},
      {"4", ReceptionCodeKind::kSio,
       "\"4\" is not a SIO code: it has 1 figure; a SIO code has 3, each 1 to 5"},
      {"406", ReceptionCodeKind::kSio, "\"406\" is not a SIO code: its I figure, 0, is not 1 to 5"},
      {"-45", ReceptionCodeKind::kSio, "\"-45\" is not a SIO code: its S figure, -, is not 1 to 5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WhyNotReceptionCode(c.text, c.kind), c.why) << c.text;
  }
}

TEST(IsoUtcTimeTest, MinutesOrSecondsWithOrWithoutZ) {
  struct Case {
    const char* text;
    bool reads;
    platform::DateTime utc;
  };
  const Case cases[] = {
      {"2027-01-05T06:12", true, {2027, 1, 5, 6, 12, 0}},
      {"2027-01-05T06:12Z", true, {2027, 1, 5, 6, 12, 0}},
      {"2027-01-05T06:12:09", true, {2027, 1, 5, 6, 12, 9}},
      {"2028-02-29T23:59:59Z", true, {2028, 2, 29, 23, 59, 59}},
      {"2027-02-29T12:00", false, {}},
      {"2027-01-05T24:00", false, {}},
      {"2027-01-05T06:60", false, {}},
      {"2027-01-05T06:12:60", false, {}},
      {"2027-01-05 06:12", false, {}},
      {"2027-01-05T6:12", false, {}},
      {"2027-01-05T06:12:9", false, {}},
      {"2027-01-05", false, {}},
  };
  for (const Case& c : cases) {
    platform::DateTime utc;
    ASSERT_EQ(ParseIsoUtcTime(c.text, utc), c.reads) << c.text;
    if (!c.reads) continue;
    EXPECT_EQ(IsoUtcTimeText(utc), IsoUtcTimeText(c.utc)) << c.text;
  }
  EXPECT_EQ(IsoUtcTimeText({2027, 1, 5, 6, 2, 9}), "2027-01-05T06:02:09Z");
}

TEST(ReceptionModeTest, HamlibsNamesInAnyCase) {
  EXPECT_EQ(ReceptionModeOf("usb"), "USB");
  EXPECT_EQ(ReceptionModeOf("Am"), "AM");
  EXPECT_EQ(ReceptionModeOf("RTTY"), "RTTY");
  EXPECT_EQ(ReceptionModeOf("SSB"), "");
  EXPECT_EQ(ReceptionModeOf(""), "");
}

TEST(ReceptionLogLineTest, TextsAreQuotedGuardedAndReadBack) {
  struct Case {
    const char* station;
    const char* note;
    const char* fields;  // the line after the code
  };
  const Case cases[] = {
      {"Radio Alpha", "fading", "\"Radio Alpha\",\"E\",\"Eu\",\"fading\""},
      {"", "", ",\"E\",\"Eu\","},
      {"Radio \"Free\" Alpha", "a, b", "\"Radio \"\"Free\"\" Alpha\",\"E\",\"Eu\",\"a, b\""},
      {"=HYPERLINK(\"x\")", "+1", "\"'=HYPERLINK(\"\"x\"\")\",\"E\",\"Eu\",\"'+1\""},
      {"-Radio", "@home", "\"'-Radio\",\"E\",\"Eu\",\"'@home\""},
      {"'quoted", "''", "\"''quoted\",\"E\",\"Eu\",\"'''\""},
      {"Radio Österreich", "Радио", "\"Radio Österreich\",\"E\",\"Eu\",\"Радио\""},
  };
  for (const Case& c : cases) {
    Reception r = Sample();
    r.station = c.station;
    r.note = c.note;
    const std::string line = ReceptionLogLine(r);
    EXPECT_EQ(line, std::string("2027-01-05T06:12:09Z,9410.00,AM,,45444,") + c.fields + "\n");
    Reception back;
    std::string why;
    ASSERT_TRUE(ReadReceptionLogLine(line.substr(0, line.size() - 1), back, why)) << why;
    EXPECT_EQ(back.station, c.station);
    EXPECT_EQ(back.note, c.note);
    EXPECT_EQ(ReceptionLogLine(back), line);
  }
}

TEST(ReceptionLogLineTest, LineEndsAndControlsInATextBecomeSpaces) {
  Reception r = Sample();
  r.note = "two\nlines\r\tand a \x1B[2J";
  r.s_meter_db = -12;
  r.khz = 5995.25;
  r.code = "454";
  EXPECT_EQ(ReceptionLogLine(r),
            "2027-01-05T06:12:09Z,5995.25,AM,-12,454,\"Radio Alpha\",\"E\",\"Eu\","
            "\"two lines  and a  [2J\"\n");
}

TEST(ReceptionLogTest, HeadersArePassedOverAndWhatIsNoReceptionSaid) {
  const std::string text = std::string(kReceptionLogHeader) +
                           "2027-01-05T06:12:09Z,9410.00,AM,,45444,\"Radio Alpha\",,,\n"
                           "2027-01-05T06:1\n"  // cut short by a full disk, then mended
                           "\n"
                           "2027-01-05T06:20:00Z,6175.00,usb,7,454,,,,\"ok\"\n"
                           "2027-01-05T06:21:00Z,6175.00,SSB,,454,,,,\n"
                           "2027-01-05T06:22:00Z,-5,AM,,454,,,,\n"
                           "2027-01-05T06:22:30Z,1e9,AM,,454,,,,\n"
                           "2027-01-05T06:23:00Z,6175.00,AM,S9,454,,,,\n"
                           "2027-01-05T06:24:00Z,6175.00,AM,,46,,,,\n"
                           "2027-01-05T06:25:00Z,6175.00,AM,,454,\"open,,,\n"
                           "2027-01-05T06:26:00Z,6175.00,AM,,454,\"a\"b,,,\n"
                           "2027-01-05T06:27:00Z,6175.00,AM,,454,,,,,\r\n"
                           "2027-01-05T06:28:00Z,6175.00,AM,,454,,,,\r\n";
  const ReceptionLog log = ReadReceptionLog(text);
  ASSERT_EQ(log.receptions.size(), 3u);
  EXPECT_EQ(log.receptions[0].station, "Radio Alpha");
  EXPECT_EQ(log.receptions[1].mode, "USB");
  EXPECT_EQ(log.receptions[1].s_meter_db, 7);
  EXPECT_EQ(log.receptions[1].note, "ok");
  EXPECT_EQ(log.receptions[2].utc.minute, 28);
  const std::vector<std::pair<int, std::string>> skipped = {
      {3, "it has 1 field, not 9"},
      {6, "\"SSB\" is not a mode"},
      {7, "\"-5\" is not a frequency in kHz"},
      {8, "\"1e9\" is not a frequency in kHz"},
      {9, "\"S9\" is not an S-meter reading in dB"},
      {10, "\"46\" is not a SINPO code: it has 2 figures; a SINPO code has 5, each 1 to 5"},
      {11, "a quote is not closed"},
      {12, "text follows a closing quote"},
      {13, "it has 10 fields, not 9"},
  };
  ASSERT_EQ(log.skipped.size(), skipped.size());
  for (std::size_t i = 0; i < skipped.size(); ++i) {
    EXPECT_EQ(log.skipped[i].line, skipped[i].first);
    EXPECT_EQ(log.skipped[i].why, skipped[i].second);
  }
  // A log appended to another: its header is passed over too.
  const ReceptionLog twice = ReadReceptionLog(text + text);
  EXPECT_EQ(twice.receptions.size(), 2 * log.receptions.size());
  EXPECT_EQ(twice.skipped.size(), 2 * skipped.size());
}

}  // namespace
}  // namespace exchange
