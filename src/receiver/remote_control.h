// Serving the programs that control the receiver through this one (a
// logger, a decoder, a satellite tracker) over the rigctl protocol. Their
// sets are carried out between keys, while the program waits for one, never
// in the middle of a screen's work; their reads are answered whenever the
// program waits, a tuning's wait for the receiver's reply included.
//
// A client's "F" tunes through TuneFrequency, as every screen that chooses a
// frequency does (so memory-store mode stores it); its "M", "L AGC" and
// "L ATT" change the mode and bandwidth, the gain and the attenuator of
// ReceiverSettings and call SendSettings; its "E" selects a memory channel
// through TuneChannel, as -Channel- does, and is refused ("RPRT -9") in
// memory-store mode. The status bar follows the receiver's reply as always.
// "f", "m", "l", "e" and the other reads answer from ReceiverSettings, what
// the program holds, at once; "l STRENGTH" answers the latest reading of
// the S-meter at the far end of the line, where it has one (the serial
// driver's com_signal_level), also at once, never waiting for the radio.
//
// A set is answered "RPRT 0" when it comes and kept until the program next
// waits for a key; the sets kept meanwhile coalesce: only the latest of each
// kind is sent, once, the channel first; a set that changes nothing sends
// nothing. Whatever a client asks after its own set waits until the
// receiver has been told, so a client never reads a value older than its
// own set; the other clients are answered meanwhile. One serving carries
// out one client tuning at most, so a key typed meanwhile is read before
// the next one.
#pragma once

namespace receiver {

// Serves the requests waiting now (a bounded batch of them) and carries out
// the sets kept so far. False when there was nothing to do, so the caller
// may wait for input.
bool ServeRemoteClients();

// Answers the reads waiting now and keeps the sets for the next
// ServeRemoteClients: what a wait in the middle of a screen's work or a
// tuning may do.
void AnswerRemoteClients();

// Waits `milliseconds` (the screen shown first), answering the clients'
// reads as they come: a tuning's waits for the receiver.
void WaitAnsweringRemoteClients(unsigned milliseconds);

// Forgets the sets kept and the requests held: a new start.
void ForgetRemoteRequests();

}  // namespace receiver
