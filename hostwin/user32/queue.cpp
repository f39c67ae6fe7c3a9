// Message queues, one per thread that needs one: posted messages, messages
// other threads sent and wait on, and the quit flag. A queue has its own
// mutex; the window manager's lock is never held while one is taken.
#include "user32/wm.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <string>
#include <time.h>
#include <unistd.h>

namespace hostwin {
namespace {

struct Queue;

struct SentMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::shared_ptr<Queue> replyTo;
    LRESULT result = 0;
    bool done = false; // under replyTo's mutex
};

struct Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<SentMessage>> sent;
    bool quit = false;
    int quitCode = 0;
    bool ended = false; // its thread is gone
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

void reply(const std::shared_ptr<SentMessage>& m, LRESULT result) {
    {
        std::lock_guard<std::mutex> guard(m->replyTo->mutex);
        m->result = result;
        m->done = true;
    }
    m->replyTo->wake.notify_all();
}

DWORD now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<DWORD>(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

bool post(DWORD thread, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto q = queueOf(thread);
    {
        std::lock_guard<std::mutex> guard(q->mutex);
        if (q->ended) return false;
        q->posted.push_back(MSG{hwnd, message, wParam, lParam, now(), POINT{0, 0}});
    }
    q->wake.notify_all();
    return true;
}

bool inRange(UINT message, UINT first, UINT last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// Takes (or looks at) the first posted message that passes the filter, or
// WM_QUIT once nothing else is waiting.
bool take(Queue& q, LPMSG msg, HWND hwnd, UINT first, UINT last, bool remove) {
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        bool forWindow =
            !hwnd || it->hwnd == hwnd || (hwnd == reinterpret_cast<HWND>(-1) && !it->hwnd);
        if (!forWindow || !inRange(it->message, first, last)) continue;
        *msg = *it;
        if (remove) q.posted.erase(it);
        return true;
    }
    if (q.quit && inRange(WM_QUIT, first, last)) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, now(), POINT{0, 0}};
        if (remove) q.quit = false;
        return true;
    }
    return false;
}

// A filter window must be a live window (or -1 for thread messages).
bool goodFilter(HWND hwnd) {
    if (!hwnd || hwnd == reinterpret_cast<HWND>(-1)) return true;
    return withWindow(hwnd, false, [](Window&) { return true; });
}

// Ends with the thread: its windows, hooks and queue go, and whoever still
// waits on it gets 0.
struct ThreadEnd {
    DWORD thread = GetCurrentThreadId();
    ~ThreadEnd() {
        freeThreadWindows(thread);
        dropThreadHooks(thread);
        dropThreadQueue(thread);
    }
};

} // namespace

bool threadExists(DWORD thread) {
    std::string path = "/proc/self/task/" + std::to_string(thread);
    return access(path.c_str(), F_OK) == 0;
}

void touchThread() {
    static thread_local ThreadEnd end;
    (void)end;
}

void processSentMessages() {
    std::shared_ptr<Queue> q;
    {
        std::lock_guard<std::mutex> guard(queuesMutex());
        auto it = queues().find(GetCurrentThreadId());
        if (it == queues().end()) return;
        q = it->second;
    }
    for (;;) {
        std::shared_ptr<SentMessage> m;
        {
            std::lock_guard<std::mutex> guard(q->mutex);
            if (q->sent.empty()) return;
            m = q->sent.front();
            q->sent.pop_front();
        }
        reply(m, deliverSent(m->hwnd, m->message, m->wParam, m->lParam));
    }
}

LRESULT sendToThread(DWORD thread, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    touchThread();
    auto self = queueOf(GetCurrentThreadId());
    auto target = queueOf(thread);
    auto m = std::make_shared<SentMessage>(SentMessage{hwnd, message, wParam, lParam, self});
    {
        std::lock_guard<std::mutex> guard(target->mutex);
        if (target->ended) return 0;
        target->sent.push_back(m);
    }
    target->wake.notify_all();
    for (;;) {
        processSentMessages(); // a reply may need us to answer first
        std::unique_lock<std::mutex> guard(self->mutex);
        if (m->done) return m->result;
        if (self->sent.empty()) self->wake.wait(guard);
    }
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
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    if (thread == GetCurrentThreadId()) touchThread();
    return post(thread, nullptr, message, wParam, lParam);
}

void WINAPI PostQuitMessage(int exitCode) {
    touchThread();
    auto q = queueOf(GetCurrentThreadId());
    {
        std::lock_guard<std::mutex> guard(q->mutex);
        q->quit = true;
        q->quitCode = exitCode;
    }
    q->wake.notify_all();
}

BOOL WINAPI PeekMessageA(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    if (!msg) return FALSE;
    touchThread();
    processSentMessages();
    if (!goodFilter(hwnd)) return FALSE;
    auto q = queueOf(GetCurrentThreadId());
    std::lock_guard<std::mutex> guard(q->mutex);
    return take(*q, msg, hwnd, first, last, (remove & PM_REMOVE) != 0);
}

// Answers 0 for WM_QUIT, -1 for a filter window that does not exist.
BOOL WINAPI GetMessageA(LPMSG msg, HWND hwnd, UINT first, UINT last) {
    if (!msg) return -1;
    touchThread();
    auto q = queueOf(GetCurrentThreadId());
    for (;;) {
        processSentMessages();
        if (!goodFilter(hwnd)) return -1;
        std::unique_lock<std::mutex> guard(q->mutex);
        if (take(*q, msg, hwnd, first, last, true)) return msg->message != WM_QUIT;
        if (q->sent.empty()) q->wake.wait(guard);
    }
}

// Keyboard input is not modelled, so there is nothing to translate.
BOOL WINAPI TranslateMessage(const MSG*) {
    return FALSE;
}

// Calls the window's procedure directly; a sent-message hook does not see it.
LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    if (!msg || !msg->hwnd) return 0;
    WNDPROC proc = withWindow(msg->hwnd, WNDPROC(nullptr), [](Window& w) -> WNDPROC {
        if (w.thread == GetCurrentThreadId()) return w.proc;
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    });
    if (!proc) return 0;
    return CallWindowProcA(proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
