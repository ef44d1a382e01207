/*
 * Checks that station lists survive a trip through CSV text and that malformed text is refused.
 * The round-trip tests build a list in memory and hand it to the fixture class's helper, which
 * goes from binary file to list to CSV to list to binary file and compares the bytes at both ends.
 * The other tests pin down one direction: the exact text an export gives, the cells and names an
 * import stores, or the line number and message with which it stops. All of them work on files
 * under the fixture's `path` and `dir`.
 */
#include "exchange/station_csv.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/stations/station_fixture.h"

namespace exchange {
namespace {

using kestrel_test::Bytes;
using kestrel_test::RadioAlphaFile;
using kestrel_test::ReadBytes;
using kestrel_test::WriteBytes;
using stations::Real6;
using stations::Station;
using stations::StationListType;

class StationCsvTest : public kestrel_test::StationsFixture {
 protected:
  // Writes `list` to `file`, exports it, imports the text, writes that to a
  // second file: the two files must be the same bytes.
  void ExpectRoundTrip(const StationListType& list) {
    stations::StationFileProblem problem;
    ASSERT_TRUE(stations::WriteStations(path, list, problem)) << problem.what;
    StationListType read;
    // The export works from what the file gives back, not from `list`, so anything the file format
    // itself changes is settled before the CSV is judged.
    ASSERT_TRUE(stations::ReadStations(path, read, problem)) << problem.what;
    const std::string text = ExportStationsCsv(read);
    StationListType imported;
    CsvProblem csv_problem;
    // A failed ASSERT returns from this helper only; the calling test carries on after it.
    ASSERT_TRUE(ImportStationsCsv(text, imported, csv_problem))
        << csv_problem.line << ": " << csv_problem.what;
    const std::string again = dir + "/AGAIN.STM";
    ASSERT_TRUE(stations::WriteStations(again, imported, problem)) << problem.what;
    EXPECT_EQ(ReadBytes(again), ReadBytes(path));
    // The imported list is exported directly, without passing through the second file, so a
    // difference held only in memory shows up too.
    EXPECT_EQ(ExportStationsCsv(imported), text);
  }
};

// `bytes` must not be longer than a Real6, because std::copy checks no bound; a shorter list
// leaves zeros at the end.
Real6 Cell(std::initializer_list<std::uint8_t> bytes) {
  Real6::Bytes b{};
  std::copy(bytes.begin(), bytes.end(), b.begin());
  return Real6(b);
}

TEST_F(StationCsvTest, RadioAlphaIsTwoLines) {
  WriteBytes(path, RadioAlphaFile());
  StationListType list;
  stations::StationFileProblem problem;
  ASSERT_TRUE(stations::ReadStations(path, list, problem));
  // The station's fields are repeated for each frequency, and the shared station number 1 ties the
  // two lines together.
  EXPECT_EQ(ExportStationsCsv(list),
            "station,name,country,date,dst,hour,column,khz,spare\n"
            "1,\"Radio Alpha\",\"Utopia\",1991-12-31,no,00,1,9410,\"\"\n"
            "1,\"Radio Alpha\",\"Utopia\",1991-12-31,no,primary,2,6175,\"\"\n");
}

// 16.4 has no exact binary form, so the text need only convert back to the same six bytes. The raw
// form writes those bytes in storage order, two hex digits each. The upper limit is inclusive:
// 456000 stays a number while 456000.01 goes raw.
TEST_F(StationCsvTest, KhzIsTheShortestDecimalThatReadsBackOrTheRawBytes) {
  const struct {
    Real6 cell;
    std::string_view text;
  } cases[] = {
      {Real6::FromDouble(9410.0), "9410"},
      {Real6::FromDouble(16.4), "16.4"},
      {Real6::FromDouble(5995.25), "5995.25"},
      {Real6::FromDouble(7335.01), "7335.01"},
      {Real6::FromDouble(456000.0), "456000"},
      {Real6::FromDouble(1e-30), "1e-30"},
      // Outside the frequencies a station holds, which the import refuses as numbers.
      {Real6::FromDouble(-2.5), "raw:8200000000A0"},
      {Real6::FromDouble(456000.01), "raw:93EC5100A85E"},
      {Real6::FromDouble(999999.0), "raw:940000F02374"},
      {Cell({0x00, 0x12, 0, 0, 0, 0x80}), "raw:001200000080"},  // a zero with bytes in it
  };
  for (const auto& c : cases) EXPECT_EQ(KhzText(c.cell), c.text);
}

TEST_F(StationCsvTest, AnExportedFileImportsToTheSameBytes) {
  StationListType list;
  auto* odd = new Station;
  // The explicit length carries the text past the zero byte in its middle. The literal has twelve
  // characters, so 13 takes in its terminating zero as well. Quote, comma, backslash and line feed
  // are the characters that could break a CSV field.
  odd->Name.SetText(std::string_view("\"a,b\\\n\x00\xFF\x82 ;x", 13));
  // Eighteen characters are the longest country the import takes; the error table below has
  // nineteen refused.
  odd->Country.SetText("123456789012345678");
  odd->Date = stations::kNoDate;
  odd->DaylightSaving = true;
  odd->Spare.SetText(std::string_view("\x00", 1));
  odd->Grid.At(0, 1) = Real6::FromDouble(16.4);
  odd->Grid.At(3, 6) = Real6::FromDouble(-1e-30);
  odd->Grid.At(24, 6) = Cell({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});  // the largest
  // Written as plain 0, this cell would come back without its other five bytes and the files would
  // differ.
  odd->Grid.At(24, 1) = Cell({0x00, 0x01, 0x02, 0x03, 0x04, 0x05});  // a zero with bytes in it
  list.Append(odd);
  // A station without frequencies still needs a line of its own, or the import would lose it.
  auto* empty = new Station;  // no frequency at all
  empty->Date = 143174;
  list.Append(empty);
  // Only the station number in the first column tells this line from the one before.
  list.Append(new Station(*empty));  // the same again: still two Stations
  // The fixed seed gives the same twenty stations on each run, so a failure can be repeated.
  std::mt19937 random(1991);
  for (int n = 0; n < 20; ++n) {
    auto* s = new Station;
    s->Name.SetText("Random " + std::to_string(n));
    s->Date = static_cast<stations::DayNumber>(random() % 900000);
    for (int row = 0; row < stations::kGridRows; ++row) {
      // Slots count from 1, rows from 0.
      for (int slot = 1; slot <= stations::kFrequencySlots; ++slot) {
        Real6::Bytes b;
        // The cast keeps the low eight bits. Any byte pattern may result, including negative
        // numbers and values beyond the kHz limit.
        for (auto& byte : b) byte = static_cast<std::uint8_t>(random());
        s->Grid.At(row, slot) = Real6(b);
      }
    }
    list.Append(s);
  }
  ExpectRoundTrip(list);
}

TEST_F(StationCsvTest, AnEmptyListIsTheHeaderAlone) {
  StationListType list;
  // The header must be there even with no stations: the import refuses a text of no bytes as an
  // empty file.
  EXPECT_EQ(ExportStationsCsv(list), std::string(kStationCsvHeader) + "\n");
  ExpectRoundTrip(list);
}

TEST_F(StationCsvTest, ALineThatBreaksTheFormatStopsTheImportWithItsNumber) {
  const std::string header = std::string(kStationCsvHeader) + "\n";
  const std::string good = "1,\"A\",\"B\",1991-12-31,no,00,1,9410,\"\"\n";
  // `what` is a fragment of the message, not the whole. "nan" and "-inf" are in the table because
  // standard C++ conversions accept them as numbers.
  const struct {
    std::string text;
    int line;
    const char* what;
  } cases[] = {
      {"", 0, "the file is empty"},
      {"name,country\n", 1, "not a station CSV"},
      {header + "1,\"A\",\"B\",1991-12-31,no,00,1\n", 2, "7 fields"},
      {header + "2,\"A\",\"B\",1991-12-31,no,00,1,9410,\"\"\n", 2, "station number \"2\""},
      {header + good + "3,\"A\",\"B\",1991-12-31,no,00,2,9410,\"\"\n", 3, "is not 1 or 2"},
      {header + good + "1,\"A\",\"C\",1991-12-31,no,00,2,9410,\"\"\n", 3, "differ from station 1"},
      {header + good + "1,\"A\",\"B\",1991-12-31,no,00,1,6000,\"\"\n", 3, "given twice"},
      {header + "1,\"123456789012345678\",\"B\",1991-12-31,no,00,1,9410,\"\"\n", 2, "name"},
      {header + "1,\"A\",\"1234567890123456789\",1991-12-31,no,00,1,9410,\"\"\n", 2, "country"},
      {header + "1,\"A\",\"B\",1991-02-30,no,00,1,9410,\"\"\n", 2, "the date"},
      {header + "1,\"A\",\"B\",0050-01-01,no,00,1,9410,\"\"\n", 2, "the date"},
      {header + "1,\"A\",\"B\",143174,no,00,1,9410,\"\"\n", 2, "the date"},
      {header + "1,\"A\",\"B\",1991-12-31,maybe,00,1,9410,\"\"\n", 2, "dst"},
      {header + "1,\"A\",\"B\",1991-12-31,no,24,1,9410,\"\"\n", 2, "the hour \"24\""},
      {header + "1,\"A\",\"B\",1991-12-31,no,00,7,9410,\"\"\n", 2, "the column \"7\""},
      {header + "1,\"A\",\"B\",1991-12-31,no,00,1,94x0,\"\"\n", 2, "the kHz \"94x0\""},
      {header + "1,\"A\",\"B\",1991-12-31,no,00,1,nan,\"\"\n", 2, "the kHz \"nan\""},
      {header + "1,\"A\",\"B\",1991-12-31,no,00,1,-inf,\"\"\n", 2, "the kHz \"-inf\""},
      {header + "1,\"A\",\"B\",1991-12-31,no,00,1,raw:0011,\"\"\n", 2, "the kHz"},
      {header + good + "1,\"A\",\"B\",1991-12-31,no,00,2,999999,\"\"\n", 3,
       "the kHz \"999999\" is outside 0 to 456000 kHz"},
      {header + "1,\"A\",\"B\",1991-12-31,no,00,1,-1,\"\"\n", 2,
       "the kHz \"-1\" is outside 0 to 456000 kHz"},
      {header + "1,\"A\",\"B\",1991-12-31,no,00,1,456000.01,\"\"\n", 2, "is outside 0 to"},
      {header + "1,\"A\",\"B\",1991-12-31,no,123,1,9410,\"\"\n", 2, "the hour \"123\""},
      {header + "1,\"A\",\"B\",1991-12-31,no,+5,1,9410,\"\"\n", 2, "the hour \"+5\""},
      {header + "1,\"A\",\"B\",1991-12-31,no,,1,9410,\"\"\n", 2, "the hour \"\""},
      {header + "1,\"A\",\"B\"\n", 2, "it has 3 fields, not 9"},
      {header + "1\n", 2, "it has 1 field, not 9"},
      {header + "1,\"A\",\"B\",1991-12-31,no,00,1,9410,\"xy\"\n", 2, "spare"},
      {header + "1,\"A,\"B\",1991-12-31,no,00,1,9410,\"\"\n", 2, "closing quote"},
  };
  for (const auto& c : cases) {
    StationListType list;
    CsvProblem problem;
    EXPECT_FALSE(ImportStationsCsv(c.text, list, problem)) << c.text;
    EXPECT_EQ(problem.line, c.line) << c.text;
    EXPECT_NE(problem.what.find(c.what), std::string::npos) << c.text << ": " << problem.what;
    // The list stays empty even when `good` came before the faulty line: a failed import hands
    // over no partial result.
    EXPECT_EQ(list.Count(), 0) << c.text;
  }
}

TEST_F(StationCsvTest, NamesWithEveryByteRoundTrip) {
  // Every byte from 0x01 to 0xFF in names and countries: control bytes, the
  // letters the CSV shows as UTF-8, box drawing and Greek as escapes.
  StationListType list;
  // 255 bytes make fifteen names of 17, with `first` running 1, 18, up to 239. Seventeen is also
  // the longest name, as the import refuses eighteen.
  for (int first = 1; first < 256; first += 17) {
    auto* s = new Station;
    std::string name, country;
    for (int b = first; b < first + 17 && b < 256; ++b) name += static_cast<char>(b);
    // Countries run downwards, 18 bytes each: 254 to 237 when `first` is 1. When it is 239 the run
    // starts at 16, and `b > 0` ends it at 1 so that no zero byte gets in.
    for (int b = 255 - first; b > 237 - first && b > 0; --b) country += static_cast<char>(b);
    s->Name.SetText(name);
    s->Country.SetText(country);
    s->Date = 143174;
    s->Grid.At(0, 1) = Real6::FromDouble(9410.0);
    list.Append(s);
  }
  ExpectRoundTrip(list);
}

TEST_F(StationCsvTest, WhatASpreadsheetWritesBackReads) {
  // A byte order mark, names typed in UTF-8 or saved in Windows-1252, hours
  // and a kHz written back as numbers, quotes only where needed.
  const std::string text = "\xEF\xBB\xBF" + std::string(kStationCsvHeader) +
                           "\r\n1,\u00C4gypten Radio,\u00C4gypten,1991-12-31,no,0,1,9410,\r\n"
                           "1,\u00C4gypten Radio,\u00C4gypten,1991-12-31,no,5,2,15.5,\r\n"
                           "2,R\xE1"
                           "dio Tupi,Brasil,1991-12-31,no,23,1,4895,\r\n";
  StationListType list;
  CsvProblem problem;
  ASSERT_TRUE(ImportStationsCsv(text, list, problem)) << problem.line << ": " << problem.what;
  ASSERT_EQ(list.Count(), 2);
  const Station& egypt = *list.First();
  // The letter's two UTF-8 bytes are stored as the single byte 0x8E.
  EXPECT_EQ(egypt.NameText(), "\x8Egypten Radio");
  EXPECT_EQ(egypt.CountryText(), "\x8Egypten");
  EXPECT_EQ(egypt.Grid.At(0, 1), Real6::FromDouble(9410.0));
  EXPECT_EQ(egypt.Grid.At(5, 2), Real6::FromDouble(15.5));
  const Station& tupi = *list.Next(&egypt);
  // 0xE1 followed by "d" is not valid UTF-8, so it is read as Windows-1252 and stored as 0xA0.
  // Both encodings occur in this one text, so a single choice for the whole file would spoil one
  // of the names. The literal is split because "d" would otherwise be taken as another hex digit
  // of the escape.
  EXPECT_EQ(tupi.NameText(),
            "R\xA0"
            "dio Tupi");
  EXPECT_EQ(tupi.Grid.At(23, 1), Real6::FromDouble(4895.0));
  // Exported, the names are the same UTF-8 text.
  EXPECT_NE(ExportStationsCsv(list).find("\"\u00C4gypten Radio\",\"\u00C4gypten\""),
            std::string::npos);
}

TEST_F(StationCsvTest, HandWrittenLinesReadToo) {
  // Unquoted names, CRLF line ends, a blank line, a lower-case raw value.
  const std::string text = std::string(kStationCsvHeader) +
                           "\r\n1,Radio Beta,Nowhere,2000-01-01,yes,05,3,5995.25,\r\n\r\n"
                           "2,R\\x82gion,,-1,no,,,,x\r\n";
  StationListType list;
  CsvProblem problem;
  ASSERT_TRUE(ImportStationsCsv(text, list, problem)) << problem.line << ": " << problem.what;
  ASSERT_EQ(list.Count(), 2);
  const Station& beta = *list.First();
  EXPECT_EQ(beta.NameText(), "Radio Beta");
  EXPECT_EQ(beta.Date, stations::DayNumberOf(1, 1, 2000));
  EXPECT_TRUE(beta.DaylightSaving);
  EXPECT_EQ(beta.Grid.At(5, 3), Real6::FromDouble(5995.25));
  const Station& region = *list.Next(&beta);
  // In the CSV the byte is spelled out as a backslash, "x82", and the import turns those four
  // characters into one byte.
  EXPECT_EQ(region.NameText(), "R\x82gion");
  // The date column holds -1 here, which stands for no date; another bare day number, such as
  // 143174 in the error table, is refused.
  EXPECT_EQ(region.Date, stations::kNoDate);
  EXPECT_EQ(region.Spare.Text(), "x");
  // Hour, column and kHz are all blank on this line, so the grid must equal a fresh one.
  EXPECT_EQ(region.Grid.cells, stations::ScheduleGrid{}.cells);
}

}  // namespace
}  // namespace exchange
