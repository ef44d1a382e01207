#include "station_screens/station_file_messages.h"
#include "stations/station_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/host_file_faults.h"
#include "tests/stations/station_fixture.h"

namespace stations {
namespace {

using kestrel_test::Bytes;
using kestrel_test::MakeStation;
using kestrel_test::Names;
using kestrel_test::RadioAlphaFile;
using kestrel_test::RadioAlphaRecord;
using kestrel_test::ReadBytes;
using kestrel_test::WriteBytes;
using Strings = std::vector<std::string>;

// Adds two shortcuts to the fixture. Both work on the global StationList and throw away what it
// held, so a test calls them before it builds the list it wants to save.
class StationFileTest : public kestrel_test::StationsFixture {
 protected:
  // A file of `n` Stations named S1, S2, ..., written by this program.
  Bytes FileOf(int n) {
    // The list has to be empty on entry, as the save below writes whatever is in it and not just
    // these `n`.
    for (int i = 1; i <= n; ++i)
      StationList.Append(MakeStation(std::string("S").append(std::to_string(i)), 1000.0 * i));
    WriteStationFile();
    // Emptied after the save, so the caller is left with the file at `path` and nothing in memory.
    StationList.DisposeAll();
    return ReadBytes(path);
  }
  // Makes the next look at the stations go to the disk. Clearing StationsLoaded forces the read,
  // and clearing the list matters because reading appends. It suits only files with at least one
  // Station, as EnsureStationsForViewing returns false for an empty list.
  void Load() {
    StationList.DisposeAll();
    StationsLoaded = false;
    ASSERT_TRUE(EnsureStationsForViewing());
  }
};

TEST_F(StationFileTest, AnEmptyListIsTheEndMarkAlone) {
  WriteStationFile();
  EXPECT_EQ(ReadBytes(path), (Bytes{0x00, 0x00, 0xFF, 0xFF}));
  StationList.Append(MakeStation("stale"));
  ReadStationFile();
  EXPECT_EQ(StationList.Count(), 1) << "reading appends to what the caller cleared";
  StationList.DisposeAll();
  ReadStationFile();
  EXPECT_EQ(StationList.Count(), 0);
  EXPECT_TRUE(ConsoleLines().empty());
}

// Checks both directions against one known record: first the fields one by one, then the bytes of
// the save.
TEST_F(StationFileTest, ARecordReadsIntoItsFieldsAndWritesBackByteForByte) {
  WriteBytes(path, RadioAlphaFile());
  ReadStationFile();
  ASSERT_EQ(StationList.Count(), 1);
  const Station* s = StationList.First();
  EXPECT_EQ(s->NameText(), "Radio Alpha");
  EXPECT_EQ(s->CountryText(), "Utopia");
  EXPECT_EQ(s->Date, 143174);
  EXPECT_FALSE(s->DaylightSaving);
  EXPECT_EQ(s->Grid.At(0, 1).ToDouble(), 9410.0);
  EXPECT_EQ(s->Grid.At(PrimariesRow, 2).ToDouble(), 6175.0);
  EXPECT_TRUE(s->Spare.Empty());

  // With the old file gone, the bytes compared below can only come from the save; otherwise a save
  // that did nothing would pass.
  std::remove(path.c_str());
  WriteStationFile();
  const Bytes written = ReadBytes(path);
  EXPECT_EQ(written.size(), 951u);
  EXPECT_EQ(written, RadioAlphaFile());
  EXPECT_TRUE(ConsoleLines().empty());
}

// Fields not set here, such as the date and the other grid cells, come from MakeStation. They must
// match those in RadioAlphaFile, so a change to its defaults shows up here.
TEST_F(StationFileTest, AStationMadeInTheProgramWritesTheBytesOfTheSameStationReadFromAFile) {
  Station* s = MakeStation("Radio Alpha", 9410.0);
  s->Country.SetText("Utopia");
  s->Grid.At(PrimariesRow, 2) = Real6::FromDouble(6175.0);
  StationList.AddSorted(s);
  WriteStationFile();
  EXPECT_EQ(ReadBytes(path), RadioAlphaFile());
}

TEST_F(StationFileTest, UnreadableFilesLeaveAnEmptyListAndOneLine) {
  const Bytes good = RadioAlphaFile();
  // Takes a copy of the good file and damages just that, so each case differs from a readable file
  // in one respect.
  auto with = [&](auto change) {
    Bytes file = good;
    change(file);
    return file;
  };
  struct Case {
    const char* what;
    Bytes file;
  };
  const Case cases[] = {
      {"type version 1", with([](Bytes& f) { f[2] = 0x01; })},
      {"type code 1001", with([](Bytes& f) { f[0] = 0xE9; })},
      {"one byte short of the end mark", with([](Bytes& f) { f.pop_back(); })},
      {"no end mark", with([](Bytes& f) { f.resize(947); })},
      {"cut inside the grid", with([](Bytes& f) { f.resize(500); })},
      {"cut inside the Spare", with([](Bytes& f) {
         // The length byte at 946 now promises one character, and the file ends right behind it at
         // 947.
         f[946] = 1;
         f.resize(947);
       })},
      {"empty", {}},
      {"a good record then a bad one", with([&](Bytes& f) {
         // The first record stays whole and a complete good file follows from byte 947, so 947 + 2
         // is the version of the second record. The first Station has already been read when the
         // fault is met, and it must not stay in the list.
         f.resize(947);
         f.insert(f.end(), good.begin(), good.end());
         f[947 + 2] = 0x01;
       })},
      {"end mark with the wrong version", with([](Bytes& f) { f[950] = 0xFE; })},
  };
  for (const Case& c : cases) {
    // Console and list start fresh for each case, so the single line and the empty list belong to
    // this file alone.
    platform::TheConsole().Reset();
    StationList.DisposeAll();
    WriteBytes(path, c.file);
    ReadStationFile();
    EXPECT_EQ(StationList.Count(), 0) << c.what;
    EXPECT_EQ(StationList.First(), nullptr) << c.what;
    EXPECT_EQ(ConsoleLines(), (Strings{"Error Retrieving File"})) << c.what;
  }
}

TEST_F(StationFileTest, AReadErrorLeavesAnEmptyList) {
  FileOf(5);  // 4739 bytes: five buffers
  // Two buffers of 1024 bytes arrive before the failure. They hold two whole Stations (1894 bytes)
  // and part of a third, so an empty list shows that the complete ones were dropped too.
  files.fail_read_number = 3;
  ReadStationFile();
  EXPECT_EQ(StationList.Count(), 0);
  EXPECT_EQ(ConsoleLines(), (Strings{"Error Retrieving File"}));
}

TEST_F(StationFileTest, NothingAfterTheEndMarkIsRead) {
  Bytes file = RadioAlphaFile();
  // The tail begins with 0xE8, the low byte of a valid type code, and wraps past 0xFF to 0x00 on
  // the way. A reader that went on after the end mark would take it for a damaged record and
  // report an error.
  for (int i = 0; i < 100; ++i) file.push_back(static_cast<std::uint8_t>(0xE8 + i));
  WriteBytes(path, file);
  ReadStationFile();
  ASSERT_EQ(StationList.Count(), 1);
  EXPECT_EQ(StationList.First()->NameText(), "Radio Alpha");
  EXPECT_TRUE(ConsoleLines().empty());
}

TEST_F(StationFileTest, ASpareKeepsItsFirstCharacter) {
  struct Case {
    Bytes spare;  // the length byte and what follows it in the file
    std::string kept;
    Bytes written_spare;  // as written back
  };
  const Case cases[] = {
      {{5, 'Q', 'R', 'S', 'T', 'U'}, "Q", {1, 'Q'}},
      {{1, '!'}, "!", {1, '!'}},
      {{0}, "", {0}},
  };
  // Each case swaps the Spare at the end of the record. With a length of 5, the reader keeps 'Q'
  // but must still step over the other four characters, or it would look for the end mark in the
  // wrong place.
  for (const Case& c : cases) {
    StationList.DisposeAll();
    Bytes file = RadioAlphaRecord();
    // The record ends with the length byte of an empty Spare; it is dropped so that the case can
    // supply its own.
    file.pop_back();
    file.insert(file.end(), c.spare.begin(), c.spare.end());
    const Bytes end = kestrel_test::EndMark();
    file.insert(file.end(), end.begin(), end.end());
    WriteBytes(path, file);
    ReadStationFile();
    ASSERT_EQ(StationList.Count(), 1);
    EXPECT_EQ(StationList.First()->Spare.Text(), c.kept);
    WriteStationFile();
    Bytes expected = RadioAlphaRecord();
    expected.pop_back();
    expected.insert(expected.end(), c.written_spare.begin(), c.written_spare.end());
    expected.insert(expected.end(), end.begin(), end.end());
    EXPECT_EQ(ReadBytes(path), expected);
  }
  EXPECT_TRUE(ConsoleLines().empty());
}

// What the fields show is limited, but the raw bytes are kept: a length of 40 reads as 17
// characters, the 11 of "Radio Alpha" and 6 zero bytes, yet 40 is what goes back to the file.
TEST_F(StationFileTest, OverlongLengthBytesAndOddValuesGoBackUnchanged) {
  Bytes file = RadioAlphaFile();
  file[4] = 40;     // Name length beyond 17
  file[22] = 0xFF;  // Country length beyond 18
  file[41] = 0x99;  // a date outside the calendar
  file[44] = 0xFF;
  // Fills the grid cell at index 7 with 0x11 to 0x66; cells are six bytes each and start at byte
  // 46. Passing a cell through double on the way would lose the junk put in the next one, whose
  // zero exponent means plain zero.
  for (int i = 0; i < 6; ++i) file[46 + 6 * 7 + i] = static_cast<std::uint8_t>(0x11 * (i + 1));
  file[46 + 6 * 8] = 0x00;  // zero exponent with junk behind it stays as it is
  file[46 + 6 * 8 + 3] = 0x77;
  WriteBytes(path, file);
  ReadStationFile();
  ASSERT_EQ(StationList.Count(), 1);
  EXPECT_EQ(StationList.First()->NameText(), std::string("Radio Alpha") + std::string(6, '\0'));
  EXPECT_EQ(StationList.First()->CountryText().size(), 18u);
  WriteStationFile();
  EXPECT_EQ(ReadBytes(path), file);
}

// The new file is shorter than the old one, 951 bytes against 2845, so nothing of the old tail may
// remain behind the end mark.
TEST_F(StationFileTest, OneStationOverThreeLeavesOnlyTheNewFile) {
  FileOf(3);
  StationList.Append(MakeStation("Only"));
  WriteStationFile();
  EXPECT_EQ(ReadBytes(path).size(), 951u);
  Load();
  EXPECT_EQ(Names(StationList), (Strings{"Only"}));
}

TEST_F(StationFileTest, AMissingFile) {
  // Viewing a file that is not there is no error: no message appears, and StationsLoaded stays
  // false so that a later call looks again.
  EXPECT_FALSE(EnsureStationsForViewing());
  EXPECT_FALSE(StationsLoaded);
  EXPECT_TRUE(ConsoleLines().empty());

  // The list window starts empty and will create the file at the default place.
  const std::filesystem::path started_in = std::filesystem::current_path();
  // The working directory belongs to the whole process. The checks up to its restoring are
  // EXPECTs, which do not leave the test when they fail, so later tests find it as it was.
  std::filesystem::current_path(dir);
  StationFilePath = dir + "/elsewhere/OTHER.STM";
  EnsureStationsForEditing();
  EXPECT_TRUE(StationsLoaded);
  EXPECT_EQ(StationList.Count(), 0);
  EXPECT_EQ(StationFilePath, path);
  EXPECT_TRUE(ConsoleLines().empty());
  StationList.AddSorted(MakeStation("New"));
  WriteStationFile();
  EXPECT_EQ(ReadBytes(path).size(), 951u);
  std::filesystem::current_path(started_in);
}

TEST_F(StationFileTest, ADirectoryOrAnEmptyPathIsNoFile) {
  EXPECT_FALSE(StationFileExists(""));
  EXPECT_FALSE(StationFileExists(dir));
  WriteBytes(path, RadioAlphaFile());
  EXPECT_TRUE(StationFileExists(path));
  StationFilePath = dir;
  EXPECT_FALSE(EnsureStationsForViewing());
  StationFilePath = "";
  EXPECT_FALSE(EnsureStationsForViewing());
}

// A true StationsLoaded and a false result go together here: the file was read well but holds no
// Station to show.
TEST_F(StationFileTest, ViewingStopsOnAnEmptyListAndReadsOnlyOnce) {
  WriteBytes(path, kestrel_test::EndMark());
  EXPECT_FALSE(EnsureStationsForViewing());
  EXPECT_TRUE(StationsLoaded);
  WriteBytes(path, RadioAlphaFile());
  EXPECT_FALSE(EnsureStationsForViewing()) << "the file is read again only after Load Data";
  StationsLoaded = false;
  EXPECT_TRUE(EnsureStationsForViewing());
  EXPECT_EQ(StationList.Count(), 1);
}

TEST_F(StationFileTest, TheDefaultPathHasOneSlash) {
  struct Case {
    std::string directory;
    std::string expected;
  };
  // 251 characters and the 13 of "/STATIONS.STM" make 264, over the limit of 255. The last case
  // sits exactly on it: 242 + 13 = 255, and keeps its full path.
  const std::string deep = "/" + std::string(250, 'd');
  const Case cases[] = {
      {"/", "/STATIONS.STM"},
      {"/home/listener", "/home/listener/STATIONS.STM"},
      {"/radio/", "/radio/STATIONS.STM"},
      {deep, "STATIONS.STM"},  // too long for 255 characters: the same file, relative
      {"/" + std::string(241, 'd'), "/" + std::string(241, 'd') + "/STATIONS.STM"},
  };
  for (const Case& c : cases) {
    files.current_directory = c.directory;
    BuildDefaultStationPath();
    EXPECT_EQ(StationFilePath, c.expected);
    EXPECT_LE(StationFilePath.size(), kMaxStationPathLength);
  }
}

TEST_F(StationFileTest, AReadOnlyFileIsViewableAndNotSavedOver) {
  WriteBytes(path, RadioAlphaFile());
  // Renaming over a file asks for write permission on the directory and not on the file, so mode
  // 0444 alone would not stop a save that replaces it. The save has to refuse by itself.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_TRUE(EnsureStationsForViewing());
  EXPECT_EQ(StationList.Count(), 1);
  StationList.AddSorted(MakeStation("Added"));
  WriteStationFile();
  EXPECT_EQ(ConsoleLines(), (Strings{"Error Storing Stream"}));
  EXPECT_EQ(ReadBytes(path), RadioAlphaFile());
  EXPECT_EQ(DirectoryNames(), (Strings{"STATIONS.STM"}));
}

TEST_F(StationFileTest, AFailedSaveLeavesTheOldFileAsItWas) {
  // Each case arms one fault through a plain function pointer, which is why the lambdas capture
  // nothing. A disk of 20 * 947 + 3 bytes is one byte too small for the new file.
  struct Case {
    const char* what;
    void (*arrange)(platform::FaultyFileSystem&);
  };
  const Case cases[] = {
      {"the third write fails", [](platform::FaultyFileSystem& f) { f.fail_write_number = 3; }},
      {"the first write fails", [](platform::FaultyFileSystem& f) { f.fail_write_number = 1; }},
      {"the disk fills half-way", [](platform::FaultyFileSystem& f) { f.disk_space = 9000; }},
      {"the disk fills in the last buffer",
       [](platform::FaultyFileSystem& f) { f.disk_space = 20 * 947 + 3; }},
      {"the commit fails", [](platform::FaultyFileSystem& f) { f.fail_commit = true; }},
      {"no replacement can be made",
       [](platform::FaultyFileSystem& f) { f.fail_create_replacement = true; }},
  };
  const Bytes old = FileOf(3);
  for (const Case& c : cases) {
    platform::TheConsole().Reset();
    // Clears the fault of the case before; the old file needs no restoring, since each failed save
    // must have left it alone.
    files.Reset();
    c.arrange(files);
    StationList.DisposeAll();
    for (int i = 0; i < 20; ++i) StationList.Append(MakeStation("New" + std::to_string(i)));
    WriteStationFile();
    EXPECT_EQ(ConsoleLines(), (Strings{"Error Storing Stream"})) << c.what;
    EXPECT_EQ(ReadBytes(path), old) << c.what;
    EXPECT_EQ(DirectoryNames(), (Strings{"STATIONS.STM"}))
        << c.what << ": a temporary file was left";
    EXPECT_EQ(StationList.Count(), 20) << c.what;
  }
  // And with the faults gone the same save goes through.
  files.Reset();
  platform::TheConsole().Reset();
  WriteStationFile();
  EXPECT_TRUE(ConsoleLines().empty());
  EXPECT_EQ(ReadBytes(path).size(), 20u * 947 + 4);
}

TEST_F(StationFileTest, AFailedFirstSaveCreatesNoFile) {
  // One Station needs 951 bytes, so 100 cannot hold it. With no earlier file, the directory must
  // end up empty.
  files.disk_space = 100;
  StationList.Append(MakeStation("New"));
  WriteStationFile();
  EXPECT_EQ(ConsoleLines(), (Strings{"Error Storing Stream"}));
  EXPECT_TRUE(DirectoryNames().empty());
}

TEST_F(StationFileTest, AFileThatCouldNotBeReadIsKeptBeforeTheFirstSave) {
  const Bytes unreadable = {'n', 'o', 't', ' ', 'a', ' ', 's', 'c', 'h', 'e', 'd', 'u', 'l', 'e'};
  WriteBytes(path, unreadable);
  // The failed read is remembered until the save: that is when the copy is made, so merely opening
  // a bad file adds nothing to the directory.
  EnsureStationsForEditing();
  EXPECT_EQ(ConsoleLines(), (Strings{"Error Retrieving File"}));
  StationList.AddSorted(MakeStation("New"));
  WriteStationFile();
  EXPECT_EQ(ConsoleLines(),
            (Strings{"Error Retrieving File", "Kept the unreadable file as " + path + ".bak"}));
  EXPECT_EQ(ReadBytes(path + ".bak"), unreadable);
  EXPECT_EQ(ReadBytes(path).size(), 951u);
  // The file is now one this program wrote: later saves keep no more copies.
  WriteStationFile();
  EXPECT_EQ(DirectoryNames(), (Strings{"STATIONS.STM", "STATIONS.STM.bak"}));
  EXPECT_EQ(ConsoleLines().size(), 2u);
}

// The station file itself says nothing on the screen: what went wrong comes
// back as a value, for the screens to say.
TEST_F(StationFileTest, TheFileHandsBackWhatWentWrongAndWritesNoMessage) {
  const Bytes unreadable = {'n', 'o', 't', ' ', 'a', ' ', 's', 'c', 'h', 'e', 'd', 'u', 'l', 'e'};
  WriteBytes(path, unreadable);
  EXPECT_FALSE(LoadStationFile());
  StationList.AddSorted(MakeStation("New"));
  const StationFileSave kept = SaveStationFile();
  EXPECT_TRUE(kept.saved);
  EXPECT_EQ(kept.kept_unreadable_as, path + ".bak");
  files.disk_space = 100;
  StationList.AddSorted(MakeStation("Other"));
  const StationFileSave failed = SaveStationFile();
  EXPECT_FALSE(failed.saved);
  EXPECT_TRUE(StationsSaveFailed);
  EXPECT_FALSE(failed.why.empty());
  EXPECT_TRUE(failed.kept_unreadable_as.empty());
  EXPECT_TRUE(ConsoleLines().empty());
}

TEST_F(StationFileTest, ABackupNeverOverwritesAnother) {
  const Bytes unreadable = {1, 2, 3};
  WriteBytes(path, unreadable);
  WriteBytes(path + ".bak", {'o', 'l', 'd'});
  WriteBytes(path + ".bak.1", {'o', 'l', 'd', '1'});
  // The failed read leaves the list empty, so the save that follows writes the end mark alone,
  // after moving on to the first free name, ".bak.2".
  ReadStationFile();
  WriteStationFile();
  EXPECT_EQ(ConsoleLines().back(), "Kept the unreadable file as " + path + ".bak.2");
  EXPECT_EQ(ReadBytes(path + ".bak"), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(ReadBytes(path + ".bak.1"), (Bytes{'o', 'l', 'd', '1'}));
  EXPECT_EQ(ReadBytes(path + ".bak.2"), unreadable);
  EXPECT_EQ(ReadBytes(path), kestrel_test::EndMark());
}

TEST_F(StationFileTest, NoSaveOverAnUnreadableFileWhoseCopyFailed) {
  const Bytes unreadable = {9, 9, 9};
  WriteBytes(path, unreadable);
  ReadStationFile();
  // Without a copy, the unreadable bytes exist only at `path`, so the save must give up before
  // touching them.
  files.fail_copy = true;
  StationList.AddSorted(MakeStation("New"));
  WriteStationFile();
  EXPECT_EQ(ConsoleLines().back(), "Error Storing Stream");
  EXPECT_EQ(ReadBytes(path), unreadable);
}

TEST_F(StationFileTest, ReadStationsSaysWhereTheFileIsWrong) {
  struct Case {
    Bytes file;
    int record;
    std::uint64_t offset;
    std::string words;
  };
  Bytes two = RadioAlphaRecord();
  const Bytes record = RadioAlphaRecord();
  two.insert(two.end(), record.begin(), record.end());
  Bytes bad_second = two;
  // The type code is stored low byte first: clearing the low byte of 0x03E8 leaves 0x0300, the 768
  // in the message.
  bad_second[947] = 0x00;
  Bytes cut = two;
  cut.resize(947 + 100);
  // Records count from 1 and offsets from 0. A missing end mark or a wrong type code is placed at
  // the start of the record concerned, while a cut record is placed where the bytes run out: 947 +
  // 100 = 1047.
  const Case cases[] = {
      {{}, 1, 0, "the file is empty"},
      {two, 3, 1894, "no end mark: the file ends after 2 records, at byte 1894"},
      {bad_second, 2, 947, "has type code 768 and version 0"},
      {cut, 2, 1047, "cut short"},
  };
  for (const Case& c : cases) {
    WriteBytes(path, c.file);
    StationListType list;
    StationFileProblem problem;
    EXPECT_FALSE(ReadStations(path, list, problem));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(problem.record, c.record) << problem.what;
    EXPECT_EQ(problem.offset, c.offset) << problem.what;
    EXPECT_NE(problem.what.find(c.words), std::string::npos) << problem.what;
  }
}

// ---------------------------------------------------------------------------
// A save that fails at any step

class FailedSaveTest : public StationFileTest {
 protected:
  // The old file of three Stations, and twenty new ones in memory to save over it.
  void SetUp() override {
    // The order is fixed: the base sets up `path`, FileOf writes the old file and empties the
    // list, and only then are the twenty new Stations added.
    StationFileTest::SetUp();
    old = FileOf(3);
    for (int i = 0; i < 20; ++i) StationList.Append(MakeStation("New" + std::to_string(i)));
  }
  // What a save that did not happen must leave: the message, the old file
  // byte for byte, no temporary file, the list as it was.
  void ExpectNothingLost(const std::string& what) {
    EXPECT_EQ(ConsoleLines(), (Strings{"Error Storing Stream"})) << what;
    EXPECT_EQ(ReadBytes(path), old) << what;
    EXPECT_EQ(DirectoryNames(), (Strings{"STATIONS.STM"})) << what << ": a temporary file was left";
    EXPECT_EQ(StationList.Count(), 20) << what;
  }
  void ExpectTheNewFile(const std::string& what) {
    EXPECT_EQ(ReadBytes(path).size(), 20u * 947 + 4) << what;
    EXPECT_EQ(DirectoryNames(), (Strings{"STATIONS.STM"})) << what;
    // Reads into a list of its own, so that StationList stays untouched as the thing to compare
    // with.
    StationListType list;
    StationFileProblem problem;
    EXPECT_TRUE(ReadStations(path, list, problem)) << what << ": " << problem.what;
    EXPECT_EQ(Names(list), Names(StationList)) << what;
    list.DisposeAll();
  }
  // With the faults gone the same list saves, and a save over it leaves it
  // as before: a second save that failed midway never disturbed a first one.
  void SaveAgain(const std::string& what) {
    platform::TheConsole().Reset();
    files.Reset();
    WriteStationFile();
    EXPECT_TRUE(ConsoleLines().empty()) << what;
    ExpectTheNewFile(what);
    // Puts the old file back and clears the console, so the next round of the caller's loop starts
    // as the first did.
    WriteBytes(path, old);
    platform::TheConsole().Reset();
  }

  // The bytes of the three-Station file, used both to compare with and to restore it between
  // rounds.
  Bytes old;
};

TEST_F(FailedSaveTest, EveryWriteOfTheStreamCanFail) {
  // 20 Stations are 18 944 bytes: 19 writes of the stream's 1024-byte buffer.
  files.Reset();
  WriteStationFile();
  const int writes = files.writes;
  // 18 full buffers take 18 432 bytes and the last write carries the remaining 512. The loop below
  // relies on this count to reach every write.
  ASSERT_EQ(writes, 19);
  WriteBytes(path, old);
  for (int n = 1; n <= writes; ++n) {
    const std::string what = "write " + std::to_string(n) + " of " + std::to_string(writes);
    platform::TheConsole().Reset();
    files.Reset();
    files.fail_write_number = n;
    WriteStationFile();
    EXPECT_EQ(files.writes, n) << what << ": no write after the failed one";
    ExpectNothingLost(what);
    SaveAgain(what);
  }
}

TEST_F(FailedSaveTest, EveryPosixStepOfTheSaveCanFail) {
  struct Case {
    std::string what;
    kestrel_test::HostStep step;
    int number;
    int error;
  };
  std::vector<Case> cases = {
      {"no temporary file", kestrel_test::HostStep::kCreateTemporary, 1, EACCES},
      {"the owner", kestrel_test::HostStep::kChangeOwner, 1, EIO},
      {"the mode", kestrel_test::HostStep::kChangeMode, 1, EIO},
      {"fsync", kestrel_test::HostStep::kSyncFile, 1, EIO},
      {"close", kestrel_test::HostStep::kCloseFile, 1, EIO},
      {"rename", kestrel_test::HostStep::kRename, 1, EIO},
  };
  // The host writes the file behind in blocks: as many write(2) calls as it makes.
  int host_writes = 0;
  {
    // No fault is set, so this save succeeds and only counts. It also replaces the old file, which
    // is why that is written back before the loop.
    kestrel_test::HostFileFaults counting;
    WriteStationFile();
    host_writes = counting.Calls(kestrel_test::HostStep::kWrite);
  }
  ASSERT_GE(host_writes, 1);
  WriteBytes(path, old);
  for (int n = 1; n <= host_writes; ++n) {
    cases.push_back({"write(2) " + std::to_string(n) + ", disk full",
                     kestrel_test::HostStep::kWrite, n, ENOSPC});
  }
  for (const Case& c : cases) {
    platform::TheConsole().Reset();
    {
      // The inner block ends the life of `faults` before SaveAgain, whose save has to succeed; the
      // files.Reset() there concerns the other level of faults.
      kestrel_test::HostFileFaults faults;
      faults.Fail(c.step, c.number, c.error);
      WriteStationFile();
      // An exact count shows that the fault was really met and that the step was not tried again
      // after failing.
      EXPECT_EQ(faults.Calls(c.step), c.number) << c.what << ": the step was reached";
    }
    ExpectNothingLost(c.what);
    SaveAgain(c.what);
  }
}

// The directory's fsync comes after the rename, so the new file is already in place when it fails.
// The save still reports an error, and ExpectNothingLost would be wrong here because the old file
// is gone.
TEST_F(FailedSaveTest, AfterAFailedDirectoryFsyncTheNewFileIsCompleteAndTheUserSavesAgain) {
  {
    kestrel_test::HostFileFaults faults;
    faults.Fail(kestrel_test::HostStep::kSyncDirectory, 1, EIO);
    WriteStationFile();
  }
  EXPECT_EQ(ConsoleLines(), (Strings{"Error Storing Stream"}));
  ExpectTheNewFile("the renamed file");
  EXPECT_EQ(StationList.Count(), 20);
}

// A real file system of 64 KiB, mounted for the test when the machine lets it.
class SmallDiskTest : public StationFileTest {
 protected:
  void SetUp() override {
    StationFileTest::SetUp();
    disk = dir + "/disk";
    ASSERT_EQ(mkdir(disk.c_str(), 0755), 0);
    // Mounting needs privileges that many machines do not give. Skipping leaves `mounted` false,
    // so TearDown does not try to unmount.
    if (mount("kestrel-test", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
      GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                   << "); the full disk is shown with injected faults instead";
    }
    mounted = true;
    path = disk + "/STATIONS.STM";
    StationFilePath = path;
  }
  void TearDown() override {
    // Unmounted before the base class tears down, because a directory cannot be removed while
    // something is mounted on it. MNT_DETACH lets this work even if a file there is still open.
    if (mounted) umount2(disk.c_str(), MNT_DETACH);
    StationFileTest::TearDown();
  }
  // Writes a file of zeros until the disk takes no more.
  void Fill(const std::string& filler) {
    const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const Bytes block(4096, 0);
    // A write that fits only in part returns a positive count, and the loop goes on; the full disk
    // shows as -1 on a later call. errno is checked before close, which could change it.
    while (write(fd, block.data(), block.size()) > 0) {
    }
    EXPECT_EQ(errno, ENOSPC);
    close(fd);
  }
  std::string disk;
  bool mounted = false;
};

TEST_F(SmallDiskTest, AFullDiskLeavesTheOldFileAndTheEditsForTheNextSave) {
  const Bytes old = FileOf(10);
  ASSERT_EQ(old.size(), 10u * 947 + 4);
  // The replacement is written beside the old file and needs 11 * 947 + 4 = 10 421 bytes of its
  // own, so the save fails even though the old file's space would be freed in the end.
  Fill(disk + "/filler");
  for (int i = 0; i < 11; ++i) StationList.Append(MakeStation("New" + std::to_string(i)));
  WriteStationFile();
  EXPECT_EQ(ConsoleLines(), (Strings{"Error Storing Stream"}));
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(kestrel_test::EntryNamesIn(disk), (Strings{"STATIONS.STM", "filler"}))
      << "no temporary file";
  EXPECT_EQ(StationList.Count(), 11);

  // Room made, the same edits save.
  std::remove((disk + "/filler").c_str());
  platform::TheConsole().Reset();
  WriteStationFile();
  EXPECT_TRUE(ConsoleLines().empty());
  EXPECT_EQ(ReadBytes(path).size(), 11u * 947 + 4);
  EXPECT_EQ(kestrel_test::EntryNamesIn(disk), (Strings{"STATIONS.STM"}));
}

}  // namespace
}  // namespace stations
