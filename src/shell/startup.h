// The program's start state, its fatal start-up failures and its shutdown.
#pragma once

#include <string>

namespace shell {

// Exit was chosen; a field of ShellState (shell/shell_state.h).
extern bool& QuitRequested;

// Starts every part of the program afresh: the toolkit, the main windows
// closed, the serial driver, and a new record of the program-wide state of
// the shell, the station screens and the receiver; the first step of every
// run, so a run in the same process as an earlier one starts as a new
// program would.
void ResetProgramState();

// The screen background and the station file path, after the command line
// was read. The shell's flags (QuitRequested false, StationsLoaded false)
// and the receiver's start-up values are those ResetProgramState gave.
void InitDefaults();

// Installs the serial driver on PortNumber at 1200 baud 8N1 with DTR raised;
// a failure writes its line and ends the program.
void InstallSerialDriver();

// Writes a start-up failure's line on the console at the text cursor.
void WriteFailureLine(const std::string& line);

// Queues "H0", closes the windows, leaves the screen blank and removes the driver.
void Shutdown();

}  // namespace shell
