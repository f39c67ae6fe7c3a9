// The window manager's shared state: the user handle table (windows and
// hooks), the class table, and the per-thread message queues. Everything
// here is guarded by one mutex, `lock()`; no window procedure or hook is
// ever called while it is held, so every entry point looks a window up
// again by handle after each call out.
#ifndef HOSTWIN_USER32_WM_H
#define HOSTWIN_USER32_WM_H

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hostwin {

struct WindowClass {
    std::string name; // as registered, reported by GetClassNameA
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int clsExtra = 0;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    LPCSTR menuName = nullptr;
    size_t windows = 0; // live windows of this class
    bool global() const { return (style & CS_GLOBALCLASS) != 0; }
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr; // the desktop for top-level windows
    HWND owner = nullptr;
    std::vector<HWND> children; // z-order, topmost first
    LONG_PTR id = 0;
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::string text;
    std::vector<unsigned char> extra;
    std::vector<std::pair<std::string, HANDLE>> props; // SetPropA, in the order set
    RECT window{}; // in the parent's client coordinates (screen for top-level)
    RECT client{}; // likewise
    DWORD thread = 0;
    bool needSize = false;   // WM_SIZE and WM_MOVE wait for the first show
    bool destroying = false; // DestroyWindow is under way
    RECT update{};           // the update region's bounds, in client coordinates
    bool erase = false;      // and whether BeginPaint is to erase it first
    bool isChild() const { return (style & (WS_CHILD | WS_POPUP)) == WS_CHILD; }
};

struct Hook {
    HHOOK handle = nullptr;
    int id = 0;
    HOOKPROC proc = nullptr;
    DWORD thread = 0; // 0: every thread of the process
    std::atomic<bool> removed{false};
};

// The screen the desktop window covers (the size of the test display).
constexpr LONG screenWidth = 1280;
constexpr LONG screenHeight = 1024;

// Flags the platform adds to WM_WINDOWPOSCHANGED when the client area kept
// its size or place; DefWindowProcA then leaves out WM_SIZE or WM_MOVE.
constexpr UINT swpNoClientSize = 0x0800;
constexpr UINT swpNoClientMove = 0x1000;

std::mutex& lock();

// Handle table; the lock is held by the caller.
Window* findWindow(HWND hwnd);
std::shared_ptr<Hook> sharedHook(HHOOK hook);
Window* newWindow(); // null when the table is full
void deleteWindow(HWND hwnd);
HHOOK newHook(std::shared_ptr<Hook> hook);
void deleteHook(HHOOK hook);
void forEachWindow(const std::function<void(Window&)>& f);
HWND desktopHandle();

// Finds a window under the lock or sets ERROR_INVALID_WINDOW_HANDLE.
Window* windowOrError(HWND hwnd);

// Lock, look the window up, answer or fail: takes the lock and answers
// body(window), or `failed` with ERROR_INVALID_WINDOW_HANDLE when the handle
// names no window. The body runs under the lock, so it calls out to no
// window procedure or hook.
template <class R, class Body> R withWindow(HWND hwnd, R failed, Body body) {
    std::lock_guard<std::mutex> guard(lock());
    Window* w = windowOrError(hwnd);
    return w ? static_cast<R>(body(*w)) : failed;
}

// The same without an error: for the window manager's own look-ups, after a
// call out that may have destroyed the window, which the caller's caller
// does not need to hear about.
template <class R, class Body> R ifWindow(HWND hwnd, R failed, Body body) {
    std::lock_guard<std::mutex> guard(lock());
    Window* w = findWindow(hwnd);
    return w ? static_cast<R>(body(*w)) : failed;
}

// Whether the handle names a live window; sets no error.
bool isLive(HWND hwnd);

// Sends a message as SendMessageA does (hooks, then the procedure; another
// thread's window gets it through that thread's queue).
LRESULT send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The other half of send(): a thread delivers a message another thread sent
// to one of its windows (WH_CALLWNDPROC sees it as not its own).
// With a timeout (milliseconds), a sender that has waited that long gives up:
// `timedOut` is set, 0 answered, and the message withdrawn if it was not
// delivered yet. notifyThread queues a sent message and does not wait.
LRESULT sendToThread(DWORD thread, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                     std::optional<DWORD> timeout = std::nullopt, bool* timedOut = nullptr);
void notifyThread(DWORD thread, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT deliverSent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Hooks, called with no lock held.
LRESULT callHooks(int id, int code, WPARAM wParam, LPARAM lParam);
void dropThreadHooks(DWORD thread);
// Whether a hook of that kind would see this thread's messages; the lock is
// held by the caller.
bool hasHooks(int id);

// A thread's input: its focus, its active window and the window that has
// captured its mouse. The lock is held by the caller.
struct ThreadInput {
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
};
ThreadInput& threadInput(DWORD thread);
// A window being freed leaves its thread's input without a message, as on
// the platform; and a thread that ends takes its input with it.
void forgetInput(const Window& w);
void dropThreadInput(DWORD thread);

// Called with no lock held. Hiding a window deactivates it and moves its
// focus to its parent (a focus inside it stays, as on the platform); a
// window about to be destroyed (before its WM_DESTROY) is deactivated.
void focusLeavesHidden(HWND hwnd);
void activationLeaves(HWND hwnd);
// Makes a top-level window of this thread the active one (null: none), as
// showing it does on the platform; false when the HCBT_ACTIVATE hook refuses.
bool activateWindow(HWND hwnd);

// Whether a message for `window` (null: a thread message) passes the window
// filter of GetMessageA and PeekMessageA: null lets every message through,
// -1 only thread messages, a window only its own.
inline bool passesFilter(HWND window, HWND filter) {
    if (filter == reinterpret_cast<HWND>(-1)) return !window;
    return !filter || window == filter;
}

// Painting (paint.cpp): a WM_PAINT for the thread's first window, parents
// first, that has an update region and passes the filter; it stays until
// the region is validated. Takes the lock.
bool takePaint(DWORD thread, HWND filter, LPMSG msg);

// Timers (timer.cpp). The due timer of a thread's that passes a GetMessage
// window filter, as its WM_TIMER; taking it (remove) starts its next
// period. How long until the thread's next timer is due, if it has any.
// Whether proc is the TIMERPROC of a live timer of the thread. These take
// the lock; dropTimers expects it held, and drops a window's timers, or
// (hwnd null) a thread's own thread timers.
bool takeTimer(DWORD thread, HWND filter, LPMSG msg, bool remove);
std::optional<DWORD> untilNextTimer(DWORD thread);
bool isTimerProc(DWORD thread, TIMERPROC proc);
void dropTimers(HWND hwnd, DWORD thread);

// Queues. Wakes a thread waiting in GetMessageA to look at its queue again
// (a new timer, an update region); no lock may be held.
void wakeThread(DWORD thread);
// Puts a message that input made in the thread's queue, after its posted
// messages; the key state follows when the thread takes it (keys.cpp).
bool postInput(DWORD thread, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void inputTaken(const MSG& msg);
// Whether the calling thread is handling a message another thread sent.
bool handlingSentMessage();
// Completes, with result 0, messages still waiting for a thread that ends.
void dropThreadQueue(DWORD thread);
// Registers the calling thread so that its windows, hooks and queue go
// when it ends, as the platform does.
void touchThread();
void freeThreadWindows(DWORD thread);

// The platform keeps WS_EX_WINDOWEDGE exactly on windows with a dialog or
// sizing frame (unless they ask for a static edge).
DWORD fixExStyle(DWORD style, DWORD exStyle);

// Geometry helpers shared by creation, MoveWindow and WM_NCCALCSIZE.
RECT clientFromWindow(const RECT& window, DWORD style, DWORD exStyle);
POINT clientOrigin(const Window& w); // of w's client area, in screen coordinates
bool visibleChain(const Window& w);  // w and all its ancestors are visible

// WM_NCHITTEST's answer for a point on the screen; the lock is held.
LRESULT hitTest(const Window& w, POINT p);

// WM_SIZE and WM_MOVE with the client size and origin, as a window gets
// them after creation or at its first show.
void sendSizeAndMove(HWND hwnd);

// Moves, resizes or restacks as SetWindowPos does: WM_WINDOWPOSCHANGING,
// WM_CHILDACTIVATE (a child, without SWP_NOACTIVATE), WM_NCCALCSIZE,
// WM_WINDOWPOSCHANGED (whose default handling sends WM_MOVE and WM_SIZE). A
// window just given a new parent counts as moved even where it keeps its
// place in the parent's client area.
BOOL setWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags,
                  bool reparented = false);

// A window that has become visible, with its visible descendants, needs
// painting entirely; the lock is held.
void invalidateShown(Window& w);

} // namespace hostwin

#endif
