// The end of the program: an exit code and the chain of exit routines.
#pragma once

namespace platform {

using ExitRoutine = void (*)();

// The head of the exit chain. A routine that puts itself at the head keeps
// the routine that was there and hands on to it (by putting it back at the
// head, or by calling it) when it has done its own work.
ExitRoutine GetExitRoutine();
void SetExitRoutine(ExitRoutine routine);

// Ends the program with `exit_code`. It unwinds to the program's entry, which
// then runs the exit chain; nothing in the program catches it.
[[noreturn]] void Halt(int exit_code);

// What Halt throws; only the platform's entry catches it.
struct ProgramEnd {
  int exit_code;
};

// Runs every routine in the chain, most recently registered first, for a
// program that ends with `exit_code`.
void RunExitChain(int exit_code = 0);

// While the exit chain runs: the code the program ends with.
int EndingExitCode();

}  // namespace platform
