#include "tools/kestrel_stm/station_files.h"

#include <algorithm>

#include "exchange/eibi_csv.h"
#include "exchange/schedule_kind.h"
#include "exchange/station_csv.h"
#include "exchange/text_file.h"
#include "platform/file_words.h"
#include "stations/station_file.h"
#include "tools/kestrel_stm/messages.h"

namespace kestrel_stm {
namespace {

// A station file begins with the type code of a station record or of the
// end mark, a little-endian word.
bool BeginsAsStationFile(std::string_view start) {
  for (const std::uint16_t code : {stations::kStationTypeCode, stations::kEndMarkTypeCode}) {
    const char word[2] = {static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)};
    if (std::string_view(word, 2).starts_with(start.substr(0, 2))) return true;
  }
  return false;
}

// Why the file at `path`, which did not read as a station file, is no
// station file at all, and which command reads it; "" when it begins as one
// (the reader's own problem says where it breaks).
std::string NotAStationFile(const std::string& path) {
  std::string start;
  if (exchange::ReadTextFile(path, start, 4096) != platform::file_status::kOk || start.empty() ||
      BeginsAsStationFile(start)) {
    return "";
  }
  if (exchange::StartsAsEibiSchedule(start)) {
    return "is not a station file but an EiBi schedule: kestrel-stm import-eibi makes a "
           "station file of it, and now and whatson read it as it is";
  }
  switch (exchange::DetectScheduleKind(start)) {
    case exchange::ScheduleKind::kHfcc:
      return "is not a station file but an HFCC season file: kestrel-stm import-hfcc makes a "
             "station file of it, and now and whatson read it as it is";
    case exchange::ScheduleKind::kAoki:
      return "is not a station file but an Aoki list: kestrel-stm import-aoki makes a station "
             "file of it, and now and whatson read it as it is";
    default:
      break;
  }
  std::string_view text = start, line;
  exchange::SkipByteOrderMark(text);
  exchange::TakeLine(text, line);
  if (line == exchange::kStationCsvHeader) {
    return "is not a station file but a station CSV: kestrel-stm import-csv makes a station "
           "file of it";
  }
  // The columns of an EiBi schedule without the header that tells it.
  if (std::count(line.begin(), line.end(), ';') >= 10) {
    return "is not a station file, nor an EiBi schedule: its first line is not the header "
           "\"kHz:75;Time(UTC):93;...\"";
  }
  return "is not a station file";
}

// The problem of a station file that did not read, said.
void SayStationFileProblem(const std::string& path, const std::string& what) {
  const std::string none = NotAStationFile(path);
  Problem(path, none.empty() ? what : none);
}

// A directory given as a file to read is said to be one, not that it
// cannot be opened.
bool RefuseDirectory(const std::string& path) {
  if (!exchange::IsDirectory(path)) return false;
  Problem(path, "is a directory");
  return true;
}

}  // namespace

bool ReadTextFile(const std::string& path, std::string& text) {
  if (RefuseDirectory(path)) return false;
  const platform::FileStatus status = exchange::ReadTextFile(path, text);
  if (status == platform::file_status::kOk) return true;
  Problem(path, platform::DescribeFileStatus(status));
  return false;
}

bool ReadStationFile(const std::string& path, stations::StationListType& list) {
  if (RefuseDirectory(path)) return false;
  stations::StationFileProblem problem;
  if (stations::ReadStations(path, list, problem)) return true;
  SayStationFileProblem(path, problem.what);
  return false;
}

bool ReadStationRecords(const std::string& path,
                        const std::function<void(const stations::Station&)>& take) {
  if (RefuseDirectory(path)) return false;
  stations::StationRecordReader reader(path);
  stations::Station station;
  for (;;) {
    switch (reader.ReadHead()) {
      case stations::StationRecordReader::Head::kEndMark:
        return true;
      case stations::StationRecordReader::Head::kFailed:
        SayStationFileProblem(path, reader.Problem().what);
        return false;
      case stations::StationRecordReader::Head::kStation:
        if (!reader.ReadStation(station)) continue;  // the next head says how it failed
        take(station);
        break;
    }
  }
}

bool WriteStationFile(const std::string& path, const stations::StationListType& list) {
  // Tested before WriteStations is called, so a file already at the path stays as it was.
  if (list.Count() == 0) {
    Problem(path, "not written: no station to write");
    return false;
  }
  stations::StationFileProblem problem;
  if (stations::WriteStations(path, list, problem)) return true;
  Problem(path, problem.what);
  return false;
}

}  // namespace kestrel_stm
