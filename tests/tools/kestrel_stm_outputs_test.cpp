// kestrel-stm's outputs (merge, import-csv, import-eibi) given a path where
// something other than a regular file is: a device, a FIFO, a socket, a
// directory, or a link to one of them. The tool says which file and why,
// exits with 1, and leaves the thing as it was. A link to a regular file is
// followed: the file it points to is replaced and the link stays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/exchange/eibi_fixture.h"
#include "tests/stations/station_fixture.h"
#include "tests/support/special_files.h"
#include "tests/tools/tool_runner.h"

namespace {

using kestrel_test::Quoted;
using kestrel_test::RadioAlphaFile;
using kestrel_test::ReadBytes;
using kestrel_test::RunTool;
using kestrel_test::WriteBytes;

class KestrelStmOutputsTest : public kestrel_test::ToolTest {
 protected:
  KestrelStmOutputsTest() : ToolTest("kestrel-stm") {}
  void SetUp() override {
    ToolTest::SetUp();
    if (tool.empty()) return;
    WriteBytes(dir + "/A.STM", RadioAlphaFile());
    WriteBytes(dir + "/B.STM", RadioAlphaFile());
    const auto exported = RunTool(tool, "export-csv " + Quoted(dir + "/A.STM"), dir);
    ASSERT_EQ(exported.exit_code, 0);
    WriteBytes(dir + "/in.csv", kestrel_test::Bytes(exported.out.begin(), exported.out.end()));
  }
  // Each command that writes a station file, with `out` as its output.
  std::vector<std::string> Commands(const std::string& out) {
    return {
        "merge " + Quoted(dir + "/A.STM") + " " + Quoted(dir + "/B.STM") + " " + Quoted(out),
        "import-csv " + Quoted(dir + "/in.csv") + " " + Quoted(out),
        "import-eibi " + Quoted(kestrel_test::FixturePath("all_day.csv")) + " " + Quoted(out),
    };
  }
};

TEST_F(KestrelStmOutputsTest, AnOutputThatIsNotARegularFileIsRefusedAndLeftAlone) {
  for (const kestrel_test::SpecialFile& c : kestrel_test::SpecialFiles()) {
    const std::string thing = dir + "/THING";
    ASSERT_TRUE(c.make(thing)) << c.what;
    const std::string link = dir + "/LINK.STM";
    ASSERT_EQ(symlink(thing.c_str(), link.c_str()), 0);
    const kestrel_test::Thing before = kestrel_test::ThingAt(thing);
    ASSERT_TRUE(before.present);
    for (const std::string& out : {thing, link}) {
      for (const std::string& command : Commands(out)) {
        SCOPED_TRACE(std::string(c.what) + ": " + command);
        const auto run = RunTool(tool, command, dir);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("kestrel-stm: " + out + ": " + c.why + ": nothing written\n"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(kestrel_test::ThingAt(thing), before);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
      }
    }
    std::filesystem::remove_all(thing);
    std::filesystem::remove(link);
    EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"A.STM", "B.STM", "in.csv", "stderr.txt"}))
        << c.what << ": nothing made beside it";
  }
}

TEST_F(KestrelStmOutputsTest, ALinkToARegularFileIsFollowed) {
  std::filesystem::create_directory(dir + "/real");
  const std::string target = dir + "/real/OUT.STM";
  const std::string link = dir + "/LINK.STM";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  for (const std::string& command : Commands(link)) {
    SCOPED_TRACE(command);
    WriteBytes(target, {1, 2, 3});
    const auto run = RunTool(tool, command, dir);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_GT(ReadBytes(target).size(), 900u) << "the file it points to was written";
  }
}

}  // namespace
