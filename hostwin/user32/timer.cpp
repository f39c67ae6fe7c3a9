// Timers. They are kept with the windows, under the window manager's lock,
// so that a window's timers end with it; the queue asks here for a timer
// that is due when it has no posted message or WM_PAINT to hand out.
#include "user32/wm.h"

#include <algorithm>

namespace hostwin {
namespace {

struct Timer {
    HWND hwnd; // null: a thread timer
    UINT_PTR id;
    DWORD thread; // whose queue gets its WM_TIMER
    DWORD elapse;
    TIMERPROC proc;
    DWORD due;
};

// In the order they were set, which is the order due timers are handed out.
std::vector<Timer>& timers() {
    static auto* t = new std::vector<Timer>;
    return *t;
}

// The first thread timer id; the next ones count down.
constexpr UINT_PTR firstThreadTimer = 0x7FFF;

bool isDue(const Timer& t, DWORD now) {
    return static_cast<int32_t>(now - t.due) >= 0;
}

std::vector<Timer>::iterator findTimer(HWND hwnd, UINT_PTR id, DWORD thread) {
    return std::find_if(timers().begin(), timers().end(), [&](const Timer& t) {
        return t.hwnd == hwnd && t.id == id && (hwnd || t.thread == thread);
    });
}

UINT_PTR freeThreadTimerId(DWORD thread) {
    for (UINT_PTR id = firstThreadTimer;; --id)
        if (findTimer(nullptr, id, thread) == timers().end()) return id;
}

} // namespace

bool takeTimer(DWORD thread, HWND filter, LPMSG msg, bool remove) {
    std::lock_guard<std::mutex> guard(lock());
    DWORD now = GetTickCount();
    for (Timer& t : timers()) {
        if (t.thread != thread || !isDue(t, now) || !passesFilter(t.hwnd, filter)) continue;
        *msg = MSG{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), now, POINT{0, 0}};
        if (remove) t.due = now + t.elapse;
        return true;
    }
    return false;
}

std::optional<DWORD> untilNextTimer(DWORD thread) {
    std::lock_guard<std::mutex> guard(lock());
    DWORD now = GetTickCount();
    std::optional<DWORD> wait;
    for (const Timer& t : timers()) {
        if (t.thread != thread) continue;
        DWORD left = isDue(t, now) ? 0 : t.due - now;
        if (!wait || left < *wait) wait = left;
    }
    return wait;
}

bool isTimerProc(DWORD thread, TIMERPROC proc) {
    std::lock_guard<std::mutex> guard(lock());
    return proc && std::any_of(timers().begin(), timers().end(), [&](const Timer& t) {
               return t.thread == thread && t.proc == proc;
           });
}

void dropTimers(HWND hwnd, DWORD thread) {
    auto& t = timers();
    t.erase(std::remove_if(t.begin(), t.end(),
                           [&](const Timer& x) {
                               return hwnd ? x.hwnd == hwnd : x.thread == thread && !x.hwnd;
                           }),
            t.end());
}

} // namespace hostwin

using namespace hostwin;

// Any thread may set a window's timer; its WM_TIMER goes to the window's
// thread, which is woken to count the new period.
UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    touchThread();
    elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    DWORD thread = GetCurrentThreadId();
    UINT_PTR answer;
    {
        std::lock_guard<std::mutex> guard(lock());
        if (hwnd) {
            Window* w = findWindow(hwnd);
            if (!w) {
                SetLastError(ERROR_INVALID_HANDLE);
                return 0;
            }
            thread = w->thread;
        }
        auto it = findTimer(hwnd, id, thread);
        if (!hwnd && it == timers().end()) id = freeThreadTimerId(thread);
        Timer timer = {hwnd, id, thread, elapse, proc, GetTickCount() + elapse};
        if (it != timers().end())
            *it = timer;
        else
            timers().push_back(timer);
        answer = hwnd && !id ? 1 : id;
    }
    wakeThread(thread);
    return answer;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id) {
    std::lock_guard<std::mutex> guard(lock());
    if (hwnd && !findWindow(hwnd)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    auto it = findTimer(hwnd, id, GetCurrentThreadId());
    if (it == timers().end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    timers().erase(it);
    return TRUE;
}
