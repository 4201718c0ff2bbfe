#pragma once

#include <xcb/xcb.h>

#include <chrono>

namespace kantibo::test {

// Whether a window manager has taken the screen, as it says so by the
// convention: the root window names a window of its own that names itself
// in the same property (a property left behind by one that has gone names
// a window that no longer says so).
bool WindowManagerHasTakenScreen(xcb_connection_t* connection);

// Waits until the window manager has dealt with every request this
// connection made before the call (a move or resize of a window it frames
// is carried out by the window manager, a process of its own that a busy
// machine may keep waiting). It asks the window manager for the frame size
// of a window it does not frame yet and waits for the answer, which comes
// only once the earlier requests are done. The question is asked again
// every quarter second: openbox, while it starts, can read requests and
// leave them unanswered until more arrive. False when no answer came
// within `limit`.
bool WindowManagerCaughtUp(xcb_connection_t* connection, std::chrono::milliseconds limit);

}  // namespace kantibo::test
