// Windows: creation, destruction, relations, state and geometry. The
// message sequences follow what the platform sends, observed under the
// reference implementation (see tests/platform/window).
#include "internal.h"
#include "user32/classes.h"
#include "user32/wm.h"

#include <algorithm>
#include <unistd.h>

namespace hostwin {
namespace {

// The frame sizes the platform's default metrics give.
constexpr int borderSize = 1, dlgFrameSize = 3, frameSize = 4, edgeSize = 2;
constexpr int captionHeight = 19, smallCaptionHeight = 15, scrollSize = 17;

bool overlapped(DWORD style) {
    return (style & (WS_CHILD | WS_POPUP)) == 0;
}

void unlink(Window& w) {
    if (Window* p = findWindow(w.parent)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), w.handle), c.end());
    }
}

// Frees a window and its descendants, children first; the lock is held.
void freeTree(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w) return;
    while (!w->children.empty()) {
        freeTree(w->children.front());
        w = findWindow(hwnd);
    }
    unlink(*w);
    forEachWindow([&](Window& other) {
        if (other.owner == hwnd) other.owner = nullptr;
    });
    --w->cls->windows;
    deleteWindow(hwnd);
}

// WM_NCDESTROY to a window's descendants and then to it, each freed right
// after its message.
void ncDestroyTree(HWND hwnd) {
    for (;;) {
        HWND child = nullptr;
        {
            std::lock_guard<std::mutex> guard(lock());
            Window* w = findWindow(hwnd);
            if (!w) return;
            if (!w->children.empty()) child = w->children.front();
        }
        if (!child) break;
        ncDestroyTree(child);
    }
    send(hwnd, WM_NCDESTROY, 0, 0);
    std::lock_guard<std::mutex> guard(lock());
    freeTree(hwnd);
}

bool isLive(HWND hwnd) {
    std::lock_guard<std::mutex> guard(lock());
    return findWindow(hwnd) != nullptr;
}

// WM_DESTROY to a window, then to each of its descendants, parents first.
void sendDestroy(HWND hwnd) {
    send(hwnd, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    {
        std::lock_guard<std::mutex> guard(lock());
        if (Window* w = findWindow(hwnd)) children = w->children;
    }
    for (HWND child : children)
        if (isLive(child)) sendDestroy(child);
}

// WM_PARENTNOTIFY to a child's parent, unless the child declines it.
void parentNotify(HWND hwnd, UINT event) {
    HWND parent;
    WPARAM wParam;
    {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = findWindow(hwnd);
        if (!w || !w->isChild() || (w->exStyle & WS_EX_NOPARENTNOTIFY)) return;
        parent = w->parent;
        wParam = MAKEWPARAM(event, static_cast<WORD>(w->id));
    }
    send(parent, WM_PARENTNOTIFY, wParam, reinterpret_cast<LPARAM>(hwnd));
}

// The client size and its origin as WM_SIZE and WM_MOVE give them.
void sendSizeAndMove(HWND hwnd) {
    RECT c;
    {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = findWindow(hwnd);
        if (!w) return;
        w->needSize = false;
        c = w->client;
    }
    send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right - c.left, c.bottom - c.top));
    send(hwnd, WM_MOVE, 0, MAKELPARAM(c.left, c.top));
}

// Undoes a creation that its window refused: WM_NCDESTROY only, as the
// platform sends it.
HWND failCreation(HWND hwnd) {
    ncDestroyTree(hwnd);
    return nullptr;
}

HWND rootOf(HWND hwnd) {
    Window* w = findWindow(hwnd);
    while (w && w->isChild()) w = findWindow(w->parent);
    return w ? w->handle : nullptr;
}

// The window whose rectangle a caller asks for, if there is somewhere to put it.
Window* rectSource(HWND hwnd, LPRECT rect) {
    Window* w = windowOrError(hwnd);
    if (w && !rect) {
        SetLastError(ERROR_NOACCESS);
        return nullptr;
    }
    return w;
}

bool isDescendant(HWND hwnd, HWND ancestor) {
    for (Window* w = findWindow(hwnd); w; w = findWindow(w->parent))
        if (w->handle == ancestor) return true;
    return false;
}

} // namespace

DWORD fixExStyle(DWORD style, DWORD exStyle) {
    if ((exStyle & WS_EX_DLGMODALFRAME) ||
        (!(exStyle & WS_EX_STATICEDGE) && (style & (WS_DLGFRAME | WS_THICKFRAME))))
        return exStyle | WS_EX_WINDOWEDGE;
    return exStyle & ~WS_EX_WINDOWEDGE;
}

RECT clientFromWindow(const RECT& window, DWORD style, DWORD exStyle) {
    RECT r = window;
    int adjust = 0;
    if ((exStyle & (WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME)) == WS_EX_STATICEDGE)
        adjust = borderSize;
    else if ((exStyle & WS_EX_DLGMODALFRAME) || (style & (WS_THICKFRAME | WS_DLGFRAME)))
        adjust = edgeSize;
    if (style & WS_THICKFRAME) adjust += frameSize - dlgFrameSize;
    if ((style & (WS_BORDER | WS_DLGFRAME)) || (exStyle & WS_EX_DLGMODALFRAME)) ++adjust;
    r.left += adjust;
    r.top += adjust;
    r.right -= adjust;
    r.bottom -= adjust;
    if ((style & WS_CAPTION) == WS_CAPTION)
        r.top += (exStyle & WS_EX_TOOLWINDOW) ? smallCaptionHeight : captionHeight;
    if (exStyle & WS_EX_CLIENTEDGE) {
        r.left += edgeSize;
        r.top += edgeSize;
        r.right -= edgeSize;
        r.bottom -= edgeSize;
    }
    if (style & WS_VSCROLL) {
        if (exStyle & WS_EX_LEFTSCROLLBAR)
            r.left += scrollSize;
        else
            r.right -= scrollSize;
    }
    if (style & WS_HSCROLL) r.bottom -= scrollSize;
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

void freeThreadWindows(DWORD thread) {
    std::lock_guard<std::mutex> guard(lock());
    std::vector<HWND> mine;
    forEachWindow([&](Window& w) {
        if (w.thread == thread) mine.push_back(w.handle);
    });
    for (HWND hwnd : mine) freeTree(hwnd); // silently, as the platform does at thread end
}

BOOL setWindowPos(HWND hwnd, int x, int y, int cx, int cy, UINT flags) {
    RECT old;
    {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = windowOrError(hwnd);
        if (!w) return FALSE;
        old = w->window;
    }
    if (flags & SWP_NOMOVE) {
        x = old.left;
        y = old.top;
    }
    if (flags & SWP_NOSIZE) {
        cx = old.right - old.left;
        cy = old.bottom - old.top;
    }
    WINDOWPOS pos = {hwnd, nullptr, x, y, std::max(cx, 0), std::max(cy, 0), flags};
    if (!(flags & SWP_NOSENDCHANGING))
        send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    RECT now = {pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
    bool moved = now.left != old.left || now.top != old.top;
    bool sized = now.right - now.left != old.right - old.left ||
                 now.bottom - now.top != old.bottom - old.top;
    UINT done = pos.flags;
    if (!moved) done |= SWP_NOMOVE;
    if (!sized) done |= SWP_NOSIZE;
    if (!moved && !sized && !(done & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)))
        return TRUE;
    RECT oldClient;
    {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = windowOrError(hwnd);
        if (!w) return FALSE;
        oldClient = w->client;
    }
    RECT client = {oldClient.left + now.left - old.left, oldClient.top + now.top - old.top,
                   oldClient.right + now.left - old.left, oldClient.bottom + now.top - old.top};
    if (sized || (done & SWP_FRAMECHANGED)) {
        NCCALCSIZE_PARAMS params = {{now, old, oldClient}, &pos};
        send(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        client = params.rgrc[0];
    }
    {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = windowOrError(hwnd);
        if (!w) return FALSE;
        w->window = now;
        w->client = client;
        if (done & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
        if (done & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
        if (client.left == oldClient.left && client.top == oldClient.top) done |= swpNoClientMove;
        if (client.right - client.left == oldClient.right - oldClient.left &&
            client.bottom - client.top == oldClient.bottom - oldClient.top)
            done |= swpNoClientSize;
        if (!visibleChain(*w)) done |= SWP_NOREDRAW;
    }
    WINDOWPOS changed = {
        hwnd, nullptr, now.left, now.top, now.right - now.left, now.bottom - now.top, done};
    send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&changed));
    return TRUE;
}

} // namespace hostwin

using namespace hostwin;

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
    registerSystemClasses();
    touchThread();
    if (!instance) instance = processInstance();
    const bool child = (style & (WS_CHILD | WS_POPUP)) == WS_CHILD;
    if (parent == HWND_MESSAGE) parent = nullptr;
    exStyle = fixExStyle(style, exStyle);
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : screenWidth * 3 / 4;
        height = child ? 0 : screenHeight * 3 / 4;
    }
    HWND hwnd;
    {
        std::lock_guard<std::mutex> guard(lock());
        auto cls = classOrError(className, instance);
        if (!cls) return nullptr;
        Window* p = nullptr;
        if (parent) {
            p = findWindow(parent);
            if (!p) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return nullptr;
            }
        } else if (child) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
        HWND top = desktopHandle();
        Window* w = newWindow();
        if (!w) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        hwnd = w->handle;
        w->cls = cls;
        ++cls->windows;
        w->proc = cls->proc;
        w->style = style & ~WS_VISIBLE; // set by the show that ends creation
        if (overlapped(style)) w->style |= WS_CLIPSIBLINGS | WS_CAPTION;
        if (style & WS_POPUP) w->style |= WS_CLIPSIBLINGS;
        w->exStyle = fixExStyle(w->style, exStyle);
        w->parent = child ? parent : top;
        w->owner = child || !parent ? nullptr : rootOf(parent);
        w->id = child ? reinterpret_cast<LONG_PTR>(menu) : 0;
        w->instance = instance;
        w->extra.assign(static_cast<size_t>(cls->wndExtra), 0);
        w->thread = GetCurrentThreadId();
        w->needSize = overlapped(style);
        w->window = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
        w->client = clientFromWindow(w->window, w->style, w->exStyle);
        auto& siblings = findWindow(w->parent)->children;
        if (child)
            siblings.push_back(hwnd);
        else
            siblings.insert(siblings.begin(), hwnd);
    }
    CREATESTRUCTA cs = {
        param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    // The hook gets a copy: what it changes there does not change the window.
    CREATESTRUCTA hookCs = cs;
    CBT_CREATEWNDA cbt = {&hookCs, HWND_TOP};
    if (callHooks(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd),
                  reinterpret_cast<LPARAM>(&cbt))) {
        std::lock_guard<std::mutex> guard(lock());
        freeTree(hwnd);
        return nullptr;
    }
    if ((style & WS_THICKFRAME) || overlapped(style)) {
        MINMAXINFO info = {};
        info.ptMaxSize = {screenWidth, screenHeight};
        info.ptMaxTrackSize = {screenWidth, screenHeight};
        send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    }
    if (!send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) return failCreation(hwnd);
    RECT rect;
    {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = findWindow(hwnd);
        if (!w) return nullptr;
        rect = w->window;
    }
    send(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rect));
    {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = findWindow(hwnd);
        if (!w) return nullptr;
        w->client = rect;
    }
    if (send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) return failCreation(hwnd);
    if (!overlapped(style)) sendSizeAndMove(hwnd);
    if (child) parentNotify(hwnd, WM_CREATE);
    if (!isLive(hwnd)) return nullptr;
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    return isLive(hwnd) ? hwnd : nullptr;
}

// Any failure answers ERROR_ACCESS_DENIED, as the platform does for a null,
// stale or foreign handle and for the desktop.
BOOL WINAPI DestroyWindow(HWND hwnd) {
    {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = findWindow(hwnd);
        if (!w || hwnd == desktopHandle() || w->thread != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        if (w->destroying) return TRUE;
    }
    if (callHooks(WH_CBT, HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hwnd), 0)) return FALSE;
    bool child, visible;
    {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = findWindow(hwnd);
        if (!w) return TRUE;
        w->destroying = true;
        child = w->isChild();
        visible = (w->style & WS_VISIBLE) != 0;
    }
    if (child) parentNotify(hwnd, WM_DESTROY);
    if (visible) {
        if (child)
            ShowWindow(hwnd, SW_HIDE);
        else
            setWindowPos(hwnd, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    }
    for (;;) { // windows it owns go first
        HWND owned = nullptr;
        {
            std::lock_guard<std::mutex> guard(lock());
            forEachWindow([&](Window& w) {
                if (!owned && w.owner == hwnd && !w.destroying) owned = w.handle;
            });
            if (owned && findWindow(owned)->thread != GetCurrentThreadId()) {
                findWindow(owned)->owner = nullptr;
                continue;
            }
        }
        if (!owned) break;
        if (!DestroyWindow(owned)) {
            std::lock_guard<std::mutex> guard(lock());
            if (Window* w = findWindow(owned)) w->owner = nullptr;
        }
    }
    sendDestroy(hwnd);
    ncDestroyTree(hwnd);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) {
    if (!hwnd) return FALSE;
    std::lock_guard<std::mutex> guard(lock());
    return windowOrError(hwnd) != nullptr;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    std::lock_guard<std::mutex> guard(lock());
    Window* w = windowOrError(hwnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
    std::lock_guard<std::mutex> guard(lock());
    Window* w = windowOrError(hwnd);
    return w && visibleChain(*w);
}

// Answers whether the window was disabled before.
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
    bool wasDisabled;
    {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = windowOrError(hwnd);
        if (!w) return FALSE;
        wasDisabled = (w->style & WS_DISABLED) != 0;
        if (enable && wasDisabled) w->style &= ~WS_DISABLED;
    }
    if (enable && wasDisabled) {
        send(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable) {
        send(hwnd, WM_CANCELMODE, 0, 0); // even when it was disabled already
        if (!wasDisabled) {
            {
                std::lock_guard<std::mutex> guard(lock());
                if (Window* w = findWindow(hwnd)) w->style |= WS_DISABLED;
            }
            send(hwnd, WM_ENABLE, FALSE, 0);
        }
    }
    return wasDisabled;
}

// Answers whether the window was visible before. A window whose parent is
// hidden only gets WM_SHOWWINDOW; otherwise a position change follows.
// Activation, focus and painting are not modelled.
BOOL WINAPI ShowWindow(HWND hwnd, int command) {
    bool wasVisible, needSize;
    {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = windowOrError(hwnd);
        if (!w) return FALSE;
        wasVisible = (w->style & WS_VISIBLE) != 0;
        needSize = w->needSize;
    }
    const bool show = command != SW_HIDE;
    if (show != wasVisible) {
        send(hwnd, WM_SHOWWINDOW, show, 0);
        bool drawable;
        {
            std::lock_guard<std::mutex> guard(lock());
            Window* w = findWindow(hwnd);
            if (!w) return wasVisible;
            Window* parent = findWindow(w->parent);
            drawable = !w->isChild() || (parent && visibleChain(*parent));
            if (!drawable) w->style = show ? w->style | WS_VISIBLE : w->style & ~WS_VISIBLE;
        }
        if (drawable)
            setWindowPos(hwnd, 0, 0, 0, 0,
                         (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOSIZE | SWP_NOMOVE |
                             SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (show && needSize) sendSizeAndMove(hwnd);
    return wasVisible;
}

// Nothing is painted; like the platform it answers TRUE even for a window
// it cannot find (after setting ERROR_INVALID_WINDOW_HANDLE).
BOOL WINAPI UpdateWindow(HWND hwnd) {
    if (hwnd) {
        std::lock_guard<std::mutex> guard(lock());
        windowOrError(hwnd);
    }
    return TRUE;
}

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT*, BOOL) {
    if (!hwnd) return TRUE; // the desktop
    std::lock_guard<std::mutex> guard(lock());
    return windowOrError(hwnd) != nullptr;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return setWindowPos(hwnd, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Z-order is not modelled: insertAfter is ignored.
BOOL WINAPI SetWindowPos(HWND hwnd, HWND, int x, int y, int width, int height, UINT flags) {
    return setWindowPos(hwnd, x, y, width, height, flags);
}

// Moves a window under a new parent (null: the desktop) without messages;
// answers the old parent.
HWND WINAPI SetParent(HWND hwnd, HWND parent) {
    std::lock_guard<std::mutex> guard(lock());
    Window* w = windowOrError(hwnd);
    if (!w) return nullptr;
    if (!parent) parent = desktopHandle();
    Window* p = windowOrError(parent);
    if (!p) return nullptr;
    if (isDescendant(parent, hwnd) || hwnd == desktopHandle()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HWND old = w->parent;
    unlink(*w);
    w->parent = parent;
    p->children.insert(p->children.begin(), hwnd);
    return old;
}

// A child's parent, a popup's owner, else none.
HWND WINAPI GetParent(HWND hwnd) {
    std::lock_guard<std::mutex> guard(lock());
    Window* w = windowOrError(hwnd);
    if (!w) return nullptr;
    if (w->style & WS_POPUP) return w->owner;
    if (w->style & WS_CHILD) return w->parent;
    return nullptr;
}

HWND WINAPI GetWindow(HWND hwnd, UINT relation) {
    std::lock_guard<std::mutex> guard(lock());
    Window* w = windowOrError(hwnd);
    if (!w) return nullptr;
    if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (relation == GW_OWNER) return w->owner;
    Window* p = findWindow(w->parent);
    if (relation > GW_CHILD) {
        SetLastError(ERROR_INVALID_GW_COMMAND);
        return nullptr;
    }
    if (!p) return nullptr;
    const auto& s = p->children;
    auto at = std::find(s.begin(), s.end(), hwnd);
    switch (relation) {
    case GW_HWNDFIRST:
        return s.front();
    case GW_HWNDLAST:
        return s.back();
    case GW_HWNDNEXT:
        return at + 1 < s.end() ? *(at + 1) : nullptr;
    default:
        return at > s.begin() ? *(at - 1) : nullptr;
    }
}

HWND WINAPI GetDesktopWindow(void) {
    std::lock_guard<std::mutex> guard(lock());
    return desktopHandle();
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
    std::lock_guard<std::mutex> guard(lock());
    Window* w = windowOrError(hwnd);
    return w ? static_cast<int>(w->id) : 0;
}

// Sets no error, found or not, as the platform's does.
HWND WINAPI GetDlgItem(HWND parent, int id) {
    std::lock_guard<std::mutex> guard(lock());
    Window* p = findWindow(parent);
    if (!p) return nullptr;
    for (HWND child : p->children)
        if (static_cast<int>(findWindow(child)->id) == id) return child;
    return nullptr;
}

DWORD WINAPI GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    std::lock_guard<std::mutex> guard(lock());
    Window* w = windowOrError(hwnd);
    if (!w) return 0;
    if (processId) *processId = static_cast<DWORD>(getpid());
    return w->thread;
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
    std::lock_guard<std::mutex> guard(lock());
    Window* w = rectSource(hwnd, rect);
    if (!w) return FALSE;
    POINT o{0, 0};
    Window* p = findWindow(w->parent);
    if (p && p->handle != desktopHandle() && w->handle != desktopHandle()) o = clientOrigin(*p);
    *rect = RECT{w->window.left + o.x, w->window.top + o.y, w->window.right + o.x,
                 w->window.bottom + o.y};
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    std::lock_guard<std::mutex> guard(lock());
    Window* w = rectSource(hwnd, rect);
    if (!w) return FALSE;
    *rect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

// Where hwnd's client area starts on the screen; a null handle is the
// desktop, whose client area is the screen.
static bool screenOffset(HWND hwnd, POINT& offset) {
    offset = POINT{0, 0};
    if (!hwnd) return true;
    Window* w = windowOrError(hwnd);
    if (!w) return false;
    if (w->handle != desktopHandle()) offset = clientOrigin(*w);
    return true;
}

// Moves a point by hwnd's client offset: towards the screen (+1) or back (-1).
static BOOL shiftPoint(HWND hwnd, LPPOINT point, int direction) {
    std::lock_guard<std::mutex> guard(lock());
    POINT o;
    if (!hwnd || !point || !screenOffset(hwnd, o)) return FALSE;
    point->x += direction * o.x;
    point->y += direction * o.y;
    return TRUE;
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

int WINAPI GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return screenWidth;
    case SM_CYSCREEN:
        return screenHeight;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return scrollSize;
    case SM_CYCAPTION:
        return captionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return borderSize;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return dlgFrameSize;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return frameSize;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return edgeSize;
    case SM_CYSMCAPTION:
        return smallCaptionHeight;
    default:
        return 0;
    }
}
