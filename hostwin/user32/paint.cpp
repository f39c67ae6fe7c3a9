// Painting, as far as a program can observe it: nothing is drawn.
#include "user32/wm.h"

bool hostwin::takePaint(DWORD, HWND, LPMSG) {
    return false;
}

using namespace hostwin;

// Like the platform it answers TRUE even for a window it cannot find (after
// setting ERROR_INVALID_WINDOW_HANDLE).
BOOL WINAPI UpdateWindow(HWND hwnd) {
    if (hwnd) withWindow(hwnd, false, [](Window&) { return true; });
    return TRUE;
}

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT*, BOOL) {
    if (!hwnd) return TRUE; // the desktop
    return withWindow(hwnd, FALSE, [](Window&) { return TRUE; });
}
