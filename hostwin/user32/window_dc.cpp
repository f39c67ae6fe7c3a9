// Device contexts of windows and of the screen: contexts that draw nothing,
// as BeginPaint's.
#include "gdi32/gdi.h"
#include "user32/wm.h"

using namespace hostwin;

HDC WINAPI GetDC(HWND hwnd) {
    if (hwnd && !isLive(hwnd)) return nullptr;
    return addPaintDC();
}

HDC WINAPI GetWindowDC(HWND hwnd) {
    return GetDC(hwnd);
}

int WINAPI ReleaseDC(HWND, HDC dc) {
    return releasePaintDC(dc) ? 1 : 0;
}
