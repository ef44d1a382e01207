// Runs a built companion tool and collects its output and exit code. The
// tools are found in the build directory named by KESTREL_BUILD_DIR; without
// it the tool tests are skipped.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace tools::testing {

struct ToolRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// The path of the tool, or "" when the build directory is not known.
inline std::string ToolPath(const std::string& name) {
  const char* build = std::getenv("KESTREL_BUILD_DIR");
  return build == nullptr ? "" : std::string(build) + "/" + name;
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

}  // namespace tools::testing
