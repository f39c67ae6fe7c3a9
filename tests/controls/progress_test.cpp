// myProgress: range and position from DrawMe, stepping and the tally.
#include "fixture.h"

#include <climits>

namespace {

class ProgressTest : public ControlTest {
protected:
    myProgress make(int rangeMax, int step, int position = 0) {
        myProgress bar;
        bar.step = step;
        bar.position = position;
        bar.rangeMax = rangeMax;
        place(bar, owner, instance, 10, 10, 200, 20);
        bar.controlId = 60;
        bar.DrawMe();
        EXPECT_NE(bar.hWnd, nullptr);
        return bar;
    }
};

int barPosition(HWND bar) {
    return static_cast<int>(SendMessageA(bar, PBM_GETPOS, 0, 0));
}

} // namespace

// Only the low 16 bits of rangeMax reach the control, as its maximum.
TEST_F(ProgressTest, DrawMeSendsTheRangeAndPutsTheBarAtZero) {
    const struct {
        int rangeMax;
        LPARAM lParam;
        int maximum;
    } cases[] = {
        {100, 0x00640000, 100},    {65535, static_cast<LPARAM>(0xFFFF0000u), 65535}, {65536, 0, 0},
        {70000, 0x11700000, 4464}, {-1, static_cast<LPARAM>(0xFFFF0000u), 65535},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rangeMax);
        trace.clear();
        myProgress bar = make(c.rangeMax, 1, 77);
        EXPECT_TRUE(
            Matches(controlMessages(bar.hWnd), {{PBM_SETRANGE, 0, c.lParam}, {PBM_SETPOS, 0, 0}}));
        EXPECT_EQ(bar.rangeMax, c.rangeMax) << "the record keeps the whole value";
        EXPECT_EQ(bar.position, 0);
        PBRANGE range = {};
        SendMessageA(bar.hWnd, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
        EXPECT_EQ(range.iLow, 0);
        EXPECT_EQ(range.iHigh, c.maximum);
        EXPECT_EQ(barPosition(bar.hWnd), 0);
        bar.Destroy();
    }
}

// The bar moves by its own increment (10 unless set); `step` feeds only
// the tally, which wraps in 32 bits.
TEST_F(ProgressTest, DoMultipleIncStepsTheBarAndAdvancesTheTally) {
    const struct {
        int step, start, steps;
        int stepIts;
        int position;
    } cases[] = {
        {10, 0, 5, 5, 50},           {3, 0, 5, 5, 15},         {10, 0, 0, 0, 0},
        {10, 0, -3, 0, -30},         {10, 0, INT_MIN, 0, 0}, // INT_MIN * 10 wraps to 0
        {1, INT_MAX, 1, 1, INT_MIN}, {0x40000000, 0, 4, 4, 0}, {-7, 5, 2, 2, -9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "step " << c.step << ", start " << c.start << ", n " << c.steps);
        myProgress bar = make(1000, c.step);
        bar.position = c.start;
        trace.clear();
        bar.DoMultipleInc(c.steps);
        std::vector<Want> stepIts(c.stepIts, Want{PBM_STEPIT, 0, 0});
        EXPECT_TRUE(Matches(controlMessages(bar.hWnd), stepIts));
        EXPECT_EQ(bar.position, c.position);
        EXPECT_EQ(barPosition(bar.hWnd), 10 * c.stepIts);
        bar.Destroy();
    }
}

// UpdateWindow paints a pending update at once, even with no step sent.
// (With steps, the control may paint on its own as it moves.)
TEST_F(ProgressTest, DoMultipleIncRepaintsAtOnceWithoutSteps) {
#ifndef _WIN32
    GTEST_SKIP() << "known divergence: hostwin paints nothing, so UpdateWindow sends no WM_PAINT";
#endif
    ShowWindow(owner, SW_SHOWNA);
    myProgress bar = make(100, 10);
    UpdateWindow(owner);
    for (int steps : {0, -3}) {
        SCOPED_TRACE(steps);
        InvalidateRect(bar.hWnd, nullptr, TRUE);
        trace.clear();
        bar.DoMultipleInc(steps);
        EXPECT_EQ(trace.sentTo(bar.hWnd, WM_PAINT).size(), 1u);
    }
    bar.Destroy();
}

TEST_F(ProgressTest, SecondDrawMeResetsTheTallyAndMakesANewBar) {
    myProgress bar = make(100, 10);
    bar.DoMultipleInc(3);
    HWND first = bar.hWnd;
    trace.clear();
    bar.DrawMe();
    EXPECT_NE(bar.hWnd, first);
    EXPECT_EQ(bar.position, 0);
    EXPECT_EQ(barPosition(first), 30) << "the first bar is left as it was";
    EXPECT_TRUE(
        Matches(controlMessages(bar.hWnd), {{PBM_SETRANGE, 0, 0x00640000}, {PBM_SETPOS, 0, 0}}));
    DestroyWindow(first);
    bar.Destroy();
}

TEST_F(ProgressTest, AfterDestroyTheTallyStillMoves) {
    myProgress bar = make(100, 10);
    bar.DoMultipleInc(2);
    bar.Destroy();
    trace.clear();
    bar.DoMultipleInc(4);
    EXPECT_EQ(bar.position, 60);
    EXPECT_EQ(bar.step, 10);
    EXPECT_EQ(bar.rangeMax, 100);
    EXPECT_TRUE(trace.sent().empty());
}
