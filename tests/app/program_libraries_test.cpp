// The built program loads no Hamlib until a port is bound to a Hamlib rig:
// neither libhamlib nor the libraries it brings (libusb, libindiclient,
// libnova, libudev) are among the libraries the dynamic loader gives the
// program at start, while the Hamlib module has libhamlib. Nor does
// kestrel-stm, whose radio commands load the module. Nor does kestrel-stm
// hold any of the screens' code: it works on the station model alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/tools/tool_runner.h"

namespace {

// What `command` says about the file at `path`.
std::string OutputOf(const std::string& command, const std::string& path) {
  std::string out;
  FILE* pipe = popen((command + " " + kestrel_test::Quoted(path) + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << out;
  return out;
}

// What `ldd` says the file at `path` is given at start, one library a line.
std::string LibrariesOf(const std::string& path) {
  return OutputOf("ldd", path);
}

TEST(ProgramLibraries, TheProgramStartsWithoutHamlibAndTheModuleBringsIt) {
  const std::string program = kestrel_test::ToolPath("kestrel");
  if (program.empty()) GTEST_SKIP() << "the built program is not found";
  const std::string libraries = LibrariesOf(program);
  ASSERT_NE(libraries.find("libncursesw"), std::string::npos) << libraries;
  for (const char* library : {"libhamlib", "libusb", "libindiclient", "libnova", "libudev"}) {
    EXPECT_EQ(libraries.find(library), std::string::npos) << library << " in\n" << libraries;
  }
  const std::string module = LibrariesOf(KESTREL_HAMLIB_MODULE_PATH);
  EXPECT_NE(module.find("libhamlib.so"), std::string::npos) << module;
}

TEST(ProgramLibraries, KestrelStmStartsWithoutHamlib) {
  const std::string tool = kestrel_test::ToolPath("kestrel-stm");
  if (tool.empty()) GTEST_SKIP() << "the built tool is not found";
  const std::string libraries = LibrariesOf(tool);
  ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
  for (const char* library : {"libhamlib", "libusb", "libindiclient", "libnova", "libudev"}) {
    EXPECT_EQ(libraries.find(library), std::string::npos) << library << " in\n" << libraries;
  }
}

TEST(ProgramLibraries, KestrelStmHoldsNoScreenCode) {
  const std::string tool = kestrel_test::ToolPath("kestrel-stm");
  if (tool.empty()) GTEST_SKIP() << "the built tool is not found";
  const std::string symbols = OutputOf(kestrel_test::Quoted(KESTREL_NM) + " -C", tool);
  ASSERT_NE(symbols.find("stations::"), std::string::npos) << "no symbols read from " << tool;
  std::size_t start = 0;
  while (start < symbols.size()) {
    std::size_t end = symbols.find('\n', start);
    if (end == std::string::npos) end = symbols.size();
    const std::string line = symbols.substr(start, end - start);
    EXPECT_EQ(line.find(" ui::"), std::string::npos) << line;
    start = end + 1;
  }
}

}  // namespace
