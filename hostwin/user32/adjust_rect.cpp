// Window rectangles from client rectangles: the frame that creation would
// give the style, less the scroll bars, which Wine does not count here.
#include "user32/metrics.h"
#include "user32/wm.h"

using namespace hostwin;

BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) return FALSE;
    const RECT outer = {0, 0, 10000, 10000};
    RECT inner = clientFromWindow(outer, style & ~(WS_VSCROLL | WS_HSCROLL), exStyle);
    rect->left -= inner.left;
    rect->top -= inner.top;
    rect->right += outer.right - inner.right;
    rect->bottom += outer.bottom - inner.bottom;
    if (menu) rect->top -= metrics::menu;
    return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
    return AdjustWindowRectEx(rect, style, menu, 0);
}
