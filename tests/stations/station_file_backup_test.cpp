// What a save does with the file it would replace: one that holds stations
// this run never had is copied first; what is not a regular file is never
// replaced; and why a file could not be read or written is kept, one line
// each, for the user to read after the program has ended.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/exit_notes.h"
#include "platform/host/file_calls.h"
#include "tests/platform/host_file_faults.h"
#include "station_screens/station_file_messages.h"
#include "stations/station_file.h"
#include "tests/stations/station_fixture.h"
#include "tests/support/special_files.h"

namespace stations {
namespace {

using kestrel_test::Bytes;
using kestrel_test::MakeStation;
using kestrel_test::ReadBytes;
using kestrel_test::WriteBytes;
using Strings = std::vector<std::string>;

class StationFileBackupTest : public kestrel_test::StationsFixture {
 protected:
  void SetUp() override {
    StationsFixture::SetUp();
    ForgetStationFiles();
    platform::ClearExitNotes();
  }
  // The bytes of a file of the Stations named.
  Bytes FileOf(const Strings& names) {
    StationListType list;
    for (const std::string& name : names) list.Append(MakeStation(name, 6000));
    const std::string scratch = dir + "/scratch";
    StationFileProblem problem;
    EXPECT_TRUE(WriteStations(scratch, list, problem));
    list.DisposeAll();
    Bytes bytes = ReadBytes(scratch);
    std::remove(scratch.c_str());
    return bytes;
  }
  // Puts `bytes` in the file's place as another program's save does: a new
  // file renamed over it.
  void ReplaceFromOutside(const Bytes& bytes) {
    WriteBytes(path + ".other", bytes);
    ASSERT_EQ(std::rename((path + ".other").c_str(), path.c_str()), 0);
  }
  void SetTime(long seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  void Load() {
    StationList.DisposeAll();
    ReadStationFile();
  }
  void Save(const Strings& names) {
    StationList.DisposeAll();
    for (const std::string& name : names) StationList.Append(MakeStation(name));
    WriteStationFile();
  }
  const std::vector<std::string>& Notes() { return platform::ExitNotes(); }
};

TEST_F(StationFileBackupTest, ASaveOverAFileThisRunNeverHadKeepsACopyFirst) {
  struct Case {
    const char* what;
    std::function<void()> before_the_save;
    bool copy_kept;
  };
  const Bytes thirty = FileOf(Strings(30, "Thirty"));
  const Bytes other = FileOf({"Other"});
  const Case cases[] = {
      {"never read: the file was there all along",
       [&] { WriteBytes(path, thirty); }, true},
      {"read, then written over in place by another program",
       [&] {
         WriteBytes(path, thirty);
         Load();
         WriteBytes(path, other);
       },
       true},
      {"read, then replaced by another program's save",
       [&] {
         WriteBytes(path, thirty);
         Load();
         ReplaceFromOutside(other);
       },
       true},
      {"read, then replaced by a file of the same length",
       [&] {
         WriteBytes(path, FileOf({"Aaa"}));
         Load();
         ReplaceFromOutside(FileOf({"Bbb"}));
       },
       true},
      {"read whole and unchanged", [&] {
         WriteBytes(path, thirty);
         Load();
       },
       false},
      {"read, then only touched", [&] {
         WriteBytes(path, thirty);
         Load();
         SetTime(1'000'000'000);
       },
       false},
      {"read, then copied back as it was", [&] {
         WriteBytes(path, thirty);
         Load();
         ReplaceFromOutside(thirty);
       },
       false},
      {"saved by this run, then given back what this run saved before",
       [&] {
         Save({"First"});
         const Bytes first = ReadBytes(path);
         Save({"Second"});
         WriteBytes(path, first);
       },
       false},
      {"saved by this run and unchanged", [&] { Save({"First"}); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    ForgetStationFiles();
    platform::ClearExitNotes();
    platform::TheConsole().Reset();
    c.before_the_save();
    const Bytes replaced = ReadBytes(path);
    Save({"New"});
    EXPECT_EQ(ReadBytes(path).size(), 951u) << "saved";
    EXPECT_TRUE(ConsoleLines().empty()) << "nothing on the screen";
    if (c.copy_kept) {
      EXPECT_EQ(ReadBytes(path + ".bak"), replaced);
      EXPECT_EQ(Notes(), Strings{path + " held stations this run had not read; they were kept as " +
                                 path + ".bak before it was saved over"});
    } else {
      EXPECT_EQ(DirectoryNames(), Strings{"STATIONS.STM"});
      EXPECT_TRUE(Notes().empty());
    }
    // The file is the one this run saved: the next save keeps no copy.
    Save({"Newer"});
    EXPECT_EQ(DirectoryNames().size(), c.copy_kept ? 2u : 1u);
  }
}

// The program's save over what is not a regular file, or is read-only:
// "Error Storing Stream" as for any failed save, the thing untouched, and
// after the end a line that says why.
TEST_F(StationFileBackupTest, WhatIsNotARegularFileOrIsReadOnlyIsNotSavedOver) {
  struct Case {
    const char* what;
    bool (*make)(const std::string& path);
    const char* why;
  };
  std::vector<Case> cases;
  for (const kestrel_test::SpecialFile& special : kestrel_test::SpecialFiles()) {
    cases.push_back({special.what, special.make, special.why});
  }
  cases.push_back({"a read-only file",
                   [](const std::string& p) {
                     WriteBytes(p, kestrel_test::RadioAlphaFile());
                     return chmod(p.c_str(), 0444) == 0;
                   },
                   "is read-only"});
  for (const Case& c : cases) {
    for (const bool through_a_link : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (through_a_link ? ", through a link" : ""));
      std::filesystem::remove_all(dir);
      std::filesystem::create_directory(dir);
      platform::ClearExitNotes();
      platform::TheConsole().Reset();
      const std::string thing = dir + "/THING";
      ASSERT_TRUE(c.make(thing));
      const kestrel_test::Thing before = kestrel_test::ThingAt(thing);
      ASSERT_TRUE(before.present);
      StationFilePath = dir + "/STATIONS.STM";
      if (through_a_link) {
        ASSERT_EQ(symlink(thing.c_str(), StationFilePath.c_str()), 0);
      } else {
        StationFilePath = thing;
      }
      Save({"New"});
      EXPECT_EQ(ConsoleLines(), Strings{"Error Storing Stream"});
      EXPECT_EQ(Notes(), Strings{StationFilePath + ": could not be saved: " + c.why});
      EXPECT_EQ(kestrel_test::ThingAt(thing), before);
      EXPECT_EQ(DirectoryNames().size(), through_a_link ? 2u : 1u) << "nothing made beside it";
      EXPECT_TRUE(StationsSaveFailed);
    }
  }
  StationFilePath = path;
}

// A link to a station file is followed: the file it points to is replaced
// and the link stays.
TEST_F(StationFileBackupTest, ALinkToAStationFileIsFollowed) {
  const std::string target = dir + "/real/LIST.STM";
  std::filesystem::create_directory(dir + "/real");
  WriteBytes(target, kestrel_test::RadioAlphaFile());
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
  Load();
  ASSERT_EQ(StationList.Count(), 1);
  StationList.Append(MakeStation("Added"));
  WriteStationFile();
  EXPECT_TRUE(ConsoleLines().empty());
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_EQ(ReadBytes(target).size(), 2u * 947 + 4);
  EXPECT_EQ(kestrel_test::EntryNamesIn(dir + "/real"), Strings{"LIST.STM"})
      << "no copy: it was read";
}

// A FIFO named as a station file would keep the program waiting for a
// writer for ever; it is not read. (A writer is there and the FIFO holds a
// whole file; a watchdog closes the writer after a second, so that a program
// that did read it to its end gets there and fails the test at once.)
TEST_F(StationFileBackupTest, AFifoIsNotRead) {
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  const int writer = open(path.c_str(), O_RDWR);
  ASSERT_GE(writer, 0);
  const Bytes file = kestrel_test::RadioAlphaFile();
  ASSERT_EQ(write(writer, file.data(), file.size()), static_cast<ssize_t>(file.size()));
  std::mutex lock;
  std::condition_variable finished;
  bool done = false;
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> held(lock);
    finished.wait_for(held, std::chrono::seconds(1), [&] { return done; });
    close(writer);
  });

  EXPECT_FALSE(EnsureStationsForViewing());
  {
    const std::lock_guard<std::mutex> held(lock);
    done = true;
  }
  finished.notify_one();
  watchdog.join();
  EXPECT_EQ(StationList.Count(), 0);
  EXPECT_EQ(ConsoleLines(), Strings{"Error Retrieving File"});
  EXPECT_EQ(Notes(), Strings{path + ": could not be read: is a FIFO, not a regular file"});
}

// Which file failed and why, once for each failure however often it comes.
TEST_F(StationFileBackupTest, EachFailureIsNotedOnceWithTheFileAndWhy) {
  struct Case {
    const char* what;
    std::function<void()> act;
    std::string note;  // after the path
  };
  Bytes two = FileOf({"Aaa", "Bbb", "Ccc", "Ddd"});
  two.resize(3 * 947 + 100);
  const Case cases[] = {
      {"a file cut short in its fourth station",
       [&] {
         WriteBytes(path, two);
         Load();
         Load();
       },
       ": could not be read: record 4, which begins at byte 2841, is cut short: the file ends "
       "at byte 2941"},
      {"a file without an end mark",
       [&] {
         Bytes cut = FileOf({"Aaa"});
         cut.resize(947);
         WriteBytes(path, cut);
         Load();
       },
       ": could not be read: no end mark: the file ends after 1 records, at byte 947"},
      {"a full disk at the fourth station, twice",
       [&] {
         files.disk_space = 2 * 1024;  // two of the stream's buffers: into the third station
         Save({"A", "B", "C", "D"});
         files.bytes_written = 0;
         Save({"A", "B", "C", "D"});
       },
       ": could not be saved: write failed (disk full) at station 4 of 4"},
      {"access denied where the file is made",
       [&] {
         files.fail_create_replacement = true;
         Save({"A"});
       },
       ": could not be saved: cannot be created (access denied)"},
      {"a commit that fails",
       [&] {
         files.fail_commit = true;
         Save({"A"});
       },
       ": could not be saved: write failed (write fault) as the file was finished"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    files.Reset();
    ForgetStationFiles();
    platform::ClearExitNotes();
    c.act();
    EXPECT_EQ(Notes(), Strings{path + c.note});
  }
}

}  // namespace
}  // namespace stations

namespace stations {
namespace {

// The host's reads of files fail while one lives: the `number`-th read from
// now on fails with `error`, or, with `number` 0, every read does. The
// host's own read is back when it is destroyed.
class HostReadFault {
 public:
  HostReadFault(int number, int error) {
    number_ = number;
    error_ = error;
    reads_ = 0;
    HostFileCalls().read = [](int fd, void* buffer, std::size_t count) -> ssize_t {
      ++reads_;
      if (number_ == 0 || reads_ == number_) {
        errno = error_;
        return -1;
      }
      return platform::RealFileCalls().read(fd, buffer, count);
    };
  }
  ~HostReadFault() { HostFileCalls().read = platform::RealFileCalls().read; }
  HostReadFault(const HostReadFault&) = delete;
  HostReadFault& operator=(const HostReadFault&) = delete;

 private:
  static platform::FileCalls& HostFileCalls() { return platform::HostFileCalls; }
  static inline int number_ = 0;
  static inline int error_ = 0;
  static inline int reads_ = 0;
};

// The close of a NAME.bak fails with EIO (after closing it, as close does).
int CloseFailingForBackups(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[4096];
  const ssize_t n = readlink(link, target, sizeof target - 1);
  const bool backup = n > 4 && std::string(target, static_cast<std::size_t>(n)).ends_with(".bak");
  const int result = platform::RealFileCalls().close(fd);
  if (!backup) return result;
  errno = EIO;
  return -1;
}

class BackupFailureTest : public StationFileBackupTest {
 protected:
  // An empty directory, nothing read or written by this run, no notes.
  void StartAfresh() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    ForgetStationFiles();
    platform::ClearExitNotes();
    platform::TheConsole().Reset();
  }
};

// The copy of a file this run never had, kept before a save over it, fails
// to be written: the save does not happen, the file stays as it was, no
// part of a copy is left beside it, and the message and the note say why.
// Once the copy can be written, the next save keeps it and goes on.
TEST_F(BackupFailureTest, ACopyThatCannotBeWrittenStopsTheSaveAndLeavesNothingBehind) {
  struct Case {
    const char* what;
    std::function<void(kestrel_test::HostFileFaults&)> fault;
    bool read_fails;
    const char* why;
  };
  const Case cases[] = {
      {"a write of the copy fails",
       [](kestrel_test::HostFileFaults& f) { f.Fail(kestrel_test::HostStep::kWrite, 1, EIO); }, false,
       "write fault"},
      {"the disk fills during the copy", [](kestrel_test::HostFileFaults& f) { f.disk_space = 4000; },
       false, "disk full"},
      {"the copy cannot be made lasting",
       [](kestrel_test::HostFileFaults& f) { f.Fail(kestrel_test::HostStep::kSyncFile, 1, EIO); }, false,
       "write fault"},
      {"the copy's close fails",
       [](kestrel_test::HostFileFaults&) { platform::HostFileCalls.close = CloseFailingForBackups; },
       false, "write fault"},
      {"the file to be copied cannot be read", [](kestrel_test::HostFileFaults&) {}, true,
       "read fault"},
  };
  const Bytes thirty = FileOf(Strings(30, "Thirty"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAfresh();
    WriteBytes(path, thirty);
    {
      kestrel_test::HostFileFaults faults;
      c.fault(faults);
      std::optional<HostReadFault> reads;
      if (c.read_fails) reads.emplace(0, EIO);
      Save({"New"});
    }
    EXPECT_TRUE(StationsSaveFailed);
    EXPECT_EQ(ConsoleLines(), Strings{"Error Storing Stream"});
    EXPECT_EQ(Notes(), Strings{path +
                               ": could not be saved: no copy of the file it would replace "
                               "could be kept (" +
                               c.why + ")"});
    EXPECT_EQ(ReadBytes(path), thirty) << "the file was saved over";
    EXPECT_EQ(DirectoryNames(), Strings{"STATIONS.STM"}) << "a part of the copy is left";

    platform::ClearExitNotes();
    Save({"New"});
    EXPECT_FALSE(StationsSaveFailed);
    EXPECT_EQ(ReadBytes(path + ".bak"), thirty);
    EXPECT_EQ(ReadBytes(path).size(), 951u);
  }
}

// A station file the host cannot read: "Error Retrieving File", an empty
// list, and a note of where; a read interrupted by a signal is made again.
TEST_F(BackupFailureTest, AReadErrorOfTheHostEmptiesTheListAndANoteSaysWhere) {
  const struct {
    const char* what;
    int stations;
    int failing_read;
    int error;
    std::size_t loaded;
    const char* note;  // after the path; "" for none
  } cases[] = {
      {"the first read fails", 30, 1, EIO, 0,
       ": could not be read: read error (read fault) in record 1 at byte 0"},
      {"a read past the host's first block fails", 100, 2, EIO, 0,
       ": could not be read: read error (read fault) in record 70 at byte 65536"},
      {"an interrupted first read", 30, 1, EINTR, 30, ""},
      {"an interrupted read past the first block", 100, 2, EINTR, 100, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartAfresh();
    WriteBytes(path, FileOf(Strings(static_cast<std::size_t>(c.stations), "Many")));
    {
      HostReadFault reads(c.failing_read, c.error);
      Load();
    }
    EXPECT_EQ(static_cast<std::size_t>(StationList.Count()), c.loaded);
    if (c.note[0] == '\0') {
      EXPECT_TRUE(ConsoleLines().empty());
      EXPECT_TRUE(Notes().empty());
    } else {
      EXPECT_EQ(ConsoleLines(), Strings{"Error Retrieving File"});
      EXPECT_EQ(Notes(), Strings{path + c.note});
    }
  }
}

}  // namespace
}  // namespace stations
