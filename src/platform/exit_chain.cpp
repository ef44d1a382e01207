#include "platform/exit_chain.h"

namespace platform {
namespace {
ExitRoutine exit_head = nullptr;
int ending_exit_code = 0;
}

ExitRoutine GetExitRoutine() {
  return exit_head;
}
void SetExitRoutine(ExitRoutine routine) {
  exit_head = routine;
}

void Halt(int exit_code) {
  throw ProgramEnd{exit_code};
}

int EndingExitCode() {
  return ending_exit_code;
}

void RunExitChain(int exit_code) {
  ending_exit_code = exit_code;
  // Each routine may put its predecessor back at the head; a routine that
  // calls its predecessor itself leaves the head empty.
  for (int guard = 0; exit_head != nullptr && guard < 64; ++guard) {
    ExitRoutine routine = exit_head;
    exit_head = nullptr;
    routine();
  }
}

}  // namespace platform
