#include "exchange/hfcc_archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace exchange {
namespace {

std::vector<platform::ArchiveEntry> Entries(const std::vector<std::string>& names) {
  std::vector<platform::ArchiveEntry> entries;
  for (const std::string& name : names) entries.push_back({name, 1, false});
  return entries;
}

TEST(HfccArchiveTest, TheMainFileAnywhereInTheZipAndOnlyOne) {
  const struct {
    std::vector<std::string> names;
    std::size_t index;  // of the main file; npos when refused
    std::string why;
  } cases[] = {
      {{"A26all00.TXT", "site.txt"}, 0, ""},
      {{"A26/", "A26/site.txt", "A26/a26ALL00.txt"}, 2, ""},
      {{"hfcc/a26/B25all00.TXT"}, 0, ""},
      {{"..\\A26all00.TXT"}, 0, ""},
      // A folder of the main file's name is no main file, nor a name that
      // only ends like one.
      {{"A26all00.TXT/", "old_A26all00.TXT", "__MACOSX/._A26all00.TXT", "readme.txt"},
       std::string::npos,
       "the zip holds no HFCC season file (A26all00.TXT, B26all00.TXT, ...): it holds "
       "old_A26all00.TXT, __MACOSX/._A26all00.TXT, readme.txt"},
      {{"a/", "b/"},
       std::string::npos,
       "the zip holds no HFCC season file (A26all00.TXT, B26all00.TXT, ...), nor any other file"},
      {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
       std::string::npos,
       "the zip holds no HFCC season file (A26all00.TXT, B26all00.TXT, ...): it holds 1, 2, 3, "
       "4, 5, 6, 7, 8 and 2 more"},
      {{"A26all00.TXT", "site.txt", "old/B25all00.TXT"},
       std::string::npos,
       "the zip holds several HFCC season files (A26all00.TXT, old/B25all00.TXT): unpack it and "
       "name the one to read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names.front());
    std::size_t index = std::string::npos;
    std::string why;
    EXPECT_EQ(FindHfccMainEntry(Entries(c.names), index, why), c.index != std::string::npos);
    if (c.index != std::string::npos) {
      EXPECT_EQ(index, c.index);
    }
    EXPECT_EQ(why, c.why);
  }
}

TEST(HfccArchiveTest, ASideTableIsTheOneInTheMainFilesFolderInAnyCase) {
  const std::vector<platform::ArchiveEntry> entries =
      Entries({"site.txt", "A26/", "A26/A26all00.TXT", "A26/SITE.TXT", "a26/language.txt",
               "A26/old/admin.txt", "A26/broadcas.txt/", "B25all00.TXT"});
  const struct {
    std::size_t main;
    const char* name;
    std::size_t found;
  } cases[] = {
      {2, "site.txt", 3},
      {2, "language.txt", 4},
      {2, "admin.txt", entries.size()},
      {2, "broadcas.txt", entries.size()},
      {7, "site.txt", 0},
      {7, "language.txt", entries.size()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EntryBeside(entries, c.main, c.name), c.found)
        << entries[c.main].name << " " << c.name;
  }
}

}  // namespace
}  // namespace exchange
