#include "stations/station_file.h"

#include <array>
#include <map>
#include <new>
#include <set>
#include <string_view>

#include "platform/exit_notes.h"
#include "platform/file_words.h"
#include "platform/paths.h"
#include "platform/pc.h"
#include "stations/default_station_file.h"
#include "stations/station_stream.h"

namespace stations {

namespace {

// Two states are equal when all four values agree, so a file replaced by another, resized or given
// a new modification time no longer matches.
struct FileState {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modified_ns = 0;
  bool operator==(const FileState&) const = default;
};

// What this run knows of the station files it read or wrote, in one record
// that ForgetStationFiles replaces.
struct RunMemory {
  // The file whose last read failed: the message line tells of the copy
  // kept before it is first saved over.
  std::string unreadable_file;
  // How each path looked when it was last read or written there, and the
  // prints of all the contents read whole or written. A file that matches
  // neither holds stations this run never had, and a copy of it is kept
  // before a save replaces it.
  std::map<std::string, FileState> last_seen;
  std::set<FilePrintValue> known_contents;
  // The station file the list was last read from or written to, and the
  // print of each of its Stations with how many times it is there.
  std::string list_file;
  std::map<FilePrintValue, int> stations_in_file;
};
RunMemory memory;

FileState StateOf(const platform::FileInfo& info) {
  return {info.device, info.inode, info.size, info.modified_ns};
}

// When the attributes cannot be had, the older entry stays; if it no longer matches,
// HoldsKnownContents falls back on the print.
void RememberSeen(const std::string& path) {
  platform::FileInfo info;
  if (platform::Files().GetAttributes(path, info)) memory.last_seen[path] = StateOf(info);
}

// The attributes are compared first because that spares reading the file. On a mismatch the
// contents decide, so a file that was merely touched still counts as known. A file whose print
// cannot be taken counts as unknown, which makes SaveList keep a copy.
bool HoldsKnownContents(const std::string& path, const platform::FileInfo& info) {
  const auto seen = memory.last_seen.find(path);
  if (seen != memory.last_seen.end() && seen->second == StateOf(info)) return true;
  FilePrintValue print;
  return PrintOfFile(path, print) && memory.known_contents.contains(print);
}

// Counts the names tried: NAME.bak, then NAME.bak.1 up to NAME.bak.999.
constexpr int kMostBackups = 1000;

// The print of a Station's record as the file holds it.
FilePrintValue PrintOfStation(const Station& s) {
  std::array<std::uint8_t, Station::kImageSize> image;
  s.StoreImage(image.data());
  FilePrint print;
  print.Add(image.data(), image.size());
  const std::string_view spare = s.Spare.View();
  const auto length = static_cast<std::uint8_t>(spare.size());
  print.Add(&length, 1);
  print.Add(spare.data(), spare.size());
  return print.Value();
}

// The list now holds what the file at `path` holds.
void RememberListInFile(const std::string& path) {
  memory.list_file = path;
  memory.stations_in_file.clear();
  for (const Station* s = StationList.First(); s != nullptr; s = StationList.Next(s)) {
    ++memory.stations_in_file[PrintOfStation(*s)];
  }
}

// Where("no memory for the station", 3, 1894) gives "no memory for the station in record 3 at byte
// 1894"; 1894 is two records of 947 bytes with an empty Spare.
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
      problem.what =
          Where(("read error (" + platform::DescribeFileStatus(stream.FileError()) + ")").c_str(),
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

// On kOk `backup` names the copy that was made. Any other result means there is no copy to rely
// on, and SaveList then gives up the save.
platform::FileStatus KeepBackup(const std::string& path, std::string& backup) {
  for (int n = 0; n < kMostBackups; ++n) {
    backup = path + ".bak";
    if (n > 0) backup.append(".").append(std::to_string(n));
    platform::FileInfo info;
    if (platform::Files().GetAttributes(backup, info)) continue;
    const platform::FileStatus result = platform::Files().CopyFile(path, backup);
    // The name was free a moment ago but is taken now, so the next number is tried. Other
    // failures, such as a full disk, would not be cured by another name and end the search.
    if (result != platform::file_status::kExists) return result;
  }
  return platform::file_status::kExists;
}

}  // namespace

void BuildDefaultStationPath() {
  const std::string directory = platform::Files().CurrentDirectory();
  const std::string name = DefaultStationFileName(directory);
  std::string path = platform::JoinPath(directory, name);
  // A current directory too deep for the path's 255 characters: the bare name
  // names the same file, taken from the current directory.
  if (path.size() > kMaxStationPathLength) path = name;
  StationFilePath = path;
}

// Devices, FIFOs and sockets count as existing here; ReadStationFile is what refuses and reports
// them.
bool StationFileExists(const std::string& path) {
  if (path.empty()) return false;
  platform::FileInfo info;
  return platform::Files().GetAttributes(path, info) && !info.IsDirectory();
}

bool ReadStations(const std::string& path, StationListType& list, StationFileProblem& problem) {
  FilePrintValue read;
  return ReadStations(path, list, problem, read);
}

StationRecordReader::StationRecordReader(const std::string& path) {
  if (!stream_.OpenForReading(path)) {
    problem_ = {"cannot be opened (" + platform::DescribeFileStatus(stream_.FileError()) + ")", 0,
                0};
    failed_ = true;
  }
}

StationRecordReader::Head StationRecordReader::ReadHead() {
  if (failed_) return Head::kFailed;
  // The number and start are fixed before the head is read, so that a failure inside the head is
  // reported for this record. The end mark is counted as well.
  ++record_;
  start_ = stream_.Position();
  const std::uint16_t code = stream_.ReadWord();
  const std::uint16_t version = stream_.ReadWord();
  // Must come before the comparisons below: words from a failed read say nothing about the record.
  if (stream_.Status() != StreamStatus::kOk) return Fail();
  if (code == kEndMarkTypeCode && version == kEndMarkTypeVersion) {
    print_ = stream_.Print();
    return Head::kEndMark;
  }
  if (code != kStationTypeCode || version != kStationTypeVersion) {
    // The problem is written here and not through Fail(), since ReadProblem has no case for
    // kUnknownType and would say just "failure".
    stream_.Fail(StreamStatus::kUnknownType);
    problem_ = {"record " + std::to_string(record_) + " at byte " + std::to_string(start_) +
                    " has type code " + std::to_string(code) + " and version " +
                    std::to_string(version) + ", not a station record (1000, 0)",
                record_, start_};
    failed_ = true;
    return Head::kFailed;
  }
  return Head::kStation;
}

bool StationRecordReader::ReadStation(Station& s) {
  stream_.Read(image_.data(), image_.size());
  const std::uint8_t spare_length = stream_.ReadByte();
  // A length byte is at most 255, the size of `spare_`, so the read cannot overrun it. The whole
  // Spare is taken from the stream so that the next head begins in the right place.
  stream_.Read(spare_.data(), spare_length);
  // One test covers the three reads above, and `s` is not changed until it has passed.
  if (stream_.Status() != StreamStatus::kOk) {
    Fail();
    return false;
  }
  s.LoadImage(image_.data());
  s.Spare.SetText(std::string_view(reinterpret_cast<const char*>(spare_.data()), spare_length));
  return true;
}

void StationRecordReader::FailForMemory() {
  // The status has to be set first, because Fail() takes its wording from it.
  stream_.Fail(StreamStatus::kNoMemory);
  Fail();
}

StationRecordReader::Head StationRecordReader::Fail() {
  problem_ = ReadProblem(stream_, record_, start_);
  failed_ = true;
  return Head::kFailed;
}

// `read` is set only when the end mark is reached, `problem` only on failure. On failure
// DisposeAll also frees Stations that were in `list` before the call.
bool ReadStations(const std::string& path, StationListType& list, StationFileProblem& problem,
                  FilePrintValue& read) {
  StationRecordReader reader(path);
  for (;;) {
    const StationRecordReader::Head head = reader.ReadHead();
    if (head == StationRecordReader::Head::kEndMark) {
      read = reader.Print();
      return true;
    }
    if (head == StationRecordReader::Head::kFailed) break;
    // The nothrow form turns a lack of memory into a reported problem, so that the list is still
    // emptied below.
    Station* s = new (std::nothrow) Station;
    if (s == nullptr) {
      reader.FailForMemory();
      break;
    }
    if (!reader.ReadStation(*s)) {
      // Not yet appended, so DisposeAll would not free it.
      delete s;
      break;
    }
    list.Append(s);
  }
  problem = reader.Problem();
  list.DisposeAll();
  return false;
}

bool WriteStations(const std::string& path, const StationListType& list,
                   StationFileProblem& problem) {
  FilePrintValue written;
  return WriteStations(path, list, problem, written);
}

namespace {

bool WriteStationsAs(const std::string& path, const StationListType& list, bool private_new,
                     StationFileProblem& problem, FilePrintValue& written) {
  platform::FileInfo info;
  if (platform::Files().GetAttributes(path, info) && info.kind != platform::FileKind::kRegular) {
    problem = {platform::DescribeNotRegularFile(info.kind) + ": nothing written", 0, 0,
               platform::file_status::kNotRegularFile};
    return false;
  }
  StationStream stream;
  if (!stream.OpenForWriting(path, private_new)) {
    problem = {"cannot be created (" + platform::DescribeFileStatus(stream.FileError()) + ")", 0, 0,
               stream.FileError()};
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
  const bool all_handed_on = stream.Status() == StreamStatus::kOk;
  stream.Close();
  written = stream.Print();
  const platform::FileStatus file_error = stream.FileError();
  if (stream.TakeStatus() == StreamStatus::kOk) return true;
  std::string what = "write failed (" + platform::DescribeFileStatus(file_error) + ")";
  if (all_handed_on) {
    what += " as the file was finished";
  } else {
    what += " at station " + std::to_string(record) + " of " + std::to_string(list.Count());
  }
  problem = {what, record, reached, file_error};
  return false;
}

}  // namespace

bool WriteStations(const std::string& path, const StationListType& list,
                   StationFileProblem& problem, FilePrintValue& written) {
  return WriteStationsAs(path, list, false, problem, written);
}

bool WriteStationsToPrivateFile(const std::string& path, const StationListType& list,
                                StationFileProblem& problem) {
  FilePrintValue written;
  return WriteStationsAs(path, list, true, problem, written);
}

bool LoadStationFile() {
  const std::string& path = StationFilePath;
  platform::FileInfo info;
  const bool seen = platform::Files().GetAttributes(path, info);
  StationFileProblem problem;
  FilePrintValue print;
  if (seen && info.kind != platform::FileKind::kRegular) {
    problem.what = platform::DescribeNotRegularFile(info.kind);
  } else if (ReadStations(path, StationList, problem, print)) {
    if (memory.unreadable_file == path) memory.unreadable_file.clear();
    RememberListInFile(path);
    if (seen) {
      memory.last_seen[path] = StateOf(info);
      // A file with more after the end mark than its last buffer held was
      // not read whole: its print is not known.
      if (print.size == info.size) memory.known_contents.insert(print);
    }
    return true;
  }
  memory.unreadable_file = path;
  platform::NoteForExit(path + ": could not be read: " + problem.what);
  return false;
}

void ForgetStationFiles() {
  memory = RunMemory{};
}

bool ListHoldsStationsNotInFile(const Station* also) {
  std::map<FilePrintValue, int> left;
  if (memory.list_file == StationFilePath) left = memory.stations_in_file;
  auto in_file = [&left](const Station& s) {
    const auto found = left.find(PrintOfStation(s));
    if (found == left.end() || found->second == 0) return false;
    --found->second;
    return true;
  };
  for (const Station* s = StationList.First(); s != nullptr; s = StationList.Next(s)) {
    if (!in_file(*s)) return true;
  }
  return also != nullptr && !in_file(*also);
}

namespace {

bool SaveList(const std::string& path, std::string& why, std::string& kept_unreadable_as) {
  if (path.empty()) {
    why = "no file name";
    return false;
  }
  platform::FileInfo info;
  const bool exists = platform::Files().GetAttributes(path, info);
  if (exists && info.kind != platform::FileKind::kRegular) {
    why = platform::DescribeNotRegularFile(info.kind);
    return false;
  }
  // A rename would replace a read-only file as readily as any other: a file
  // the user marked read-only is not saved over.
  if (exists && info.read_only) {
    why = "is read-only";
    return false;
  }
  if (exists && !HoldsKnownContents(path, info)) {
    std::string backup;
    const platform::FileStatus kept = KeepBackup(path, backup);
    if (kept != platform::file_status::kOk) {
      why = "no copy of the file it would replace could be kept (" +
            platform::DescribeFileStatus(kept) + ")";
      return false;
    }
    if (path == memory.unreadable_file) {
      kept_unreadable_as = backup;
      platform::NoteForExit(path + " could not be read; it was kept as " + backup +
                            " before it was saved over");
    } else {
      platform::NoteForExit(path + " held stations this run had not read; they were kept as " +
                            backup + " before it was saved over");
    }
    memory.unreadable_file.clear();
  }
  StationFileProblem problem;
  FilePrintValue print;
  const bool written = WriteStations(path, StationList, problem, print);
  // What this run wrote is known even when the save failed: a file that
  // holds it (put in place before a failure after the rename) holds
  // nothing this run did not have.
  memory.known_contents.insert(print);
  if (!written) {
    why = problem.what;
    return false;
  }
  RememberSeen(path);
  RememberListInFile(path);
  return true;
}

}  // namespace

bool SaveStationList(const std::string& path, std::string& why) {
  std::string kept_unreadable_as;
  return SaveList(path, why, kept_unreadable_as);
}

StationFileSave SaveStationFile() {
  StationFileSave save;
  save.saved = SaveList(StationFilePath, save.why, save.kept_unreadable_as);
  StationsSaveFailed = !save.saved;
  if (!save.saved) platform::NoteForExit(StationFilePath + ": could not be saved: " + save.why);
  return save;
}

}  // namespace stations
