// The foreground window and bringing a window to the top. The host has no
// window manager and no other programs, so the foreground is the calling
// thread's active window, as Wine's is on a display without a manager.
#include "user32/wm.h"

using namespace hostwin;

namespace {

// The window if it is a top-level one that can become active.
HWND activatable(HWND hwnd) {
    std::lock_guard<std::mutex> guard(lock());
    Window* w = findWindow(hwnd);
    if (!w || w->isChild() || w->handle == desktopHandle()) return nullptr;
    return (w->style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE ? w->handle : nullptr;
}

} // namespace

BOOL WINAPI SetForegroundWindow(HWND hwnd) {
    if (!isLive(hwnd) || ifWindow(hwnd, true, [](Window& w) { return w.isChild(); }))
        return FALSE;
    if (activatable(hwnd)) activateWindow(hwnd);
    return TRUE;
}

HWND WINAPI GetForegroundWindow(void) {
    HWND active = GetActiveWindow();
    return active ? active : desktopHandle();
}

BOOL WINAPI BringWindowToTop(HWND hwnd) {
    if (!SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE)) return FALSE;
    if (activatable(hwnd)) activateWindow(hwnd);
    return TRUE;
}
