// The top-level window the window benchmarks make their controls in.
#ifndef CTLKIT_BENCH_OWNER_H
#define CTLKIT_BENCH_OWNER_H

#include <windows.h>

#include <cstdio>

namespace bench {

// Null, with a message naming the program, when it cannot be made.
inline HWND makeOwner(const char* program) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ctlkit bench owner";
    RegisterClassA(&wc);
    HWND owner = CreateWindowExA(0, wc.lpszClassName, "bench", WS_OVERLAPPEDWINDOW, 0, 0, 400, 400,
                                 nullptr, nullptr, wc.hInstance, nullptr);
    if (!owner) std::fprintf(stderr, "%s: cannot create the owner window\n", program);
    return owner;
}

} // namespace bench

#endif
