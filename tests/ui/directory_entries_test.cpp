/*
 * Checks the functions that filter, order and print directory entries, on entries made in memory,
 * so neither a disk nor a screen takes part. File and Dir build the input, and NamesOf reduces a
 * result to its names so that selection and order compare as plain lists.
 */
#include "ui/directory_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::DateTime;
using platform::DirectoryEntry;

DirectoryEntry File(const std::string& name, std::uint64_t size, DateTime when = {}) {
  DirectoryEntry entry;
  entry.name = name;
  entry.info.size = size;
  entry.info.modified = when;
  return entry;
}

// Carries a size as well, so the formatting test shows that a directory's size is not printed.
DirectoryEntry Dir(const std::string& name, DateTime when = {}) {
  DirectoryEntry entry = File(name, 4096, when);
  entry.info.kind = platform::FileKind::kDirectory;
  return entry;
}

std::vector<std::string> NamesOf(const std::vector<DirectoryEntry>& entries) {
  std::vector<std::string> names;
  for (const DirectoryEntry& entry : entries) names.push_back(entry.name);
  return names;
}

// A cut path is 2 + 3 + 23 = 28 characters, as long as the longest that stands whole.
TEST(DirectoryEntriesTest, HeaderPathKeepsTwoAndTheLastTwentyThree) {
  const struct {
    const char* path;
    const char* shown;
  } cases[] = {
      {"/*.STM", "/*.STM"},
      {"/home/radio/logs/abcd/*.STM", "/home/radio/logs/abcd/*.STM"},
      // 28 characters stand whole; 29 are cut to 2 + "..." + 23.
      {"/home/radio/logs/abcde/*.STM", "/home/radio/logs/abcde/*.STM"},
      {"/home/radio/logs/abcdef/*.STM", "/h...radio/logs/abcdef/*.STM"},
      {"/home/listener/shortwave/schedules/1991/*.STM", "/h...ve/schedules/1991/*.STM"},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::HeaderPath(c.path), c.shown) << c.path;
}

// The whole name must match, so x.stmx fails. A star may stand for nothing, as in .STM, or run
// over a dot, as in a.b.stm; a question mark needs one character, so B.STM fails.
TEST(DirectoryEntriesTest, MaskMatchesLettersInEitherCase) {
  const struct {
    const char* name;
    const char* mask;
    bool matches;
  } cases[] = {
      {"x.stm", "*.STM", true},    {"X.STM", "*.STM", true}, {"Mixed.Stm", "*.STM", true},
      {"x.stmx", "*.STM", false},  {"x.st", "*.STM", false}, {"xstm", "*.STM", false},
      {"a.b.stm", "*.STM", true},  {".STM", "*.STM", true},  {"notes.txt", "*.STM", false},
      {"stm.txt", "*.STM", false}, {"AB.STM", "?B.*", true}, {"B.STM", "?B.*", false},
      {"anything", "*", true},     {"", "*", true},          {"", "*.STM", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::MatchesMask(c.name, c.mask), c.matches) << c.name << " " << c.mask;
  }
}

// The -odd directory shows that .. has a rule of its own, since a hyphen comes before a dot in
// ASCII. Beta.STM after alpha.STM shows that case does not decide between different letters.
TEST(DirectoryEntriesTest, DirectoriesFirstThenFilesEachByName) {
  std::vector<DirectoryEntry> entries = {
      File("zulu.STM", 1),  Dir("sub"),          File("ALPHA.STM", 1),
      Dir("Archive"),       File("Beta.STM", 1), Dir(".."),
      File("alpha.STM", 1), Dir("-odd"),         File("10.STM", 1),
  };
  ui::SortDirectoryEntries(entries);
  EXPECT_EQ(NamesOf(entries),
            (std::vector<std::string>{"..", "-odd", "Archive", "sub", "10.STM", "ALPHA.STM",
                                      "alpha.STM", "Beta.STM", "zulu.STM"}));
}

// Directories need not match the mask, and .. is listed though the other names with a leading dot
// are not.
TEST(DirectoryEntriesTest, ListingShowsDirectoriesAndMatchingFilesButNothingHidden) {
  const std::vector<DirectoryEntry> all = {
      File("notes.txt", 1), File("b.stm", 1), Dir(".git"),      File(".hidden.STM", 1),
      Dir("logs"),          Dir(".."),        File("A.STM", 1), File("A.STM.bak", 1),
  };
  EXPECT_EQ(NamesOf(ui::SelectDirectoryEntries(all, "*.STM")),
            (std::vector<std::string>{"..", "logs", "A.STM", "b.stm"}));
}

TEST(DirectoryEntriesTest, EntryIsNameSizeOrDirDateAndTime) {
  const DateTime when{2026, 3, 7, 9, 5};
  EXPECT_EQ(ui::FormatDirectoryEntry(File("ALPHA.STM", 951, when), 12),
            "ALPHA.STM           951  3/07/26  9:05a");
  EXPECT_EQ(ui::FormatDirectoryEntry(Dir("logs", DateTime{1999, 12, 31, 12, 30}), 12),
            "logs              <dir> 12/31/99 12:30p");
  // The size is right-aligned in ten columns after the name and a blank. Thirteen digits are
  // printed whole and push the date three columns right, while the name is cut to its width.
  EXPECT_EQ(ui::FormatDirectoryEntry(File("a-very-long-name.STM", 1234567890123, when), 8),
            "a-very-l 1234567890123  3/07/26  9:05a");
}

}  // namespace
