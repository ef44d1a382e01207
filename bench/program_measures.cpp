// The whole program measured as a user meets it: the real kestrel runs in an
// 80 x 25 pseudo-terminal (forkpty) whose output is read as it comes and fed
// to a terminal emulator, with its COM1 on a second pty whose master this
// program reads with timestamps. For a file of 100 and one of 20 000 Stations
// it measures:
//
//   start-up   from the fork to the first full frame (menu bar, background
//              and status bar with the clock on the emulated screen);
//   idle CPU   the program's CPU time over a span (--idle-seconds, 30 by
//              default) on the main menu with the clock running, from /proc;
//   Ctrl-Enter in the Freq window to the first command byte on the line;
//   one Down   in the by-Name pick list and in the hour table: the bytes
//              written to the terminal, the cells that changed on the
//              emulated screen, and the time from the key to the end of the
//              redraw;
//   RSS        with the hour table of the file open, from /proc.
//
// Usage: program_measures KESTREL [--idle-seconds N] [--moves N] [--show 1]
// (--show 1 prints the emulated screen after each run of Downs.) Prints each figure as it is
// measured and a summary at the end; the exit code is 0 when every measure could be taken (goals
// are reported, not enforced).

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench_platform.h"
#include "kestrel_in_pty.h"
#include "tests/support/temporary_directory.h"
#include "platform/host/host_files.h"
#include "stations/station_file.h"
#include "terminal_screen.h"

namespace {

using bench::Clock;
using bench::CpuSeconds;
using bench::Kestrel;
using bench::Median;
using bench::Met;
using Seconds = std::chrono::duration<double>;

double MillisecondsSince(Clock::time_point start, Clock::time_point end = Clock::now()) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

constexpr auto kLimit = std::chrono::seconds(20);         // for any state to be reached
constexpr auto kQuiet = std::chrono::milliseconds(80);    // the end of a redraw
constexpr auto kSettle = std::chrono::milliseconds(300);  // a screen has finished opening

constexpr int kCtrlEnterRuns = 10;  // per file

bool failed = false;
bool show_screens = false;

void Fail(const std::string& what) {
  std::fprintf(stderr, "program_measures: %s\n", what.c_str());
  failed = true;
}

// `ok`, saying `what` went wrong when it is false.
bool Expect(bool ok, const char* what) {
  if (!ok) Fail(what);
  return ok;
}

// Writes a station file of `count` invented Stations (three frequencies in
// every hour) into `directory`.
bool MakeStationFile(const std::string& directory, int count) {
  static platform::HostFileSystem files;
  static bench::FixedClock clock{platform::DateTime{1991, 12, 31, 12, 0, 0, 0}};
  platform::Pc pc;
  pc.files = &files;
  pc.clock = &clock;
  platform::InstallPc(pc);
  bench::FillStationList(count);
  stations::StationFileProblem problem;
  return stations::WriteStations(directory + "/STATIONS.STM", stations::StationList, problem);
}

// The far end of COM1: a pty whose slave the program opens by its path.
struct SerialLine {
  SerialLine() {
    int slave_fd = -1;
    char name[128];
    if (openpty(&master, &slave_fd, name, nullptr, nullptr) != 0) return;
    // The slave stays open here too and raw, so the line discipline passes
    // every byte and the master never sees a hang-up.
    termios raw{};
    tcgetattr(slave_fd, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_fd, TCSANOW, &raw);
    slave = slave_fd;
    path = name;
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  }
  ~SerialLine() {
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
  }
  void Drain() const {
    char buffer[256];
    while (read(master, buffer, sizeof buffer) > 0) {
    }
  }
  // Waits for the first byte; the moment it could be read, or false.
  bool WaitForByte(Clock::time_point& when) const {
    pollfd fd{master, POLLIN, 0};
    const auto end = Clock::now() + kLimit;
    while (Clock::now() < end) {
      if (poll(&fd, 1, 100) > 0 && (fd.revents & POLLIN)) {
        when = Clock::now();
        Drain();
        return true;
      }
    }
    return false;
  }
  int master = -1, slave = -1;
  std::string path;
};

double RssMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

struct Moves {
  double bytes = 0, cells = 0, milliseconds = 0;  // per Down
  double worst_excess = -1e9;                     // the most bytes beyond the cells changed
};

// `count` Downs in the screen `where`, each read to the end of its redraw.
Moves MeasureDowns(Kestrel& kestrel, int count, const char* where) {
  Moves total;
  for (int i = 0; i < count; ++i) {
    const bench::TerminalScreen::Cells before = kestrel.screen().cells();
    const std::uint64_t bytes_before = kestrel.bytes();
    const auto pressed = Clock::now();
    kestrel.Type("\x1b[B");
    const auto end = pressed + kLimit;
    while (kestrel.bytes() == bytes_before && Clock::now() < end) {
      kestrel.Pump(std::chrono::milliseconds(100));
    }
    kestrel.Settle(kQuiet);
    const auto bytes = static_cast<double>(kestrel.bytes() - bytes_before);
    const int cells = bench::TerminalScreen::CellsChanged(before, kestrel.screen().cells());
    total.bytes += bytes;
    total.cells += cells;
    total.worst_excess = std::max(total.worst_excess, bytes - cells);
    total.milliseconds += MillisecondsSince(pressed, kestrel.last_output());
  }
  if (show_screens) {
    for (int row = 1; row <= bench::TerminalScreen::kRows; ++row) {
      std::printf("%s\n", kestrel.screen().Row(row).c_str());
    }
  }
  total.bytes /= count;
  total.cells /= count;
  total.milliseconds /= count;
  std::printf(
      "Down in %s: %.1f bytes, %.1f cells changed, %.3f ms; at most %.0f bytes beyond the "
      "cells\n",
      where, total.bytes, total.cells, total.milliseconds, total.worst_excess);
  return total;
}

struct RunFigures {
  int stations = 0;
  double startup_ms = 0;
  double idle_cpu_percent = -1;
  std::vector<double> ctrl_enter_ms;
  Moves pick_list, hour_table;
  double rss_mib = 0;
};

RunFigures MeasureRun(const std::string& program, int stations, double idle_seconds, int moves) {
  RunFigures figures;
  figures.stations = stations;
  const kestrel_test::TemporaryDirectory scratch("kestrel-measures-" + std::to_string(stations));
  const std::string& directory = scratch.path();
  if (directory.empty()) {
    Fail("no scratch directory");
    return figures;
  }
  if (!MakeStationFile(directory, stations)) {
    Fail("the station file could not be written");
    return figures;
  }
  SerialLine line;
  if (line.master < 0) {
    Fail("no pty for the serial line");
    return figures;
  }
  std::printf("--- %d stations\n", stations);
  {
    Kestrel kestrel(program, directory, line.path);
    if (!Expect(kestrel.Running(), "kestrel could not be started")) return figures;
    // Start-up: the menu bar, the background and the status bar's clock.
    const auto end = Clock::now() + kLimit;
    while (!(kestrel.screen().Shows("Kestrel ═") && kestrel.screen().Shows("|UTC ") &&
             kestrel.screen().Row(12).find("▒") != std::string::npos)) {
      if (Clock::now() > end) {
        Fail("no first frame");
        return figures;
      }
      kestrel.Pump(std::chrono::milliseconds(5));
    }
    figures.startup_ms = MillisecondsSince(kestrel.started(), kestrel.last_output());
    std::printf("start-up to the first full frame: %.1f ms\n", figures.startup_ms);
    kestrel.Settle(kSettle);

    if (idle_seconds > 0) {
      const double cpu_before = CpuSeconds(kestrel.pid());
      const auto idle_start = Clock::now();
      while (Seconds(Clock::now() - idle_start).count() < idle_seconds) {
        kestrel.Pump(std::chrono::milliseconds(200));
      }
      const double wall = Seconds(Clock::now() - idle_start).count();
      figures.idle_cpu_percent = 100.0 * (CpuSeconds(kestrel.pid()) - cpu_before) / wall;
      std::printf("CPU while idle on the main menu over %.0f s: %.3f %% of a core\n", wall,
                  figures.idle_cpu_percent);
    }

    // Ctrl-Enter in the Freq window to the first byte on the line.
    for (int i = 0; i < kCtrlEnterRuns; ++i) {
      kestrel.Type("f");
      if (!Expect(kestrel.WaitFor("Frequency in KHz"), "the Freq window did not open"))
        return figures;
      kestrel.Settle(kSettle);
      line.Drain();
      const auto pressed = Clock::now();
      kestrel.Type("\n");
      Clock::time_point arrived;
      if (!Expect(line.WaitForByte(arrived), "no command byte reached the line")) return figures;
      figures.ctrl_enter_ms.push_back(MillisecondsSince(pressed, arrived));
      if (!Expect(kestrel.WaitUntilGone("Frequency in KHz"), "the Freq window did not close"))
        return figures;
      kestrel.Settle(kSettle);
      line.Drain();
    }
    std::printf("Ctrl-Enter in Freq to the first command byte: median %.3f ms, most %.3f ms\n",
                Median(figures.ctrl_enter_ms),
                *std::max_element(figures.ctrl_enter_ms.begin(), figures.ctrl_enter_ms.end()));

    // The by-Name pick list.
    kestrel.Type("\x1bs");
    if (!Expect(kestrel.WaitFor("by Name"), "no Select menu")) return figures;
    kestrel.Type("n");
    if (!Expect(kestrel.WaitFor(std::to_string(stations) + " Stations"),
                "the pick list did not open"))
      return figures;
    kestrel.Settle(kSettle);
    figures.pick_list = MeasureDowns(kestrel, moves, "the by-Name pick list");
    kestrel.Type("\x1b");
    if (!Expect(kestrel.WaitUntilGone(std::to_string(stations) + " Stations"),
                "the pick list did not close"))
      return figures;
    kestrel.Settle(kSettle);

    // The hour table for 14 UTC.
    kestrel.Type("\x1bs");
    if (!Expect(kestrel.WaitFor("by Time"), "no Select menu")) return figures;
    kestrel.Type("t");
    if (!Expect(kestrel.WaitFor(" UTC "), "no hour list")) return figures;
    kestrel.Settle(kSettle);
    kestrel.Type("14\r");
    if (!Expect(kestrel.WaitFor("Start Time 1400 UTC"), "no hour table")) return figures;
    kestrel.Settle(kSettle);
    figures.hour_table = MeasureDowns(kestrel, moves, "the hour table");
    figures.rss_mib = RssMiB(kestrel.pid());
    std::printf("RSS with the hour table open: %.1f MiB\n", figures.rss_mib);
  }
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: program_measures KESTREL [--idle-seconds N] [--moves N] [--show 1]\n");
    return 2;
  }
  const std::string program = std::filesystem::absolute(argv[1]).string();
  double idle_seconds = 30;
  int moves = 20;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--idle-seconds") idle_seconds = std::atof(argv[i + 1]);
    if (option == "--moves") moves = std::max(1, std::atoi(argv[i + 1]));
    if (option == "--show") show_screens = std::atoi(argv[i + 1]) != 0;
  }
  signal(SIGPIPE, SIG_IGN);

  // Idle CPU is taken once, in the small run; it does not depend on the file.
  const RunFigures small = MeasureRun(program, 100, idle_seconds, moves);
  const RunFigures large = MeasureRun(program, 20000, 0, moves);
  if (failed) return 1;

  const double ctrl_enter = std::max(Median(small.ctrl_enter_ms), Median(large.ctrl_enter_ms));
  const double startup = std::max(small.startup_ms, large.startup_ms);
  std::printf("\n%-52s %12s %12s %s\n", "whole program in a pty", "100", "20000", "goal");
  std::printf("%-52s %12.1f %12.1f < 50 ms: %s\n", "start-up to the first full frame, ms",
              small.startup_ms, large.startup_ms, Met(startup < 50));
  if (small.idle_cpu_percent >= 0) {
    std::printf("%-52s %12.3f %12s < 0.5 %%: %s\n", "CPU while idle on the main menu, % of a core",
                small.idle_cpu_percent, "-", Met(small.idle_cpu_percent < 0.5));
  }
  std::printf("%-52s %12.3f %12.3f < 1 ms: %s\n", "Ctrl-Enter in Freq -> first byte, median ms",
              Median(small.ctrl_enter_ms), Median(large.ctrl_enter_ms), Met(ctrl_enter < 1.0));
  // The mean per Down against the goal, and the worst single Down beside it.
  auto moves_row = [](const char* what, const Moves& a, const Moves& b) {
    const double worst = std::max(a.worst_excess, b.worst_excess);
    std::printf("%-52s %5.0f / %-5.0f %5.0f / %-5.0f <= cells + 64: %s (worst Down +%.0f: %s)\n",
                what, a.bytes, a.cells, b.bytes, b.cells,
                Met(a.bytes <= a.cells + 64 && b.bytes <= b.cells + 64), worst, Met(worst <= 64));
  };
  moves_row("bytes / cells changed per Down, by-Name pick list", small.pick_list, large.pick_list);
  moves_row("bytes / cells changed per Down, hour table", small.hour_table, large.hour_table);
  auto redraw_row = [](const char* what, const Moves& a, const Moves& b) {
    const double ratio = a.milliseconds > 0 ? b.milliseconds / a.milliseconds : 0;
    std::printf("%-52s %12.3f %12.3f ratio %.2f <= 2: %s\n", what, a.milliseconds, b.milliseconds,
                ratio, Met(ratio <= 2));
  };
  redraw_row("Down -> end of redraw in the pty, pick list, ms", small.pick_list, large.pick_list);
  redraw_row("Down -> end of redraw in the pty, hour table, ms", small.hour_table,
             large.hour_table);
  std::printf("%-52s %12.1f %12.1f < 64 MB: %s\n", "RSS with the hour table open, MiB",
              small.rss_mib, large.rss_mib, Met(large.rss_mib * 1.048576 < 64));
  return 0;
}
