// Feeds any bytes to the station file reader as the file STATIONS.STM of an
// in-memory file system, through ReadStationFile and the station stream.
// Checks the outcome against a plain walk of the record layout: a file the
// walk finds complete gives its Stations, field for field, and no message;
// any other file gives an empty list and "Error Retrieving File". The file is
// always closed. A list that was read is then written back and must come out
// as the records read (the Spare cut to its first character, the daylight-
// saving byte as 0 or 1) followed by the end mark, and read again the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/console.h"
#include "station_screens/station_file_messages.h"
#include "stations/station_file.h"
#include "stations/station_list.h"
#include "tests/fuzz/support/memory_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using stations::Station;

constexpr const char* kPath = "/mem/STATIONS.STM";
constexpr const char* kCopyPath = "/mem/COPY.STM";
constexpr std::size_t kImageAt = 4;  // the file image after the type code and version
constexpr std::size_t kDaylightSavingInImage = 1 + 17 + 1 + 18 + 4;

void Check(bool condition) {
  if (!condition) std::abort();
}

struct Record {
  std::size_t at;            // the record's first byte
  std::size_t spare_length;  // the Spare length byte as written
};

// The records of a station file as its layout describes them; false when the
// file ends before its end mark or holds a record of another type.
bool WalkRecords(const std::uint8_t* data, std::size_t size, std::vector<Record>& records) {
  std::size_t at = 0;
  while (true) {
    if (size - at < 4) return false;
    const unsigned code = data[at] | data[at + 1] << 8;
    const unsigned version = data[at + 2] | data[at + 3] << 8;
    if (code == stations::kEndMarkTypeCode && version == stations::kEndMarkTypeVersion) {
      return true;
    }
    if (code != stations::kStationTypeCode || version != stations::kStationTypeVersion) {
      return false;
    }
    if (size - at < stations::kStationRecordSize) return false;
    const std::size_t spare_length = data[at + stations::kStationRecordSize - 1];
    if (size - at - stations::kStationRecordSize < spare_length) return false;
    records.push_back({at, spare_length});
    at += stations::kStationRecordSize + spare_length;
  }
}

// The file the writer must make of the records read.
Bytes Rewritten(const std::uint8_t* data, const std::vector<Record>& records) {
  Bytes out;
  for (const Record& r : records) {
    const std::size_t image_end = r.at + kImageAt + Station::kImageSize;
    out.insert(out.end(), data + r.at, data + image_end);
    std::uint8_t& daylight_saving = out[out.size() - Station::kImageSize + kDaylightSavingInImage];
    daylight_saving = daylight_saving != 0 ? 1 : 0;
    out.push_back(r.spare_length == 0 ? 0 : 1);
    if (r.spare_length > 0) out.push_back(data[image_end + 1]);
  }
  out.insert(out.end(), {0x00, 0x00, 0xFF, 0xFF});
  return out;
}

// A Station as read matches its record's bytes.
void CheckStation(const Station& s, const std::uint8_t* record, std::size_t spare_length) {
  Bytes image(Station::kImageSize);
  s.StoreImage(image.data());
  Bytes expected(record + kImageAt, record + kImageAt + Station::kImageSize);
  expected[kDaylightSavingInImage] = expected[kDaylightSavingInImage] != 0 ? 1 : 0;
  Check(image == expected);
  Check(s.Name.View().size() <= Station::kNameCapacity);
  Check(s.Country.View().size() <= Station::kCountryCapacity);
  const std::string_view spare = s.Spare.View();
  Check(spare.size() == (spare_length == 0 ? 0u : 1u));
  if (spare_length > 0) Check(spare[0] == static_cast<char>(record[stations::kStationRecordSize]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kestrel_test::MemoryFileSystem& files = kestrel_test::InstalledMemoryFiles();
  files.files.clear();
  files.files[kPath] = Bytes(data, data + size);
  platform::TheConsole().Reset();
  stations::StationList.DisposeAll();
  stations::StationFilePath = kPath;

  stations::ReadStationFile();
  Check(files.OpenHandles() == 0);
  Check(files.files[kPath] == Bytes(data, data + size));

  std::vector<Record> records;
  const bool complete = WalkRecords(data, size, records);
  const std::vector<std::string>& messages = platform::TheConsole().Log();
  if (!complete) {
    Check(stations::StationList.Count() == 0);
    Check(stations::StationList.First() == nullptr);
    Check(messages == std::vector<std::string>{"Error Retrieving File"});
    return 0;
  }
  Check(messages.empty());
  Check(stations::StationList.Count() == static_cast<int>(records.size()));
  const Station* s = stations::StationList.First();
  for (const Record& r : records) {
    Check(s != nullptr);
    CheckStation(*s, data + r.at, r.spare_length);
    s = stations::StationList.Next(s);
  }
  Check(s == nullptr);

  stations::StationFileProblem problem;
  Check(stations::WriteStations(kCopyPath, stations::StationList, problem));
  Check(files.OpenHandles() == 0);
  const Bytes copy = files.files[kCopyPath];
  Check(copy == Rewritten(data, records));

  stations::StationListType again;
  Check(stations::ReadStations(kCopyPath, again, problem));
  Check(again.Count() == stations::StationList.Count());
  again.DisposeAll();
  stations::StationList.DisposeAll();
  return 0;
}
