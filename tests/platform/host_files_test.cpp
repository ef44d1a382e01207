#include "platform/host/host_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/coverage.h"
#include "tests/platform/host_file_faults.h"
#include "tests/stations/station_fixture.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/special_files.h"
#include "tests/support/temporary_directory.h"

namespace platform {
namespace {

using kestrel_test::Bytes;
using kestrel_test::HostFileFaults;
using kestrel_test::HostStep;
using kestrel_test::ReadBytes;
using kestrel_test::WriteBytes;
using Strings = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so the scratch directory starts empty. The exact
// counts expected from EntriesIn depend on that.
class HostFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running. With an empty path, names such as dir
    // + "/a" would land in the root directory.
    ASSERT_FALSE(scratch.path().empty());
    dir = scratch.path();
  }
  unsigned ModeOf(const std::string& path) {
    // stat follows a link, so this is the mode of the file it points to. The mask drops the file
    // type and keeps the permission, set-id and sticky bits.
    struct stat st;
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
  }
  std::size_t EntriesIn(const std::string& directory) {
    std::size_t n = 0;
    // The iterator leaves out "." and ".." but does give other names that begin with a dot, so a
    // temporary file such as ".STATIONS.STM.k1Ld9Z" is counted. Subdirectories count as one entry
    // and are not entered.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) ++n;
    return n;
  }
  // Writes `bytes` as a replacement of `path`; commits or discards it.
  FileStatus Replace(const std::string& path, const Bytes& bytes, bool commit) {
    FileHandle handle = -1;
    FileStatus status = files.CreateReplacement(path, handle);
    // A failed creation gives no replacement to write or discard, so its status goes straight back
    // to the caller.
    if (status != file_status::kOk) return status;
    std::size_t written = 0;
    EXPECT_EQ(files.Write(handle, bytes.data(), bytes.size(), written), file_status::kOk);
    EXPECT_EQ(written, bytes.size());
    if (!commit) {
      files.DiscardReplacement(handle);
      // After a discard, kOk says no more than that the replacement could be created; the callers
      // look at the disk for the rest.
      return file_status::kOk;
    }
    return files.CommitReplacement(handle);
  }

  HostFileSystem files;
  kestrel_test::TemporaryDirectory scratch{"kestrel-host-files"};
  std::string dir;
};

TEST_F(HostFilesTest, ACommittedReplacementKeepsTheOldFilesModeAndLeavesNothingBehind) {
  const std::string path = dir + "/STATIONS.STM";
  WriteBytes(path, {1, 2, 3});
  // 0640 is neither the 0600 that mkostemp gives its file nor the 0644 a new file gets under a
  // umask of 022, so finding it afterwards shows that it was copied from the old file.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_EQ(Replace(path, {4, 5}, true), file_status::kOk);
  EXPECT_EQ(ReadBytes(path), (Bytes{4, 5}));
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST_F(HostFilesTest, ANewFileGetsTheUsualModeNotTheTemporaryFilesOne) {
  const std::string path = dir + "/NEW.STM";
  // The umask belongs to the whole process, so it is set to a known value for the save: 0666
  // without the bits of 022 is 0644. A replacement that kept mkostemp's own mode would show 0600.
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
  // rename(2) does not follow a link at its destination. Renaming onto the link's own name would
  // turn the link into a regular file and leave the target with its old byte, so the link has to
  // be resolved first.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), (Bytes{2, 2}));
}

// A file of several blocks and an odd tail, moved in pieces of a size that
// does not divide the block, as the station stream moves it.
Bytes Pattern(std::size_t size) {
  Bytes bytes(size);
  // The i / 251 term keeps the pattern from repeating every 256 bytes, so a block moved or read
  // twice shows up. Byte 0 is 0, while byte 256 is 1792 + 1, which is 1 once cut to eight bits.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return bytes;
}
constexpr std::size_t kPiece = 1000;
const std::size_t kSeveralBlocks = 3 * HostFileSystem::kBlockSize + 517;

TEST_F(HostFilesTest, SmallReadsThroughTheReadAheadGiveTheFileAsItIs) {
  const std::string path = dir + "/BIG.STM";
  const Bytes expected = Pattern(kSeveralBlocks);
  WriteBytes(path, expected);
  FileHandle handle = -1;
  ASSERT_EQ(files.Open(path, OpenMode::kRead, handle), file_status::kOk);
  Bytes read;
  std::uint8_t piece[kPiece];
  std::size_t got = 0;
  // A read shorter than kPiece is taken as the end of the file. Read must therefore fill a piece
  // that crosses the edge of a read-ahead block; a short count there would end the loop early and
  // the comparison below would fail.
  do {
    ASSERT_EQ(files.Read(handle, piece, kPiece, got), file_status::kOk);
    read.insert(read.end(), piece, piece + got);
  } while (got == kPiece);
  EXPECT_EQ(files.Read(handle, piece, kPiece, got), file_status::kOk);
  EXPECT_EQ(got, 0u) << "past the end";
  EXPECT_EQ(files.Close(handle), file_status::kOk);
  EXPECT_EQ(read, expected);
}

TEST_F(HostFilesTest, SmallWritesHeldBackReachTheFileWhenCommittedAndNeverWhenDiscarded) {
  const Bytes bytes = Pattern(kSeveralBlocks);
  for (const bool commit : {true, false}) {
    const std::string path = dir + "/BIG.STM";
    // Both rounds start from the same old contents, since the committing round has just replaced
    // them.
    WriteBytes(path, {1, 2, 3});
    FileHandle handle = -1;
    ASSERT_EQ(files.CreateReplacement(path, handle), file_status::kOk);
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
      const std::size_t n = std::min(kPiece, bytes.size() - at);
      std::size_t written = 0;
      ASSERT_EQ(files.Write(handle, bytes.data() + at, n, written), file_status::kOk);
      // A piece that is held back still counts as written in full. An error in putting it on the
      // disk can therefore come out at a later Write or at the commit, and callers must check
      // those too.
      EXPECT_EQ(written, n);
    }
    if (commit) {
      ASSERT_EQ(files.CommitReplacement(handle), file_status::kOk);
      EXPECT_EQ(ReadBytes(path), bytes);
    } else {
      files.DiscardReplacement(handle);
      EXPECT_EQ(ReadBytes(path), (Bytes{1, 2, 3}));
    }
    EXPECT_EQ(EntriesIn(dir), 1u);
  }
}

TEST_F(HostFilesTest, OpenAndCopyReportDosStyleStatus) {
  FileHandle handle = -1;
  // The directory of "missing" exists, but that of "no/such/file" does not. The system reports
  // ENOENT for both, so the file system has to tell the two apart itself.
  EXPECT_EQ(files.Open(dir + "/missing", OpenMode::kRead, handle), file_status::kNotFound);
  EXPECT_EQ(files.Open(dir + "/no/such/file", OpenMode::kRead, handle), file_status::kPathNotFound);
  // The system lets a directory be opened for reading, so this refusal needs a check beyond the
  // result of open.
  EXPECT_EQ(files.Open(dir, OpenMode::kRead, handle), file_status::kAccessDenied);
  FileHandle replacement = -1;
  EXPECT_EQ(files.CreateReplacement(dir + "/no/such/file", replacement),
            file_status::kPathNotFound);

  WriteBytes(dir + "/a", {1, 2, 3});
  WriteBytes(dir + "/b", {4});
  // Copying onto an existing file is refused and leaves that file's contents alone, unlike a
  // replacement, which is meant to take its place.
  EXPECT_EQ(files.CopyFile(dir + "/a", dir + "/b"), file_status::kExists);
  EXPECT_EQ(ReadBytes(dir + "/b"), (Bytes{4}));
  EXPECT_EQ(files.CopyFile(dir + "/a", dir + "/c"), file_status::kOk);
  EXPECT_EQ(ReadBytes(dir + "/c"), (Bytes{1, 2, 3}));
  EXPECT_EQ(files.CopyFile(dir + "/missing", dir + "/d"), file_status::kNotFound);

  ASSERT_EQ(files.Open(dir + "/a", OpenMode::kRead, handle), file_status::kOk);
  std::uint8_t buffer[10];
  std::size_t got = 0;
  // Asking for 10 bytes of a 3-byte file is no error: the status is kOk and the count tells how
  // much came.
  EXPECT_EQ(files.Read(handle, buffer, sizeof buffer, got), file_status::kOk);
  EXPECT_EQ(got, 3u);
  std::size_t written = 0;
  // The refusal must come from this very call. Were the byte merely held back as small writes are,
  // the caller would be told that it had been written.
  EXPECT_NE(files.Write(handle, buffer, 1, written), file_status::kOk) << "opened for reading";
  EXPECT_EQ(files.Close(handle), file_status::kOk);
}

TEST_F(HostFilesTest, AttributesTellDirectoriesSizesAndReadOnlyFiles) {
  const std::string path = dir + "/f";
  WriteBytes(path, Bytes(1234, 0));
  FileInfo info;
  ASSERT_TRUE(files.GetAttributes(path, info));
  EXPECT_FALSE(info.IsDirectory());
  EXPECT_FALSE(info.read_only);
  EXPECT_EQ(info.size, 1234u);
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  // The same FileInfo is passed again, so GetAttributes has to set its fields afresh and not rely
  // on a cleared one.
  ASSERT_TRUE(files.GetAttributes(path, info));
  EXPECT_TRUE(info.read_only);
  ASSERT_TRUE(files.GetAttributes(dir, info));
  EXPECT_TRUE(info.IsDirectory());
  EXPECT_FALSE(files.GetAttributes(dir + "/missing", info));
  EXPECT_FALSE(files.GetAttributes("", info));
}

TEST_F(HostFilesTest, ListingHoldsTheParentButNotTheDirectoryItself) {
  std::filesystem::create_directory(dir + "/SUB");
  WriteBytes(dir + "/B.STM", Bytes(947 + 4, 0));
  std::vector<DirectoryEntry> entries;
  ASSERT_EQ(files.ListDirectory(dir, entries), file_status::kOk);
  // The checks below go by index, although the system returns directory entries in no set order.
  // The listing must therefore come sorted, with ".." ahead of "B.STM" and "SUB".
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "..");
  EXPECT_TRUE(entries[0].info.IsDirectory());
  EXPECT_EQ(entries[1].name, "B.STM");
  EXPECT_EQ(entries[1].info.size, 951u);
  EXPECT_GE(entries[1].info.modified.year, 2020);
  EXPECT_EQ(entries[2].name, "SUB");
  EXPECT_TRUE(entries[2].info.IsDirectory());

  EXPECT_EQ(files.ListDirectory(dir + "/missing", entries), file_status::kPathNotFound);
}

// The root is its own parent: its listing holds neither "." nor "..". A
// child process takes the test's own directory as its root (in a user
// namespace of its own when the test is not run as root) and lists "/", so
// what is listed is what the test made, whatever the machine's root holds.
TEST_F(HostFilesTest, TheRootListsNoParent) {
  std::filesystem::create_directory(dir + "/SUB");
  WriteBytes(dir + "/B.STM", Bytes(4, 0));
  // An exit code apart from 0 and 1, so that the parent can tell a machine that forbids the setup,
  // where the test is skipped, from a listing that went wrong.
  constexpr int kNoRootOfItsOwn = 77;
  int names[2];
  ASSERT_EQ(pipe(names), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(names[0]);
    // In a new user namespace the child holds the full set of capabilities, including the one
    // chroot needs, without being root outside it.
    if (geteuid() != 0 && unshare(CLONE_NEWUSER) != 0) _exit(kNoRootOfItsOwn);
    // chroot leaves the working directory where it was, so the chdir is needed to bring the
    // process inside its new root.
    if (chroot(dir.c_str()) != 0 || chdir("/") != 0) _exit(kNoRootOfItsOwn);
    std::vector<DirectoryEntry> entries;
    if (files.ListDirectory("/", entries) != file_status::kOk) _exit(1);
    std::string listed;
    for (const DirectoryEntry& e : entries) {
      listed += e.name + (e.info.IsDirectory() ? "/ " : " ");
    }
    const bool told = write(names[1], listed.data(), listed.size()) ==
                      static_cast<ssize_t>(listed.size());
    // _exit runs no exit handlers and no destructors, so the child does not go through the test
    // program's own shutdown. Whatever has to be flushed must be flushed before it.
    FlushCoverage();
    _exit(told ? 0 : 1);
  }
  // The parent must give up its copy of the write end: the read loop below ends at end of file,
  // which comes when no process has that end open any more.
  close(names[1]);
  std::string listed;
  char chunk[256];
  ssize_t got = 0;
  while ((got = read(names[0], chunk, sizeof chunk)) > 0) listed.append(chunk, got);
  close(names[0]);
  int status = 0;
  // The pipe is read to its end before the wait, so a child with a long listing cannot block on a
  // full pipe while the parent waits for it to exit.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoRootOfItsOwn) {
    GTEST_SKIP() << "no root of its own can be given to a process here";
  }
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Names are followed by a space, directories by a slash and a space. A listed parent would show
  // as "../ " at the front.
  EXPECT_EQ(listed, "B.STM SUB/ ");
}

TEST_F(HostFilesTest, TheCurrentDirectoryHasNoTrailingSlash) {
  // The working directory is shared by the whole process, so it is put back for the tests that
  // follow. The root is checked as well because there the slash is the entire path and must stay.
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
  // No discard follows a failed commit, so CommitReplacement has to remove its temporary file
  // itself. The tests that make a commit step fail check this by counting the directory's entries.
  return files.CommitReplacement(handle);
}

// One row of the fault table: the call of `step` with this number, counted from 1, fails with the
// errno in `error`. An error of 0 goes with kWrite, where it makes the call return 0 bytes.
struct StepFault {
  const char* what;
  HostStep step;
  int number;
  int error;
  FileStatus status;  // what the file system reports
};

// The write numbers follow from kNewContents: calls 1 and 2 are the whole blocks and call 3 is the
// 500-byte tail written at the commit. ENOSPC and a write that takes nothing both become
// kDiskFull, while EIO becomes kWriteFault. The directory fsync has no row because by then the old
// file is already gone.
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

// Written behind in blocks, these go to the file as three write(2) calls:
// two whole blocks, then the rest at the commit.
const std::vector<Bytes> kNewContents = {Bytes(HostFileSystem::kBlockSize, 0xA1),
                                         Bytes(HostFileSystem::kBlockSize, 0xB2), Bytes(500, 0xC3)};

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
    // Made anew in each round, so the call counts start from zero and a row's number means the
    // same whatever ran before.
    HostFileFaults faults;
    faults.Fail(c.step, c.number, c.error);
    EXPECT_EQ(ReplaceInChunks(files, path, kNewContents), c.status) << c.what;
    // The exact count proves two things: the fault was delivered, and the step was not tried again
    // after it. For the row that fails the second write, a third call would make the count 3.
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
    // Neither the target nor a temporary file may remain. The next round also needs the empty
    // directory, or its save would replace an existing file and reach the owner step.
    EXPECT_EQ(EntriesIn(dir), 0u) << c.what;
  }
}

TEST_F(HostFilesTest, AFailedDirectoryFsyncLeavesTheNewFileCompleteAndSaysSo) {
  const std::string path = dir + "/STATIONS.STM";
  WriteBytes(path, {1, 2, 3});
  HostFileFaults faults;
  faults.Fail(HostStep::kSyncDirectory, 1, EIO);
  // The directory is synced after the rename, so the old contents can no longer be kept. The
  // caller gets an error although the new file is complete: kWriteFault does not always mean that
  // the old file is still there.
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
  // The errno decides here, not the step: a failed fchown or close is a write fault with EIO in
  // kStepsBeforeTheRename, yet these values let the save succeed. The interrupted close can be
  // passed over because the data was already synced.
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
    // Without this count, a save that skipped the step altogether would pass as one that tolerated
    // its failure.
    EXPECT_EQ(faults.Calls(c.step), 1) << c.what;
    EXPECT_EQ(ReadBytes(path), Joined(kNewContents)) << c.what;
    EXPECT_EQ(EntriesIn(dir), 1u) << c.what;
  }
}

TEST_F(HostFilesTest, AFullDiskCutsAWriteShortAndTheRestFails) {
  const std::string path = dir + "/STATIONS.STM";
  WriteBytes(path, {1, 2, 3});
  HostFileFaults faults;
  // The write that goes past 1500 bytes returns a short count and no error; ENOSPC comes when the
  // rest is tried. Code that took the short count for success would put a truncated file in place.
  faults.disk_space = 1500;
  EXPECT_EQ(ReplaceInChunks(files, path, kNewContents), file_status::kDiskFull);
  EXPECT_EQ(ReadBytes(path), (Bytes{1, 2, 3}));
  EXPECT_EQ(EntriesIn(dir), 1u);
}


// ---------------------------------------------------------------------------
// What is not a regular file, and the temporary files of earlier saves

// A device, a FIFO, a socket or a directory at the path (or at the end of a
// link) would become a regular file: the replacement is refused before any
// file is made, and the thing stays as it was.
TEST_F(HostFilesTest, WhatIsNotARegularFileIsNeverReplaced) {
  for (const kestrel_test::SpecialFile& c : kestrel_test::SpecialFiles()) {
    SCOPED_TRACE(c.what);
    const std::string path = dir + "/THING.STM";
    // A kind that cannot be made counts as a failure and is not skipped quietly, but the loop goes
    // on to the remaining kinds.
    if (!c.make(path)) {
      ADD_FAILURE() << "cannot make it here: " << std::strerror(errno);
      continue;
    }
    const std::string link = dir + "/LINK.STM";
    ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
    const kestrel_test::Thing before = kestrel_test::ThingAt(path);
    ASSERT_TRUE(before.present);
    for (const std::string& target : {path, link}) {
      EXPECT_EQ(Replace(target, {1, 2, 3}, true), file_status::kNotRegularFile) << target;
      FileInfo info;
      // The attributes are read through the link as well, so a caller asking about either path
      // learns that it is no regular file.
      ASSERT_TRUE(files.GetAttributes(target, info));
      EXPECT_NE(info.kind, FileKind::kRegular);
    }
    EXPECT_EQ(kestrel_test::ThingAt(path), before);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // The thing may be a directory, hence remove_all. With it and the link gone, any entry still
    // counted below is a temporary file.
    std::filesystem::remove_all(path);
    std::filesystem::remove(link);
    EXPECT_EQ(EntriesIn(dir), 0u) << "no temporary file was made";
  }
}

// A save killed part-way leaves its temporary file; the next replacement of
// the same file removes it. A temporary file whose writer still holds it (a
// save going on in another program, or in this one) stays, and so does
// anything that only looks like one.
TEST_F(HostFilesTest, AReplacementRemovesWhatKilledSavesLeftButNotWhatASaveIsWriting) {
  const std::string path = dir + "/STATIONS.STM";
  WriteBytes(path, {1, 2, 3});
  const std::string left = dir + "/.STATIONS.STM.k1Ld9Z";
  const std::string held_here = dir + "/.STATIONS.STM.Held01";
  const std::string held_elsewhere = dir + "/.STATIONS.STM.Held02";
  // Each name breaks one part of the pattern of a dot, the target's name, a dot and six letters or
  // digits: another target, five characters, seven characters, no leading dot, and a "-" among the
  // six. A looser match would delete a user's file.
  const Strings unlike = {".OTHER.STM.k1Ld9Z", ".STATIONS.STM.k1Ld9", ".STATIONS.STM.k1Ld9Z0",
                          "STATIONS.STM.k1Ld9Z", ".STATIONS.STM.k1-d9Z"};
  for (const std::string& name : Strings{left, held_here, held_elsewhere}) {
    WriteBytes(name, Bytes(4096, 7));
  }
  for (const std::string& name : unlike) WriteBytes(dir + "/" + name, {9});
  // Held by a descriptor of this process...
  const int here = open(held_here.c_str(), O_RDWR);
  ASSERT_GE(here, 0);
  // A flock lock belongs to the open file description, not to the process. The cleaner's own open
  // of this file therefore meets the lock even though the same process holds it.
  ASSERT_EQ(flock(here, LOCK_EX | LOCK_NB), 0);
  // ... and by another process that is still writing.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    const int fd = open(held_elsewhere.c_str(), O_RDWR);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    const char done = 1;
    if (write(ready[1], &done, 1) != 1) _exit(1);
    // The child keeps its lock by staying alive until it is killed below.
    pause();
    _exit(0);
  }
  char done = 0;
  // Waits for the child's byte, which is sent once it has the lock. Without this the save below
  // could run first and rightly remove a file that nobody held yet.
  ASSERT_EQ(read(ready[0], &done, 1), 1);

  // A save of this program's own that is still being written.
  FileHandle open_save = -1;
  ASSERT_EQ(files.CreateReplacement(path, open_save), file_status::kOk);
  EXPECT_FALSE(std::filesystem::exists(left)) << "left by a killed save";
  // This save starts and finishes while open_save is still being written, so its cleaning pass
  // meets that temporary file and must leave it. The commit of open_save comes later and wins,
  // which is why the file ends up as 7, 8.
  EXPECT_EQ(Replace(path, {4, 5, 6}, true), file_status::kOk)
      << "a second save beside one going on";
  std::size_t written = 0;
  EXPECT_EQ(files.Write(open_save, "\x07\x08", 2, written), file_status::kOk);
  EXPECT_EQ(files.CommitReplacement(open_save), file_status::kOk) << "its file was not taken away";
  EXPECT_EQ(ReadBytes(path), (Bytes{7, 8}));

  EXPECT_TRUE(std::filesystem::exists(held_here));
  EXPECT_TRUE(std::filesystem::exists(held_elsewhere));
  EXPECT_EQ(ReadBytes(held_elsewhere).size(), 4096u);
  for (const std::string& name : unlike) {
    EXPECT_TRUE(std::filesystem::exists(dir + "/" + name)) << name;
  }
  // The child inherited `here` at the fork, so the lock on held_here lasts until the child has
  // gone and this process has closed its own copy. Both must happen before the next save can
  // remove that file.
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  close(here);
  close(ready[0]);
  close(ready[1]);
  // Their writers gone, the next save removes them too.
  EXPECT_EQ(Replace(path, {1}, true), file_status::kOk);
  EXPECT_FALSE(std::filesystem::exists(held_here));
  EXPECT_FALSE(std::filesystem::exists(held_elsewhere));
  // What remains is the target and the five names that only look like temporary files, six entries
  // in all.
  EXPECT_EQ(EntriesIn(dir), 1u + unlike.size());
}

// The temporary file is locked by its writer from its creation to its
// rename: a cleaner in another process cannot take it meanwhile.
TEST_F(HostFilesTest, AReplacementIsLockedUntilItIsInPlace) {
  const std::string path = dir + "/STATIONS.STM";
  FileHandle handle = -1;
  ASSERT_EQ(files.CreateReplacement(path, handle), file_status::kOk);
  std::string temporary;
  // The target does not exist yet, so the single entry in the directory is the temporary file,
  // whatever its random ending.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    temporary = entry.path().string();
  }
  ASSERT_FALSE(temporary.empty());
  // Opened before the commit, while the temporary name still exists; the descriptor stays with the
  // file through the rename. Being an open of its own, it competes with the writer for the lock.
  const int other = open(temporary.c_str(), O_RDONLY);
  ASSERT_GE(other, 0);
  EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0) << "held while it is written";
  // Used for its hook alone, with no fault set. It is made after the temporary file, so it does
  // not know that descriptor and passes its close straight on without counting a step.
  HostFileFaults steps;
  // The hook is a plain function pointer, so its lambda can capture nothing and has to reach these
  // two through static storage.
  static int probe = -1;
  static bool locked_at_rename = false;
  probe = other;
  steps.before = [](HostStep step) {
    // The hook runs just before the rename is passed on. A writer that had let go of its lock too
    // early would let this attempt succeed, leaving the flag false.
    if (step == HostStep::kRename) locked_at_rename = flock(probe, LOCK_EX | LOCK_NB) != 0;
  };
  EXPECT_EQ(files.CommitReplacement(handle), file_status::kOk);
  EXPECT_TRUE(locked_at_rename) << "still held when it is put in place";
  close(other);
}

TEST_F(HostFilesTest, TheStateDirectoryIsMadePrivateUnderXdgStateHomeOrHome) {
  kestrel_test::ScopedEnvironment xdg_state_home("XDG_STATE_HOME", nullptr);
  kestrel_test::ScopedEnvironment home_variable("HOME", nullptr);
  struct Case {
    const char* xdg;  // null: not set
    const char* home;
    std::string expected;
  };
  const std::string xdg = dir + "/state", home = dir + "/home";
  // An absolute XDG_STATE_HOME comes first. A relative one is passed over in favour of HOME, as if
  // it were not set, and with neither variable the result is empty. The third case finds the
  // directory made by the second, so one that already exists must be accepted too.
  const Case cases[] = {
      {xdg.c_str(), home.c_str(), xdg + "/kestrel"},
      {nullptr, home.c_str(), home + "/.local/state/kestrel"},
      {"relative/state", home.c_str(), home + "/.local/state/kestrel"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    xdg_state_home.Set(c.xdg);
    home_variable.Set(c.home);
    EXPECT_EQ(files.StateDirectory("kestrel"), c.expected);
    if (!c.expected.empty()) {
      EXPECT_TRUE(std::filesystem::is_directory(c.expected));
      // The mode is checked on the last directory alone; nothing is said here of the parents made
      // on the way, such as .local.
      EXPECT_EQ(ModeOf(c.expected), 0700u);
    }
  }
}

// A private file in a directory others may write to (/tmp): the user's
// alone whatever the umask, put only where no name is, never through a link
// planted there; whatever stands at the name stays as it was, and a failure
// leaves nothing behind.
TEST_F(HostFilesTest, APrivateFileIsNewTheUsersAloneAndNeverFollowsALink) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> before_create;
    std::function<void(const std::string& path)> before_commit;
    HostStep failing = HostStep::kWrite;
    bool fail = false;
    FileStatus expected = file_status::kOk;
  };
  const std::string elsewhere = dir + "/elsewhere";
  const Bytes theirs = {'t', 'h', 'e', 'i', 'r', 's'};
  auto plant_link = [&](const std::string& path) {
    ASSERT_EQ(symlink(elsewhere.c_str(), path.c_str()), 0);
  };
  auto plant_file = [&](const std::string& path) { WriteBytes(path, theirs); };
  auto nothing = [](const std::string&) {};
  const Case cases[] = {
      {"nothing there", nothing, nothing},
      {"a link to a file", [&](const std::string& p) { plant_file(elsewhere), plant_link(p); },
       nothing, HostStep::kWrite, false, file_status::kExists},
      {"a link to nowhere", plant_link, nothing, HostStep::kWrite, false, file_status::kExists},
      {"a file there", plant_file, nothing, HostStep::kWrite, false, file_status::kExists},
      {"a link planted before the commit", nothing, plant_link, HostStep::kWrite, false,
       file_status::kExists},
      {"a file made before the commit", nothing, plant_file, HostStep::kWrite, false,
       file_status::kExists},
      {"the link fails", nothing, nothing, HostStep::kLink, true, file_status::kAccessDenied},
      {"the fsync fails", nothing, nothing, HostStep::kSyncFile, true, file_status::kWriteFault},
  };
  const mode_t mask = umask(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    const std::string path = dir + "/STATIONS-RECOVERED.STM";
    HostFileFaults faults;
    if (c.fail) faults.Fail(c.failing, 1, c.failing == HostStep::kLink ? EPERM : EIO);
    c.before_create(path);
    const bool planted = std::filesystem::symlink_status(path).type() !=
                         std::filesystem::file_type::not_found;
    FileHandle handle = -1;
    FileStatus status = files.CreatePrivateFile(path, handle);
    if (status == file_status::kOk) {
      const Bytes ours = {'o', 'u', 'r', 's'};
      std::size_t written = 0;
      EXPECT_EQ(files.Write(handle, ours.data(), ours.size(), written), file_status::kOk);
      c.before_commit(path);
      status = files.CommitReplacement(handle);
      if (status == file_status::kOk) {
        EXPECT_EQ(ReadBytes(path), ours);
        struct stat st;
        ASSERT_EQ(lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0600u);
      }
    } else {
      EXPECT_TRUE(planted) << "refused at once only where a name stood";
    }
    EXPECT_EQ(status, c.expected);
    if (std::filesystem::exists(elsewhere)) {
      EXPECT_EQ(ReadBytes(elsewhere), theirs) << "what a link points to is never written";
    }
    const auto type = std::filesystem::symlink_status(path).type();
    if (c.expected == file_status::kExists) {
      EXPECT_NE(type, std::filesystem::file_type::not_found) << "their name stays";
      if (type == std::filesystem::file_type::regular) {
        EXPECT_EQ(ReadBytes(path), theirs);
      }
    } else if (c.expected != file_status::kOk) {
      EXPECT_EQ(type, std::filesystem::file_type::not_found);
    }
    // Ours, theirs and what a link points to; never a temporary file.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "STATIONS-RECOVERED.STM" || name == "elsewhere") << name;
    }
  }
  umask(mask);
}

TEST_F(HostFilesTest, TheTemporaryDirectoryIsTmpdirOrTmp) {
  kestrel_test::ScopedEnvironment tmpdir("TMPDIR", nullptr);
  struct Case {
    const char* tmpdir;  // null: not set
    std::string expected;
  };
  const std::string missing = dir + "/missing";
  const Case cases[] = {
      {dir.c_str(), dir},
      {nullptr, "/tmp"},
      {"relative/tmp", "/tmp"},
      {missing.c_str(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tmpdir != nullptr ? c.tmpdir : "unset");
    tmpdir.Set(c.tmpdir);
    EXPECT_EQ(files.TemporaryDirectory(), c.expected);
  }
}

}  // namespace
}  // namespace platform
