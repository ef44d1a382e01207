#include "shell/command_line.h"

#include <iterator>
#include <string_view>

#include "platform/pc.h"
#include "platform/runtime.h"
#include "serial/com.h"
#include "shell/utc_clock.h"

namespace shell {

namespace {

// The port rows repeat the addresses and IRQs of serial::com_ports, so a change there has to be
// made here too.
constexpr const char* kUsageLines[] = {
    "You must pass two parameters to run this program.",
    "The first parameter is the serial port to use, from 1 to 12.",
    "Port numbers and their corresponding addresses & IRQs are-",
    "Port          Address           IRQ",
    "1             3F8               4",
    "2             2F8               3",
    "3             3E8               4",
    "4             2E8               3",
    "5             3F8               2",
    "6             2F8               2",
    "7             3E8               2",
    "8             2E8               2",
    "9             3F8               5",
    "10            2F8               5",
    "11            3E8               5",
    "12            2E8               5",
    "The second parameter is the hour offset from UTC, from 0 to 23.",
    "For example, type \"KESTREL 2 5\" to start on port 2, using EST.",
    "Press any key to continue.",
};

// The table's lines (the fifth to the sixteenth) give each port's number,
// address in hexadecimal and IRQ, as the driver's port table has them.
constexpr bool ReadField(std::string_view& line, unsigned base, unsigned& value) {
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  if (line.empty()) return false;
  value = 0;
  while (!line.empty() && line.front() != ' ') {
    const char c = line.front();
    const unsigned digit = c >= '0' && c <= '9'   ? c - '0'
                           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                  : 99;
    if (digit >= base) return false;
    value = value * base + digit;
    line.remove_prefix(1);
  }
  return true;
}

constexpr bool UsageListsThePortTable() {
  constexpr int kFirstPortLine = 4;
  if (std::size(kUsageLines) < kFirstPortLine + serial::kHighestPort) return false;
  for (int port = 1; port <= serial::kHighestPort; ++port) {
    std::string_view line = kUsageLines[kFirstPortLine + port - 1];
    unsigned number = 0, address = 0, irq = 0;
    if (!ReadField(line, 10, number) || !ReadField(line, 16, address) ||
        !ReadField(line, 10, irq) || !line.empty()) {
      return false;
    }
    if (number != static_cast<unsigned>(port) || address != serial::com_ports[port].base ||
        irq != serial::com_ports[port].irq) {
      return false;
    }
  }
  return true;
}
static_assert(UsageListsThePortTable());

// Writes the characters of a line from column 1 of a screen row, leaving the
// attributes the cleared screen has.
void WriteCharacters(int row, const char* text) {
  platform::VideoMemory& video = platform::Video();
  for (int column = 1; *text && column <= platform::kScreenColumns; ++column, ++text) {
    video.at(row, column).ch = static_cast<std::uint8_t>(*text);
  }
}

}  // namespace

void ShowUsage() {
  platform::Console& console = platform::TheConsole();
  console.Clear();
  // The 19 lines take screen rows 2 to 20; WriteCharacters cuts long lines at the last column but
  // does not check the row.
  int row = 2;
  for (const char* line : kUsageLines) WriteCharacters(row++, line);
  platform::TheKeyboard().ReadKey();
  console.Clear();
  platform::Halt(0);
}

void ParseCommandLine(const std::vector<std::string>& parameters) {
  if (parameters.size() < 2) ShowUsage();
  std::int32_t port = 0;
  if (!platform::ParseWholeNumber(parameters[0], port)) ShowUsage();
  if (port < 1 || port > serial::kHighestPort) ShowUsage();
  PortNumber = static_cast<std::uint16_t>(port);
  std::int32_t offset = 0;
  if (!platform::ParseWholeNumber(parameters[1], offset)) ShowUsage();
  if (offset < 0 || offset > 23) ShowUsage();
  UtcOffsetHours = static_cast<std::uint8_t>(offset);
}

}  // namespace shell
