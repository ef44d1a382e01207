// Serving the programs that control the receiver through this one (a
// logger, a decoder, a satellite tracker) over the rigctl protocol. They are
// served between keys, while the program waits for one, never in the middle
// of a screen's work.
//
// A client's "F" tunes through TuneFrequency, as every screen that chooses a
// frequency does (so memory-store mode stores it), and its "M" changes the
// mode and bandwidth of ReceiverSettings and calls SendSettings; the status
// bar follows the receiver's reply as always. "f" and "m" answer from
// ReceiverSettings. The sets of one serving coalesce: each is answered
// "RPRT 0", and only the latest frequency and the latest mode are sent, once;
// a set that changes nothing sends nothing. Whatever a client asks after a
// set in the same serving is answered once the receiver has been told, so a
// client never reads a value older than its own set. Requests that arrive
// while the receiver is being told wait for the next serving.
#pragma once

namespace receiver {

// Serves the requests waiting now (a bounded batch of them). False when
// none waited, so the caller may wait for input.
bool ServeRemoteClients();

}  // namespace receiver
