/*
 * Keeps the notes in one program-wide list, where a text equal to one already there is not added.
 */
#include "platform/exit_notes.h"

#include <algorithm>

namespace platform {
namespace {
std::vector<std::string> notes;
}  // namespace

void NoteForExit(std::string_view text) {
  if (std::find(notes.begin(), notes.end(), text) == notes.end()) notes.emplace_back(text);
}

const std::vector<std::string>& ExitNotes() {
  return notes;
}

void ClearExitNotes() {
  notes.clear();
}

}  // namespace platform
