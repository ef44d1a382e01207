// Every program-wide variable of the program above the platform is known,
// and each has a way to start afresh at every run: the symbol tables of the
// program's library and of the station model's are read (objdump -t), and
// every variable in a writable section must be in the table below. A new
// global outside the subsystems' records fails here until it is given a home
// (a field of its record, which is then reset by assignment) or, for the few
// of another kind, a line here that says what starts it afresh.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// The variables of the program's library that live in writable sections:
// objects (not functions) of the program's namespaces, without the
// compiler's own (guard variables, vtables, type information) and without
// constants (kName), which the compiler may put in a writable section when
// they are built at start-up.
std::set<std::string> WritableVariables(const std::string& symbol_table) {
  // objdump -t -C: address, seven flag characters, section, size, name.
  const std::regex line(R"(^[0-9a-fA-F]+ (.{7}) (\S+)\s+[0-9a-fA-F]+ (?:\.hidden )?(.+)$)");
  const std::regex ours(R"(^(serial|ui|receiver|stations|shell)::)");
  const std::regex constant(R"((^|::)k[A-Z][A-Za-z0-9_]*$)");
  std::set<std::string> found;
  std::istringstream lines(symbol_table);
  std::string text;
  while (std::getline(lines, text)) {
    std::smatch match;
    if (!std::regex_match(text, match, line)) continue;
    const std::string flags = match[1], section = match[2], name = match[3];
    if (flags.find('O') == std::string::npos) continue;
    const bool writable = section.rfind(".bss", 0) == 0 || section.rfind(".tbss", 0) == 0 ||
                          section.rfind(".tdata", 0) == 0 ||
                          (section.rfind(".data", 0) == 0 && section.rfind(".data.rel.ro", 0) != 0);
    if (!writable || !std::regex_search(name, ours) || std::regex_search(name, constant)) continue;
    found.insert(name);
  }
  return found;
}

// Each program-wide variable, and what starts it afresh when the program starts.
const std::map<std::string, std::string> kKnownVariables = {
    // The subsystems' records, each reset by assignment.
    {"receiver::(anonymous namespace)::state", "SetReceiverStartupValues: a new ReceiverState"},
    {"stations::(anonymous namespace)::state", "ResetStationsState: a new StationsState"},
    {"stations::(anonymous namespace)::memory", "ForgetStationFiles, from ResetStationsState"},
    {"shell::(anonymous namespace)::state", "ResetShellState: a new ShellState"},
    {"serial::(anonymous namespace)::driver", "com_register_exit_handler: a new Driver"},
    {"receiver::(anonymous namespace)::serving", "SetReceiverStartupValues: ForgetRemoteRequests"},
    // The two windows that live from start-up to shutdown.
    {"shell::MainMenu", "CloseMainWindows"},
    {"shell::(anonymous namespace)::status_bar_window", "CloseMainWindows"},
    {"receiver::StatusBar", "CloseMainWindows"},
    // Links of the exit chain, set as their routine is put at its head.
    {"shell::(anonymous namespace)::earlier_exit_routine", "InstallSerialDriver"},
    {"stations::(anonymous namespace)::earlier_exit_routine", "KeepUnsavedStationsAtExit"},
    // The toolkit's own state, put back by its start.
    {"ui::MenuCommands", "InitToolkit"},
    {"ui::EntryCommands", "InitToolkit"},
    {"ui::SelectorCommands", "InitToolkit"},
    {"ui::PickCommands", "InitToolkit"},
    {"ui::DialogCommands", "InitToolkit"},
    {"ui::(anonymous namespace)::installed", "InitToolkit (the mouse)"},
    {"ui::(anonymous namespace)::shown", "InitToolkit (the mouse)"},
    {"ui::(anonymous namespace)::last_cell", "InitToolkit (the mouse)"},
    {"ui::(anonymous namespace)::fill_char", "InitToolkit"},
    {"ui::(anonymous namespace)::window_being_written", "InitToolkit"},
    {"ui::(anonymous namespace)::routine", "InitToolkit (the error routine)"},
    {"ui::(anonymous namespace)::message_row", "InitToolkit (the message line)"},
    {"ui::(anonymous namespace)::steps_before_failure", "InitToolkit (creation failures)"},
    {"ui::(anonymous namespace)::failures_left", "InitToolkit (creation failures)"},
    {"ui::(anonymous namespace)::forced_status", "InitToolkit (creation failures)"},
    // Kept across starts on purpose.
    {"ui::(anonymous namespace)::starts", "counts the toolkit's starts"},
    {"ui::(anonymous namespace)::armed", "creation failures a test arms for the next start"},
};

TEST(ProgramStateTest, TheSymbolTableReaderFindsTheWritableVariablesOfTheProgram) {
  const std::string table =
      "receiver.cpp.o:     file format elf64-x86-64\n"
      "SYMBOL TABLE:\n"
      "0000000000000000 l     O .bss\t0000000000000038 receiver::(anonymous namespace)::state\n"
      "0000000000000000 g     O .data\t0000000000000002 shell::PortNumber\n"
      "0000000000000000 g     O .bss._ZN2ui5countE\t0000000000000004 ui::count\n"
      "0000000000000000 l     O .data.rel.local\t0000000000000008 ui::(anonymous "
      "namespace)::routine\n"
      "0000000000000000 u     O .bss\t0000000000000004 stations::Find()::calls\n"
      "0000000000000000 g     O .data.rel.ro\t0000000000000008 receiver::ReceiverSettings\n"
      "0000000000000000 l     O .rodata\t0000000000000010 receiver::ModeLabels\n"
      "0000000000000000 l     O .bss\t0000000000000240 shell::(anonymous namespace)::kBarItems\n"
      "0000000000000000 l     O .bss\t0000000000000008 guard variable for ui::Thing()::x\n"
      "0000000000000000 g     F .text\t0000000000000010 ui::InitToolkit()\n"
      "0000000000000000 l     O .bss\t0000000000000001 std::__ioinit\n"
      "0000000000000000 g     O .data\t0000000000000004 .hidden shell::hidden_flag\n";
  const std::set<std::string> expected = {
      "receiver::(anonymous namespace)::state", "shell::PortNumber",       "ui::count",
      "ui::(anonymous namespace)::routine",     "stations::Find()::calls", "shell::hidden_flag"};
  EXPECT_EQ(WritableVariables(table), expected);
}

TEST(ProgramStateTest, EveryProgramWideVariableStartsAfreshAtEveryRun) {
  const std::string objdump = KESTREL_OBJDUMP;
  if (objdump.empty() || !std::filesystem::exists(objdump)) GTEST_SKIP() << "no objdump";
  const std::string command = objdump + " -t -C '" + KESTREL_PROGRAM_LIBRARY + "' '" +
                              KESTREL_STATION_MODEL_LIBRARY + "' 2>/dev/null";
  std::string table;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) table.append(buffer, got);
    pclose(pipe);
  }
  ASSERT_FALSE(table.empty()) << command;
  const std::set<std::string> found = WritableVariables(table);
  // The records are where they should be: the reader has seen the library.
  EXPECT_EQ(found.count("receiver::(anonymous namespace)::state"), 1u);
  EXPECT_EQ(found.count("stations::(anonymous namespace)::state"), 1u);
  std::string unknown;
  for (const std::string& name : found) {
    if (kKnownVariables.count(name) == 0) unknown += "  " + name + "\n";
  }
  EXPECT_TRUE(unknown.empty())
      << "program-wide variables outside the records; make each a field of its subsystem's "
         "record (receiver/settings.h, stations/stations_state.h, shell/shell_state.h):\n"
      << unknown;
}

}  // namespace
