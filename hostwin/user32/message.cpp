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

} // namespace

// The common case, a message to a window of this thread with no hook to
// see it, looks the window up once and calls its procedure.
LRESULT send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD thread;
    WNDPROC proc;
    bool hooked;
    if (!withWindow(hwnd, false, [&](Window& w) {
            thread = w.thread;
            proc = w.proc;
            hooked = hasHooks(WH_CALLWNDPROC);
            return true;
        }))
        return 0;
    if (thread != GetCurrentThreadId()) return sendToThread(thread, hwnd, message, wParam, lParam);
    if (hooked) return deliver(hwnd, message, wParam, lParam, true);
    return CallWindowProcA(proc, hwnd, message, wParam, lParam);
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
    DWORD thread = withWindow(hwnd, DWORD(0), [](Window& w) { return w.thread; });
    if (!thread) return 0;
    LRESULT reply;
    if (thread == GetCurrentThreadId()) {
        reply = send(hwnd, message, wParam, lParam);
    } else {
        bool timedOut = false;
        reply = sendToThread(thread, hwnd, message, wParam, lParam, timeout, &timedOut);
        if (timedOut) {
            SetLastError(ERROR_TIMEOUT);
            return 0;
        }
    }
    if (result) *result = static_cast<DWORD_PTR>(reply);
    return TRUE;
}

BOOL WINAPI SendNotifyMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD thread = withWindow(hwnd, DWORD(0), [](Window& w) { return w.thread; });
    if (!thread) return FALSE;
    if (thread == GetCurrentThreadId())
        send(hwnd, message, wParam, lParam);
    else
        notifyThread(thread, hwnd, message, wParam, lParam);
    return TRUE;
}
