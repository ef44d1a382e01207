// Runs a built companion tool and collects its output and exit code. The
// tools are found in the build directory; when it cannot be found the tool
// tests are skipped.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "tests/stations/station_fixture.h"

namespace kestrel_test {

struct ToolRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// The path of the tool: in KESTREL_BUILD_DIR, or else in the build
// directory this test binary lives in (build/tests/..); "" when not found.
inline std::string ToolPath(const std::string& name) {
  if (const char* build = std::getenv("KESTREL_BUILD_DIR")) return std::string(build) + "/" + name;
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "";
  const std::filesystem::path tool = self.parent_path().parent_path() / name;
  return std::filesystem::exists(tool, error) ? tool.string() : "";
}

inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// Runs `tool` with `arguments` (already quoted), stderr kept in `scratch`.
inline ToolRun RunTool(const std::string& tool, const std::string& arguments,
                       const std::string& scratch) {
  ToolRun run;
  const std::string err_path = scratch + "/stderr.txt";
  const std::string command = Quoted(tool) + " " + arguments + " 2>" + Quoted(err_path);
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(err_path);
  std::stringstream text;
  text << err.rdbuf();
  run.err = text.str();
  return run;
}

// A scratch station directory (see StationsFixture) and the path of the
// built tool `name`; the test is skipped when the tool is not found.
class ToolTest : public StationsFixture {
 protected:
  explicit ToolTest(std::string name) : name_(std::move(name)) {}
  void SetUp() override {
    StationsFixture::SetUp();
    // The listener's place is the test's to give, never the machine's.
    unsetenv("KESTREL_QTH");
    tool = ToolPath(name_);
    if (tool.empty()) GTEST_SKIP() << "the built tools are not found";
  }
  std::string tool;

 private:
  std::string name_;
};

}  // namespace kestrel_test
