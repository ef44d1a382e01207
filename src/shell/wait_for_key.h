// The key reader of every screen: it keeps the UTC clock on the status bar
// running while the program waits for a key or a mouse button, and serves
// the programs that control the receiver through this one meanwhile.
#pragma once

#include "platform/keys.h"

namespace shell {

platform::KeyCode WaitForKey();

// Waits until a key or a mouse button is waiting and leaves it there,
// serving the remote clients meanwhile; the clock stands still (the About
// window).
void WaitForInputLeftWaiting();

// Writes "hh:mm" of UTC at row 24, columns 74 to 78, keeping the attributes there.
void WriteClock();

}  // namespace shell
