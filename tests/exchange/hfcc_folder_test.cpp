#include "exchange/hfcc_folder.h"

#include <gtest/gtest.h>

namespace exchange {
namespace {

TEST(HfccFolderTest, MainFileNamesAndFolders) {
  const struct {
    const char* name;
    bool main;
  } names[] = {
      {"A26all00.TXT", true},      {"b25ALL00.txt", true},  {"B99all00.Txt", true},
      {"C26all00.TXT", false},     {"A2all00.TXT", false},  {"A26all01.TXT", false},
      {"A26all00.TXT.bak", false}, {"broadcas.txt", false}, {"", false},
  };
  for (const auto& c : names) EXPECT_EQ(IsHfccMainFileName(c.name), c.main) << c.name;
  const struct {
    const char *path, *folder;
  } paths[] = {
      {"A26all00.TXT", "."},
      {"a26/A26all00.TXT", "a26"},
      {"/srv/hfcc/a26/A26all00.TXT", "/srv/hfcc/a26"},
      {"/A26all00.TXT", "/"},
  };
  for (const auto& c : paths) EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
}

}  // namespace
}  // namespace exchange
