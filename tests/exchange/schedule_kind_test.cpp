#include "exchange/schedule_kind.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/exchange/eibi_fixture.h"

namespace exchange {
namespace {

using kestrel_test::FixtureText;
using kestrel_test::kEibiHeader;

std::string AokiLineAlone() {
  const std::string list = FixtureText("aoki_no_header.txt");
  return list.substr(list.find('\n') + 1);
}

// Each kind told from the contents whatever the name, and the texts that
// look like one kind but are none.
TEST(ScheduleKindTest, TheKindIsToldByTheContents) {
  const std::string hfcc_line =
      " 2485 1000 1900 56,51                          PVL   10 0         0 400 1234567 310324 "
      "271024 D  9000 Bis        VUT VBT RNZ  1022                     NZL\n";
  const std::string station_record("\xE8\x03Radio", 7);
  const struct {
    const char* what;
    std::string text;
    ScheduleKind kind;
  } cases[] = {
      {"a station file", station_record, ScheduleKind::kStationFile},
      {"an empty station file", std::string("\0\0", 2), ScheduleKind::kStationFile},
      {"an EiBi schedule", std::string(kEibiHeader) + "6000;0000-0100;;F;R;F;Eu;;;;\n",
       ScheduleKind::kEibi},
      {"an EiBi schedule with a BOM", "\xEF\xBB\xBF" + std::string(kEibiHeader),
       ScheduleKind::kEibi},
      {"an HFCC season", FixtureText("hfcc/A26all00.TXT"), ScheduleKind::kHfcc},
      {"an HFCC season without comments", hfcc_line, ScheduleKind::kHfcc},
      {"an HFCC season of comments alone", ";HFCC B26\n;FREQ STRT STOP\n", ScheduleKind::kHfcc},
      {"an HFCC season's zip", std::string("PK\x03\x04\x14\0\0\0\x08\0", 10), ScheduleKind::kHfcc},
      {"a zip's name without its magic", "PK season.zip\n", ScheduleKind::kUnknown},
      {"an Aoki list", FixtureText("aoki_userlist.txt"), ScheduleKind::kAoki},
      {"an Aoki list without header", FixtureText("aoki_no_header.txt"), ScheduleKind::kAoki},
      {"an Aoki list's header alone", "FRE   STATION                         UTC\n",
       ScheduleKind::kAoki},
      {"an Aoki line without its title", AokiLineAlone(), ScheduleKind::kUnknown},
      {"a side table of an HFCC season", FixtureText("hfcc/site.txt"), ScheduleKind::kUnknown},
      {"EiBi columns without the header", "6000;0000-0100;;F;R;F;Eu;;;;\n", ScheduleKind::kUnknown},
      {"a station CSV", "Name,Country,Date\n", ScheduleKind::kUnknown},
      {"a comment, then other text", ";notes\nhello world\n", ScheduleKind::kUnknown},
      {"a time not in its columns", " 2485  1000 1900 56\n", ScheduleKind::kUnknown},
      {"nothing", "", ScheduleKind::kUnknown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DetectScheduleKind(c.text), c.kind) << c.what;
  }
}

// Only the start of a file is read: comments that fill it are a season's,
// and a last line cut short tells nothing.
TEST(ScheduleKindTest, AStartCutShortIsReadToItsLastWholeLine) {
  std::string comments;
  while (comments.size() < kScheduleKindBytes) comments += ";a long comment of the season\n";
  EXPECT_EQ(DetectScheduleKind(comments.substr(0, kScheduleKindBytes)), ScheduleKind::kHfcc);
  std::string season = comments.substr(0, kScheduleKindBytes - 100);
  season = season.substr(0, season.rfind('\n') + 1);
  season += std::string(kScheduleKindBytes - season.size() - 10, ';') + "\n 2485 100";
  ASSERT_EQ(season.size(), kScheduleKindBytes);
  EXPECT_EQ(DetectScheduleKind(season), ScheduleKind::kHfcc);
}

}  // namespace
}  // namespace exchange
