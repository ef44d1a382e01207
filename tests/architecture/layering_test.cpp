// The layering of src/ and tools/ holds by construction: every #include line
// of every source file is checked against the table of docs/ARCHITECTURE.md
// that says which folder may include which. The tests' own headers are named
// from the top of the tree ("tests/support/program_harness.h"), so that none
// reads like a header of src/, and nothing in src/ or tools/ includes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folder of src/ -> the folders its files may include.
using LayerTable = std::map<std::string, std::set<std::string>>;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool InPlatform(const std::string& folder) {
  return folder == "platform" || folder.rfind("platform/", 0) == 0;
}

// The rows of the table under the heading "Which folder may include which":
// | `folder` | `allowed`, `allowed`, ... |
LayerTable ParseLayerTable(std::istream& doc) {
  LayerTable table;
  const std::regex name("`([^`]+)`");
  bool in_section = false;
  std::string line;
  while (std::getline(doc, line)) {
    if (line.rfind("## ", 0) == 0) in_section = line.find("Which folder may include") != line.npos;
    if (!in_section || line.rfind("| `", 0) != 0) continue;
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), name);
         it != std::sregex_iterator(); ++it) {
      names.push_back((*it)[1]);
    }
    if (names.empty()) continue;
    table[names[0]].insert(names.begin() + 1, names.end());
  }
  return table;
}

// What is wrong with the include lines of `file` (a path below src/), one
// message each; empty when every edge is allowed.
std::vector<std::string> Violations(const LayerTable& table, const std::string& file,
                                    const std::string& text) {
  std::vector<std::string> found;
  const std::string folder = FolderOf(file);
  const auto row = table.find(folder);
  if (row == table.end()) {
    found.push_back(file + ": the folder " + folder + " has no row in the layering table");
    return found;
  }
  const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::smatch match;
    if (!std::regex_search(line, match, include)) continue;
    const std::string target = match[2];
    const std::string where = file + ":" + std::to_string(number) + ": ";
    if (match[1] == "<") {
      const bool c_header = target.size() > 2 && target.compare(target.size() - 2, 2, ".h") == 0;
      if (c_header && !InPlatform(folder)) {
        found.push_back(where + "<" + target + "> is a system header above the platform");
      }
      continue;
    }
    const std::string target_folder = FolderOf(target);
    if (row->second.count(target_folder) == 0) {
      found.push_back(where + folder + " may not include " + target);
    }
  }
  return found;
}

// What is wrong with the includes of the tests' own headers in `file` (a path
// from the top of the tree: "tests/ui/menu_bar_test.cpp"), one message each.
// `test_headers` holds every header below tests/, from the top. In tests/ and
// bench/ a test header is written "tests/...", never beside the including
// file ("ui_fixture.h", "../ui/ui_fixture.h") nor from tests/ as src/'s
// headers are from src/ ("support/program_harness.h"); src/ and tools/
// include none.
std::vector<std::string> TestHeaderViolations(const std::set<std::string>& test_headers,
                                              const std::string& file, const std::string& text) {
  std::vector<std::string> found;
  const bool test_side = file.rfind("tests/", 0) == 0 || file.rfind("bench/", 0) == 0;
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::smatch match;
    if (!std::regex_search(line, match, include)) continue;
    const std::string target = match[1];
    const std::string where = file + ":" + std::to_string(number) + ": ";
    const std::string beside =
        (fs::path(FolderOf(file)) / target).lexically_normal().generic_string();
    const bool from_top = target.rfind("tests/", 0) == 0;
    if (!test_side) {
      if (from_top || test_headers.count(beside) != 0) {
        found.push_back(where + "\"" + target + "\" is a header of the tests");
      }
      continue;
    }
    if (from_top) continue;
    if (test_headers.count(beside) != 0 || test_headers.count("tests/" + target) != 0) {
      found.push_back(where + "\"" + target +
                      "\" is a header of the tests: include it as \"tests/...\"");
    }
  }
  return found;
}

// The .h and .cpp files below `root`.
std::vector<fs::path> SourceFilesBelow(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
      files.push_back(entry.path());
    }
  }
  return files;
}

// `messages`, one a line.
std::string OneALine(const std::vector<std::string>& messages) {
  std::string all;
  for (const std::string& m : messages) all += m + "\n";
  return all;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LayeringTest, TheCheckFindsEachKindOfForbiddenEdge) {
  const LayerTable table{{"platform", {"platform"}},
                         {"ui", {"platform", "ui"}},
                         {"receiver", {"platform", "ui", "receiver"}},
                         {"stations", {"platform", "ui", "receiver", "stations"}},
                         {"platform/host", {"platform", "platform/host"}},
                         {"app", {"platform", "platform/host", "shell"}}};
  const struct {
    const char* file;
    const char* text;
    std::size_t violations;
  } cases[] = {
      {"ui/window.cpp", "#include \"ui/window.h\"\n#include \"platform/pc.h\"\n#include <vector>\n",
       0},
      {"stations/views.cpp", "#include \"receiver/send_settings.h\"\n", 0},
      {"receiver/settings.cpp", "#include \"stations/station.h\"\n", 1},
      {"ui/window.cpp", "  #  include \"shell/main_menu.h\"\n", 1},
      {"platform/pc.cpp", "#include \"ui/window.h\"\n", 1},
      {"ui/window.cpp", "#include \"platform/host/terminal_display.h\"\n", 1},
      {"ui/window.cpp", "#include <unistd.h>\n#include <ncursesw/curses.h>\n", 2},
      {"platform/host/tty.cpp", "#include <termios.h>\n#include \"platform/pc.h\"\n", 0},
      {"platform/host/terminal.cpp", "#include \"shell/kestrel_main.h\"\n", 1},
      {"app/main.cpp",
       "#include \"shell/kestrel_main.h\"\n#include \"platform/host/tty_device.h\"\n", 0},
      {"app/main.cpp", "#include <unistd.h>\n", 1},
      {"extras/thing.cpp", "#include \"ui/window.h\"\n", 1},
      {"ui/window.cpp", "// #include \"shell/main_menu.h\" in a comment\n", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Violations(table, c.file, c.text).size(), c.violations) << c.file << ": " << c.text;
  }
}

TEST(LayeringTest, TheLayeringReadFromTheArchitectureNotesNamesEveryFolderAndPointsDown) {
  std::ifstream doc(fs::path(KESTREL_SOURCE_DIR) / "docs" / "ARCHITECTURE.md");
  ASSERT_TRUE(doc) << "docs/ARCHITECTURE.md";
  const LayerTable table = ParseLayerTable(doc);
  EXPECT_EQ(table.size(), 14u);
  ASSERT_EQ(table.count("platform/far_end"), 1u);
  EXPECT_EQ(table.at("platform/far_end").count("receiver"), 0u)
      << "the far end reads the protocol on its own";
  ASSERT_EQ(table.count("stations"), 1u);
  EXPECT_EQ(table.at("stations").count("ui"), 0u) << "the station model has no screens";
  EXPECT_EQ(table.at("stations").count("station_screens"), 0u);
  ASSERT_EQ(table.count("station_screens"), 1u);
  EXPECT_EQ(table.at("station_screens").count("receiver"), 1u) << "the schedule views tune";
  ASSERT_EQ(table.count("receiver"), 1u);
  EXPECT_EQ(table.at("receiver").count("stations"), 0u);
  // The conversions of the companion tool are the tool's alone.
  for (const auto& [folder, allowed] : table) {
    const bool tool = folder == "exchange" || folder.rfind("tools", 0) == 0;
    if (!tool) {
      EXPECT_EQ(allowed.count("exchange"), 0u) << folder;
    }
  }
}

TEST(LayeringTest, EveryIncludeOfTheSourcesIsAnEdgeTheLayeringAllows) {
  const fs::path source = fs::path(KESTREL_SOURCE_DIR);
  std::ifstream doc(source / "docs" / "ARCHITECTURE.md");
  ASSERT_TRUE(doc);
  const LayerTable table = ParseLayerTable(doc);
  ASSERT_FALSE(table.empty());

  std::vector<std::string> found;
  int files = 0;
  int tool_files = 0;
  // The program's folders are named from src/, the tools' from the top
  // ("tools/kestrel_stm"), as their includes name them.
  for (const fs::path& root : {source / "src", source / "tools"}) {
    const fs::path base = root.filename() == "src" ? root : source;
    for (const fs::path& path : SourceFilesBelow(root)) {
      ++(base == source ? tool_files : files);
      const std::string file = fs::relative(path, base).generic_string();
      for (const std::string& v : Violations(table, file, ReadFile(path))) found.push_back(v);
    }
  }
  EXPECT_GT(files, 100);
  EXPECT_GT(tool_files, 10);
  EXPECT_TRUE(found.empty()) << OneALine(found);
}

TEST(LayeringTest, TheCheckFindsEachTestHeaderNotNamedFromTheTop) {
  const std::set<std::string> test_headers = {"tests/ui/ui_fixture.h",
                                              "tests/support/program_harness.h",
                                              "tests/platform/host_file_faults.h"};
  const struct {
    const char* file;
    const char* text;
    std::size_t violations;
  } cases[] = {
      {"tests/ui/menu_bar_test.cpp",
       "#include \"tests/ui/ui_fixture.h\"\n#include \"ui/menu_bar.h\"\n#include <string>\n", 0},
      {"tests/ui/menu_bar_test.cpp", "#include \"ui_fixture.h\"\n", 1},
      {"tests/stations/schedule_test.cpp", "#include \"../ui/ui_fixture.h\"\n", 1},
      {"tests/stations/schedule_test.cpp", "#include \"ui/ui_fixture.h\"\n", 1},
      {"tests/shell/shell_test.cpp", "  #  include \"support/program_harness.h\"\n", 1},
      {"tests/platform/host_files_test.cpp",
       "#include \"platform/host_file_faults.h\"\n#include \"platform/pc.h\"\n", 1},
      {"bench/pick_list_bench.cpp", "#include \"support/program_harness.h\"\n", 1},
      {"bench/pick_list_bench.cpp", "#include \"side_by_side.h\"\n", 0},
      {"src/ui/window.cpp", "#include \"tests/ui/ui_fixture.h\"\n", 1},
      {"src/ui/window.cpp", "#include \"ui/window.h\"\n", 0},
      {"tools/kestrel_stm/main.cpp", "#include \"tests/support/program_harness.h\"\n", 1},
      {"tests/ui/menu_bar_test.cpp", "// #include \"ui_fixture.h\" in a comment\n", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TestHeaderViolations(test_headers, c.file, c.text).size(), c.violations)
        << c.file << ": " << c.text;
  }
}

TEST(LayeringTest, TheTestsHeadersAreNamedFromTheTopAndStayOutOfTheProgram) {
  const fs::path source = fs::path(KESTREL_SOURCE_DIR);
  std::set<std::string> test_headers;
  for (const fs::path& path : SourceFilesBelow(source / "tests")) {
    if (path.extension() == ".h") test_headers.insert(fs::relative(path, source).generic_string());
  }
  EXPECT_GT(test_headers.size(), 15u);

  std::vector<std::string> found;
  int files = 0;
  for (const char* top : {"src", "tools", "tests", "bench"}) {
    for (const fs::path& path : SourceFilesBelow(source / top)) {
      ++files;
      const std::string file = fs::relative(path, source).generic_string();
      for (const std::string& v : TestHeaderViolations(test_headers, file, ReadFile(path))) {
        found.push_back(v);
      }
    }
  }
  EXPECT_GT(files, 300);
  EXPECT_TRUE(found.empty()) << OneALine(found);
}

}  // namespace
