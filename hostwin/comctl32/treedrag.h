// A tree view's drag detection: what follows a press on an item, read from
// the thread's queue as the platform's tree reads it.
#ifndef HOSTWIN_COMCTL32_TREEDRAG_H
#define HOSTWIN_COMCTL32_TREEDRAG_H

#include <windows.h>

namespace hostwin {

enum class Press { Clicked, Dragged };

// With the mouse captured, takes the thread's messages (for any window) until
// a mouse button message, which is taken and ends a click; a move out of the
// drag rectangle around `at` or the loss of the capture makes it a drag.
// Other messages are dispatched meanwhile. There is no timeout: a press whose
// release is never queued waits for ever, as under Wine, and says so once on
// the standard error when it first finds the queue empty.
Press trackPress(HWND tree, POINT at);

} // namespace hostwin

#endif
