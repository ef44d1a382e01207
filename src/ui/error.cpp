/*
 * Keeps one function pointer for the whole program, never null because setting nullptr restores
 * the tone routine, so ReportError calls it unchecked.
 */
#include "ui/error.h"

#include "platform/pc.h"

namespace ui {
namespace {
ErrorRoutine routine = DefaultErrorRoutine;
}  // namespace

void DefaultErrorRoutine(std::string_view) {
  platform::Tone(700, 100);
}

void SetErrorRoutine(ErrorRoutine r) {
  routine = r ? r : DefaultErrorRoutine;
}

ErrorRoutine CurrentErrorRoutine() {
  return routine;
}

void ReportError(std::string_view message) {
  routine(message);
}

}  // namespace ui
