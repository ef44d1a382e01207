// The examples of the README and the manual page as a newcomer copies them:
// each command that starts Kestrel on a port binds that port, and the
// manual copies the sample station file from where the package puts it.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

std::vector<std::string> LinesOf(const std::string& name) {
  std::ifstream file(std::string(KESTREL_SOURCE_DIR) + "/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// The variable that binds the card of port `port` (1 to 12).
std::string VariableOf(int port) {
  return "KESTREL_COM" + std::to_string((port - 1) % 4 + 1) + "=";
}

TEST(DocumentedExamplesTest, EveryCommandThatStartsKestrelOnAPortBindsIt) {
  // "kestrel 1 0", "build/kestrel 2 5": the program with a port number.
  const std::regex start(R"((^|[\s/])kestrel\s+([0-9]+)\s+[0-9]+)");
  for (const char* name : {"README.md", "man/kestrel.1"}) {
    const std::vector<std::string> lines = LinesOf(name);
    ASSERT_FALSE(lines.empty()) << name;
    int commands = 0;
    for (const std::string& line : lines) {
      // The README's commands are its indented code lines; the manual's
      // examples are lines of their own.
      const bool command = name[0] == 'R' ? line.rfind("    ", 0) == 0 : line[0] != '.';
      std::smatch match;
      if (!command || !std::regex_search(line, match, start)) continue;
      ++commands;
      const int port = std::stoi(match[2]);
      EXPECT_NE(line.find(VariableOf(port)), std::string::npos)
          << name << ": port " << port << " without its binding: " << line;
    }
    EXPECT_GE(commands, 8) << name;
  }
}

TEST(DocumentedExamplesTest, TheManualCopiesTheSampleFromWhereThePackagePutsIt) {
  std::string package_prefix;
  const std::regex prefix(R"(set\(CPACK_PACKAGING_INSTALL_PREFIX\s+(\S+)\))");
  for (const std::string& line : LinesOf("packaging/package.cmake")) {
    std::smatch match;
    if (std::regex_search(line, match, prefix)) package_prefix = match[1];
  }
  ASSERT_FALSE(package_prefix.empty());
  int copies = 0;
  for (const std::string& line : LinesOf("man/kestrel.1")) {
    if (line.rfind("cp ", 0) != 0 || line.find("STATIONS.STM") == std::string::npos) continue;
    ++copies;
    EXPECT_EQ(line.rfind("cp " + package_prefix + "/share/kestrel/STATIONS.STM", 0), 0u) << line;
  }
  EXPECT_GE(copies, 1);
}

}  // namespace
