// "msctls_progress32": range, position and step, as the platform answers.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "controls.h"
#include "trace.h"

#ifndef _WIN32
#include <hostwin/hostwin.h>
#endif

namespace {

OwnerWindow ownerWindow;

class Progress : public testing::Test {
protected:
    void SetUp() override {
        InitCommonControls();
        bar = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 20,
                              ownerWindow.hwnd(), reinterpret_cast<HMENU>(7),
                              GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override { DestroyWindow(bar); }

    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageA(bar, message, wParam, lParam);
    }
    PBRANGE range() {
        PBRANGE r = {-7, -7};
        send(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&r));
        return r;
    }
    LRESULT pos() { return send(PBM_GETPOS); }

    HWND bar = nullptr;
};

TEST_F(Progress, StartsAtZeroOfHundredWithStepTen) {
    EXPECT_EQ(send(PBM_GETPOS), 0);
    EXPECT_EQ(send(PBM_GETRANGE, TRUE, 0), 0);
    EXPECT_EQ(send(PBM_GETRANGE, FALSE, 0), 100);
    EXPECT_EQ(range().iLow, 0);
    EXPECT_EQ(range().iHigh, 100);
    EXPECT_EQ(send(PBM_GETSTEP), 10);
    EXPECT_EQ(send(PBM_SETSTEP, 3), 10) << "PBM_SETSTEP answers the step it replaces";
    EXPECT_EQ(send(PBM_GETSTEP), 3);
}

TEST_F(Progress, KeepsItsStyleAndClass) {
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(bar, GWL_STYLE)), DWORD(WS_CHILD | WS_VISIBLE));
    HWND styled = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | PBS_SMOOTH | PBS_VERTICAL, 0,
                                  0, 10, 10, ownerWindow.hwnd(), nullptr, nullptr, nullptr);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(styled, GWL_STYLE)),
              DWORD(WS_CHILD | PBS_SMOOTH | PBS_VERTICAL));
    DestroyWindow(styled);

    char name[64] = {};
    EXPECT_EQ(GetClassNameA(bar, name, sizeof name), 17);
    EXPECT_STREQ(name, "msctls_progress32");
    WNDCLASSA wc = {};
    ASSERT_TRUE(GetClassInfoA(nullptr, PROGRESS_CLASSA, &wc));
    EXPECT_TRUE(wc.style & CS_GLOBALCLASS);
}

// PBM_SETRANGE takes two unsigned 16-bit halves and answers the range it
// replaces packed the same way, each end cut to its low 16 bits, as a DWORD.
TEST_F(Progress, SetRangeTakesUnsignedHalvesAndAnswersThePreviousRange) {
    struct Case {
        LPARAM lParam;
        int low, high;
    } cases[] = {
        {MAKELPARAM(0, 100), 0, 100},        {MAKELPARAM(5, 50), 5, 50},
        {MAKELPARAM(0, 65535), 0, 65535},    {MAKELPARAM(40000, 50000), 40000, 50000},
        {MAKELPARAM(-10, -1), 65526, 65535}, {MAKELPARAM(10, 10), 10, 10},
        {MAKELPARAM(20, 10), 20, 10},        {MAKELPARAM(0, 0), 0, 0},
    };
    PBRANGE before = range();
    for (const Case& c : cases) {
        LRESULT previous = send(PBM_SETRANGE, 0, c.lParam);
        EXPECT_EQ(previous, unsignedReply(MAKELONG(before.iLow, before.iHigh)))
            << "setting " << c.low << ".." << c.high;
        EXPECT_EQ(range().iLow, c.low);
        EXPECT_EQ(range().iHigh, c.high);
        EXPECT_EQ(send(PBM_GETRANGE, FALSE, 0), c.high);
        before = range();
    }
    // The wParam of PBM_SETRANGE means nothing.
    send(PBM_SETRANGE, 123, MAKELPARAM(1, 2));
    EXPECT_EQ(range().iLow, 1);
    EXPECT_EQ(range().iHigh, 2);
}

TEST_F(Progress, SetRange32TakesSignedEndsAndAnswersTheirLowWords) {
    EXPECT_EQ(send(PBM_SETRANGE32, static_cast<WPARAM>(-100000), 100000), MAKELONG(0, 100));
    EXPECT_EQ(range().iLow, -100000);
    EXPECT_EQ(range().iHigh, 100000);
    EXPECT_EQ(send(PBM_SETRANGE32, static_cast<WPARAM>(-50), 9), unsignedReply(0x86a07960u));
    EXPECT_EQ(send(PBM_SETRANGE, 0, MAKELPARAM(0, 100)), unsignedReply(0x0009ffceu));
    send(PBM_SETRANGE32, static_cast<WPARAM>(-100), -50);
    EXPECT_EQ(range().iLow, -100);
    EXPECT_EQ(range().iHigh, -50);
    EXPECT_EQ(send(PBM_GETRANGE, FALSE, 0), -50);
    EXPECT_EQ(send(PBM_GETRANGE, 2, 0), -100) << "any nonzero wParam asks for the low end";
}

// A new range brings the position into it: up to the low end first, then
// down to the high end, so a reversed range leaves it at its high end.
TEST_F(Progress, PositionIsClampedToTheRange) {
    struct Case {
        int low, high, set;
        LRESULT afterRange, afterSet;
    } cases[] = {
        {0, 100, 50, 0, 50},  {0, 100, 150, 0, 100},    {0, 100, -5, 0, 0},
        {40, 60, 30, 40, 40}, {-100, -50, 0, -50, -50}, {5, 5, 9, 5, 5},
        {50, 10, 30, 10, 10}, {9, 3, 7, 3, 3},          {-2147483647 - 1, 2147483647, -7, 3, -7},
    };
    for (const Case& c : cases) {
        send(PBM_SETRANGE32, 0, 100);
        send(PBM_SETPOS, c.low == -2147483647 - 1 ? 3 : 0);
        send(PBM_SETRANGE32, static_cast<WPARAM>(c.low), c.high);
        EXPECT_EQ(pos(), c.afterRange) << "range " << c.low << ".." << c.high;
        // PBM_SETPOS answers the previous position unsigned, as PBM_DELTAPOS
        // and PBM_STEPIT do not: a 64-bit process sees -50 as 4294967246.
        LRESULT previous = send(PBM_SETPOS, static_cast<WPARAM>(c.set));
        EXPECT_EQ(previous, static_cast<LRESULT>(static_cast<UINT>(c.afterRange)))
            << "PBM_SETPOS answers the previous position";
        EXPECT_EQ(pos(), c.afterSet) << "range " << c.low << ".." << c.high << ", set " << c.set;
    }
}

// A negative previous position: PBM_DELTAPOS, PBM_STEPIT and PBM_GETPOS keep
// its sign at pointer width, PBM_SETPOS does not.
TEST_F(Progress, OnlySetPosAnswersANegativePositionWithoutItsSign) {
    send(PBM_SETRANGE32, static_cast<WPARAM>(-100), -50);
    EXPECT_EQ(send(PBM_SETPOS, static_cast<WPARAM>(-60)),
              static_cast<LRESULT>(static_cast<UINT>(-50)));
    EXPECT_EQ(send(PBM_DELTAPOS, 5), -60);
    EXPECT_EQ(send(PBM_STEPIT), -55);
}

TEST_F(Progress, DeltaPosMovesWithinTheRangeAndAnswersThePreviousPosition) {
    send(PBM_SETPOS, 10);
    EXPECT_EQ(send(PBM_DELTAPOS, 25), 10);
    EXPECT_EQ(pos(), 35);
    EXPECT_EQ(send(PBM_DELTAPOS, 100), 35);
    EXPECT_EQ(pos(), 100);
    EXPECT_EQ(send(PBM_DELTAPOS, static_cast<WPARAM>(-300)), 100);
    EXPECT_EQ(pos(), 0);
    EXPECT_EQ(send(PBM_DELTAPOS, 0), 0);
}

// PBM_STEPIT past the high end starts over: above it the position becomes
// (pos - low) % (high - low) + low, below the low end (pos - low) % (high -
// low) + high, both tested in that order in 32-bit arithmetic; an empty range
// keeps the position.
TEST_F(Progress, StepItStartsOverPastEitherEnd) {
    struct Case {
        int low, high, step, start;
        std::vector<int> positions;
    } cases[] = {
        {0, 100, 30, 0, {30, 60, 90, 20, 50, 80}},
        {0, 100, 100, 0, {100, 0, 100}},
        {0, 100, 250, 0, {50, 0, 50}},
        {0, 100, 10, 100, {10, 20}},
        {0, 100, 0, 30, {30}},
        {10, 50, 15, 10, {25, 40, 15, 30, 45, 20, 35, 50}},
        {10, 50, 40, 10, {50, 10, 50}},
        {10, 50, 100, 10, {30, 10, 30}},
        {10, 50, -15, 50, {35, 20, 45, 30, 15, 40, 25, 10}},
        {10, 50, -100, 50, {30, 50, 30}},
        {-50, -10, 15, -50, {-35, -20, -45, -30}},
        {5, 5, 10, 5, {5, 5}},
        {5, 5, -3, 5, {5}},
        {50, 10, 10, 10, {-20, -10, 0, 10, -20}},
        {0, 2147483647, 0x40000000, 0x7ffffff0, {1073741807, 2147483631, 1073741806}},
        {-2147483647 - 1, 2147483647, 5, 0x7ffffffe, {-2147483645, -2147483640}},
    };
    for (const Case& c : cases) {
        send(PBM_SETRANGE32, static_cast<WPARAM>(c.low), c.high);
        send(PBM_SETSTEP, static_cast<WPARAM>(c.step));
        send(PBM_SETPOS, static_cast<WPARAM>(c.start));
        LRESULT expectedPrevious = c.start;
        for (size_t i = 0; i < c.positions.size(); ++i) {
            EXPECT_EQ(send(PBM_STEPIT), expectedPrevious)
                << "PBM_STEPIT answers the previous position";
            EXPECT_EQ(pos(), c.positions[i])
                << "range " << c.low << ".." << c.high << " step " << c.step << ", step " << i + 1;
            expectedPrevious = c.positions[i];
        }
    }
}

TEST_F(Progress, StepTakesAnyInt) {
    for (int step : {70000, -5, 0x12345678, 0}) {
        send(PBM_SETSTEP, static_cast<WPARAM>(step));
        EXPECT_EQ(send(PBM_GETSTEP), step);
    }
}

// Each colour message answers the colour it replaces; the bar starts with
// the default colours, and a get answers what was set.
TEST_F(Progress, ColoursAnswerThePreviousOne) {
    struct Case {
        UINT set, get;
    } cases[] = {{PBM_SETBARCOLOR, PBM_GETBARCOLOR}, {PBM_SETBKCOLOR, PBM_GETBKCOLOR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(MessageName(c.set));
        EXPECT_EQ(send(c.get), LRESULT(CLR_DEFAULT));
        EXPECT_EQ(send(c.set, 0, RGB(1, 2, 3)), LRESULT(CLR_DEFAULT));
        EXPECT_EQ(send(c.get), LRESULT(RGB(1, 2, 3)));
        EXPECT_EQ(send(c.set, 0, CLR_NONE), LRESULT(RGB(1, 2, 3)));
        EXPECT_EQ(send(c.set, 0, CLR_DEFAULT), LRESULT(CLR_NONE));
    }
    EXPECT_EQ(send(PBM_SETBARCOLOR, 0, RGB(9, 9, 9)), LRESULT(CLR_DEFAULT)) << "colours apart";
}

TEST_F(Progress, SendsNothingToItsOwner) {
    Trace trace;
    send(PBM_SETRANGE, 0, MAKELPARAM(0, 10));
    send(PBM_SETPOS, 5);
    send(PBM_STEPIT);
    send(PBM_DELTAPOS, 3);
    EXPECT_TRUE(Matches(trace.sentTo(ownerWindow.hwnd()), {}));
}

TEST_F(Progress, WindowTextIsOrdinary) {
    char text[16] = "x";
    EXPECT_EQ(GetWindowTextLengthA(bar), 0);
    EXPECT_TRUE(SetWindowTextA(bar, "abc"));
    EXPECT_EQ(GetWindowTextA(bar, text, sizeof text), 3);
    EXPECT_STREQ(text, "abc");
}

TEST(ProgressHandles, NullAndDestroyedBarsAnswerZero) {
    InitCommonControls();
    HWND bar = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD, 0, 0, 10, 10, ownerWindow.hwnd(),
                               nullptr, nullptr, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(DestroyWindow(bar));
    for (HWND h : {bar, static_cast<HWND>(nullptr)}) {
        EXPECT_EQ(SendMessageA(h, PBM_SETPOS, 5, 0), 0);
        EXPECT_EQ(SendMessageA(h, PBM_GETPOS, 0, 0), 0);
        EXPECT_EQ(SendMessageA(h, PBM_SETRANGE, 0, MAKELPARAM(0, 5)), 0);
        EXPECT_EQ(SendMessageA(h, PBM_STEPIT, 0, 0), 0);
    }
}

TEST(InitCommonControls, ExChecksTheStructureSize) {
    InitCommonControls();
    struct Case {
        DWORD size, classes;
        BOOL result;
    } cases[] = {
        {sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS, TRUE},
        {sizeof(INITCOMMONCONTROLSEX), ICC_TREEVIEW_CLASSES | ICC_PROGRESS_CLASS, TRUE},
        {sizeof(INITCOMMONCONTROLSEX), 0, TRUE},
        {sizeof(INITCOMMONCONTROLSEX), 0xffffffff, TRUE},
        {0, ICC_PROGRESS_CLASS, FALSE},
        {sizeof(INITCOMMONCONTROLSEX) + 4, ICC_PROGRESS_CLASS, FALSE},
    };
    for (const Case& c : cases) {
        INITCOMMONCONTROLSEX init = {c.size, c.classes};
        EXPECT_EQ(InitCommonControlsEx(&init), c.result) << "dwSize " << c.size;
    }
    EXPECT_FALSE(InitCommonControlsEx(nullptr));
}

#ifndef _WIN32
TEST(ProgressResources, BarsLeaveNoWindowBehind) {
    size_t before = hostwin_live_windows();
    for (int i = 0; i < 3; ++i) {
        HWND bar = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD, 0, 0, 10, 10,
                                   ownerWindow.hwnd(), nullptr, nullptr, nullptr);
        SendMessageA(bar, PBM_STEPIT, 0, 0);
        DestroyWindow(bar);
    }
    EXPECT_EQ(hostwin_live_windows(), before);
}
#endif

} // namespace
