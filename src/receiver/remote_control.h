// Serving the programs that control the receiver through this one (a
// logger, a decoder, a satellite tracker) over the rigctl protocol. They are
// served between keys, while the program waits for one, never in the middle
// of a screen's work.
//
// A client's "F" tunes through TuneFrequency, as every screen that chooses a
// frequency does (so memory-store mode stores it); its "M", "L AGC" and
// "L ATT" change the mode and bandwidth, the gain and the attenuator of
// ReceiverSettings and call SendSettings; its "E" selects a memory channel
// through TuneChannel, as -Channel- does, and is refused ("RPRT -9") in
// memory-store mode. The status bar follows the receiver's reply as always.
// "f", "m", "l" and "e" answer from ReceiverSettings. The sets of one
// serving coalesce: each is answered "RPRT 0", and only the latest of each
// kind is sent, once, the channel first; a set that changes nothing sends
// nothing. Whatever a client asks after a
// set in the same serving is answered once the receiver has been told, so a
// client never reads a value older than its own set. Requests that arrive
// while the receiver is being told wait for the next serving.
#pragma once

namespace receiver {

// Serves the requests waiting now (a bounded batch of them). False when
// none waited, so the caller may wait for input.
bool ServeRemoteClients();

}  // namespace receiver
