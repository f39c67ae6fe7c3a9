// Sending messages: to a window of this thread directly, to another
// thread's window through its queue (queue.cpp), with WH_CALLWNDPROC first.
#include "user32/wm.h"

namespace hostwin {
namespace {

// A message a thread delivers to one of its windows: WH_CALLWNDPROC first,
// then the window's procedure as it is after the hooks ran.
LRESULT deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool ownThread) {
    CWPSTRUCT cwp = {lParam, wParam, message, hwnd};
    callHooks(WH_CALLWNDPROC, HC_ACTION, ownThread, reinterpret_cast<LPARAM>(&cwp));
    WNDPROC proc = withWindow(hwnd, WNDPROC(nullptr), [](Window& w) { return w.proc; });
    if (!proc) return 0;
    return CallWindowProcA(proc, hwnd, message, wParam, lParam);
}

// What sending needs to know of a window, from one look-up: its thread, its
// procedure, and whether a WH_CALLWNDPROC hook of this thread must see it.
struct Target {
    DWORD thread;
    WNDPROC proc;
    bool hooked;
};

std::optional<Target> targetOf(HWND hwnd) {
    return withWindow(hwnd, std::optional<Target>(), [](Window& w) {
        return std::optional<Target>(Target{w.thread, w.proc, hasHooks(WH_CALLWNDPROC)});
    });
}

// The common case, a window of this thread with no hook to see the message,
// calls its procedure without looking the window up again.
LRESULT sendOwn(const Target& t, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (t.hooked) return deliver(hwnd, message, wParam, lParam, true);
    return CallWindowProcA(t.proc, hwnd, message, wParam, lParam);
}

} // namespace

LRESULT send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto t = targetOf(hwnd);
    if (!t) return 0;
    if (t->thread != GetCurrentThreadId())
        return sendToThread(t->thread, hwnd, message, wParam, lParam);
    return sendOwn(*t, hwnd, message, wParam, lParam);
}

LRESULT deliverSent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return deliver(hwnd, message, wParam, lParam, false);
}

} // namespace hostwin

using namespace hostwin;

LRESULT WINAPI SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return send(hwnd, message, wParam, lParam);
}

LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam,
                               LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

BOOL WINAPI InSendMessage(void) {
    return handlingSentMessage();
}

// The flags do not matter here: the sender waits only for the reply or the
// timeout, delivering what is sent to it meanwhile, as SMTO_NORMAL does.
LRESULT WINAPI SendMessageTimeoutA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT,
                                   UINT timeout, PDWORD_PTR result) {
    if (result) *result = 0;
    auto t = targetOf(hwnd);
    if (!t) return 0;
    LRESULT reply;
    if (t->thread == GetCurrentThreadId()) {
        reply = sendOwn(*t, hwnd, message, wParam, lParam);
    } else {
        bool timedOut = false;
        reply = sendToThread(t->thread, hwnd, message, wParam, lParam, timeout, &timedOut);
        if (timedOut) {
            SetLastError(ERROR_TIMEOUT);
            return 0;
        }
    }
    if (result) *result = static_cast<DWORD_PTR>(reply);
    return TRUE;
}

BOOL WINAPI SendNotifyMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto t = targetOf(hwnd);
    if (!t) return FALSE;
    if (t->thread == GetCurrentThreadId())
        sendOwn(*t, hwnd, message, wParam, lParam);
    else
        notifyThread(t->thread, hwnd, message, wParam, lParam);
    return TRUE;
}
