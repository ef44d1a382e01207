// Feeds any text to the command line's number conversion and any parameters
// to ParseCommandLine. The whole input is converted by ParseWholeNumber and
// compared with a plain reading of the runtime's rule (blanks, a sign, decimal
// digits or "$" and hexadecimal digits, 32 bits). The input split at line
// feeds is then the command line: the program must take the port and the UTC
// offset that the reference reading accepts, and show the usage screen and
// end with exit code 0 for anything else.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_runner.h"
#include "platform/runtime.h"
#include "platform/video.h"
#include "platform/virtual/virtual_pc.h"
#include "shell/command_line.h"
#include "shell/utc_clock.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::optional<std::int32_t> ReferenceWholeNumber(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  const bool negative = text[0] == '-';
  if (text[0] == '+' || text[0] == '-') text.remove_prefix(1);
  int base = 10;
  if (!text.empty() && text[0] == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  // from_chars takes no sign or prefix of its own here: only digits may be left.
  if (text.empty() || text[0] == '+' || text[0] == '-') return std::nullopt;
  std::uint64_t magnitude = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
  if (magnitude > limit) return std::nullopt;
  const auto pattern = static_cast<std::uint32_t>(magnitude);
  return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
}

std::vector<std::string> Parameters(std::string_view text) {
  std::vector<std::string> parameters;
  while (parameters.size() < 4) {
    const std::size_t end = text.find('\n');
    parameters.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  if (parameters.size() == 1 && parameters[0].empty()) parameters.clear();
  return parameters;
}

bool UsageShown() {
  const std::string_view first_line = "You must pass two parameters to run this program.";
  for (std::size_t i = 0; i < first_line.size(); ++i) {
    if (platform::Video().at(2, static_cast<int>(i) + 1).ch !=
        static_cast<std::uint8_t>(first_line[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::int32_t value = 12345;
  const bool converted = platform::ParseWholeNumber(text, value);
  const std::optional<std::int32_t> expected = ReferenceWholeNumber(text);
  Check(converted == expected.has_value());
  if (converted) Check(value == *expected);
  if (!converted) Check(value == 12345);

  const std::vector<std::string> parameters = Parameters(text);
  std::optional<std::int32_t> port, offset;
  if (parameters.size() >= 2) {
    port = ReferenceWholeNumber(parameters[0]);
    offset = ReferenceWholeNumber(parameters[1]);
  }
  const bool accepted =
      port && *port >= 1 && *port <= 12 && offset && *offset >= 0 && *offset <= 23;

  platform::VirtualPc pc;
  pc.Install();
  platform::Video().Fill(platform::Cell{});
  // The usage screen waits for a key; what it shows is read just before.
  bool usage_shown = false;
  pc.Check([&] { usage_shown = UsageShown(); });
  pc.Key(platform::key::kEnter);
  shell::PortNumber = 0;
  shell::UtcOffsetHours = 99;
  const int exit_code = platform::RunProgram([&] { shell::ParseCommandLine(parameters); });
  Check(exit_code == 0);
  Check(usage_shown != accepted);
  Check(pc.script.empty() != accepted);
  if (accepted) {
    Check(shell::PortNumber == *port);
    Check(shell::UtcOffsetHours == *offset);
  }
  return 0;
}
