// "Static": its text is the window text. Like the platform's, a label with
// SS_SUNKEN takes WS_EX_STATICEDGE while it is created (through
// SetWindowLongA, so the window sees WM_STYLECHANGING and WM_STYLECHANGED).
// Images and icons are not modelled: STM_GETIMAGE and STM_GETICON answer 0,
// as for a text label.
#include "internal.h"
#include "user32/control_font.h"

#include <windows.h>

namespace {

LRESULT CALLBACK staticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT fontReply;
    if (hostwin::fontMessage(hwnd, message, wParam, fontReply)) return fontReply;
    switch (message) {
    case WM_NCCREATE: {
        LONG style = GetWindowLongA(hwnd, GWL_STYLE);
        if (style & SS_SUNKEN)
            SetWindowLongA(hwnd, GWL_EXSTYLE, GetWindowLongA(hwnd, GWL_EXSTYLE) | WS_EX_STATICEDGE);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    case STM_GETIMAGE:
    case STM_GETICON:
    case STM_SETIMAGE:
    case STM_SETICON:
        return 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST: // a label lets the mouse through unless it tells of clicks
        return (GetWindowLongA(hwnd, GWL_STYLE) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace

void hostwin::registerStaticClass() {
    registerSystemClass("Static", CS_DBLCLKS | CS_PARENTDC, staticProc);
}
