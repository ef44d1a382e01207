#include "stations/station_file.h"

#include <array>
#include <new>
#include <string_view>

#include "platform/pc.h"
#include "stations/default_station_file.h"
#include "stations/station_stream.h"
#include "ui/message_line.h"

namespace stations {

std::string StationFilePath;
bool StationsLoaded = false;

namespace {

// The file whose last read failed: before it is first saved over, a copy of
// it is kept, so that a file this program could not read is never lost.
std::string unreadable_file;

constexpr int kMostBackups = 1000;

std::string Where(const char* what, int record, std::uint64_t offset) {
  return std::string(what) + " in record " + std::to_string(record) + " at byte " +
         std::to_string(offset);
}

// Says what a failed stream met while reading record `record`, which began at `start`.
StationFileProblem ReadProblem(const StationStream& stream, int record, std::uint64_t start) {
  StationFileProblem problem;
  problem.record = record;
  problem.offset = stream.Position();
  switch (stream.Status()) {
    case StreamStatus::kPastEnd:
      if (stream.Position() == 0) {
        problem.what = "the file is empty";
      } else if (stream.Position() == start) {
        problem.what = "no end mark: the file ends after " + std::to_string(record - 1) +
                       " records, at byte " + std::to_string(start);
      } else {
        problem.what = "record " + std::to_string(record) + ", which begins at byte " +
                       std::to_string(start) + ", is cut short: the file ends at byte " +
                       std::to_string(stream.Position());
      }
      break;
    case StreamStatus::kReadError:
      problem.what = Where(("read error (" + DescribeFileStatus(stream.FileError()) + ")").c_str(),
                           record, stream.Position());
      break;
    case StreamStatus::kNoMemory:
      problem.what = Where("no memory for the station", record, start);
      break;
    default:
      problem.what = Where("failure", record, stream.Position());
      break;
  }
  return problem;
}

bool KeepBackup(const std::string& path, std::string& backup) {
  for (int n = 0; n < kMostBackups; ++n) {
    backup = path + ".bak";
    if (n > 0) backup.append(".").append(std::to_string(n));
    platform::FileInfo info;
    if (platform::Files().GetAttributes(backup, info)) continue;
    const platform::FileStatus result = platform::Files().CopyFile(path, backup);
    if (result == platform::file_status::kOk) return true;
    if (result != platform::file_status::kExists) return false;
  }
  return false;
}

}  // namespace

std::string DescribeFileStatus(platform::FileStatus status) {
  namespace fs = platform::file_status;
  switch (status) {
    case fs::kOk:
      return "no error";
    case fs::kNotFound:
      return "file not found";
    case fs::kPathNotFound:
      return "path not found";
    case fs::kTooManyOpen:
      return "too many open files";
    case fs::kAccessDenied:
      return "access denied";
    case fs::kInvalidHandle:
      return "invalid handle";
    case fs::kExists:
      return "file exists";
    case fs::kDiskFull:
      return "disk full";
    case fs::kWriteFault:
      return "write fault";
    case fs::kReadFault:
      return "read fault";
    default:
      return "error " + std::to_string(status);
  }
}

void BuildDefaultStationPath() {
  const std::string directory = platform::Files().CurrentDirectory();
  const std::string name = DefaultStationFileName(directory);
  std::string path;
  if (!directory.empty()) {
    path = directory;
    if (path.back() != '/') path += '/';
  }
  path += name;
  // A current directory too deep for the path's 255 characters: the bare name
  // names the same file, taken from the current directory.
  if (path.size() > kMaxStationPathLength) path = name;
  StationFilePath = path;
}

bool StationFileExists(const std::string& path) {
  if (path.empty()) return false;
  platform::FileInfo info;
  return platform::Files().GetAttributes(path, info) && !info.directory;
}

void EnsureStationsForEditing() {
  if (StationsLoaded) return;
  StationList.Clear();
  StationsLoaded = true;
  if (StationFileExists(StationFilePath)) {
    ReadStationFile();
  } else {
    BuildDefaultStationPath();
  }
}

bool EnsureStationsForViewing() {
  if (!StationsLoaded) {
    if (!StationFileExists(StationFilePath)) return false;
    StationList.Clear();
    ReadStationFile();
    StationsLoaded = true;
  }
  return StationList.Count() > 0;
}

bool ReadStations(const std::string& path, StationListType& list, StationFileProblem& problem) {
  StationStream stream;
  if (!stream.OpenForReading(path)) {
    problem = {"cannot be opened (" + DescribeFileStatus(stream.FileError()) + ")", 0, 0};
    list.DisposeAll();
    return false;
  }
  std::array<std::uint8_t, Station::kImageSize> image;
  std::array<std::uint8_t, 255> spare;
  for (int record = 1;; ++record) {
    const std::uint64_t start = stream.Position();
    const std::uint16_t code = stream.ReadWord();
    const std::uint16_t version = stream.ReadWord();
    if (stream.Status() != StreamStatus::kOk) {
      problem = ReadProblem(stream, record, start);
      break;
    }
    if (code == kEndMarkTypeCode && version == kEndMarkTypeVersion) return true;
    if (code != kStationTypeCode || version != kStationTypeVersion) {
      stream.Fail(StreamStatus::kUnknownType);
      problem = {"record " + std::to_string(record) + " at byte " + std::to_string(start) +
                     " has type code " + std::to_string(code) + " and version " +
                     std::to_string(version) + ", not a station record (1000, 0)",
                 record, start};
      break;
    }
    Station* s = new (std::nothrow) Station;
    if (s == nullptr) {
      stream.Fail(StreamStatus::kNoMemory);
      problem = ReadProblem(stream, record, start);
      break;
    }
    stream.Read(image.data(), image.size());
    const std::uint8_t spare_length = stream.ReadByte();
    stream.Read(spare.data(), spare_length);
    if (stream.Status() != StreamStatus::kOk) {
      delete s;
      problem = ReadProblem(stream, record, start);
      break;
    }
    s->LoadImage(image.data());
    s->Spare.SetText(std::string_view(reinterpret_cast<const char*>(spare.data()), spare_length));
    list.Append(s);
  }
  list.DisposeAll();
  return false;
}

bool WriteStations(const std::string& path, const StationListType& list,
                   StationFileProblem& problem) {
  StationStream stream;
  if (!stream.OpenForWriting(path)) {
    problem = {"cannot be created (" + DescribeFileStatus(stream.FileError()) + ")", 0, 0};
    return false;
  }
  std::array<std::uint8_t, Station::kImageSize> image;
  int record = 0;
  for (const Station* s = list.First(); s != nullptr && stream.Status() == StreamStatus::kOk;
       s = list.Next(s)) {
    ++record;
    stream.WriteWord(kStationTypeCode);
    stream.WriteWord(kStationTypeVersion);
    s->StoreImage(image.data());
    stream.Write(image.data(), image.size());
    const std::string_view spare = s->Spare.View();
    stream.WriteByte(static_cast<std::uint8_t>(spare.size()));
    stream.Write(spare.data(), spare.size());
  }
  if (stream.Status() == StreamStatus::kOk) {
    stream.WriteWord(kEndMarkTypeCode);
    stream.WriteWord(kEndMarkTypeVersion);
  }
  const std::uint64_t reached = stream.Position();
  stream.Close();
  const platform::FileStatus file_error = stream.FileError();
  if (stream.TakeStatus() == StreamStatus::kOk) return true;
  problem = {"write failed (" + DescribeFileStatus(file_error) + ")", record, reached};
  return false;
}

void ReadStationFile() {
  StationFileProblem problem;
  if (ReadStations(StationFilePath, StationList, problem)) {
    if (unreadable_file == StationFilePath) unreadable_file.clear();
    return;
  }
  unreadable_file = StationFilePath;
  ui::WriteMessageLine("Error Retrieving File");
}

void WriteStationFile() {
  const std::string path = StationFilePath;
  platform::FileInfo info;
  const bool exists = !path.empty() && platform::Files().GetAttributes(path, info);
  // A rename would replace a read-only file as readily as any other: a file
  // the user marked read-only is not saved over.
  if (path.empty() || (exists && (info.directory || info.read_only))) {
    ui::WriteMessageLine("Error Storing Stream");
    return;
  }
  if (exists && path == unreadable_file) {
    std::string backup;
    if (!KeepBackup(path, backup)) {
      ui::WriteMessageLine("Error Storing Stream");
      return;
    }
    ui::WriteMessageLine("Kept the unreadable file as " + backup);
    unreadable_file.clear();
  }
  StationFileProblem problem;
  if (!WriteStations(path, StationList, problem)) {
    ui::WriteMessageLine("Error Storing Stream");
  }
}

}  // namespace stations
