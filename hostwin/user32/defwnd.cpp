// The default window procedure: the window text, the non-client size and
// hit test, WM_MOVE and WM_SIZE after a position change, focus on
// activation, the capture's end at WM_CANCELMODE, painting, WM_SETREDRAW and
// WM_CLOSE.
#include "internal.h"
#include "user32/text.h"
#include "user32/wm.h"

using namespace hostwin;

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        return withWindow(hwnd, LRESULT(FALSE), [&](Window& w) {
            auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            // A name whose high word is 0 is a resource number, which has no text.
            if (cs && !IS_INTRESOURCE(cs->lpszName)) w.text = cs->lpszName;
            return TRUE;
        });
    case WM_NCCALCSIZE:
        return withWindow(hwnd, LRESULT(0), [&](Window& w) {
            if (!lParam) return 0;
            RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                             : reinterpret_cast<RECT*>(lParam);
            *r = clientFromWindow(*r, w.style, w.exStyle);
            return 0;
        });
    case WM_NCHITTEST:
        return withWindow(hwnd, LRESULT(HTERROR), [&](Window& w) {
            return hitTest(
                w, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        });
    case WM_SETTEXT:
        return withWindow(hwnd, LRESULT(FALSE), [&](Window& w) {
            w.text = textOrEmpty(lParam);
            return TRUE;
        });
    case WM_GETTEXT:
        return withWindow(hwnd, LRESULT(0), [&](Window& w) -> LRESULT {
            auto* buffer = reinterpret_cast<LPSTR>(lParam);
            if (!wParam || !buffer) return 0;
            return static_cast<LRESULT>(copyText(w.text, buffer, wParam));
        });
    case WM_GETTEXTLENGTH:
        return withWindow(hwnd, LRESULT(0), [](Window& w) { return w.text.size(); });
    case WM_WINDOWPOSCHANGED: {
        auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        RECT c;
        if (!pos || !withWindow(hwnd, false, [&](Window& w) { return c = w.client, true; }))
            return 0;
        // The origin is a LONG, widened with its sign, as Wine sends it.
        if (!(pos->flags & swpNoClientMove))
            send(hwnd, WM_MOVE, 0, static_cast<LPARAM>(MAKELONG(c.left, c.top)));
        if (!(pos->flags & swpNoClientSize))
            send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right - c.left, c.bottom - c.top));
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE &&
            !(withWindow(hwnd, DWORD(0), [](Window& w) { return w.style; }) & WS_MINIMIZE))
            SetFocus(hwnd);
        return 0;
    case WM_NCACTIVATE:
        return TRUE;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint = {};
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_ERASEBKGND: // a class brush would fill it; without one nothing is erased
        return withWindow(hwnd, LRESULT(0), [](Window& w) { return w.cls->background != nullptr; });
    case WM_SETREDRAW:
        // As on the platform, redrawing off hides the window in its style
        // alone (no messages), and on shows it, hidden or not before.
        changeStyleQuietly(hwnd, WS_VISIBLE, wParam ? WS_VISIBLE : 0);
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    default:
        return 0;
    }
}
