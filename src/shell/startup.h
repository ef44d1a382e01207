// The program's start state, its fatal start-up failures and its shutdown.
#pragma once

#include <string>

namespace shell {

extern bool QuitRequested;

// Puts every program-wide variable back to its state when the program is
// loaded; the first step of every run.
void ResetProgramState();

// The screen background, the shell's flags, the station file path and the
// receiver's start-up values.
void InitDefaults();

// Installs the serial driver on PortNumber at 1200 baud 8N1 with DTR raised;
// a failure writes its line and ends the program.
void InstallSerialDriver();

// Writes a start-up failure's line on the console at the text cursor.
void WriteFailureLine(const std::string& line);

// Queues "H0", closes the windows, leaves the screen blank and removes the driver.
void Shutdown();

}  // namespace shell
