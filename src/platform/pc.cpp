/*
 * Keeps the one installed Pc, copying its pointers but not the services behind them, beside the
 * shared video memory and console.
 */
#include "platform/pc.h"

namespace platform {
namespace {
Pc installed;
VideoMemory video;
Console console;
}  // namespace

void InstallPc(const Pc& pc) {
  installed = pc;
}
const Pc& ThePc() {
  return installed;
}
VideoMemory& Video() {
  return video;
}
Console& TheConsole() {
  return console;
}

}  // namespace platform
