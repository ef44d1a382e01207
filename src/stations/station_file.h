// The station file: Station records in list order and an end mark, read into
// the StationList when a station screen first needs it and written back after
// the list was edited. Each record is a type code (1000), a type version (0),
// the Station's 942-byte file image, and the Spare as a length byte followed by
// that many characters; the end mark is type code 0 with version FFFF. What
// goes wrong in reading or writing is said in one line on the message line
// (ui/message_line.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files.h"
#include "stations/station_list.h"

namespace stations {

inline constexpr std::uint16_t kStationTypeCode = 1000;
inline constexpr std::uint16_t kStationTypeVersion = 0;
inline constexpr std::uint16_t kEndMarkTypeCode = 0;
inline constexpr std::uint16_t kEndMarkTypeVersion = 0xFFFF;
// The type code, the type version and the Spare length around the file image.
inline constexpr std::size_t kStationRecordSize = 4 + Station::kImageSize + 1;
inline constexpr std::size_t kEndMarkSize = 4;
inline constexpr std::size_t kMaxStationPathLength = 255;
inline constexpr const char* kDefaultStationFileName = "STATIONS.STM";

// The station file in use, at most 255 characters.
extern std::string StationFilePath;
// The StationList holds what was read from StationFilePath (or was cleared for it).
extern bool StationsLoaded;

// StationFilePath := STATIONS.STM in the current directory (or the one file
// there that has that name in other case, stations/default_station_file.h).
void BuildDefaultStationPath();
// Something that is not a directory is at `path`; an empty path never exists.
bool StationFileExists(const std::string& path);

// For the station list window: loads the list when it is not loaded; with no
// file, the list stays empty and the path becomes the default, where the next
// save creates the file.
void EnsureStationsForEditing();
// For the schedule views: loads the list when it is not loaded; false when
// there is no file or no Station, and the view should end at once.
bool EnsureStationsForViewing();
// Fills the StationList from StationFilePath; when the file cannot be read,
// the list is left empty and "Error Retrieving File" is written.
void ReadStationFile();
// Writes the whole StationList to StationFilePath; the old file is replaced
// only when the new one was written completely, otherwise it stays as it was
// and "Error Storing Stream" is written (also when the new file is in place
// but the file system could not make that last). The list is not changed, so
// a later save writes it again. Before the first save over a file that could
// not be read, a copy of it is kept beside it.
void WriteStationFile();

// Where and why reading or writing a station file went wrong.
struct StationFileProblem {
  std::string what;          // in words
  int record = 0;            // the record concerned, from 1; 0 when none
  std::uint64_t offset = 0;  // the byte offset in the file
};

// Reads the file at `path` and appends its Stations to `list`, in file order.
// On failure every Station in `list` is freed and `problem` says what is wrong.
bool ReadStations(const std::string& path, StationListType& list, StationFileProblem& problem);
// Writes `list` as the file at `path`, which takes the old file's place only
// when everything was written; on failure the old file is untouched.
bool WriteStations(const std::string& path, const StationListType& list,
                   StationFileProblem& problem);

// A file status in words ("access denied").
std::string DescribeFileStatus(platform::FileStatus status);

}  // namespace stations
