// Message queues, one per thread that calls into the window manager: posted
// messages, messages other threads sent (and mostly wait on), and the quit
// flag. A queue has its own mutex; the window manager's lock may be taken
// while one is held, never the other way round, and no two queue mutexes
// are held at once.
#include "kernel32/thread.h"
#include "user32/wm.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <string>
#include <unistd.h>

namespace hostwin {
namespace {

struct Queue;

struct SentMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::shared_ptr<Queue> replyTo; // null: nobody waits (SendNotifyMessageA)
    LRESULT result = 0;
    bool done = false; // under replyTo's mutex
};

struct Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<MSG> posted;
    std::deque<MSG> input; // keyboard input, after the posted messages
    std::deque<std::shared_ptr<SentMessage>> sent;
    bool quit = false;
    int quitCode = 0;
    bool ended = false; // its thread is gone
    uint64_t stamp = 0; // counts what could end a wait: posts, sends, replies, wakes
};

std::mutex& queuesMutex() {
    static auto* m = new std::mutex;
    return *m;
}

std::map<DWORD, std::shared_ptr<Queue>>& queues() {
    static auto* q = new std::map<DWORD, std::shared_ptr<Queue>>;
    return *q;
}

std::shared_ptr<Queue> queueOf(DWORD thread) {
    std::lock_guard<std::mutex> guard(queuesMutex());
    auto& q = queues()[thread];
    if (!q) q = std::make_shared<Queue>();
    return q;
}

// A thread's queue if it has one; none is made.
std::shared_ptr<Queue> existingQueue(DWORD thread) {
    std::lock_guard<std::mutex> guard(queuesMutex());
    auto it = queues().find(thread);
    return it == queues().end() ? nullptr : it->second;
}

// Changes a queue under its mutex, then wakes whoever waits on it.
template <class F> auto changeQueue(Queue& q, F f) {
    auto result = [&] {
        std::lock_guard<std::mutex> guard(q.mutex);
        ++q.stamp;
        return f();
    }();
    q.wake.notify_all();
    return result;
}

void reply(const std::shared_ptr<SentMessage>& m, LRESULT result) {
    if (!m->replyTo) return;
    changeQueue(*m->replyTo, [&] {
        m->result = result;
        return m->done = true;
    });
}

bool post(DWORD thread, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
          bool input = false) {
    auto q = existingQueue(thread);
    return q && changeQueue(*q, [&] {
               if (q->ended) return false;
               (input ? q->input : q->posted)
                   .push_back(MSG{hwnd, message, wParam, lParam, GetTickCount(), POINT{0, 0}});
               return true;
           });
}

bool inRange(UINT message, UINT first, UINT last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// Takes (or looks at) the first message of the list that passes the filter;
// the queue's mutex is held. Messages of windows destroyed since they were
// posted leave the queue on the way.
bool takeFrom(std::deque<MSG>& list, LPMSG msg, HWND hwnd, UINT first, UINT last, bool remove) {
    if (list.empty()) return false;
    std::lock_guard<std::mutex> windows(lock()); // once for the whole walk
    for (auto it = list.begin(); it != list.end();) {
        if (it->hwnd && !findWindow(it->hwnd)) {
            it = list.erase(it);
            continue;
        }
        if (passesFilter(it->hwnd, hwnd) && inRange(it->message, first, last)) {
            *msg = *it;
            if (remove) list.erase(it);
            return true;
        }
        ++it;
    }
    return false;
}

// What the queue itself holds, in the platform's order: posted messages,
// WM_QUIT (whatever the filter's range and window, as Wine and the
// platform's documentation have it), then input. Says whether it found
// input; the mutex is held.
bool takeQueued(Queue& q, LPMSG msg, HWND hwnd, UINT first, UINT last, bool remove,
                bool& isInput) {
    if (takeFrom(q.posted, msg, hwnd, first, last, remove)) return true;
    if (q.quit) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, GetTickCount(), {0, 0}};
        if (remove) q.quit = false;
        return true;
    }
    return isInput = takeFrom(q.input, msg, hwnd, first, last, remove);
}

// What GetMessageA and PeekMessageA hand out next, in the platform's order:
// posted messages, WM_QUIT, input, WM_PAINT, WM_TIMER. Input taken out
// changes the thread's key state. The WH_GETMESSAGE hook sees it first and
// may change the caller's copy.
bool nextMessage(Queue& q, LPMSG msg, HWND hwnd, UINT first, UINT last, bool remove) {
    bool found, isInput = false;
    {
        std::lock_guard<std::mutex> guard(q.mutex);
        found = takeQueued(q, msg, hwnd, first, last, remove, isInput);
    }
    if (isInput && remove) inputTaken(*msg);
    DWORD thread = GetCurrentThreadId();
    if (!found && inRange(WM_PAINT, first, last)) found = takePaint(thread, hwnd, msg);
    if (!found && inRange(WM_TIMER, first, last)) found = takeTimer(thread, hwnd, msg, remove);
    if (found)
        callHooks(WH_GETMESSAGE, HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE,
                  reinterpret_cast<LPARAM>(msg));
    return found;
}

// A filter window must be a live window (or -1 for thread messages).
bool goodFilter(HWND hwnd) {
    if (!hwnd || hwnd == reinterpret_cast<HWND>(-1)) return true;
    return withWindow(hwnd, false, [](Window&) { return true; });
}

// Made with the thread's first call into the window manager: its queue.
// Ends with the thread: its windows, hooks and queue go, and whoever still
// waits on it gets 0.
struct ThreadEnd {
    DWORD thread = GetCurrentThreadId();
    ThreadEnd() { queueOf(thread); }
    ~ThreadEnd() {
        freeThreadWindows(thread);
        dropThreadHooks(thread);
        dropThreadQueue(thread);
    }
};

// How deep the calling thread is in messages other threads sent it.
thread_local int sentDepth = 0;

// Delivers the messages other threads sent to the calling thread, whose
// queue q is.
void processSentMessages(Queue& q) {
    for (;;) {
        std::shared_ptr<SentMessage> m;
        {
            std::lock_guard<std::mutex> guard(q.mutex);
            if (q.sent.empty()) return;
            m = q.sent.front();
            q.sent.pop_front();
        }
        ++sentDepth;
        LRESULT result = deliverSent(m->hwnd, m->message, m->wParam, m->lParam);
        --sentDepth;
        reply(m, result);
    }
}

} // namespace

void touchThread() {
    static thread_local ThreadEnd end;
    (void)end;
}

bool handlingSentMessage() {
    return sentDepth > 0;
}

void wakeThread(DWORD thread) {
    if (auto q = existingQueue(thread)) changeQueue(*q, [] { return true; });
}

LRESULT sendToThread(DWORD thread, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                     std::optional<DWORD> timeout, bool* timedOut) {
    touchThread();
    auto self = queueOf(GetCurrentThreadId());
    auto target = existingQueue(thread);
    if (!target) return 0;
    auto m = std::make_shared<SentMessage>(SentMessage{hwnd, message, wParam, lParam, self});
    if (!changeQueue(*target, [&] {
            if (target->ended) return false;
            target->sent.push_back(m);
            return true;
        }))
        return 0;
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout.value_or(0));
    for (;;) {
        processSentMessages(*self); // a reply may need us to answer first
        {
            std::unique_lock<std::mutex> guard(self->mutex);
            if (m->done) return m->result;
            if (!self->sent.empty()) continue;
            uint64_t seen = self->stamp;
            auto woken = [&] { return self->stamp != seen; };
            if (!timeout) {
                self->wake.wait(guard, woken);
                continue;
            }
            if (self->wake.wait_until(guard, deadline, woken)) continue;
            if (m->done) return m->result;
        }
        // Given up: a message not yet delivered is withdrawn.
        std::lock_guard<std::mutex> guard(target->mutex);
        auto& s = target->sent;
        for (auto it = s.begin(); it != s.end(); ++it)
            if (*it == m) {
                s.erase(it);
                break;
            }
        if (timedOut) *timedOut = true;
        return 0;
    }
}

bool postInput(DWORD thread, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return post(thread, hwnd, message, wParam, lParam, true);
}

void notifyThread(DWORD thread, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto m = std::make_shared<SentMessage>(SentMessage{hwnd, message, wParam, lParam, nullptr});
    if (auto target = existingQueue(thread))
        changeQueue(*target, [&] {
            if (!target->ended) target->sent.push_back(m);
            return true;
        });
}

void dropThreadQueue(DWORD thread) {
    std::shared_ptr<Queue> q;
    {
        std::lock_guard<std::mutex> guard(queuesMutex());
        auto it = queues().find(thread);
        if (it == queues().end()) return;
        q = it->second;
        queues().erase(it);
    }
    std::deque<std::shared_ptr<SentMessage>> waiting;
    {
        std::lock_guard<std::mutex> guard(q->mutex);
        q->ended = true;
        waiting.swap(q->sent);
    }
    for (auto& m : waiting) reply(m, 0);
}

} // namespace hostwin

using namespace hostwin;

BOOL WINAPI PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    touchThread();
    DWORD thread = GetCurrentThreadId();
    if (hwnd && !(thread = withWindow(hwnd, DWORD(0), [](Window& w) { return w.thread; })))
        return FALSE;
    return post(thread, hwnd, message, wParam, lParam);
}

BOOL WINAPI PostThreadMessageA(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!threadExists(thread)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (thread == GetCurrentThreadId()) touchThread();
    if (!post(thread, nullptr, message, wParam, lParam)) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) {
    touchThread();
    auto q = queueOf(GetCurrentThreadId());
    changeQueue(*q, [&] {
        q->quit = true;
        q->quitCode = exitCode;
        return true;
    });
}

BOOL WINAPI PeekMessageA(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    if (!msg) return FALSE;
    touchThread();
    auto q = queueOf(GetCurrentThreadId());
    processSentMessages(*q);
    if (!goodFilter(hwnd)) return FALSE;
    return nextMessage(*q, msg, hwnd, first, last, (remove & PM_REMOVE) != 0);
}

// Answers 0 for WM_QUIT, -1 for a filter window that does not exist. Waits
// for a message, a sent one to deliver meanwhile, or the next timer.
BOOL WINAPI GetMessageA(LPMSG msg, HWND hwnd, UINT first, UINT last) {
    if (!msg) return -1;
    touchThread();
    DWORD thread = GetCurrentThreadId();
    auto q = queueOf(thread);
    for (;;) {
        uint64_t seen;
        {
            std::lock_guard<std::mutex> guard(q->mutex);
            seen = q->stamp;
        }
        processSentMessages(*q);
        if (!goodFilter(hwnd)) return -1;
        if (nextMessage(*q, msg, hwnd, first, last, true)) return msg->message != WM_QUIT;
        std::optional<DWORD> timer = untilNextTimer(thread);
        std::unique_lock<std::mutex> guard(q->mutex);
        auto woken = [&] { return q->stamp != seen || !q->sent.empty(); };
        if (timer)
            q->wake.wait_for(guard, std::chrono::milliseconds(*timer), woken);
        else
            q->wake.wait(guard, woken);
    }
}

// A WM_TIMER names its TIMERPROC in lParam; only a live timer's is called,
// so a forged message cannot make the process jump anywhere.
LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    if (!msg) return 0;
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    if (msg->message == WM_TIMER && isTimerProc(GetCurrentThreadId(), proc)) {
        proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (!msg->hwnd) return 0;
    WNDPROC windowProc = withWindow(msg->hwnd, WNDPROC(nullptr), [](Window& w) -> WNDPROC {
        if (w.thread == GetCurrentThreadId()) return w.proc;
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    });
    if (!windowProc) return 0;
    return CallWindowProcA(windowProc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
