#include "platform/host/host_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/host_file_faults.h"
#include "stations/station_fixture.h"

namespace platform {
namespace {

using stations::testing::Bytes;
using stations::testing::ReadBytes;
using stations::testing::WriteBytes;

class HostFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/kestrel-host-files-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir = name;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  unsigned ModeOf(const std::string& path) {
    struct stat st;
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
  }
  std::size_t EntriesIn(const std::string& directory) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) ++n;
    return n;
  }
  // Writes `bytes` as a replacement of `path`; commits or discards it.
  FileStatus Replace(const std::string& path, const Bytes& bytes, bool commit) {
    FileHandle handle = -1;
    FileStatus status = files.CreateReplacement(path, handle);
    if (status != file_status::kOk) return status;
    std::size_t written = 0;
    EXPECT_EQ(files.Write(handle, bytes.data(), bytes.size(), written), file_status::kOk);
    EXPECT_EQ(written, bytes.size());
    if (!commit) {
      files.DiscardReplacement(handle);
      return file_status::kOk;
    }
    return files.CommitReplacement(handle);
  }

  HostFileSystem files;
  std::string dir;
};

TEST_F(HostFilesTest, ACommittedReplacementKeepsTheOldFilesModeAndLeavesNothingBehind) {
  const std::string path = dir + "/STATIONS.STM";
  WriteBytes(path, {1, 2, 3});
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_EQ(Replace(path, {4, 5}, true), file_status::kOk);
  EXPECT_EQ(ReadBytes(path), (Bytes{4, 5}));
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST_F(HostFilesTest, ANewFileGetsTheUsualModeNotTheTemporaryFilesOne) {
  const std::string path = dir + "/NEW.STM";
  const mode_t mask = umask(022);
  ASSERT_EQ(Replace(path, {7}, true), file_status::kOk);
  umask(mask);
  EXPECT_EQ(ModeOf(path), 0644u);
}

TEST_F(HostFilesTest, ADiscardedReplacementLeavesTheOldFileAlone) {
  const std::string path = dir + "/STATIONS.STM";
  WriteBytes(path, {1, 2, 3});
  ASSERT_EQ(Replace(path, {9, 9, 9, 9}, false), file_status::kOk);
  EXPECT_EQ(ReadBytes(path), (Bytes{1, 2, 3}));
  EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST_F(HostFilesTest, ReplacingThroughALinkReplacesWhatItPointsTo) {
  std::filesystem::create_directory(dir + "/real");
  const std::string target = dir + "/real/STATIONS.STM";
  const std::string link = dir + "/LINK.STM";
  WriteBytes(target, {1});
  std::filesystem::create_symlink(target, link);
  ASSERT_EQ(Replace(link, {2, 2}, true), file_status::kOk);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), (Bytes{2, 2}));
}

TEST_F(HostFilesTest, OpenAndCopyReportDosStyleStatus) {
  FileHandle handle = -1;
  EXPECT_EQ(files.Open(dir + "/missing", OpenMode::kRead, handle), file_status::kNotFound);
  EXPECT_EQ(files.Open(dir + "/no/such/file", OpenMode::kRead, handle), file_status::kPathNotFound);
  EXPECT_EQ(files.Open(dir, OpenMode::kRead, handle), file_status::kAccessDenied);
  FileHandle replacement = -1;
  EXPECT_EQ(files.CreateReplacement(dir + "/no/such/file", replacement),
            file_status::kPathNotFound);

  WriteBytes(dir + "/a", {1, 2, 3});
  WriteBytes(dir + "/b", {4});
  EXPECT_EQ(files.CopyFile(dir + "/a", dir + "/b"), file_status::kExists);
  EXPECT_EQ(ReadBytes(dir + "/b"), (Bytes{4}));
  EXPECT_EQ(files.CopyFile(dir + "/a", dir + "/c"), file_status::kOk);
  EXPECT_EQ(ReadBytes(dir + "/c"), (Bytes{1, 2, 3}));
  EXPECT_EQ(files.CopyFile(dir + "/missing", dir + "/d"), file_status::kNotFound);

  ASSERT_EQ(files.Open(dir + "/a", OpenMode::kRead, handle), file_status::kOk);
  std::uint8_t buffer[10];
  std::size_t got = 0;
  EXPECT_EQ(files.Read(handle, buffer, sizeof buffer, got), file_status::kOk);
  EXPECT_EQ(got, 3u);
  std::size_t written = 0;
  EXPECT_NE(files.Write(handle, buffer, 1, written), file_status::kOk) << "opened for reading";
  EXPECT_EQ(files.Close(handle), file_status::kOk);
}

TEST_F(HostFilesTest, AttributesTellDirectoriesSizesAndReadOnlyFiles) {
  const std::string path = dir + "/f";
  WriteBytes(path, Bytes(1234, 0));
  FileInfo info;
  ASSERT_TRUE(files.GetAttributes(path, info));
  EXPECT_FALSE(info.directory);
  EXPECT_FALSE(info.read_only);
  EXPECT_EQ(info.size, 1234u);
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  ASSERT_TRUE(files.GetAttributes(path, info));
  EXPECT_TRUE(info.read_only);
  ASSERT_TRUE(files.GetAttributes(dir, info));
  EXPECT_TRUE(info.directory);
  EXPECT_FALSE(files.GetAttributes(dir + "/missing", info));
  EXPECT_FALSE(files.GetAttributes("", info));
}

TEST_F(HostFilesTest, ListingHoldsTheParentButNotTheDirectoryItself) {
  std::filesystem::create_directory(dir + "/SUB");
  WriteBytes(dir + "/B.STM", Bytes(947 + 4, 0));
  std::vector<DirectoryEntry> entries;
  ASSERT_EQ(files.ListDirectory(dir, entries), file_status::kOk);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "..");
  EXPECT_TRUE(entries[0].info.directory);
  EXPECT_EQ(entries[1].name, "B.STM");
  EXPECT_EQ(entries[1].info.size, 951u);
  EXPECT_GE(entries[1].info.modified.year, 2020);
  EXPECT_EQ(entries[2].name, "SUB");
  EXPECT_TRUE(entries[2].info.directory);

  ASSERT_EQ(files.ListDirectory("/", entries), file_status::kOk);
  for (const DirectoryEntry& e : entries) EXPECT_NE(e.name, "..");
  for (const DirectoryEntry& e : entries) EXPECT_NE(e.name, ".");
  EXPECT_EQ(files.ListDirectory(dir + "/missing", entries), file_status::kPathNotFound);
}

TEST_F(HostFilesTest, TheCurrentDirectoryHasNoTrailingSlash) {
  const std::filesystem::path started_in = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  EXPECT_EQ(files.CurrentDirectory(), dir);
  std::filesystem::current_path("/");
  EXPECT_EQ(files.CurrentDirectory(), "/");
  std::filesystem::current_path(started_in);
}

// ---------------------------------------------------------------------------
// A replacement that fails at one of its POSIX steps

// Writes `chunks` to a replacement of `path` in one Write call each and
// commits it; whatever fails first is the result, and the replacement is
// then thrown away, as the station stream does.
FileStatus ReplaceInChunks(HostFileSystem& files, const std::string& path,
                           const std::vector<Bytes>& chunks) {
  FileHandle handle = -1;
  const FileStatus created = files.CreateReplacement(path, handle);
  if (created != file_status::kOk) return created;
  for (const Bytes& chunk : chunks) {
    std::size_t written = 0;
    const FileStatus status = files.Write(handle, chunk.data(), chunk.size(), written);
    if (status != file_status::kOk) {
      files.DiscardReplacement(handle);
      return status;
    }
  }
  return files.CommitReplacement(handle);
}

struct StepFault {
  const char* what;
  HostStep step;
  int number;
  int error;
  FileStatus status;  // what the file system reports
};

const StepFault kStepsBeforeTheRename[] = {
    {"no temporary file", HostStep::kCreateTemporary, 1, EACCES, file_status::kAccessDenied},
    {"the first write", HostStep::kWrite, 1, EIO, file_status::kWriteFault},
    {"the second write, disk full", HostStep::kWrite, 2, ENOSPC, file_status::kDiskFull},
    {"the last write", HostStep::kWrite, 3, EIO, file_status::kWriteFault},
    {"a write that takes nothing", HostStep::kWrite, 2, 0, file_status::kDiskFull},
    {"the owner", HostStep::kChangeOwner, 1, EIO, file_status::kWriteFault},
    {"the mode", HostStep::kChangeMode, 1, EIO, file_status::kWriteFault},
    {"fsync", HostStep::kSyncFile, 1, EIO, file_status::kWriteFault},
    {"fsync, disk full", HostStep::kSyncFile, 1, ENOSPC, file_status::kDiskFull},
    {"close", HostStep::kCloseFile, 1, EIO, file_status::kWriteFault},
    {"rename", HostStep::kRename, 1, EIO, file_status::kWriteFault},
};

const std::vector<Bytes> kNewContents = {Bytes(1000, 0xA1), Bytes(1000, 0xB2), Bytes(500, 0xC3)};

Bytes Joined(const std::vector<Bytes>& chunks) {
  Bytes all;
  for (const Bytes& chunk : chunks) all.insert(all.end(), chunk.begin(), chunk.end());
  return all;
}

TEST_F(HostFilesTest, WhicheverStepBeforeTheRenameFailsTheOldFileStaysByteForByte) {
  const std::string path = dir + "/STATIONS.STM";
  const Bytes old = {1, 2, 3, 4, 5};
  for (const StepFault& c : kStepsBeforeTheRename) {
    WriteBytes(path, old);
    HostFileFaults faults;
    faults.Fail(c.step, c.number, c.error);
    EXPECT_EQ(ReplaceInChunks(files, path, kNewContents), c.status) << c.what;
    EXPECT_EQ(faults.Calls(c.step), c.number) << c.what << ": the step was reached";
    EXPECT_EQ(ReadBytes(path), old) << c.what;
    EXPECT_EQ(EntriesIn(dir), 1u) << c.what << ": the temporary file was left";
  }
}

TEST_F(HostFilesTest, WhicheverStepFailsForANewFileNoFileIsMade) {
  const std::string path = dir + "/NEW.STM";
  for (const StepFault& c : kStepsBeforeTheRename) {
    if (c.step == HostStep::kChangeOwner) continue;  // a new file keeps our owner
    HostFileFaults faults;
    faults.Fail(c.step, c.number, c.error);
    EXPECT_EQ(ReplaceInChunks(files, path, kNewContents), c.status) << c.what;
    EXPECT_EQ(faults.Calls(HostStep::kChangeOwner), 0) << c.what;
    EXPECT_EQ(EntriesIn(dir), 0u) << c.what;
  }
}

TEST_F(HostFilesTest, AFailedDirectoryFsyncLeavesTheNewFileCompleteAndSaysSo) {
  const std::string path = dir + "/STATIONS.STM";
  WriteBytes(path, {1, 2, 3});
  HostFileFaults faults;
  faults.Fail(HostStep::kSyncDirectory, 1, EIO);
  EXPECT_EQ(ReplaceInChunks(files, path, kNewContents), file_status::kWriteFault)
      << "the name may not last: the save is not reported good";
  EXPECT_EQ(faults.Calls(HostStep::kSyncDirectory), 1);
  EXPECT_EQ(ReadBytes(path), Joined(kNewContents));
  EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST_F(HostFilesTest, WhatTheSystemCannotDoIsNoFailure) {
  struct Case {
    const char* what;
    HostStep step;
    int error;
  };
  const Case cases[] = {
      {"only the superuser gives a file away", HostStep::kChangeOwner, EPERM},
      {"a file system that cannot fsync a directory", HostStep::kSyncDirectory, EINVAL},
      {"an interrupted close after a good fsync", HostStep::kCloseFile, EINTR},
  };
  const std::string path = dir + "/STATIONS.STM";
  for (const Case& c : cases) {
    WriteBytes(path, {1, 2, 3});
    HostFileFaults faults;
    faults.Fail(c.step, 1, c.error);
    EXPECT_EQ(ReplaceInChunks(files, path, kNewContents), file_status::kOk) << c.what;
    EXPECT_EQ(faults.Calls(c.step), 1) << c.what;
    EXPECT_EQ(ReadBytes(path), Joined(kNewContents)) << c.what;
    EXPECT_EQ(EntriesIn(dir), 1u) << c.what;
  }
}

TEST_F(HostFilesTest, AFullDiskCutsAWriteShortAndTheRestFails) {
  const std::string path = dir + "/STATIONS.STM";
  WriteBytes(path, {1, 2, 3});
  HostFileFaults faults;
  faults.disk_space = 1500;
  EXPECT_EQ(ReplaceInChunks(files, path, kNewContents), file_status::kDiskFull);
  EXPECT_EQ(ReadBytes(path), (Bytes{1, 2, 3}));
  EXPECT_EQ(EntriesIn(dir), 1u);
}

}  // namespace
}  // namespace platform
