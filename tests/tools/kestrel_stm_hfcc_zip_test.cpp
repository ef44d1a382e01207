// kestrel-stm reading an HFCC season's zip as published: the main file at
// the zip's top or in a folder of it, its side tables beside it in any case,
// the zip told by its contents; import-hfcc and now answer from it as from
// the unpacked folder, and a zip without one season, or with an entry that
// must not be read, is refused naming why.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/exchange/eibi_fixture.h"
#include "tests/stations/station_fixture.h"
#include "tests/support/zip_maker.h"
#include "tests/tools/tool_runner.h"

namespace {

using kestrel_test::FixturePath;
using kestrel_test::FixtureText;
using kestrel_test::MakeZip;
using kestrel_test::Quoted;
using kestrel_test::ZipMember;

class KestrelStmHfccZipTest : public kestrel_test::ToolTest {
 protected:
  KestrelStmHfccZipTest() : ToolTest("kestrel-stm") {}
  void SetUp() override {
    ToolTest::SetUp();
    out = dir + "/OUT.STM";
  }
  kestrel_test::ToolRun Run(const std::string& arguments) {
    return kestrel_test::RunTool(tool, arguments, dir);
  }
  // The zip `name` in the scratch directory, holding `members`.
  std::string Zip(const std::string& name, const std::vector<ZipMember>& members) {
    const std::string path = dir + "/" + name;
    EXPECT_TRUE(MakeZip(path, members)) << name;
    return path;
  }
  std::string out;
};

// The fixture's season as entries of a zip, in `folder` ("" for the top),
// each side table named by `table_name`.
std::vector<ZipMember> Season(const std::string& folder, const char* main,
                              std::string (*table_name)(const std::string&)) {
  std::vector<ZipMember> members;
  if (!folder.empty() && folder != "../") members.push_back({folder, ""});
  members.push_back({folder + main, FixtureText("hfcc/A26all00.TXT")});
  for (const std::string table : {"broadcas.txt", "site.txt", "language.txt", "admin.txt"}) {
    members.push_back({folder + table_name(table), FixtureText("hfcc/" + table)});
  }
  return members;
}

std::string AsIs(const std::string& name) {
  return name;
}

std::string Upper(const std::string& name) {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

TEST_F(KestrelStmHfccZipTest, ImportHfccReadsTheSeasonsZip) {
  std::vector<ZipMember> in_folder = Season("A26/", "a26ALL00.txt", Upper);
  // A table outside the main file's folder is not its side table.
  in_folder.insert(in_folder.begin(), {"broadcas.txt", "BBC Not the one beside it\n"});
  const struct {
    std::string zip, main;
    std::vector<ZipMember> members;
  } cases[] = {
      {"A26.zip", "A26all00.TXT", Season("", "A26all00.TXT", AsIs)},
      {"a26-folder.zip", "A26/a26ALL00.txt", in_folder},
      // Told by its contents, whatever its name; the names that point out of
      // the zip are only names.
      {"season", "../A26all00.TXT", Season("../", "A26all00.TXT", AsIs)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zip);
    std::filesystem::remove(out);
    const std::string zip = Zip(c.zip, c.members);
    const auto run = Run("import-hfcc " + Quoted(zip) + " " + Quoted(out));
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out,
              out + ": 5 stations from 5 entries of 5 (4 lines skipped, 0 frequencies dropped)\n");
    EXPECT_NE(run.err.find("kestrel-stm: " + zip + ":" + c.main +
                           ": line 4 skipped: the frequency \"6\" is a band in MHz, not a "
                           "frequency\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("beside it"), std::string::npos) << run.err;
    EXPECT_EQ(kestrel_test::StationNamesIn(out),
              (std::vector<std::string>{"BBC World Service", "Deutsche Welle",
                                        "R\xA0"
                                        "dio Nacional da",
                                        "Vanuatu Broadcast", "XXX"}));
    const auto check = Run("check " + Quoted(out));
    EXPECT_EQ(check.out, out + ": 5 stations, reads correctly\n") << check.err;
    // The site's administration names the country.
    EXPECT_NE(
        Run("dump " + Quoted(out)).out.find("Station 1: BBC World Service\nCountry: Singapore\n"),
        std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/../A26all00.TXT"));
}

// A zip whose tables are not there or cannot be read: the codes stand for
// the names, as for a main file alone.
TEST_F(KestrelStmHfccZipTest, ASideTableMissingOrUnreadInTheZipIsSaid) {
  std::vector<ZipMember> members = {{"B25all00.TXT", FixtureText("hfcc_bare/B25all00.TXT")},
                                    {"site.txt", FixtureText("hfcc/site.txt"), true}};
  const std::string zip = Zip("B25.zip", members);
  const auto run = Run("import-hfcc " + Quoted(zip) + " " + Quoted(out));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::string where = "kestrel-stm: " + zip + ":B25all00.TXT: ";
  EXPECT_EQ(run.err,
            where + "no broadcas.txt beside it: the broadcaster codes stand for their names\n" +
                "kestrel-stm: " + zip +
                ":site.txt: is encrypted, and an encrypted entry is not read\n" + where +
                "no language.txt beside it: the language codes stand for their names\n" + where +
                "no admin.txt beside it: the administration codes stand for their names\n" + where +
                "line 3 skipped: the frequency \"6\" is a band in MHz, not a frequency\n");
  EXPECT_EQ(kestrel_test::StationNamesIn(out), std::vector<std::string>{"BBC"});
}

// now and whatson answer from the zip what they answer from the folder.
TEST_F(KestrelStmHfccZipTest, NowAndWhatsonAnswerFromTheZipAsFromTheFolder) {
  const std::string zip = Zip("A26.zip", Season("hfcc/A26/", "A26all00.TXT", Upper));
  const std::string folder = FixturePath("hfcc");
  for (const std::string question :
       {"now %s --at 2026-06-07T23:00 --next 1", "now %s --at 2026-06-07T06:00 --lang Fra --csv",
        "now %s --at 2026-06-10T12:00 --csv", "whatson 9745 %s --at 2026-06-07T23:00 --csv",
        "now %s --at 2026-11-01T23:00"}) {
    SCOPED_TRACE(question);
    const std::size_t at = question.find("%s");
    const auto asked = [&](const std::string& path) {
      return Run(question.substr(0, at) + Quoted(path) + question.substr(at + 2));
    };
    const auto from_zip = asked(zip);
    const auto from_folder = asked(folder);
    EXPECT_EQ(from_zip.exit_code, from_folder.exit_code) << from_zip.err;
    EXPECT_EQ(from_zip.out, from_folder.out);
  }
  const auto run = Run("now " + Quoted(zip) + " --at 2026-06-07T23:00 --csv");
  EXPECT_EQ(run.out,
            "date,utc,khz,station,country,language,target,on_air\n"
            "2026-06-07,23,9740.00,\"BBC World Service\",\"Singapore\",\"English\",\"54,55\","
            "yes\n");
}

TEST_F(KestrelStmHfccZipTest, AZipWithoutOneSeasonOrWithAnEntryNotToReadIsRefused) {
  const std::string season = FixtureText("hfcc/A26all00.TXT");
  const std::string nested = Zip("inner.zip", {{"A26all00.TXT", season}});
  std::string inner;
  {
    std::ifstream in(nested, std::ios::binary);
    inner.assign(std::istreambuf_iterator<char>(in), {});
  }
  const struct {
    std::string name;
    std::vector<ZipMember> members;  // none: `raw` is the file
    std::string raw;
    std::uint32_t declared;  // what the first entry declares; 0: its size
    std::string err;         // after "ZIP"
  } cases[] = {
      {"none.zip",
       {{"readme.txt", "x"}, {"A26/", ""}, {"A26/site.txt", "x"}},
       "",
       0,
       ": the zip holds no HFCC season file (A26all00.TXT, B26all00.TXT, ...): it holds "
       "readme.txt, A26/site.txt"},
      {"two.zip",
       {{"A26all00.TXT", season}, {"old/b25all00.txt", season}},
       "",
       0,
       ": the zip holds several HFCC season files (A26all00.TXT, old/b25all00.txt): unpack it "
       "and name the one to read"},
      {"locked.zip",
       {{"A26all00.TXT", season, true}},
       "",
       0,
       ":A26all00.TXT: is encrypted, and an encrypted entry is not read"},
      {"large.zip",
       {{"A26all00.TXT", season}},
       "",
       65 * 1024 * 1024,
       ":A26all00.TXT: holds 65 MiB, more than the 64 MiB an entry may hold to be read"},
      {"nested.zip",
       {{"A26all00.TXT", inner}},
       "",
       0,
       ":A26all00.TXT: is a zip, not the text of an HFCC season file"},
      {"broken.zip",
       {},
       std::string("PK\x03\x04", 4) + "and nothing of a zip",
       0,
       ": cannot be read as a zip: Not a zip archive"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string zip = dir + "/" + c.name;
    if (c.members.empty()) {
      std::ofstream(zip, std::ios::binary) << c.raw;
    } else {
      ASSERT_TRUE(MakeZip(zip, c.members));
    }
    if (c.declared != 0) {
      ASSERT_TRUE(kestrel_test::DeclareSize(zip, 0, c.declared));
    }
    for (const std::string& command : {"import-hfcc " + Quoted(zip) + " " + Quoted(out),
                                       "now " + Quoted(zip) + " --at 2026-06-07T23:00"}) {
      const auto run = Run(command);
      EXPECT_EQ(run.exit_code, 1) << command;
      EXPECT_EQ(run.err, "kestrel-stm: " + zip + c.err + "\n") << command;
      EXPECT_EQ(run.out, "") << command;
    }
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

// A file is a zip by its contents, not by its name: a main file named .zip
// is read as the main file, and a text named .zip is no season.
TEST_F(KestrelStmHfccZipTest, AFileNamedZipIsReadByItsContents) {
  const std::string season = dir + "/season";
  std::filesystem::create_directory(season);
  for (const char* table : {"broadcas.txt", "site.txt", "language.txt", "admin.txt"}) {
    std::filesystem::copy_file(FixturePath(std::string("hfcc/") + table), season + "/" + table);
  }
  std::filesystem::copy_file(FixturePath("hfcc/A26all00.TXT"), season + "/A26.zip");
  auto run = Run("import-hfcc " + Quoted(season + "/A26.zip") + " " + Quoted(out));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            out + ": 5 stations from 5 entries of 5 (4 lines skipped, 0 frequencies dropped)\n");
  EXPECT_EQ(run.err.find("beside it"), std::string::npos) << run.err;
  const std::string text = FixturePath("hfcc/site.txt");
  const std::string named = dir + "/site.zip";
  std::filesystem::copy_file(text, named);
  run = Run("import-hfcc " + Quoted(named) + " " + Quoted(dir + "/OTHER.STM"));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "kestrel-stm: " + named +
                         ": is not an HFCC season file: its first line that is no comment is not "
                         "in the season file's columns (FREQ 1-5, START 7-10, STOP 12-15)\n");
}

}  // namespace
