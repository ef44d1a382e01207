// The tuning screens of the main menu: Freq, -Channel- and Memory. Each opens
// a small entry screen with one number field, runs it to its end, tells the
// receiver what changed and closes it. Each edits a copy of its setting and
// takes it only when accepted, so what a rigctld client tuned while Freq or
// -Channel- waited stays when it is left with Esc.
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
