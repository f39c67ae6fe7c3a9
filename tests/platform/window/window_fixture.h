// The window suite's fixture: a probe class whose procedure keeps what
// creation handed it, a hidden top-level window for each test to make its
// windows in, and helpers that pick messages out of a Trace. Shared by the
// suite's files, each of which runs over hostwin and, unchanged, under Wine.
#ifndef CTLKIT_TESTS_PLATFORM_WINDOW_FIXTURE_H
#define CTLKIT_TESTS_PLATFORM_WINDOW_FIXTURE_H

#include <windows.h>

#include "trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>
#ifndef _WIN32
#include <hostwin/hostwin.h>
#endif

inline HINSTANCE instance() {
    return GetModuleHandleA(nullptr);
}

// A class of this module, as the tests register it.
inline WNDCLASSA classNamed(const char* name, WNDPROC proc = DefWindowProcA) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = instance();
    wc.lpszClassName = name;
    return wc;
}

// A class whose procedure keeps what creation handed it and can refuse.
struct Probe {
    static inline std::vector<CREATESTRUCTA> created; // WM_NCCREATE, then WM_CREATE
    static inline std::vector<LONG> styleInCreate;    // GWL_STYLE seen in WM_CREATE
    static inline LRESULT ncCreateReply = TRUE;
    static inline LRESULT createReply = 0;
    static inline bool vetoStyle = false; // WM_STYLECHANGING drops WS_BORDER

    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_NCCREATE:
            created.push_back(*reinterpret_cast<CREATESTRUCTA*>(lParam));
            if (ncCreateReply != TRUE) return ncCreateReply;
            break;
        case WM_CREATE:
            created.push_back(*reinterpret_cast<CREATESTRUCTA*>(lParam));
            styleInCreate.push_back(GetWindowLongA(hwnd, GWL_STYLE));
            return createReply;
        case WM_STYLECHANGING:
            if (vetoStyle) reinterpret_cast<STYLESTRUCT*>(lParam)->styleNew &= ~WS_BORDER;
            break;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    static void reset() {
        created.clear();
        styleInCreate.clear();
        ncCreateReply = TRUE;
        createReply = 0;
        vetoStyle = false;
    }
};

inline constexpr const char* probeClass = "WindowTestProbe";
inline constexpr int probeExtra = 2 * sizeof(LONG_PTR);

class WindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSA wc = classNamed(probeClass, Probe::proc);
        wc.cbWndExtra = probeExtra;
        ASSERT_NE(RegisterClassA(&wc), 0);
    }
    static void TearDownTestSuite() { UnregisterClassA(probeClass, instance()); }

    void SetUp() override {
        Probe::reset();
#ifndef _WIN32
        liveBefore_ = hostwin_live_windows();
#endif
        // An overlapped window that is never shown: its children stay hidden,
        // so no painting or activation enters the sequences below.
        top_ = CreateWindowExA(0, probeClass, "Top", WS_OVERLAPPED, 10, 20, 300, 200, nullptr,
                               nullptr, instance(), nullptr);
        ASSERT_NE(top_, nullptr);
        Probe::reset();
    }
    void TearDown() override {
        DestroyWindow(top_);
#ifndef _WIN32
        EXPECT_EQ(hostwin_live_windows(), liveBefore_) << "windows left behind";
#endif
    }

    HWND child(DWORD style = WS_CHILD, DWORD exStyle = 0, int id = 0, const char* text = "",
               const char* cls = probeClass) {
        return CreateWindowExA(exStyle, cls, text, style, 5, 6, 100, 50, top_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance(),
                               nullptr);
    }

    HWND top_ = nullptr;
#ifndef _WIN32
    size_t liveBefore_ = 0;
#endif
};

inline const Creation* creationOf(const Trace& trace, HWND hwnd) {
    for (const Creation& c : trace.creations())
        if (c.hwnd == hwnd) return &c;
    return nullptr;
}

inline std::vector<HWND> destroyedAmong(const Trace& trace, std::initializer_list<HWND> windows) {
    std::vector<HWND> out;
    for (HWND h : trace.destructions())
        for (HWND w : windows)
            if (h == w) out.push_back(h);
    return out;
}

// Messages to any of the given windows, in the order they were sent; only
// those with the given numbers, if any are given.
inline std::vector<Sent> sentAmong(const Trace& trace, std::initializer_list<HWND> windows,
                                   std::initializer_list<UINT> messages = {}) {
    std::vector<Sent> out;
    for (const Sent& s : trace.sent()) {
        bool wanted = messages.size() == 0 ||
                      std::find(messages.begin(), messages.end(), s.message) != messages.end();
        if (wanted && std::find(windows.begin(), windows.end(), s.hwnd) != windows.end())
            out.push_back(s);
    }
    return out;
}

inline LPARAM lp(HWND hwnd) {
    return reinterpret_cast<LPARAM>(hwnd);
}

#endif
