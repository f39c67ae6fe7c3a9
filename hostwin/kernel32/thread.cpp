#include <windows.h>

#include <cstdint>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

// Asked on every message; a thread keeps its id, so the kernel is asked once.
DWORD WINAPI GetCurrentThreadId(void) {
    thread_local const DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
    return id;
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
