// Windows: creation, destruction, relations and state. The message
// sequences follow what the platform sends, observed under the reference
// implementation (see tests/platform/window).
#include "internal.h"
#include "user32/classes.h"
#include "user32/wm.h"

#include <algorithm>
#include <strings.h>
#include <unistd.h>

namespace hostwin {
namespace {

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
    forgetInput(*w);
    dropTimers(hwnd, 0);
    --w->cls->windows;
    deleteWindow(hwnd);
}

// WM_NCDESTROY to a window's descendants and then to it, each freed right
// after its message.
void ncDestroyTree(HWND hwnd) {
    for (;;) {
        HWND child = nullptr;
        if (!ifWindow(hwnd, false, [&](Window& w) {
                if (!w.children.empty()) child = w.children.front();
                return true;
            }))
            return;
        if (!child) break;
        ncDestroyTree(child);
    }
    send(hwnd, WM_NCDESTROY, 0, 0);
    std::lock_guard<std::mutex> guard(lock());
    freeTree(hwnd);
}

// WM_DESTROY to a window, then to each of its descendants, parents first.
void sendDestroy(HWND hwnd) {
    send(hwnd, WM_DESTROY, 0, 0);
    auto children = ifWindow(hwnd, std::vector<HWND>(), [](Window& w) { return w.children; });
    for (HWND child : children)
        if (isLive(child)) sendDestroy(child);
}

// WM_PARENTNOTIFY to a child's parent, unless the child declines it.
void parentNotify(HWND hwnd, UINT event) {
    HWND parent = nullptr;
    WPARAM wParam = 0;
    if (!ifWindow(hwnd, false, [&](Window& w) {
            if (!w.isChild() || (w.exStyle & WS_EX_NOPARENTNOTIFY)) return false;
            parent = w.parent;
            wParam = MAKEWPARAM(event, static_cast<WORD>(w.id));
            return true;
        }))
        return;
    send(parent, WM_PARENTNOTIFY, wParam, reinterpret_cast<LPARAM>(hwnd));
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

bool isDescendant(HWND hwnd, HWND ancestor) {
    for (Window* w = findWindow(hwnd); w; w = findWindow(w->parent))
        if (w->handle == ancestor) return true;
    return false;
}

// Calls back for each of parent's descendants, each level in z-order and
// each window before its own children; false once the callback stops it.
// A window that went meanwhile is passed over.
bool enumDescendants(HWND parent, WNDENUMPROC callback, LPARAM lParam) {
    auto children = ifWindow(parent, std::vector<HWND>(), [](Window& w) { return w.children; });
    for (HWND child : children) {
        if (!isLive(child)) continue;
        if (!callback(child, lParam) || !enumDescendants(child, callback, lParam)) return false;
    }
    return true;
}

} // namespace

bool isLive(HWND hwnd) {
    return ifWindow(hwnd, false, [](Window&) { return true; });
}

DWORD fixExStyle(DWORD style, DWORD exStyle) {
    if ((exStyle & WS_EX_DLGMODALFRAME) ||
        (!(exStyle & WS_EX_STATICEDGE) && (style & (WS_DLGFRAME | WS_THICKFRAME))))
        return exStyle | WS_EX_WINDOWEDGE;
    return exStyle & ~WS_EX_WINDOWEDGE;
}

void freeThreadWindows(DWORD thread) {
    std::lock_guard<std::mutex> guard(lock());
    std::vector<HWND> mine;
    forEachWindow([&](Window& w) {
        if (w.thread == thread) mine.push_back(w.handle);
    });
    for (HWND hwnd : mine) freeTree(hwnd); // silently, as the platform does at thread end
    dropThreadInput(thread);
    dropTimers(nullptr, thread);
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
    if (!ifWindow(hwnd, false, [&](Window& w) { return rect = w.window, true; })) return nullptr;
    send(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rect));
    if (!ifWindow(hwnd, false, [&](Window& w) { return w.client = rect, true; })) return nullptr;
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
    if (!ifWindow(hwnd, false, [&](Window& w) {
            w.destroying = true;
            child = w.isChild();
            visible = (w.style & WS_VISIBLE) != 0;
            return true;
        }))
        return TRUE;
    if (child) parentNotify(hwnd, WM_DESTROY);
    if (visible) {
        if (child)
            ShowWindow(hwnd, SW_HIDE);
        else
            setWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0,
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
        if (!DestroyWindow(owned))
            ifWindow(owned, false, [](Window& w) { return w.owner = nullptr; });
    }
    activationLeaves(hwnd);
    sendDestroy(hwnd);
    ncDestroyTree(hwnd);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) {
    if (!hwnd) return FALSE;
    return withWindow(hwnd, FALSE, [](Window&) { return TRUE; });
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    return withWindow(hwnd, FALSE, [](Window& w) { return !(w.style & WS_DISABLED); });
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
    return withWindow(hwnd, FALSE, [](Window& w) { return visibleChain(w); });
}

// Answers whether the window was disabled before.
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
    bool wasDisabled;
    if (!withWindow(hwnd, false, [&](Window& w) {
            wasDisabled = (w.style & WS_DISABLED) != 0;
            if (enable && wasDisabled) w.style &= ~WS_DISABLED;
            return true;
        }))
        return FALSE;
    if (enable && wasDisabled) {
        send(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable) {
        send(hwnd, WM_CANCELMODE, 0, 0); // even when it was disabled already
        if (!wasDisabled) {
            ifWindow(hwnd, false, [](Window& w) { return w.style |= WS_DISABLED; });
            if (GetFocus() == hwnd) SetFocus(nullptr); // a disabled window cannot keep it
            send(hwnd, WM_ENABLE, FALSE, 0);
        }
    }
    return wasDisabled;
}

// Moves a window under a new parent (null: the desktop) and answers the old
// one, with the messages Wine sends: a shown window is hidden first and
// shown again after; between, it is placed on top of its new siblings where
// it was in its old parent's client area (WM_WINDOWPOSCHANGING, and for a
// child WM_CHILDACTIVATE, WM_WINDOWPOSCHANGED, WM_MOVE).
HWND WINAPI SetParent(HWND hwnd, HWND parent) {
    HWND old;
    POINT at;
    {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = windowOrError(hwnd);
        if (!w) return nullptr;
        if (!parent) parent = desktopHandle();
        if (!windowOrError(parent)) return nullptr;
        if (isDescendant(parent, hwnd) || hwnd == desktopHandle()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        old = w->parent;
        at = POINT{w->window.left, w->window.top};
    }
    bool wasVisible = ShowWindow(hwnd, SW_HIDE);
    bool moved = ifWindow(hwnd, false, [&](Window& w) {
        Window* p = findWindow(parent);
        if (!p) return false;
        if (parent == old) return true;
        unlink(w);
        w.parent = parent;
        p->children.insert(p->children.begin(), hwnd);
        return true;
    });
    if (!moved) return nullptr;
    setWindowPos(hwnd, HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE, parent != old);
    if (wasVisible) ShowWindow(hwnd, SW_SHOW);
    return old;
}

// A child's parent, a popup's owner, else none.
HWND WINAPI GetParent(HWND hwnd) {
    return withWindow<HWND>(hwnd, nullptr, [](Window& w) -> HWND {
        if (w.style & WS_POPUP) return w.owner;
        if (w.style & WS_CHILD) return w.parent;
        return nullptr;
    });
}

HWND WINAPI GetWindow(HWND hwnd, UINT relation) {
    return withWindow<HWND>(hwnd, nullptr, [&](Window& w) -> HWND {
        if (relation == GW_CHILD) return w.children.empty() ? nullptr : w.children.front();
        if (relation == GW_OWNER) return w.owner;
        if (relation > GW_CHILD) {
            SetLastError(ERROR_INVALID_GW_COMMAND);
            return nullptr;
        }
        Window* p = findWindow(w.parent);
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
    });
}

HWND WINAPI GetDesktopWindow(void) {
    std::lock_guard<std::mutex> guard(lock());
    return desktopHandle();
}

DWORD WINAPI GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    return withWindow(hwnd, DWORD(0), [&](Window& w) {
        if (processId) *processId = static_cast<DWORD>(getpid());
        return w.thread;
    });
}

// A null parent stands for the desktop, as on the platform.
BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam) {
    if (!parent) parent = GetDesktopWindow();
    bool any = ifWindow(parent, false, [](Window& w) { return !w.children.empty(); });
    if (!any || !callback) return FALSE;
    return enumDescendants(parent, callback, lParam);
}

BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
    std::lock_guard<std::mutex> guard(lock());
    if (!windowOrError(parent)) return FALSE;
    for (Window* w = windowOrError(hwnd); w && w->isChild(); w = findWindow(w->parent))
        if (w->parent == parent) return TRUE;
    return FALSE;
}

HWND WINAPI FindWindowA(LPCSTR className, LPCSTR windowName) {
    registerSystemClasses();
    std::lock_guard<std::mutex> guard(lock());
    for (HWND h : findWindow(desktopHandle())->children) {
        const Window* w = findWindow(h);
        if (className && !classNamed(*w->cls, className)) continue;
        if (windowName && strcasecmp(w->text.c_str(), windowName) != 0) continue;
        return h;
    }
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
}
