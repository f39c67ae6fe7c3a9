// Threads as the other units of hostwin see them.
#ifndef HOSTWIN_THREAD_H
#define HOSTWIN_THREAD_H

#include <windows.h>

namespace hostwin {

// Whether a thread of this process with that id is running.
bool threadExists(DWORD thread);

} // namespace hostwin

#endif
