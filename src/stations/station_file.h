// The station file: Station records in list order and an end mark, read into
// the StationList when a station screen first needs it and written back after
// the list was edited. Each record is a type code (1000), a type version (0),
// the Station's 942-byte file image, and the Spare as a length byte followed by
// that many characters; the end mark is type code 0 with version FFFF. What
// goes wrong in reading or writing is handed back as a value; which file and
// why is kept for the user to read after the program has ended
// (platform/exit_notes.h). The station screens' reading and writing, which
// say it in one line on the message line, are in
// station_screens/station_file_messages.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files.h"
#include "stations/file_print.h"
#include "stations/station_list.h"
#include "stations/station_stream.h"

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

// The station file in use, at most 255 characters. This and the two below
// are fields of StationsState (stations/stations_state.h).
extern std::string& StationFilePath;
// The StationList holds what was read from StationFilePath (or was cleared for it).
extern bool& StationsLoaded;
// The last save of the StationList failed: Stations saved in the editor are
// not in the file.
extern bool& StationsSaveFailed;

// StationFilePath := STATIONS.STM in the current directory (or the one file
// there that has that name in other case, stations/default_station_file.h).
void BuildDefaultStationPath();
// Something that is not a directory is at `path`; an empty path never exists.
bool StationFileExists(const std::string& path);

// Fills the StationList from StationFilePath; false when the file cannot be
// read, and the list is left empty. A device, a FIFO or a socket is not read
// (a FIFO would wait for a writer for ever).
bool LoadStationFile();

// What a save of the StationList to the station file in use came to.
struct StationFileSave {
  bool saved = false;
  std::string why;  // in words, when not saved
  // Where the copy of a file that could not be read was kept before it was
  // saved over; empty when none was kept.
  std::string kept_unreadable_as;
};
// Writes the whole StationList to StationFilePath and sets StationsSaveFailed;
// the old file is replaced only when the new one was written completely,
// otherwise it stays as it was (also when the new file is in place but the
// file system could not make that last). The list is not changed, so a later
// save writes it again. A path where something other than a regular file is
// (a device, a FIFO, a directory) or a read-only file is not saved over.
// Before a save over a file that does not hold what this run read or wrote
// (one that could not be read, one this run never read, one that changed
// since), a copy of it is kept beside it as NAME.bak (or NAME.bak.1, ...).
StationFileSave SaveStationFile();

// The save of SaveStationFile to `path`; false with the reason in words.
bool SaveStationList(const std::string& path, std::string& why);

// Forgets which files this run has read and written; part of
// ResetStationsState, at every start of the program.
void ForgetStationFiles();

// Whether the StationList, with `also` (when not null), holds a Station that
// the station file in use did not hold when this run last read it or wrote
// it: one added or changed since, and not written. Stations gone from the
// list are not counted: the file still has them.
bool ListHoldsStationsNotInFile(const Station* also = nullptr);

// Where and why reading or writing a station file went wrong.
struct StationFileProblem {
  std::string what;          // in words
  int record = 0;            // the record concerned, from 1; 0 when none
  std::uint64_t offset = 0;  // the byte offset in the file
  // The file system's status, when the failure came from it.
  platform::FileStatus status = platform::file_status::kOk;
};

// Reads the file at `path` and appends its Stations to `list`, in file order.
// On failure every Station in `list` is freed and `problem` says what is wrong.
bool ReadStations(const std::string& path, StationListType& list, StationFileProblem& problem);
// Writes `list` as the file at `path`, which takes the old file's place only
// when everything was written; on failure the old file is untouched.
bool WriteStations(const std::string& path, const StationListType& list,
                   StationFileProblem& problem);
// Writes `list` as a new file at `path` that only the user may read, where
// nothing is yet (platform::FileSystem::CreatePrivateFile); a name taken
// fails with the status kExists.
bool WriteStationsToPrivateFile(const std::string& path, const StationListType& list,
                                StationFileProblem& problem);

// The station file read one record at a time, for a reader that keeps only
// a part of each Station: ReadHead says what the next record is, and after a
// station record's head ReadStation fills a Station from it. Once a record
// has failed (or the file could not be opened), every ReadHead says so and
// Problem says where and why, as ReadStations does.
class StationRecordReader {
 public:
  enum class Head { kStation, kEndMark, kFailed };

  explicit StationRecordReader(const std::string& path);
  Head ReadHead();
  // The station record whose head was just read; false when it failed.
  bool ReadStation(Station& s);
  // No Station could be had for the record whose head was just read.
  void FailForMemory();

  const StationFileProblem& Problem() const { return problem_; }
  // At the end mark: the print of the bytes taken from the file.
  const FilePrintValue& Print() const { return print_; }

 private:
  Head Fail();

  StationStream stream_;
  std::array<std::uint8_t, Station::kImageSize> image_{};
  std::array<std::uint8_t, 255> spare_{};
  StationFileProblem problem_;
  FilePrintValue print_{};
  int record_ = 0;
  std::uint64_t start_ = 0;
  bool failed_ = false;
};

// Reads and writes as above, also giving the print of the bytes taken from
// the file (up to the end mark's buffer) or of those handed on to be written.
bool ReadStations(const std::string& path, StationListType& list, StationFileProblem& problem,
                  FilePrintValue& read);
bool WriteStations(const std::string& path, const StationListType& list,
                   StationFileProblem& problem, FilePrintValue& written);

}  // namespace stations
