// The host's zip archives through libzip: the entries listed with their
// declared sizes, an entry read whole, hostile names kept as mere names, and
// what is never read: an encrypted entry, one that declares more than the
// limit, one that inflates to more than it declares (a zip bomb), and a file
// that is no zip.
#include "platform/host/zip_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temporary_directory.h"
#include "tests/support/zip_maker.h"

namespace platform {
namespace {

using kestrel_test::DeclareSize;
using kestrel_test::MakeZip;

class ZipArchiveTest : public ::testing::Test {
 protected:
  ZipArchiveTest() : dir("zip-archive-") {}
  std::string Zip(const std::vector<kestrel_test::ZipMember>& members) {
    const std::string path = dir.PathOf("test.zip");
    EXPECT_TRUE(MakeZip(path, members));
    return path;
  }
  std::unique_ptr<Archive> Opened(const std::string& path) {
    std::unique_ptr<Archive> archive;
    std::string why;
    EXPECT_EQ(OpenZipArchive(path, archive, why), ArchiveStatus::kOk) << why;
    return archive;
  }
  kestrel_test::TemporaryDirectory dir;
};

TEST_F(ZipArchiveTest, ListsTheEntriesAndReadsOneWhole) {
  const std::string season(5000, 'x');
  const std::string path = Zip({{"A26/", ""},
                                {"A26/A26all00.TXT", season},
                                {"../escape.txt", "out"},
                                {"/etc/kestrel-zip-test", "abs"}});
  const std::unique_ptr<Archive> archive = Opened(path);
  ASSERT_NE(archive, nullptr);
  const std::vector<ArchiveEntry>& entries = archive->Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].name, "A26/");
  EXPECT_TRUE(entries[0].IsFolder());
  EXPECT_EQ(entries[1].name, "A26/A26all00.TXT");
  EXPECT_EQ(entries[1].size, 5000u);
  EXPECT_FALSE(entries[1].IsFolder() || entries[1].encrypted);
  EXPECT_EQ(entries[2].name, "../escape.txt");
  EXPECT_EQ(entries[3].name, "/etc/kestrel-zip-test");
  std::string contents, why;
  EXPECT_EQ(archive->Read(1, contents, why), ArchiveStatus::kOk) << why;
  EXPECT_EQ(contents, season);
  // The entries of hostile names are read into memory, and nothing is put
  // where their names point.
  EXPECT_EQ(archive->Read(2, contents, why), ArchiveStatus::kOk) << why;
  EXPECT_EQ(contents, "out");
  EXPECT_EQ(archive->Read(3, contents, why), ArchiveStatus::kOk) << why;
  EXPECT_EQ(contents, "abs");
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/../escape.txt"));
  EXPECT_FALSE(std::filesystem::exists("/etc/kestrel-zip-test"));
}

TEST_F(ZipArchiveTest, WhatIsNeverRead) {
  const std::string text(4000, 'y');
  const struct {
    const char* what;
    bool encrypted;
    std::uint32_t declared;  // 0: as written
    std::uint64_t limit;
    ArchiveStatus status;
    std::string why;
  } cases[] = {
      {"within the limit", false, 0, 4000, ArchiveStatus::kOk, ""},
      {"encrypted", true, 0, kArchiveEntryLimit, ArchiveStatus::kEncrypted,
       "is encrypted, and an encrypted entry is not read"},
      {"declared over the limit", false, 0, 3999, ArchiveStatus::kTooLarge,
       "holds 4000 bytes, more than the 3999 bytes an entry may hold to be read"},
      {"declared huge", false, 0xFFFFFFF0, kArchiveEntryLimit, ArchiveStatus::kTooLarge,
       "holds 4294967280 bytes, more than the 64 MiB an entry may hold to be read"},
      {"a bomb", false, 100, 1000, ArchiveStatus::kTooLarge,
       "inflates to more than 1000 bytes, the most an entry may hold to be read, though it "
       "declares 100 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Zip({{"A26all00.TXT", text, c.encrypted}});
    if (c.declared != 0) {
      ASSERT_TRUE(DeclareSize(path, 0, c.declared));
    }
    const std::unique_ptr<Archive> archive = Opened(path);
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(archive->Entries().at(0).encrypted, c.encrypted);
    std::string contents = "left over", why;
    EXPECT_EQ(archive->Read(0, contents, why, c.limit), c.status);
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(contents, c.status == ArchiveStatus::kOk ? text : "");
  }
}

TEST_F(ZipArchiveTest, AFileThatIsNoZipIsNotOpened) {
  const std::string good = Zip({{"A26all00.TXT", std::string(3000, 'z')}});
  std::string bytes;
  {
    std::ifstream in(good, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const struct {
    const char* name;
    std::string contents;  // none: no file at all
    ArchiveStatus status;
    const char* why;
  } cases[] = {
      {"missing.zip", "", ArchiveStatus::kCannotOpen, "No such file"},
      {"text.zip", "; HFCC A26\n", ArchiveStatus::kNotAnArchive, "Not a zip archive"},
      {"magic.zip", std::string("PK\x03\x04", 4) + "no more", ArchiveStatus::kNotAnArchive,
       "Not a zip archive"},
      {"cut.zip", bytes.substr(0, bytes.size() - 10), ArchiveStatus::kNotAnArchive,
       "Not a zip archive"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.PathOf(c.name);
    if (!c.contents.empty()) std::ofstream(path, std::ios::binary) << c.contents;
    std::unique_ptr<Archive> archive;
    std::string why;
    EXPECT_EQ(OpenZipArchive(path, archive, why), c.status);
    EXPECT_EQ(archive, nullptr);
    EXPECT_EQ(why, c.why);
  }
}

}  // namespace
}  // namespace platform
