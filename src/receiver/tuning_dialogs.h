// The tuning screens of the main menu: Freq, -Channel- and Memory. Each opens
// a small entry screen with one number field bound to a program variable,
// runs it to its end, tells the receiver what changed and closes it.
#pragma once

namespace receiver {

// Freq: edits ReceiverSettings.frequency; on acceptance the tuning sequence
// (the store channel first in memory-store mode, then SendSettings).
void EnterFrequency();

// -Channel-: edits ReceiverSettings.channel and sends it; does nothing in
// memory-store mode.
void EnterChannel();

// Memory: switches memory-store mode off at once when it is on; otherwise
// asks for the channel to start storing into and switches the mode on.
void ToggleMemoryStore();

}  // namespace receiver
