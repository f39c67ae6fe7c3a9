// Hooks: per-thread chains (newest first) plus process-wide ones. A chain is
// taken as a snapshot when it starts, so a hook may remove itself or others
// while it runs; removed ones are skipped. Only WH_CBT, WH_CALLWNDPROC and
// WH_GETMESSAGE are ever called; the other kinds are accepted and stay
// silent.
#include "kernel32/thread.h"
#include "user32/wm.h"

#include <algorithm>

namespace hostwin {
namespace {

std::vector<std::shared_ptr<Hook>>& hooks() {
    static auto* h = new std::vector<std::shared_ptr<Hook>>;
    return *h;
}

// The chains running on this thread, innermost last.
struct Frame {
    std::vector<std::shared_ptr<Hook>> chain;
    size_t at;
};
thread_local std::vector<Frame> frames;

// A hook of that kind that sees the calling thread's messages.
bool applies(const Hook& h, int id) {
    return h.id == id && (h.thread == 0 || h.thread == GetCurrentThreadId());
}

// Calls the first hook still installed from position `from` on.
LRESULT callFrom(size_t frame, size_t from, int code, WPARAM wParam, LPARAM lParam) {
    for (size_t i = from; i < frames[frame].chain.size(); ++i) {
        std::shared_ptr<Hook> h = frames[frame].chain[i];
        if (h->removed) continue;
        frames[frame].at = i;
        return h->proc(code, wParam, lParam);
    }
    return 0;
}

} // namespace

bool hasHooks(int id) {
    return std::any_of(hooks().begin(), hooks().end(),
                       [&](const auto& h) { return applies(*h, id); });
}

LRESULT callHooks(int id, int code, WPARAM wParam, LPARAM lParam) {
    Frame f{{}, 0};
    {
        std::lock_guard<std::mutex> guard(lock());
        for (const auto& h : hooks())
            if (applies(*h, id)) f.chain.push_back(h);
    }
    if (f.chain.empty()) return 0;
    frames.push_back(std::move(f));
    LRESULT r = callFrom(frames.size() - 1, 0, code, wParam, lParam);
    frames.pop_back();
    return r;
}

void dropThreadHooks(DWORD thread) {
    std::lock_guard<std::mutex> guard(lock());
    auto& list = hooks();
    for (auto& h : list)
        if (h->thread == thread) {
            h->removed = true;
            deleteHook(h->handle);
        }
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const auto& h) { return h->removed.load(); }),
        list.end());
}

} // namespace hostwin

using namespace hostwin;

// A hook on another thread of the process is allowed; threadId 0 (every
// thread) needs a module, as on the platform.
HHOOK WINAPI SetWindowsHookExA(int id, HOOKPROC proc, HINSTANCE module, DWORD threadId) {
    if (id < WH_MSGFILTER || id > WH_MOUSE_LL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!proc) {
        SetLastError(ERROR_INVALID_FILTER_PROC);
        return nullptr;
    }
    if (!threadId && !module) {
        SetLastError(ERROR_HOOK_NEEDS_HMOD);
        return nullptr;
    }
    if (threadId && !threadExists(threadId)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (threadId == GetCurrentThreadId()) touchThread();
    auto h = std::make_shared<Hook>();
    h->id = id;
    h->proc = proc;
    h->thread = threadId;
    std::lock_guard<std::mutex> guard(lock());
    h->handle = newHook(h);
    if (!h->handle) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    hooks().insert(hooks().begin(), h);
    return h->handle;
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hook) {
    if (!hook) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(lock());
    std::shared_ptr<Hook> h = sharedHook(hook);
    if (!h) {
        SetLastError(ERROR_INVALID_HOOK_HANDLE);
        return FALSE;
    }
    h->removed = true;
    deleteHook(hook);
    auto& list = hooks();
    list.erase(std::find(list.begin(), list.end(), h));
    return TRUE;
}

// Passes on to the next hook of the chain this thread is running; outside a
// hook it answers 0. The handle argument is not needed, as on the platform.
LRESULT WINAPI CallNextHookEx(HHOOK, int code, WPARAM wParam, LPARAM lParam) {
    if (frames.empty()) return 0;
    size_t frame = frames.size() - 1;
    size_t at = frames[frame].at;
    LRESULT r = callFrom(frame, at + 1, code, wParam, lParam);
    frames[frame].at = at;
    return r;
}
