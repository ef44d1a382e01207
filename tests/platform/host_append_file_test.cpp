// The host's file that only grows, on real files: created when missing and
// said empty, each line one write at the file's end (also between two
// writers), a write the disk takes only part of failed and never made
// again, and what is no regular file refused without waiting.
#include "platform/host/host_append_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/platform/host_file_faults.h"
#include "tests/support/special_files.h"
#include "tests/support/temporary_directory.h"

namespace platform {
namespace {

using kestrel_test::HostFileFaults;
using kestrel_test::HostStep;

// Reads in binary so the comparison is byte for byte. A file that cannot be opened gives an empty
// string, just as an empty file does, so this alone does not prove that the file exists.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HostAppendFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(scratch.path().empty()); }
  // Must stay declared before `path`: members are initialised in declaration order, and `path` is
  // built from this directory.
  kestrel_test::TemporaryDirectory scratch{"kestrel-log"};
  const std::string path = scratch.PathOf("tunings.csv");
};

TEST_F(HostAppendFileTest, AMissingFileIsMadeAndAFileWithLinesIsAppendedTo) {
  {
    // The inner block destroys this log before the second one opens the same path. Each `empty`
    // starts as the opposite of the expected answer, so the checks fail if Open leaves it
    // untouched.
    HostAppendFile log(path);
    bool empty = false;
    ASSERT_EQ(log.Open(empty), file_status::kOk);
    EXPECT_TRUE(empty);
    EXPECT_TRUE(log.IsOpen());
    EXPECT_EQ(log.Append("header\n"), file_status::kOk);
    EXPECT_EQ(log.Append("first\n"), file_status::kOk);
  }
  HostAppendFile again(path);
  bool empty = true;
  ASSERT_EQ(again.Open(empty), file_status::kOk);
  EXPECT_FALSE(empty);
  EXPECT_EQ(again.Append("second\n"), file_status::kOk);
  EXPECT_EQ(Contents(path), "header\nfirst\nsecond\n");
}

// A last line torn by a full disk or a crash gets its line end with the
// first line of the next run, in the same write; the second line is as ever.
TEST_F(HostAppendFileTest, ATornLastLineIsEndedBeforeTheFirstLine) {
  const struct {
    const char* what;
    const char* before;
    const char* after;
  } cases[] = {
      {"lines ended", "header\nfirst\n", "header\nfirst\nnew\nnext\n"},
      {"a torn line", "header\n2027-01-05T04:5", "header\n2027-01-05T04:5\nnew\nnext\n"},
      {"a torn header", "utc,khz", "utc,khz\nnew\nnext\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << c.before;
    }
    HostFileFaults faults;
    HostAppendFile log(path);
    bool empty = true;
    ASSERT_EQ(log.Open(empty), file_status::kOk);
    EXPECT_FALSE(empty);
    EXPECT_EQ(log.Append("new\n"), file_status::kOk);
    EXPECT_EQ(faults.Calls(HostStep::kWrite), 1);
    EXPECT_EQ(log.Append("next\n"), file_status::kOk);
    EXPECT_EQ(Contents(path), c.after);
  }
}

TEST_F(HostAppendFileTest, TwoWritersEachPutTheirLinesAtTheEnd) {
  // Both are opened while the file is still empty, so a position remembered from opening would be
  // 0 for each. The second writer's line would then land on "one 1", and the expected contents
  // hold only if each write goes to the current end.
  HostAppendFile one(path), other(path);
  bool empty = false;
  ASSERT_EQ(one.Open(empty), file_status::kOk);
  ASSERT_EQ(other.Open(empty), file_status::kOk);
  EXPECT_EQ(one.Append("one 1\n"), file_status::kOk);
  EXPECT_EQ(other.Append("other 1\n"), file_status::kOk);
  EXPECT_EQ(one.Append("one 2\n"), file_status::kOk);
  EXPECT_EQ(Contents(path), "one 1\nother 1\none 2\n");
}

TEST_F(HostAppendFileTest, EachLineIsOneWriteAndAFailedOneIsNotMadeAgain) {
  const struct {
    const char* what;
    int error;               // of the first write; 0 for none
    std::size_t disk_space;  // bytes the writes may take
    FileStatus status;
    const char* kept;
    // Write calls expected for one Append. EINTR gives 2, as the interrupted call took nothing and
    // is repeated. With room for 4 of the 7 bytes it stays 1: "a li" is left in the file and the
    // rest is not sent after it.
    int writes;
  } cases[] = {
      {"written whole", 0, HostFileFaults::kUnlimited, file_status::kOk, "a line\n", 1},
      {"interrupted before writing", EINTR, HostFileFaults::kUnlimited, file_status::kOk,
       "a line\n", 2},
      {"an input/output error", EIO, HostFileFaults::kUnlimited, file_status::kWriteFault, "", 1},
      {"no space", ENOSPC, HostFileFaults::kUnlimited, file_status::kDiskFull, "", 1},
      {"over quota", EDQUOT, HostFileFaults::kUnlimited, file_status::kDiskFull, "", 1},
      {"a part taken", 0, 4, file_status::kDiskFull, "a li", 1},
  };
  for (const auto& c : cases) {
    // Drops the previous case's file, so `kept` describes this case alone. In the first case there
    // is nothing to remove, and the result is ignored.
    std::remove(path.c_str());
    HostFileFaults faults;
    HostAppendFile log(path);
    bool empty = false;
    ASSERT_EQ(log.Open(empty), file_status::kOk) << c.what;
    // Set up only after Open has succeeded, so the fault meets the Append.
    if (c.error != 0) faults.Fail(HostStep::kWrite, 1, c.error);
    faults.disk_space = c.disk_space;
    EXPECT_EQ(log.Append("a line\n"), c.status) << c.what;
    EXPECT_EQ(faults.Calls(HostStep::kWrite), c.writes) << c.what;
    EXPECT_EQ(Contents(path), c.kept) << c.what;
  }
}

TEST_F(HostAppendFileTest, WhatIsNoRegularFileIsRefusedAtOnce) {
  int made = 0;
  for (const kestrel_test::SpecialFile& special : kestrel_test::SpecialFiles()) {
    const std::string at = scratch.PathOf("special-" + std::to_string(++made));
    ASSERT_TRUE(special.make(at)) << special.what;
    HostAppendFile log(at);
    bool empty = false;
    EXPECT_NE(log.Open(empty), file_status::kOk) << special.what;
    EXPECT_FALSE(log.IsOpen()) << special.what;
    EXPECT_EQ(log.Append("a line\n"), file_status::kInvalidHandle) << special.what;
  }
  // A directory is said to be one.
  HostAppendFile directory(scratch.path());
  bool empty = false;
  EXPECT_EQ(directory.Open(empty), file_status::kIsDirectory);
  HostAppendFile nowhere(scratch.PathOf("missing/tunings.csv"));
  EXPECT_EQ(nowhere.Open(empty), file_status::kPathNotFound);
  HostAppendFile unnamed("");
  EXPECT_EQ(unnamed.Open(empty), file_status::kPathNotFound);
}

}  // namespace
}  // namespace platform
