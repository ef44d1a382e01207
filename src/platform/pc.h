// The virtual PC the program runs on. The host (a Linux terminal and real
// serial ports) and the test platform (a virtual screen, scripted keys, a
// virtual clock and simulated lines) each install one before the program's
// entry runs; the program reaches its services through these functions.
#pragma once

#include <cstdint>

#include "platform/append_file.h"
#include "platform/console.h"
#include "platform/exit_chain.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/remote_clients.h"
#include "platform/speaker.h"
#include "platform/time.h"
#include "platform/video.h"

namespace platform {

struct Pc {
  Display* display = nullptr;
  Keyboard* keyboard = nullptr;
  Mouse* mouse = nullptr;
  Clock* clock = nullptr;
  Speaker* speaker = nullptr;
  FileSystem* files = nullptr;
  Machine* machine = nullptr;
  // The programs controlling the receiver through this one; null while none may.
  RemoteClients* remote_clients = nullptr;
  // The log every tuning is appended to; null while there is none.
  AppendFile* tuning_log = nullptr;
};

void InstallPc(const Pc& pc);
const Pc& ThePc();

// Shorthands for the services the program uses most.
inline Keyboard& TheKeyboard() {
  return *ThePc().keyboard;
}
inline Mouse& TheMouse() {
  return *ThePc().mouse;
}
inline Clock& TheClock() {
  return *ThePc().clock;
}
inline FileSystem& Files() {
  return *ThePc().files;
}
inline Machine& TheMachine() {
  return *ThePc().machine;
}
inline DisplayKind TheDisplayKind() {
  return ThePc().display->Kind();
}

inline void Delay(unsigned milliseconds) {
  TheClock().Delay(milliseconds);
}
inline void Idle() {
  TheClock().Idle();
}
inline DateTime LocalNow() {
  return TheClock().LocalNow();
}
inline void Tone(unsigned hertz, unsigned milliseconds) {
  ThePc().speaker->Tone(hertz, milliseconds);
}
inline void PresentScreen() {
  ThePc().display->Present();
}

inline std::uint8_t PortIn(std::uint16_t port) {
  return TheMachine().In(port);
}
inline void PortOut(std::uint16_t port, std::uint8_t value) {
  TheMachine().Out(port, value);
}
inline void PortOutWord(std::uint16_t port, std::uint16_t value) {
  TheMachine().OutWord(port, value);
}
inline void DisableInterrupts() {
  TheMachine().DisableInterrupts();
}
inline void EnableInterrupts() {
  TheMachine().EnableInterrupts();
}
inline InterruptHandler GetInterruptVector(std::uint8_t n) {
  return TheMachine().GetVector(n);
}
inline void SetInterruptVector(std::uint8_t n, InterruptHandler h) {
  TheMachine().SetVector(n, h);
}

}  // namespace platform
