#include "platform/program_runner.h"

#include "platform/exit_chain.h"

namespace platform {

int RunProgram(const std::function<void()>& entry) {
  int exit_code = 0;
  try {
    entry();
  } catch (const ProgramEnd& end) {
    exit_code = end.exit_code;
  }
  try {
    RunExitChain(exit_code);
  } catch (const ProgramEnd& end) {
    // An exit routine that ends the program again only changes the code.
    exit_code = end.exit_code;
    RunExitChain(exit_code);
  }
  return exit_code;
}

}  // namespace platform
