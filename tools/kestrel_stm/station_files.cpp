/*
 * Reads and writes files for the commands so that a failure is said with its path on standard
 * error and comes back as false, leaving the caller only the exit code to choose. The readers turn
 * away a directory before they try the path. Stations come either as a whole list or one record at
 * a time.
 */
#include "tools/kestrel_stm/station_files.h"

#include "exchange/text_file.h"
#include "stations/station_file.h"
#include "tools/kestrel_stm/messages.h"

namespace kestrel_stm {
namespace {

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
  Problem(path, stations::DescribeFileStatus(status));
  return false;
}

bool ReadStationFile(const std::string& path, stations::StationListType& list) {
  if (RefuseDirectory(path)) return false;
  stations::StationFileProblem problem;
  if (stations::ReadStations(path, list, problem)) return true;
  Problem(path, problem.what);
  return false;
}

bool ReadStationRecords(const std::string& path,
                        const std::function<void(const stations::Station&)>& take) {
  if (RefuseDirectory(path)) return false;
  stations::StationRecordReader reader(path);
  // One record serves the whole file and is filled anew each round, so take must copy what it
  // wants to keep.
  stations::Station station;
  for (;;) {
    switch (reader.ReadHead()) {
      case stations::StationRecordReader::Head::kEndMark:
        return true;
      case stations::StationRecordReader::Head::kFailed:
        Problem(path, reader.Problem().what);
        return false;
      case stations::StationRecordReader::Head::kStation:
        if (!reader.ReadStation(station)) continue;  // the next head says how it failed
        // Handed on before the rest of the file has been read, so take may already have had
        // stations when false comes back.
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
