// Window position: moving, sizing, z-order, showing and hiding, and the
// rectangles and coordinate mappings a program reads back. The message sequences follow
// what the platform sends, observed under the reference implementation (see
// tests/platform/window).
#include "user32/metrics.h"
#include "user32/wm.h"

#include <algorithm>

namespace hostwin {
namespace {

constexpr int maxSize = 32767; // the largest width or height a move gives

// Whether a rectangle has somewhere to go; else ERROR_NOACCESS.
bool hasRoom(LPRECT rect) {
    if (!rect) SetLastError(ERROR_NOACCESS);
    return rect != nullptr;
}

// Where hwnd's client area starts on the screen; a null handle is the
// desktop, whose client area is the screen.
bool screenOffset(HWND hwnd, POINT& offset) {
    offset = POINT{0, 0};
    if (!hwnd) return true;
    Window* w = windowOrError(hwnd);
    if (!w) return false;
    if (w->handle != desktopHandle()) offset = clientOrigin(*w);
    return true;
}

// Moves a point by hwnd's client offset: towards the screen (+1) or back (-1).
BOOL shiftPoint(HWND hwnd, LPPOINT point, int direction) {
    std::lock_guard<std::mutex> guard(lock());
    POINT o;
    if (!hwnd || !point || !screenOffset(hwnd, o)) return FALSE;
    point->x += direction * o.x;
    point->y += direction * o.y;
    return TRUE;
}

// The places SetWindowPos takes besides a sibling to go after. Topmost
// windows are not modelled: both topmost places are the top.
bool isPlace(HWND insertAfter) {
    return insertAfter == HWND_TOP || insertAfter == HWND_BOTTOM || insertAfter == HWND_TOPMOST ||
           insertAfter == HWND_NOTOPMOST;
}

// The parent's children with w moved to where insertAfter puts it; false
// when that is where it is. The lock is held.
bool restack(const Window& w, HWND insertAfter, std::vector<HWND>& order) {
    Window* parent = findWindow(w.parent);
    if (!parent) return false;
    order = parent->children;
    order.erase(std::find(order.begin(), order.end(), w.handle));
    auto at = order.begin();
    if (insertAfter == HWND_BOTTOM) {
        at = order.end();
    } else if (!isPlace(insertAfter)) {
        at = std::find(order.begin(), order.end(), insertAfter);
        if (at == order.end()) return false;
        ++at;
    }
    order.insert(at, w.handle);
    return order != parent->children;
}

} // namespace

RECT clientFromWindow(const RECT& window, DWORD style, DWORD exStyle) {
    RECT r = window;
    int adjust = 0;
    if ((exStyle & (WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME)) == WS_EX_STATICEDGE)
        adjust = metrics::border;
    else if ((exStyle & WS_EX_DLGMODALFRAME) || (style & (WS_THICKFRAME | WS_DLGFRAME)))
        adjust = metrics::edge;
    if (style & WS_THICKFRAME) adjust += metrics::frame - metrics::dlgFrame;
    if ((style & (WS_BORDER | WS_DLGFRAME)) || (exStyle & WS_EX_DLGMODALFRAME)) ++adjust;
    r.left += adjust;
    r.top += adjust;
    r.right -= adjust;
    r.bottom -= adjust;
    if ((style & WS_CAPTION) == WS_CAPTION)
        r.top += (exStyle & WS_EX_TOOLWINDOW) ? metrics::smallCaption : metrics::caption;
    if (exStyle & WS_EX_CLIENTEDGE) {
        r.left += metrics::edge;
        r.top += metrics::edge;
        r.right -= metrics::edge;
        r.bottom -= metrics::edge;
    }
    if (style & WS_VSCROLL) {
        if (exStyle & WS_EX_LEFTSCROLLBAR)
            r.left += metrics::scroll;
        else
            r.right -= metrics::scroll;
    }
    if (style & WS_HSCROLL) r.bottom -= metrics::scroll;
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

POINT clientOrigin(const Window& w) {
    POINT p{w.client.left, w.client.top};
    if (w.handle == desktopHandle()) return p;
    Window* parent = findWindow(w.parent);
    if (parent && parent->handle != desktopHandle()) {
        POINT o = clientOrigin(*parent);
        p.x += o.x;
        p.y += o.y;
    }
    return p;
}

bool visibleChain(const Window& w) {
    for (const Window* v = &w; v; v = findWindow(v->parent)) {
        if (!(v->style & WS_VISIBLE)) return false;
        if (v->handle == desktopHandle()) break;
    }
    return true;
}

void sendSizeAndMove(HWND hwnd) {
    RECT c;
    bool found = ifWindow(hwnd, false, [&](Window& w) {
        w.needSize = false;
        c = w.client;
        return true;
    });
    if (!found) return;
    send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right - c.left, c.bottom - c.top));
    send(hwnd, WM_MOVE, 0, static_cast<LPARAM>(MAKELONG(c.left, c.top))); // signed, as in defwnd
}

BOOL setWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags,
                  bool reparented) {
    RECT old;
    bool child = false, elsewhere = false, visible = false;
    bool found = withWindow(hwnd, false, [&](Window& w) {
        old = w.window;
        child = w.isChild();
        visible = (w.style & WS_VISIBLE) != 0;
        if (flags & SWP_NOZORDER || isPlace(insertAfter)) return true;
        Window* after = windowOrError(insertAfter);
        if (!after) return false;
        if (after->handle == hwnd) flags |= SWP_NOZORDER;
        elsewhere = after->parent != w.parent;
        return true;
    });
    if (!found) return FALSE;
    if (elsewhere) return TRUE; // after a window that is no sibling: nothing, as Wine answers
    // The window hears the call as made, its size within what WM_SIZE's
    // words carry, as Wine stops it; what it leaves in place is kept.
    WINDOWPOS pos = {
        hwnd, insertAfter, x, y, std::clamp(cx, 0, maxSize), std::clamp(cy, 0, maxSize), flags};
    if (!(flags & SWP_NOSENDCHANGING))
        send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (child && !(pos.flags & SWP_NOACTIVATE)) send(hwnd, WM_CHILDACTIVATE, 0, 0);
    RECT now = old;
    if (!(pos.flags & SWP_NOMOVE))
        now = RECT{pos.x, pos.y, pos.x + (old.right - old.left), pos.y + (old.bottom - old.top)};
    if (!(pos.flags & SWP_NOSIZE))
        now =
            RECT{now.left, now.top, now.left + std::max(pos.cx, 0), now.top + std::max(pos.cy, 0)};
    bool moved = reparented || now.left != old.left || now.top != old.top;
    bool sized = now.right - now.left != old.right - old.left ||
                 now.bottom - now.top != old.bottom - old.top;
    std::vector<HWND> order;
    bool restacked = !(pos.flags & SWP_NOZORDER) && ifWindow(hwnd, false, [&](Window& w) {
        return restack(w, pos.hwndInsertAfter, order);
    });
    UINT done = pos.flags;
    if (!moved) done |= SWP_NOMOVE;
    if (!sized) done |= SWP_NOSIZE;
    if (!restacked) done |= SWP_NOZORDER;
    // Showing a shown window or hiding a hidden one changes nothing.
    if (visible) done &= ~SWP_SHOWWINDOW;
    if (!visible) done &= ~SWP_HIDEWINDOW;
    if (!moved && !sized && !restacked &&
        !(done & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)))
        return TRUE;
    RECT oldClient;
    if (!withWindow(hwnd, false, [&](Window& w) { return oldClient = w.client, true; }))
        return FALSE;
    RECT client = {oldClient.left + now.left - old.left, oldClient.top + now.top - old.top,
                   oldClient.right + now.left - old.left, oldClient.bottom + now.top - old.top};
    if (sized || (done & SWP_FRAMECHANGED)) {
        NCCALCSIZE_PARAMS params = {{now, old, oldClient}, &pos};
        send(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        client = params.rgrc[0];
    }
    bool placed = withWindow(hwnd, false, [&](Window& w) {
        w.window = now;
        w.client = client;
        if (restacked)
            if (Window* p = findWindow(w.parent)) p->children = order;
        if (done & SWP_SHOWWINDOW) w.style |= WS_VISIBLE;
        if (done & SWP_HIDEWINDOW) w.style &= ~WS_VISIBLE;
        if (!reparented && client.left == oldClient.left && client.top == oldClient.top)
            done |= swpNoClientMove;
        if (client.right - client.left == oldClient.right - oldClient.left &&
            client.bottom - client.top == oldClient.bottom - oldClient.top)
            done |= swpNoClientSize;
        if (!visibleChain(w))
            done |= SWP_NOREDRAW;
        else if (done & SWP_SHOWWINDOW)
            invalidateShown(w);
        return true;
    });
    if (!placed) return FALSE;
    WINDOWPOS changed = {hwnd,    pos.hwndInsertAfter,  now.left,
                         now.top, now.right - now.left, now.bottom - now.top,
                         done};
    send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&changed));
    return TRUE;
}

} // namespace hostwin

using namespace hostwin;

// Answers whether the window was visible before. A window whose parent is
// hidden only gets WM_SHOWWINDOW; otherwise a position change follows.
// Hiding deactivates the window and moves its focus to its parent;
// showing does not activate it, and makes the window need painting (see
// BeginPaint) once its parents are visible too.
BOOL WINAPI ShowWindow(HWND hwnd, int command) {
    bool wasVisible, needSize;
    bool found = withWindow(hwnd, false, [&](Window& w) {
        wasVisible = (w.style & WS_VISIBLE) != 0;
        needSize = w.needSize;
        return true;
    });
    if (!found) return FALSE;
    const bool show = command != SW_HIDE;
    if (show != wasVisible) {
        send(hwnd, WM_SHOWWINDOW, show, 0);
        bool drawable = false;
        if (!ifWindow(hwnd, false, [&](Window& w) {
                Window* parent = findWindow(w.parent);
                drawable = !w.isChild() || (parent && visibleChain(*parent));
                if (!drawable) w.style = show ? w.style | WS_VISIBLE : w.style & ~WS_VISIBLE;
                return true;
            }))
            return wasVisible;
        if (drawable)
            setWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0,
                         (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOSIZE | SWP_NOMOVE |
                             SWP_NOZORDER | SWP_NOACTIVATE);
        if (!show) focusLeavesHidden(hwnd);
    }
    if (show && needSize) sendSizeAndMove(hwnd);
    return wasVisible;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return setWindowPos(hwnd, HWND_TOP, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height,
                         UINT flags) {
    return setWindowPos(hwnd, insertAfter, x, y, width, height, flags);
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
    return withWindow(hwnd, FALSE, [&](Window& w) {
        POINT o; // where the parent's client area starts on the screen
        if (!hasRoom(rect) || !screenOffset(w.parent, o)) return FALSE;
        *rect = RECT{w.window.left + o.x, w.window.top + o.y, w.window.right + o.x,
                     w.window.bottom + o.y};
        return TRUE;
    });
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    return withWindow(hwnd, FALSE, [&](Window& w) {
        if (!hasRoom(rect)) return FALSE;
        *rect = RECT{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
        return TRUE;
    });
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point) {
    return shiftPoint(hwnd, point, +1);
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point) {
    return shiftPoint(hwnd, point, -1);
}

int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    std::lock_guard<std::mutex> guard(lock());
    POINT a, b;
    if (!screenOffset(from, a) || !screenOffset(to, b)) return 0;
    LONG dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    SetLastError(ERROR_SUCCESS); // a zero reply may be a zero offset
    return MAKELONG(LOWORD(dx), LOWORD(dy));
}
