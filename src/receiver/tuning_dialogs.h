// The tuning screens of the main menu: Freq, -Channel- and Memory. Each opens
// a small entry screen with one number field, runs it to its end, tells the
// receiver what changed and closes it. Freq and -Channel- edit a copy of the
// setting and tune only when accepted, so what a rigctld client tuned while
// the screen waited stays when it is left with Esc; Memory edits
// NextMemoryChannel itself, which nothing else changes while it is open.
#pragma once

namespace receiver {

// Freq: asks for a frequency; on acceptance TuneFrequency with it (the store
// channel first in memory-store mode, then SendSettings).
void EnterFrequency();

// -Channel-: asks for a memory channel; on acceptance TuneChannel with it.
// Does nothing in memory-store mode.
void EnterChannel();

// Memory: switches memory-store mode off at once when it is on; otherwise
// asks for the channel to start storing into and switches the mode on.
void ToggleMemoryStore();

}  // namespace receiver
