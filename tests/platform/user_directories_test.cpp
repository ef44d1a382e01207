// The user's directories by the XDG rules, and the private directories made
// on the way to one.
#include "platform/host/user_directories.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scoped_environment.h"
#include "tests/support/temporary_directory.h"

namespace platform {
namespace {

unsigned ModeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(UserDirectoriesTest, DataAndStateUnderTheirVariableOrHome) {
  kestrel_test::ScopedEnvironment data("XDG_DATA_HOME", nullptr);
  kestrel_test::ScopedEnvironment state("XDG_STATE_HOME", nullptr);
  kestrel_test::ScopedEnvironment home("HOME", nullptr);
  struct Case {
    const char* data;  // null: not set
    const char* state;
    const char* home;
    const char* data_directory;
    const char* state_directory;
  };
  const Case cases[] = {
      {"/d", "/s", "/h", "/d/kestrel", "/s/kestrel"},
      {"/d/", "/s/", "/h", "/d/kestrel", "/s/kestrel"},
      {nullptr, nullptr, "/h", "/h/.local/share/kestrel", "/h/.local/state/kestrel"},
      {"relative", "", "/h/", "/h/.local/share/kestrel", "/h/.local/state/kestrel"},
      {"/d", nullptr, nullptr, "/d/kestrel", ""},
      {nullptr, nullptr, "relative", "", ""},
      {nullptr, nullptr, nullptr, "", ""},
  };
  for (const Case& c : cases) {
    data.Set(c.data);
    state.Set(c.state);
    home.Set(c.home);
    EXPECT_EQ(UserDataDirectory("kestrel"), c.data_directory) << c.data_directory;
    EXPECT_EQ(UserStateDirectory("kestrel"), c.state_directory) << c.state_directory;
  }
}

TEST(UserDirectoriesTest, EachMissingDirectoryIsMadePrivate) {
  kestrel_test::TemporaryDirectory scratch("kestrel-dirs");
  ASSERT_FALSE(scratch.path().empty());
  const std::string deep = scratch.PathOf("a/b/kestrel");
  ASSERT_TRUE(MakePrivateDirectories(deep));
  EXPECT_EQ(ModeOf(scratch.PathOf("a")), 0700u);
  EXPECT_EQ(ModeOf(deep), 0700u);
  // One that is there is left as it is.
  ASSERT_EQ(chmod(deep.c_str(), 0750), 0);
  EXPECT_TRUE(MakePrivateDirectories(deep));
  EXPECT_EQ(ModeOf(deep), 0750u);
  // A file on the way, a file at the end, a relative path: no directory.
  std::ofstream(scratch.PathOf("file")) << "x";
  EXPECT_FALSE(MakePrivateDirectories(scratch.PathOf("file/kestrel")));
  EXPECT_FALSE(MakePrivateDirectories(scratch.PathOf("file")));
  EXPECT_FALSE(MakePrivateDirectories("relative/kestrel"));
  EXPECT_FALSE(std::filesystem::exists("relative"));
  EXPECT_FALSE(MakePrivateDirectories(""));
}

}  // namespace
}  // namespace platform
