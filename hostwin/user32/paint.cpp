// Painting, as far as a program can observe it: each window's update
// region, kept as the rectangle that bounds it, WM_PAINT from UpdateWindow
// and from the message loop, and BeginPaint/EndPaint. Nothing is drawn.
#include "gdi32/gdi.h"
#include "user32/wm.h"

#include <algorithm>

namespace hostwin {
namespace {

bool isEmpty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

RECT clientArea(const Window& w) {
    return RECT{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
}

RECT intersection(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// The part of the client area that its ancestors' client areas leave to be
// seen, in client coordinates: a child is clipped by its parent.
RECT visibleArea(const Window& w) {
    POINT o = clientOrigin(w);
    RECT area = clientArea(w);
    RECT r = {o.x, o.y, o.x + area.right, o.y + area.bottom};
    for (Window* p = findWindow(w.parent); p && p->handle != desktopHandle();
         p = findWindow(p->parent)) {
        POINT po = clientOrigin(*p);
        RECT pa = clientArea(*p);
        r = intersection(r, RECT{po.x, po.y, po.x + pa.right, po.y + pa.bottom});
    }
    return RECT{r.left - o.x, r.top - o.y, r.right - o.x, r.bottom - o.y};
}

// Adds a rectangle (of the client area) to the update region.
void invalidate(Window& w, const RECT& r, bool erase) {
    RECT add = intersection(r, visibleArea(w));
    if (isEmpty(add)) return;
    if (isEmpty(w.update))
        w.update = add;
    else
        w.update = RECT{std::min(w.update.left, add.left), std::min(w.update.top, add.top),
                        std::max(w.update.right, add.right), std::max(w.update.bottom, add.bottom)};
    w.erase = w.erase || erase;
}

bool contains(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// The first window at or below w, parents first and each level in z-order,
// that is visible, of the thread, passes the filter and needs painting.
Window* firstToPaint(Window& w, DWORD thread, HWND filter) {
    if (w.handle != desktopHandle()) {
        if (!(w.style & WS_VISIBLE)) return nullptr;
        if (w.thread == thread && !isEmpty(w.update) && passesFilter(w.handle, filter)) return &w;
    }
    for (HWND h : w.children)
        if (Window* found = firstToPaint(*findWindow(h), thread, filter)) return found;
    return nullptr;
}

// The windows at or below hwnd that need painting now, parents first.
void collectToPaint(Window& w, std::vector<HWND>& out) {
    if (!(w.style & WS_VISIBLE)) return;
    if (!isEmpty(w.update)) out.push_back(w.handle);
    for (HWND h : w.children) collectToPaint(*findWindow(h), out);
}

} // namespace

void invalidateShown(Window& w) {
    if (!(w.style & WS_VISIBLE)) return;
    invalidate(w, clientArea(w), true);
    for (HWND h : w.children) invalidateShown(*findWindow(h));
}

bool takePaint(DWORD thread, HWND filter, LPMSG msg) {
    if (filter == reinterpret_cast<HWND>(-1)) return false; // thread messages only
    std::lock_guard<std::mutex> guard(lock());
    Window* w = firstToPaint(*findWindow(desktopHandle()), thread, filter);
    if (!w) return false;
    *msg = MSG{w->handle, WM_PAINT, 0, 0, GetTickCount(), POINT{0, 0}};
    return true;
}

} // namespace hostwin

using namespace hostwin;

// Like the platform it answers TRUE even for a window it cannot find (after
// setting ERROR_INVALID_WINDOW_HANDLE). The window and those below it with
// an update region get WM_PAINT at once, parents first.
BOOL WINAPI UpdateWindow(HWND hwnd) {
    if (!hwnd) return TRUE;
    std::vector<HWND> due;
    withWindow(hwnd, false, [&](Window& w) {
        if (visibleChain(w)) collectToPaint(w, due);
        return true;
    });
    for (HWND h : due)
        if (ifWindow(h, false, [](Window& w) { return !isEmpty(w.update); }))
            send(h, WM_PAINT, 0, 0);
    return TRUE;
}

// A hidden window gathers no update region. The window's thread is woken,
// as its loop may now have a WM_PAINT to hand out.
BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!hwnd) return TRUE; // the desktop
    DWORD thread = 0;
    if (!withWindow(hwnd, false, [&](Window& w) {
            if (visibleChain(w)) invalidate(w, rect ? *rect : clientArea(w), erase != FALSE);
            thread = w.thread;
            return true;
        }))
        return FALSE;
    wakeThread(thread);
    return TRUE;
}

// A rectangle that does not cover the whole region leaves it: its bounds
// cannot say what would remain.
BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect) {
    if (!hwnd) return TRUE;
    return withWindow(hwnd, FALSE, [&](Window& w) {
        if (!rect || contains(*rect, w.update)) {
            w.update = RECT{};
            w.erase = false;
        }
        return TRUE;
    });
}

// The erase argument is not acted on: erasing happens in BeginPaint.
BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
    return withWindow(hwnd, FALSE, [&](Window& w) {
        if (rect) *rect = isEmpty(w.update) ? RECT{} : w.update;
        return !isEmpty(w.update);
    });
}

// Validates the region, then asks the window to erase it if that was asked
// for; fErase tells whether the window left that undone.
HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    if (!paint) return nullptr;
    RECT region;
    bool erase;
    bool found = withWindow(hwnd, false, [&](Window& w) {
        region = isEmpty(w.update) ? RECT{} : w.update;
        erase = w.erase;
        w.update = RECT{};
        w.erase = false;
        return true;
    });
    if (!found) return nullptr;
    HDC dc = addPaintDC();
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = region;
    if (erase) paint->fErase = !send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    return dc;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (paint) releasePaintDC(paint->hdc);
    return TRUE;
}
