// Focus, activation and mouse capture, each thread's own. The sequences
// follow the reference implementation (see tests/platform/window): a
// focus change sets the focus before WM_KILLFOCUS and WM_SETFOCUS go out;
// an activation deactivates the old window, then activates the new one,
// whose default WM_ACTIVATE handling focuses it.
#include "user32/wm.h"

#include <map>
#include <utility>

namespace hostwin {
namespace {

std::map<DWORD, ThreadInput>& inputs() {
    static auto* m = new std::map<DWORD, ThreadInput>;
    return *m;
}

// Reads (or changes) the calling thread's input under the lock; the input
// goes when the thread ends.
template <class F> auto withInput(F f) {
    touchThread();
    std::lock_guard<std::mutex> guard(lock());
    return f(threadInput(GetCurrentThreadId()));
}

// Sets the focus and tells the old and the new focus; no hook is asked.
// Answers the focus it replaced; a window that went meanwhile gets nothing.
HWND changeFocus(HWND hwnd) {
    bool gone = false;
    HWND previous = withInput([&](ThreadInput& in) {
        if (hwnd && !findWindow(hwnd)) return gone = true, in.focus;
        return std::exchange(in.focus, hwnd);
    });
    if (gone) return nullptr;
    if (previous == hwnd) return previous;
    if (previous && isLive(previous))
        send(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd && withInput([&](ThreadInput& in) { return in.focus == hwnd; }))
        send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

// The thread's top-level windows, topmost first.
std::vector<HWND> topLevelWindows() {
    std::lock_guard<std::mutex> guard(lock());
    std::vector<HWND> out;
    for (HWND h : findWindow(desktopHandle())->children)
        if (findWindow(h)->thread == GetCurrentThreadId()) out.push_back(h);
    return out;
}

// The top-level window that holds hwnd.
HWND rootOf(HWND hwnd) {
    std::lock_guard<std::mutex> guard(lock());
    Window* w = findWindow(hwnd);
    while (w && w->isChild()) {
        Window* parent = findWindow(w->parent);
        if (!parent || parent->handle == desktopHandle()) break;
        w = parent;
    }
    return w ? w->handle : nullptr;
}

// Makes hwnd (0: none) the thread's active window; false when the
// HCBT_ACTIVATE hook refuses. The foreground window is not modelled, so
// WM_NCACTIVATE says FALSE to the new window too. With `focus`, a window
// still active that has not put the focus inside itself takes it (as a
// dialog ended in its WM_INITDIALOG does on the platform).
bool activate(HWND hwnd, bool focus = true) {
    HWND previous = withInput([](ThreadInput& in) { return in.active; });
    if (previous == hwnd) return true;
    CBTACTIVATESTRUCT cbt = {FALSE, previous};
    if (callHooks(WH_CBT, HCBT_ACTIVATE, reinterpret_cast<WPARAM>(hwnd),
                  reinterpret_cast<LPARAM>(&cbt)))
        return false;
    if (previous && isLive(previous)) {
        send(previous, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(hwnd));
        send(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
    }
    withInput([&](ThreadInput& in) { return in.active = hwnd; });
    if (hwnd) send(hwnd, WM_QUERYNEWPALETTE, 0, 0);
    if (!previous != !hwnd) // the thread becomes active or inactive
        for (HWND top : topLevelWindows())
            if (isLive(top)) send(top, WM_ACTIVATEAPP, hwnd != nullptr, 0);
    if (hwnd) {
        send(hwnd, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(previous));
        send(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
        HWND now = nullptr;
        bool stillActive = withInput([&](ThreadInput& in) {
            now = in.focus;
            return in.active == hwnd;
        });
        if (focus && stillActive && (!now || rootOf(now) != hwnd)) changeFocus(hwnd);
    } else {
        changeFocus(nullptr);
    }
    return true;
}

bool canActivate(const Window& w) {
    return (w.style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

// What becomes active when hwnd stops being so: its owner or else the
// topmost other top-level window of the thread, if visible and enabled.
HWND successor(HWND hwnd) {
    std::lock_guard<std::mutex> guard(lock());
    Window* w = findWindow(hwnd);
    if (Window* owner = w ? findWindow(w->owner) : nullptr)
        if (canActivate(*owner)) return owner->handle;
    for (HWND h : findWindow(desktopHandle())->children) {
        Window* other = findWindow(h);
        if (h != hwnd && other->thread == GetCurrentThreadId() && canActivate(*other)) return h;
    }
    return nullptr;
}

} // namespace

ThreadInput& threadInput(DWORD thread) {
    return inputs()[thread];
}

void forgetInput(const Window& w) {
    auto it = inputs().find(w.thread);
    if (it == inputs().end()) return;
    for (HWND* h : {&it->second.focus, &it->second.active, &it->second.capture})
        if (*h == w.handle) *h = nullptr;
}

void dropThreadInput(DWORD thread) {
    inputs().erase(thread);
}

void focusLeavesHidden(HWND hwnd) {
    activationLeaves(hwnd);
    HWND parent = nullptr;
    bool focused = withInput([&](ThreadInput& in) {
        Window* w = findWindow(hwnd);
        if (!w || in.focus != hwnd) return false;
        if (w->parent != desktopHandle()) parent = w->parent;
        return true;
    });
    if (focused) SetFocus(parent);
}

bool activateWindow(HWND hwnd) {
    return activate(hwnd);
}

void activationLeaves(HWND hwnd) {
    if (withInput([&](ThreadInput& in) { return in.active == hwnd; })) activate(successor(hwnd));
}

} // namespace hostwin

using namespace hostwin;

HWND WINAPI SetFocus(HWND hwnd) {
    touchThread();
    HWND previous = withInput([](ThreadInput& in) { return in.focus; });
    HWND top = hwnd;
    if (hwnd) {
        // A window in a disabled or minimized one cannot take the focus.
        bool refused = false, foreign = false;
        bool found = withWindow(hwnd, false, [&](Window& w) {
            foreign = w.thread != GetCurrentThreadId();
            for (Window* v = &w;; v = findWindow(v->parent)) {
                if (v->style & (WS_MINIMIZE | WS_DISABLED)) return refused = true;
                if (!v->isChild()) return true;
                Window* parent = findWindow(v->parent);
                if (!parent || parent->handle == desktopHandle()) return refused = true;
                top = parent->handle;
            }
        });
        if (!found || refused) return nullptr;
        if (hwnd == previous) return previous;
        if (callHooks(WH_CBT, HCBT_SETFOCUS, reinterpret_cast<WPARAM>(hwnd),
                      reinterpret_cast<LPARAM>(previous)))
            return nullptr;
        if (foreign) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        if (top != withInput([](ThreadInput& in) { return in.active; })) {
            if (!activate(top, false) || !isLive(hwnd)) return nullptr;
            if (top != withInput([](ThreadInput& in) { return in.active; })) return nullptr;
        }
    } else {
        if (!previous) return nullptr;
        if (callHooks(WH_CBT, HCBT_SETFOCUS, 0, reinterpret_cast<LPARAM>(previous))) return nullptr;
    }
    return changeFocus(hwnd);
}

HWND WINAPI GetFocus(void) {
    return withInput([](ThreadInput& in) { return in.focus; });
}

HWND WINAPI GetActiveWindow(void) {
    return withInput([](ThreadInput& in) { return in.active; });
}

// The old capture hears of the change, even when it is the new one too.
HWND WINAPI SetCapture(HWND hwnd) {
    touchThread();
    if (hwnd) {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = findWindow(hwnd);
        if (!w || w->thread != GetCurrentThreadId()) {
            SetLastError(w ? ERROR_ACCESS_DENIED : ERROR_INVALID_HANDLE);
            return nullptr;
        }
    }
    HWND previous = withInput([&](ThreadInput& in) { return std::exchange(in.capture, hwnd); });
    if (previous && isLive(previous))
        send(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return previous;
}

BOOL WINAPI ReleaseCapture(void) {
    SetCapture(nullptr);
    return TRUE;
}

HWND WINAPI GetCapture(void) {
    return withInput([](ThreadInput& in) { return in.capture; });
}
