// WM_NCHITTEST as the default window procedure answers it: the part of the
// window a screen point is on, from its rectangles, its style and the frame
// metrics, in the platform's order: outside, client area, frame, caption and
// its boxes, scroll bars. Wine measures frames by their metrics, not by the
// inset the window was given, and makes the caption one line shorter than
// its metric; a point on no part (a client edge) is on nowhere.
#include "user32/metrics.h"
#include "user32/wm.h"

namespace hostwin {
namespace {

bool inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

RECT shrunk(RECT r, int by) {
    return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

bool sizingFrame(DWORD style) {
    return (style & WS_THICKFRAME) && (style & (WS_DLGFRAME | WS_BORDER)) != WS_DLGFRAME;
}

bool dialogFrame(DWORD style, DWORD exStyle) {
    return (exStyle & WS_EX_DLGMODALFRAME) || ((style & WS_DLGFRAME) && !(style & WS_THICKFRAME));
}

// A top-level window that is no popup always has at least a thin frame.
bool thinFrame(DWORD style) {
    return (style & WS_BORDER) || !(style & (WS_CHILD | WS_POPUP));
}

// On a sizing frame, inside is the frame's inner edge; a corner reaches a
// caption box's size along each side.
LRESULT sizingPart(const RECT& inner, POINT p) {
    const int reach = metrics::captionBox;
    auto along = [&](LONG at, LONG from, LONG to, LRESULT before, LRESULT middle, LRESULT after) {
        return at < from + reach ? before : at >= to - reach ? after : middle;
    };
    if (p.y < inner.top) return along(p.x, inner.left, inner.right, HTTOPLEFT, HTTOP, HTTOPRIGHT);
    if (p.y >= inner.bottom)
        return along(p.x, inner.left, inner.right, HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT);
    if (p.x < inner.left)
        return along(p.y, inner.top, inner.bottom, HTTOPLEFT, HTLEFT, HTBOTTOMLEFT);
    return along(p.y, inner.top, inner.bottom, HTTOPRIGHT, HTRIGHT, HTBOTTOMRIGHT);
}

// The caption's boxes: the system menu on the left (when the window has an
// icon: without its own a modal frame has none), close, maximize and
// minimize from the right; a tool window has only the close box.
LRESULT captionPart(const Window& w, const RECT& bar, POINT p) {
    const int box = metrics::captionBox;
    const bool tool = (w.exStyle & WS_EX_TOOLWINDOW) != 0;
    if (!(w.style & WS_SYSMENU)) return HTCAPTION;
    const bool icon = w.cls->icon || w.cls->smallIcon || !(w.exStyle & WS_EX_DLGMODALFRAME);
    if (!tool && icon && p.x < bar.left + box) return HTSYSMENU;
    if (p.x >= bar.right - box) return HTCLOSE;
    if (tool || !(w.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) return HTCAPTION;
    if (p.x >= bar.right - 2 * box) return HTMAXBUTTON;
    if (p.x >= bar.right - 3 * box) return HTMINBUTTON;
    return HTCAPTION;
}

// The scroll bars lie along the client area; where both meet is the size box.
LRESULT scrollPart(const Window& w, RECT client, POINT p) {
    const bool leftBar = (w.exStyle & WS_EX_LEFTSCROLLBAR) != 0;
    if (w.style & WS_VSCROLL) {
        if (leftBar)
            client.left -= metrics::scroll;
        else
            client.right += metrics::scroll;
        if (inside(client, p)) return HTVSCROLL;
    }
    if (w.style & WS_HSCROLL) {
        client.bottom += metrics::scroll;
        if (inside(client, p)) {
            bool box = (w.style & WS_VSCROLL) && (leftBar ? p.x <= client.left + metrics::scroll
                                                          : p.x >= client.right - metrics::scroll);
            return box ? HTSIZE : HTHSCROLL;
        }
    }
    return HTNOWHERE;
}

} // namespace

LRESULT hitTest(const Window& w, POINT p) {
    const POINT origin = clientOrigin(w);
    const LONG dx = origin.x - w.client.left, dy = origin.y - w.client.top;
    const RECT window = {w.window.left + dx, w.window.top + dy, w.window.right + dx,
                         w.window.bottom + dy};
    const RECT client = {origin.x, origin.y, w.client.right + dx, w.client.bottom + dy};
    if (!inside(window, p)) return HTNOWHERE;
    if (inside(client, p)) return HTCLIENT;
    RECT rest = window;
    if (sizingFrame(w.style)) {
        rest = shrunk(window, metrics::frame);
        if (!inside(rest, p)) return sizingPart(rest, p);
    } else {
        if (dialogFrame(w.style, w.exStyle))
            rest = shrunk(window, metrics::dlgFrame);
        else if (thinFrame(w.style))
            rest = shrunk(window, metrics::border);
        if (!inside(rest, p)) return HTBORDER;
    }
    if ((w.style & WS_CAPTION) == WS_CAPTION) {
        const int height =
            (w.exStyle & WS_EX_TOOLWINDOW) ? metrics::smallCaption : metrics::caption;
        if (p.y < rest.top + height - 1) return captionPart(w, rest, p);
    }
    return scrollPart(w, client, p);
}

} // namespace hostwin
