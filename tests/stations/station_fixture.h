// What the station tests share: a Pc whose files are the host's, in a fresh
// temporary directory, seen through a FaultyFileSystem; a clock that shows a
// fixed date; and a single-station file of Radio Alpha written out byte by byte.
// Also the names of the Stations in a station file, and of the entries in a
// directory.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host/host_files.h"
#include "platform/pc.h"
#include "platform/virtual/faulty_files.h"
#include "stations/station_file.h"
#include "stations/station_list.h"
#include "tests/support/temporary_directory.h"

namespace kestrel_test {

using Bytes = std::vector<std::uint8_t>;

class FixedClock : public platform::Clock {
 public:
  platform::DateTime LocalNow() override { return now; }
  platform::Ticks Monotonic() override { return 0; }
  void Delay(unsigned) override {}
  void Idle() override {}
  void WaitForLine(platform::Ticks) override {}
  platform::DateTime now{1991, 12, 31, 14, 5, 0, 0};
};

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline void Append(Bytes& to, std::initializer_list<std::uint8_t> bytes) {
  to.insert(to.end(), bytes);
}

inline void AppendText(Bytes& to, const std::string& text, std::size_t field_size) {
  to.insert(to.end(), text.begin(), text.end());
  to.insert(to.end(), field_size - text.size(), 0);
}

// One Station record: Radio Alpha in Utopia, 31 December 1991, no daylight
// saving, 9410.0 at hour 00 slot 1, 6175.0 in the primaries slot 2.
inline Bytes RadioAlphaRecord() {
  Bytes record;
  Append(record, {0xE8, 0x03, 0x00, 0x00});
  Append(record, {0x0B});
  AppendText(record, "Radio Alpha", 17);
  Append(record, {0x06});
  AppendText(record, "Utopia", 18);
  Append(record, {0x46, 0x2F, 0x02, 0x00});
  Append(record, {0x00});
  Bytes grid(900, 0);
  const std::uint8_t hour0[] = {0x8E, 0x00, 0x00, 0x00, 0x08, 0x13};
  const std::uint8_t primary2[] = {0x8D, 0x00, 0x00, 0x00, 0xF8, 0x40};
  std::copy(std::begin(hour0), std::end(hour0), grid.begin() + (46 - 46));
  std::copy(std::begin(primary2), std::end(primary2), grid.begin() + (916 - 46));
  record.insert(record.end(), grid.begin(), grid.end());
  Append(record, {0x00});  // no Spare
  return record;
}

inline Bytes EndMark() {
  return {0x00, 0x00, 0xFF, 0xFF};
}

inline Bytes RadioAlphaFile() {
  Bytes file = RadioAlphaRecord();
  const Bytes end = EndMark();
  file.insert(file.end(), end.begin(), end.end());
  return file;
}

// The bytes of a station file of `stations` in this order, as the program
// writes it (no Spare).
inline Bytes FileOfStations(const std::vector<stations::Station>& stations) {
  Bytes file;
  for (const stations::Station& s : stations) {
    Append(file, {0xE8, 0x03, 0x00, 0x00});
    std::uint8_t image[stations::Station::kImageSize];
    s.StoreImage(image);
    file.insert(file.end(), image, image + stations::Station::kImageSize);
    Append(file, {0x00});
  }
  const Bytes end = EndMark();
  file.insert(file.end(), end.begin(), end.end());
  return file;
}

// A Station with a name and one frequency, made the way the editor makes one.
inline stations::Station* MakeStation(const std::string& name, double khz = 0.0) {
  auto* s = new stations::Station;
  s->SetNewStationDefaults();
  s->Name.SetText(name);
  s->Grid.At(0, 1) = stations::Real6::FromDouble(khz);
  return s;
}

inline std::vector<std::string> Names(const stations::StationListType& list) {
  std::vector<std::string> names;
  for (const stations::Station* s = list.First(); s != nullptr; s = list.Next(s)) {
    names.push_back(s->NameText());
  }
  return names;
}

// The names of the Stations in the station file at `path`, in the file's
// order; none (and a failure) when it does not read.
inline std::vector<std::string> StationNamesIn(const std::string& path) {
  stations::StationListType list;
  stations::StationFileProblem problem;
  EXPECT_TRUE(stations::ReadStations(path, list, problem)) << path << ": " << problem.what;
  std::vector<std::string> names = Names(list);
  list.DisposeAll();
  return names;
}

// The names of the entries in `directory`, sorted.
inline std::vector<std::string> EntryNamesIn(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class StationsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    dir = scratch.path();
    platform::Pc pc;
    pc.files = &files;
    pc.clock = &clock;
    platform::InstallPc(pc);
    platform::TheConsole().Reset();
    stations::StationList.DisposeAll();
    stations::CurrentStation = nullptr;
    stations::StationsLoaded = false;
    stations::StationsChanged = false;
    path = dir + "/STATIONS.STM";
    stations::StationFilePath = path;
  }

  void TearDown() override {
    stations::StationList.DisposeAll();
    platform::InstallPc(platform::Pc{});
  }

  const std::vector<std::string>& ConsoleLines() { return platform::TheConsole().Log(); }

  // The names in the test's directory, sorted.
  std::vector<std::string> DirectoryNames() { return EntryNamesIn(dir); }

  platform::HostFileSystem host;
  platform::FaultyFileSystem files{host};
  FixedClock clock;
  TemporaryDirectory scratch{"kestrel-stations"};
  std::string dir;
  std::string path;
};

}  // namespace kestrel_test
