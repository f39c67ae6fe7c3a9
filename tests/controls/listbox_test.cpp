// listbox: entry numbers that double as positions, the moves of entryKeys,
// reading lines of any length, and Move.
#include "fixture.h"

namespace {

using Lines = std::vector<std::string>;
using Keys = std::vector<int>;

class ListBoxTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        lb.caption = "no such entry";
        place(lb, owner, instance, 20, 30, 150, 120);
        lb.reserved = 0x5EED;
        lb.controlId = 80;
        lb.DrawMe();
        ASSERT_NE(lb.hWnd, nullptr);
        trace.clear();
    }
    // T0, T1 and T2 under the entry numbers 0, 1 and 2.
    void addThree() {
        lb.Add(0, "T0");
        lb.Add(1, "T1");
        lb.Add(2, "T2");
    }
    // Messages since the last look, then forgets them.
    std::vector<Sent> take() {
        std::vector<Sent> sent = controlMessages(lb.hWnd);
        trace.clear();
        return sent;
    }

    listbox lb;
};

} // namespace

TEST_F(ListBoxTest, AddAppendsTheNumberAndTheLine) {
    trace.clear();
    addThree();
    EXPECT_TRUE(
        Matches(take(), {AnyL(LB_ADDSTRING, 0), AnyL(LB_ADDSTRING, 0), AnyL(LB_ADDSTRING, 0)}));
    EXPECT_EQ(keys(lb), (Keys{0, 1, 2}));
    EXPECT_EQ(listLines(lb.hWnd), (Lines{"T0", "T1", "T2"}));
    trace.clear();
    EXPECT_EQ(str(lb.EntryText(1)), "T1");
    EXPECT_TRUE(Matches(take(), {{LB_GETTEXTLEN, 1, 0}, AnyL(LB_GETTEXT, 1)}));
    EXPECT_EQ(lb.reserved, 0x5EED);
}

TEST_F(ListBoxTest, LinesKeepTheOrderOfAdding) {
    lb.Add(0, "Zeta");
    lb.Add(1, "Alpha");
    lb.Add(2, "Mu");
    EXPECT_EQ(listLines(lb.hWnd), (Lines{"Zeta", "Alpha", "Mu"}));
}

// The walk of removals the entry numbers make: the last number moves into
// the removed one's place, the line at that position goes.
TEST_F(ListBoxTest, RemoveEntryMovesTheLastNumberAndDeletesByPosition) {
    addThree();
    trace.clear();

    lb.RemoveEntry(0);
    EXPECT_TRUE(Matches(take(), {{LB_DELETESTRING, 0, 0}}));
    EXPECT_EQ(keys(lb), (Keys{2, 1}));
    EXPECT_EQ(listLines(lb.hWnd), (Lines{"T1", "T2"}));
    trace.clear();
    EXPECT_EQ(str(lb.EntryText(1)), "T2") << "number 1 now names position 1";
    EXPECT_EQ(str(lb.EntryText(0)), "no such entry");
    EXPECT_TRUE(Matches(take(), {{LB_GETTEXTLEN, 1, 0}, AnyL(LB_GETTEXT, 1)}))
        << "a number not held sends nothing";

    // 2 is held but names no line: the number goes, both lines stay.
    lb.RemoveEntry(2);
    EXPECT_TRUE(Matches(take(), {{LB_DELETESTRING, 2, 0}}));
    EXPECT_EQ(keys(lb), (Keys{1}));
    EXPECT_EQ(listLines(lb.hWnd), (Lines{"T1", "T2"}));

    lb.RemoveEntry(1);
    EXPECT_EQ(keys(lb), Keys{});
    EXPECT_EQ(listLines(lb.hWnd), (Lines{"T1"}));
    trace.clear();
    lb.RemoveEntry(1);
    EXPECT_TRUE(take().empty());
}

TEST_F(ListBoxTest, RemovingTheOnlyEntryEmptiesBoth) {
    lb.Add(0, "only");
    lb.RemoveEntry(0);
    EXPECT_EQ(lb.entryKeys.length(), 0);
    EXPECT_EQ(listLines(lb.hWnd), Lines{});
}

TEST_F(ListBoxTest, NumbersNeverAddedChangeNothingAndSendNothing) {
    addThree();
    trace.clear();
    for (int entry : {3, -1, 1000}) {
        lb.RemoveEntry(entry);
        EXPECT_EQ(str(lb.EntryText(entry)), "no such entry");
    }
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(keys(lb), (Keys{0, 1, 2}));
    EXPECT_EQ(listLines(lb.hWnd), (Lines{"T0", "T1", "T2"}));

    lb.caption = "";
    EXPECT_EQ(str(lb.EntryText(7)), "");
}

TEST_F(ListBoxTest, DuplicateNumbersAreRemovedOneAtATime) {
    lb.Add(0, "first");
    lb.Add(0, "second");
    EXPECT_EQ(keys(lb), (Keys{0, 0}));
    EXPECT_EQ(listLines(lb.hWnd), (Lines{"first", "second"}));
    lb.RemoveEntry(0);
    EXPECT_EQ(keys(lb), (Keys{0}));
    EXPECT_EQ(listLines(lb.hWnd), (Lines{"second"}));
    EXPECT_EQ(str(lb.EntryText(0)), "second");
}

// A held number whose position has no line: the list box has no text to
// give, and the result is empty rather than whatever the buffer held.
TEST_F(ListBoxTest, HeldNumberWithoutALineGivesAnEmptyText) {
    lb.Add(5, "at position 0");
    lb.Add(-2, "at position 1");
    trace.clear();
    EXPECT_EQ(str(lb.EntryText(5)), "");
    EXPECT_EQ(str(lb.EntryText(-2)), "");
    EXPECT_TRUE(
        Matches(take(), {{LB_GETTEXTLEN, 5, 0}, {LB_GETTEXTLEN, static_cast<WPARAM>(-2), 0}}));
}

// Lines longer than any fixed buffer come back whole.
TEST_F(ListBoxTest, EntryTextReadsLinesOfAnyLength) {
    const std::string texts[] = {"", std::string(255, 'a'), std::string(256, 'b'),
                                 std::string(5000, 'c') + "!"};
    for (int k = 0; k < 4; ++k) lb.Add(k, texts[k].c_str());
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(str(lb.EntryText(k)), texts[k]);
    }
}

TEST_F(ListBoxTest, WithoutAWindowNumbersAreStillRecorded) {
    listbox none;
    none.caption = "caption";
    none.hWnd = nullptr;
    none.Add(0, "lost");
    none.Add(1, "lost too");
    EXPECT_EQ(keys(none), (Keys{0, 1}));
    EXPECT_EQ(str(none.EntryText(0)), "");
    none.RemoveEntry(0);
    EXPECT_EQ(keys(none), (Keys{1}));
    EXPECT_EQ(none.Move(1, 2, 3, 4), 0);
    EXPECT_TRUE(trace.sent().empty());
}

TEST_F(ListBoxTest, MoveMovesTheWindowNotTheRecord) {
    EXPECT_NE(lb.Move(40, 50, 160, 90), 0);
    EXPECT_EQ(lb.x, 20);
    EXPECT_EQ(lb.y, 30);
    EXPECT_EQ(lb.width, 150);
    EXPECT_EQ(lb.height, 120);
    // The list box keeps a whole number of lines: it may take less height.
    int lineHeight = static_cast<int>(SendMessageA(lb.hWnd, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(lineHeight, 0);
    EXPECT_EQ(placement(lb.hWnd, owner), (Placement{40, 50, 160, 90 - 90 % lineHeight}));
}

TEST_F(ListBoxTest, SecondDrawMeKeepsTheNumbers) {
    addThree();
    HWND first = lb.hWnd;
    lb.DrawMe();
    EXPECT_NE(lb.hWnd, first);
    EXPECT_EQ(keys(lb), (Keys{0, 1, 2}));
    EXPECT_EQ(listLines(lb.hWnd), Lines{});
    EXPECT_EQ(str(lb.EntryText(0)), "");
}
