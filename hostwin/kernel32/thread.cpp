#include "kernel32/thread.h"

#include <cstdint>
#include <iterator>
#include <mutex>
#include <string>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>
#include <unordered_set>

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;

// The kernel lists a thread in /proc/self/task for a moment after a join of
// it has returned, so the threads that asked their id note when they end.
std::mutex endedLock;
std::unordered_set<DWORD> ended;

bool listed(DWORD thread) {
    std::string path = "/proc/self/task/" + std::to_string(thread);
    return access(path.c_str(), F_OK) == 0;
}

struct Lifetime {
    DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
    Lifetime() {
        std::lock_guard<std::mutex> hold(endedLock);
        ended.erase(id); // the kernel gives an ended thread's id out again
    }
    ~Lifetime() {
        std::lock_guard<std::mutex> hold(endedLock);
        ended.insert(id);
        if (ended.size() < 256) return;
        for (auto i = ended.begin(); i != ended.end();) // the kernel has let go of most
            i = listed(*i) ? std::next(i) : ended.erase(i);
    }
};
} // namespace

bool hostwin::threadExists(DWORD thread) {
    {
        std::lock_guard<std::mutex> hold(endedLock);
        if (ended.count(thread)) return false;
    }
    return listed(thread);
}

// Asked on every message; a thread keeps its id, so the kernel is asked once.
DWORD WINAPI GetCurrentThreadId(void) {
    thread_local const Lifetime self;
    return self.id;
}

DWORD WINAPI GetTickCount(void) {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<DWORD>(static_cast<uint64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000);
}

DWORD WINAPI GetLastError(void) {
    return lastError;
}

void WINAPI SetLastError(DWORD error) {
    lastError = error;
}

void WINAPI Sleep(DWORD milliseconds) {
    timespec delay = {static_cast<time_t>(milliseconds / 1000),
                      static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&delay, &delay) != 0) {
    }
}
