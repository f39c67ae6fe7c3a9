// What a 64-bit process sees wider than a 32-bit one: the window longs and
// control ids at pointer width. Each expectation holds in both builds; where
// the two differ it names both.
#include "window_fixture.h"

#include <cstdint>

namespace {

constexpr bool wide = sizeof(LONG_PTR) == 8;

// A 32-bit value as pointer-width data: the platform widens it without its sign.
LONG_PTR unsignedWide(DWORD v) {
    return static_cast<LONG_PTR>(static_cast<ULONG_PTR>(v));
}

TEST_F(WindowTest, StylesReadAtPointerWidthKeepNoSign) {
    HWND w = CreateWindowExA(0, probeClass, "", WS_POPUP | WS_BORDER, 0, 0, 10, 10, nullptr,
                             nullptr, instance(), nullptr);
    ASSERT_NE(w, nullptr);
    const DWORD style = static_cast<DWORD>(GetWindowLongA(w, GWL_STYLE));
    ASSERT_TRUE(style & WS_POPUP) << "the top bit is set";
    EXPECT_EQ(GetWindowLongPtrA(w, GWL_STYLE), unsignedWide(style));
    EXPECT_EQ(SetWindowLongPtrA(w, GWL_STYLE, static_cast<LONG_PTR>(WS_POPUP)),
              unsignedWide(style));
    EXPECT_EQ(SetWindowLongPtrA(w, GWL_EXSTYLE, unsignedWide(0x80000000u)), 0);
    EXPECT_EQ(GetWindowLongPtrA(w, GWL_EXSTYLE), unsignedWide(0x80000000u));
    EXPECT_EQ(GetWindowLongA(w, GWL_EXSTYLE), static_cast<LONG>(0x80000000u)) << "a LONG as ever";
    DestroyWindow(w);
}

TEST_F(WindowTest, UserDataAndIdsKeepAllTheirBits) {
    HWND w = child();
    const LONG_PTR big = static_cast<LONG_PTR>(static_cast<ULONG_PTR>(0x123456789ABCDEF0ull));
    SetWindowLongPtrA(w, GWLP_USERDATA, big);
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_USERDATA), big)
        << "cut to 32 bits only in a 32-bit process";
    EXPECT_EQ(GetWindowLongA(w, GWLP_USERDATA), static_cast<LONG>(0x9ABCDEF0u)) << "the low half";

    // An id given as a menu handle is kept whole; GetDlgCtrlID answers its low
    // half, and GetDlgItem compares the whole id with the int it is given,
    // widened with its sign: in a 64-bit process 0x80000001 is not -2147483647.
    struct Case {
        ULONG_PTR given;
        int asked;
        bool found;
    } cases[] = {
        {static_cast<ULONG_PTR>(static_cast<LONG_PTR>(-5)), -5, true},
        {0x7FFFFFFF, 0x7FFFFFFF, true},
        {0x80000001u, static_cast<int>(0x80000001u), !wide},
    };
    for (const Case& c : cases) {
        HWND item = CreateWindowExA(0, probeClass, "", WS_CHILD, 0, 0, 10, 10, top_,
                                    reinterpret_cast<HMENU>(c.given), instance(), nullptr);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(GetWindowLongPtrA(item, GWLP_ID), static_cast<LONG_PTR>(c.given)) << c.asked;
        EXPECT_EQ(GetDlgCtrlID(item), c.asked);
        EXPECT_EQ(GetDlgItem(top_, c.asked), c.found ? item : nullptr) << c.asked;
        DestroyWindow(item);
    }
    DestroyWindow(w);
}

TEST_F(WindowTest, RepliesPassAtPointerWidth) {
    struct Local {
        static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == WM_USER)
                return static_cast<LRESULT>(static_cast<ULONG_PTR>(0x100000005ull));
            if (message == WM_USER + 1) return -7;
            return DefWindowProcA(hwnd, message, wParam, lParam);
        }
    };
    HWND w = child();
    SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Local::proc));
    EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), wide ? static_cast<LRESULT>(0x100000005ll) : 5);
    EXPECT_EQ(SendMessageA(w, WM_USER + 1, 0, 0), -7);
    // A posted message keeps its parameters whole too.
    PostMessageA(w, WM_USER + 2, static_cast<WPARAM>(0x123456789ull), -2);
    MSG msg = {};
    ASSERT_TRUE(PeekMessageA(&msg, w, WM_USER + 2, WM_USER + 2, PM_REMOVE));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(0x123456789ull));
    EXPECT_EQ(msg.lParam, -2);
    DestroyWindow(w);
}

// WM_MOVE packs the client origin as a LONG: above and left of the parent's
// client area, a 64-bit program sees it negative too.
LPARAM movedTo = 0;
LRESULT CALLBACK keepMove(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOVE) movedTo = lParam;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(WindowTest, MoveOriginKeepsItsSign) {
    HWND w = child();
    SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(keepMove));
    MoveWindow(w, -10, -20, 30, 30, TRUE);
    EXPECT_EQ(movedTo, static_cast<LPARAM>(MAKELONG(-10, -20)));
    EXPECT_LT(movedTo, 0);
    DestroyWindow(w);
}

// A timer's id is pointer-wide: in a 64-bit process its upper half tells
// two timers apart; in a 32-bit one the same id is 1.
TEST_F(WindowTest, TimerIdsKeepAllTheirBits) {
    HWND w = child();
    const UINT_PTR id = static_cast<UINT_PTR>(0x100000001ull);
    EXPECT_EQ(SetTimer(w, id, 10, nullptr), id);
    Sleep(50);
    MSG msg = {};
    ASSERT_TRUE(PeekMessageA(&msg, w, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(msg.wParam, id);
    EXPECT_EQ(KillTimer(w, 1) != 0, !wide) << "the low half alone";
    EXPECT_EQ(KillTimer(w, id) != 0, wide);
    DestroyWindow(w);
}

} // namespace
