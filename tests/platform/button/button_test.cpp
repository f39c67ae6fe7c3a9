// "Button": clicks, checks, the pushed and focus states and the notices the
// parent gets, as the platform answers them.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "controls.h"
#include "trace.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr LRESULT kPressed = 0x40; // the platform's bit for a mouse press under way

OwnerWindow ownerWindow;

HWND makeButton(DWORD style, int id = 1, int y = 0) {
    return CreateWindowExA(0, "BUTTON", "b", kChild | style, 10, y, 80, 20, ownerWindow.hwnd(),
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
}

Want notice(HWND button, WORD code) {
    WORD id = static_cast<WORD>(GetDlgCtrlID(button));
    return Want{WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(button)};
}

LRESULT check(HWND button) {
    return send(button, BM_GETCHECK);
}

// The messages of a press and a click, without the focus hand-over's.
std::vector<Sent> pressMessages(const Trace& trace, HWND button) {
    std::vector<Sent> kept;
    for (const Sent& s : trace.sentTo(button))
        if ((s.message >= BM_GETCHECK && s.message <= BM_CLICK) ||
            (s.message >= WM_LBUTTONDOWN && s.message <= WM_LBUTTONDBLCLK) ||
            s.message == WM_CAPTURECHANGED)
            kept.push_back(s);
    return kept;
}

class Button : public ControlTest {
protected:
    HWND make(DWORD style, int id = 1, int y = 0) { return keep(makeButton(style, id, y)); }
};

// --- Clicks --------------------------------------------------------------

// BM_CLICK is a press and a release at (0, 0): the button takes the focus
// and the capture, is pushed, comes up, lets the capture go and tells its
// parent.
TEST_F(Button, ClickIsAPressAndARelease) {
    HWND button = make(BS_PUSHBUTTON);
    Trace trace;
    EXPECT_EQ(send(button, BM_CLICK), 0);
    EXPECT_TRUE(Matches(pressMessages(trace, button), {{BM_CLICK, 0, 0},
                                                       {WM_LBUTTONDOWN, 0, 0},
                                                       {BM_SETSTATE, TRUE, 0},
                                                       {WM_LBUTTONUP, 0, 0},
                                                       {BM_SETSTATE, FALSE, 0},
                                                       {WM_CAPTURECHANGED, 0, 0}}));
    EXPECT_TRUE(
        Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND), {notice(button, BN_CLICKED)}));
    EXPECT_EQ(GetFocus(), button);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(send(button, BM_GETSTATE), BST_FOCUS);
}

// A click tells the parent whatever the type; the auto kinds move their
// check on first, the others leave it to the program.
TEST_F(Button, ClickMovesTheCheckOfTheAutoKinds) {
    struct Case {
        DWORD type;
        std::vector<LRESULT> checks; // after each click
    } cases[] = {
        {BS_PUSHBUTTON, {0, 0}},
        {BS_DEFPUSHBUTTON, {0}},
        {BS_CHECKBOX, {0, 0}},
        {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
        {BS_3STATE, {0}},
        {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED, BST_CHECKED}},
        {BS_RADIOBUTTON, {0}},
        {BS_AUTORADIOBUTTON | WS_GROUP, {BST_CHECKED, BST_CHECKED}},
        {BS_GROUPBOX, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << std::hex << c.type);
        HWND button = make(c.type);
        for (LRESULT after : c.checks) {
            Trace trace;
            send(button, BM_CLICK);
            EXPECT_EQ(check(button), after);
            EXPECT_TRUE(Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND),
                                {notice(button, BN_CLICKED)}));
        }
    }
}

// An auto radio button checks itself, then walks its group (from WS_GROUP
// to the next WS_GROUP) onwards and round, asking each visible, enabled
// sibling WM_GETDLGCODE and unchecking those that answer as radio buttons,
// of either kind.
TEST_F(Button, AutoRadioTakesTheCheckFromItsGroup) {
    HWND r1 = make(BS_AUTORADIOBUTTON | WS_GROUP, 11, 0);
    HWND r2 = make(BS_AUTORADIOBUTTON, 12, 20);
    HWND plain = make(BS_RADIOBUTTON, 13, 40);
    HWND hidden = make(BS_AUTORADIOBUTTON, 14, 60);
    ShowWindow(hidden, SW_HIDE);
    HWND disabled = make(BS_AUTORADIOBUTTON | WS_DISABLED, 15, 80);
    HWND box = make(BS_AUTOCHECKBOX, 16, 100);
    HWND r3 = make(BS_AUTORADIOBUTTON, 17, 120);
    HWND push = make(BS_PUSHBUTTON, 18, 140);
    HWND r4 = make(BS_AUTORADIOBUTTON, 19, 160);
    HWND next = make(BS_AUTORADIOBUTTON | WS_GROUP, 21, 180);
    HWND all[] = {r1, r2, plain, hidden, disabled, box, r3, push, r4, next};
    for (HWND h : all) send(h, BM_SETCHECK, BST_CHECKED);

    Trace trace;
    send(r3, BM_CLICK);
    std::vector<Sent> checks;
    for (const Sent& s : trace.sent())
        if (s.message == BM_SETCHECK) checks.push_back(s);
    ASSERT_EQ(checks.size(), 5u);
    EXPECT_EQ(checks[0].hwnd, r3);
    EXPECT_EQ(checks[0].wParam, WPARAM(BST_CHECKED));
    HWND unchecked[] = {r4, r1, r2, plain};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(checks[i + 1].hwnd, unchecked[i]) << "row " << i + 1;
        EXPECT_EQ(checks[i + 1].wParam, WPARAM(BST_UNCHECKED)) << "row " << i + 1;
    }
    EXPECT_TRUE(Matches(trace.sentTo(push, WM_GETDLGCODE), {{WM_GETDLGCODE, 0, 0}}));
    EXPECT_TRUE(Matches(trace.sentTo(disabled, WM_GETDLGCODE), {}));
    const LRESULT after[] = {0, 0, 0, 1, 1, 1, 1, 0, 0, 1};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(check(all[i]), after[i]) << "button " << i;

    send(r1, BM_CLICK); // the first of the group goes round the same way
    const LRESULT afterFirst[] = {1, 0, 0, 1, 1, 1, 0, 0, 0, 1};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(check(all[i]), afterFirst[i]) << "button " << i;
}

// --- Checks, states and styles ---------------------------------------------

// BM_SETCHECK cuts the check down to the highest the type has (a push
// button keeps none); BM_GETCHECK answers what is kept, even after
// BM_SETSTYLE has made the button one that keeps none.
TEST_F(Button, SetCheckKeepsWhatTheTypeHolds) {
    struct Case {
        DWORD type;
        WPARAM set;
        LRESULT kept;
    } cases[] = {
        {BS_PUSHBUTTON, BST_CHECKED, 0}, {BS_GROUPBOX, BST_CHECKED, 0},
        {BS_CHECKBOX, BST_CHECKED, 1},   {BS_AUTOCHECKBOX, BST_INDETERMINATE, 1},
        {BS_RADIOBUTTON, 5, 1},          {BS_3STATE, BST_INDETERMINATE, 2},
        {BS_AUTO3STATE, 3, 2},           {BS_AUTO3STATE, 1000, 2},
        {BS_3STATE, WPARAM(-1), 2},      {BS_AUTOCHECKBOX, BST_UNCHECKED, 0},
    };
    for (const Case& c : cases) {
        HWND button = make(c.type);
        EXPECT_EQ(send(button, BM_SETCHECK, c.set), 0);
        EXPECT_EQ(check(button), c.kept) << "type " << c.type << ", set " << c.set;
    }
    HWND upper = make(BS_AUTOCHECKBOX);
    send(upper, BM_SETCHECK, upperHalfOnly());
    EXPECT_EQ(check(upper), kWide ? BST_CHECKED : BST_UNCHECKED) << "the whole wParam counts";
    // A radio button is a tab stop while it is checked; the style changes
    // without style messages.
    for (DWORD type : {BS_RADIOBUTTON, BS_AUTORADIOBUTTON, BS_AUTOCHECKBOX}) {
        HWND button = make(type);
        Trace trace;
        send(button, BM_SETCHECK, BST_CHECKED);
        DWORD stop = type == BS_AUTOCHECKBOX ? 0 : WS_TABSTOP;
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(button, GWL_STYLE)), kChild | type | stop);
        send(button, BM_SETCHECK, BST_UNCHECKED);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(button, GWL_STYLE)), kChild | type);
        EXPECT_TRUE(Matches(trace.sentTo(button, WM_STYLECHANGED), {}));
    }
    HWND box = make(BS_AUTOCHECKBOX);
    send(box, BM_SETCHECK, BST_CHECKED);
    send(box, BM_SETSTYLE, BS_PUSHBUTTON, LPARAM(FALSE));
    EXPECT_EQ(check(box), BST_CHECKED);
    EXPECT_EQ(send(box, BM_GETSTATE), BST_CHECKED);
}

// BM_GETSTATE is the check with BST_PUSHED, which BM_SETSTATE sets for any
// nonzero wParam, and BST_FOCUS while the button has the focus.
TEST_F(Button, StateHoldsCheckPushedAndFocus) {
    HWND box = make(BS_AUTOCHECKBOX);
    HWND other = make(BS_PUSHBUTTON, 2, 30);
    send(box, BM_SETCHECK, BST_CHECKED);
    struct Step {
        WPARAM pushed;
        LRESULT state;
    } steps[] = {
        {TRUE, BST_CHECKED | BST_PUSHED}, {5, BST_CHECKED | BST_PUSHED}, {FALSE, BST_CHECKED}};
    for (const Step& s : steps) {
        EXPECT_EQ(send(box, BM_SETSTATE, s.pushed), 0);
        EXPECT_EQ(send(box, BM_GETSTATE), s.state) << "BM_SETSTATE " << s.pushed;
    }
    send(box, BM_SETSTATE, upperHalfOnly());
    EXPECT_EQ(send(box, BM_GETSTATE), kWide ? BST_CHECKED | BST_PUSHED : BST_CHECKED)
        << "the whole wParam counts";
    send(box, BM_SETSTATE, FALSE);
    SetFocus(box);
    EXPECT_EQ(send(box, BM_GETSTATE), BST_CHECKED | BST_FOCUS);
    SetFocus(other);
    EXPECT_EQ(send(box, BM_GETSTATE), BST_CHECKED);
    EXPECT_EQ(send(other, BM_GETSTATE), BST_FOCUS);
}

// BM_SETSTYLE changes the type alone, without style messages, and answers 0.
TEST_F(Button, SetStyleChangesOnlyTheType) {
    HWND button = make(BS_PUSHBUTTON | BS_NOTIFY);
    struct Case {
        WPARAM style;
        DWORD stored;
    } cases[] = {
        {BS_DEFPUSHBUTTON, kChild | BS_NOTIFY | BS_DEFPUSHBUTTON},
        {0xFFFF0003, kChild | BS_NOTIFY | BS_AUTOCHECKBOX},
        {BS_PUSHBUTTON | WS_DISABLED | BS_LEFT, kChild | BS_NOTIFY},
    };
    Trace trace;
    for (const Case& c : cases) {
        EXPECT_EQ(send(button, BM_SETSTYLE, c.style, TRUE), 0);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(button, GWL_STYLE)), c.stored)
            << std::hex << c.style;
    }
    EXPECT_TRUE(Matches(trace.sentTo(button, WM_STYLECHANGING), {}));
    EXPECT_TRUE(Matches(trace.sentTo(button, WM_STYLECHANGED), {}));
}

// --- The mouse --------------------------------------------------------------

// A press shows as pushed and pressed, with the focus and the capture; the
// release clicks only inside the button. A release without a press, or
// after the press lost the capture or the focus, does nothing.
TEST_F(Button, PressAndReleaseWithTheMouse) {
    HWND button = make(BS_AUTOCHECKBOX);
    HWND other = make(BS_PUSHBUTTON, 2, 30);
    const LPARAM inside = MAKELPARAM(5, 5), outside = MAKELPARAM(500, 5);
    send(button, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    EXPECT_EQ(send(button, BM_GETSTATE), BST_PUSHED | BST_FOCUS | kPressed);
    EXPECT_EQ(GetCapture(), button);
    EXPECT_EQ(GetFocus(), button);
    Trace trace;
    send(button, WM_LBUTTONUP, 0, inside);
    EXPECT_EQ(check(button), BST_CHECKED);
    EXPECT_EQ(send(button, BM_GETSTATE), BST_CHECKED | BST_FOCUS);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(
        Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND), {notice(button, BN_CLICKED)}));

    struct Case {
        const char* what;
        LPARAM up;
        bool loseFocus, loseCapture;
        LRESULT state; // before the release
    } cases[] = {
        {"released outside", outside, false, false, BST_PUSHED | BST_FOCUS | kPressed},
        {"focus taken", inside, true, false, 0},
        {"capture taken", inside, false, true, BST_FOCUS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        send(button, BM_SETCHECK, BST_UNCHECKED);
        send(button, WM_LBUTTONDOWN, MK_LBUTTON, inside);
        if (c.loseFocus) SetFocus(other);
        if (c.loseCapture) ReleaseCapture();
        EXPECT_EQ(send(button, BM_GETSTATE), c.state);
        EXPECT_EQ(GetCapture(), c.state & kPressed ? button : nullptr);
        trace.clear();
        send(button, WM_LBUTTONUP, 0, c.up);
        send(button, WM_LBUTTONUP, 0, inside); // no press left to end
        EXPECT_EQ(check(button), BST_UNCHECKED);
        EXPECT_TRUE(Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND), {}));
    }
}

// Without BS_NOTIFY a double click is a press; with it, the parent hears
// BN_DOUBLECLICKED and nothing is pressed, and the focus coming and going
// is told as BN_SETFOCUS and BN_KILLFOCUS.
TEST_F(Button, DoubleClickAndFocusNotices) {
    HWND plain = make(BS_AUTOCHECKBOX, 1, 0);
    HWND notifying = make(BS_AUTOCHECKBOX | BS_NOTIFY, 2, 30);
    Trace trace;
    send(plain, WM_LBUTTONDBLCLK, MK_LBUTTON);
    send(plain, WM_LBUTTONUP);
    EXPECT_EQ(check(plain), BST_CHECKED);
    EXPECT_TRUE(Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND), {notice(plain, BN_CLICKED)}));
    trace.clear();
    send(notifying, WM_LBUTTONDBLCLK, MK_LBUTTON);
    send(notifying, WM_LBUTTONUP);
    EXPECT_EQ(check(notifying), BST_UNCHECKED);
    EXPECT_TRUE(Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND),
                        {notice(notifying, BN_DOUBLECLICKED)}));
    trace.clear();
    SetFocus(notifying);
    SetFocus(plain);
    EXPECT_TRUE(Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND),
                        {notice(notifying, BN_SETFOCUS), notice(notifying, BN_KILLFOCUS)}));
}

// --- Keys ------------------------------------------------------------------

// Space pushes a button without taking the focus, a repeat changes nothing,
// and its release clicks (an auto box moves on, the parent hears
// BN_CLICKED once). Losing the focus ends the press without a click; a
// release of Space ends a mouse press with a click. Return and the arrows
// do nothing here, not even among the radio buttons of a group.
TEST_F(Button, SpacePressesAndItsReleaseClicks) {
    struct Case {
        DWORD style;
        LRESULT firstCheck, secondCheck; // after one and after two clicks
    } cases[] = {
        {BS_PUSHBUTTON, 0, 0},
        {BS_AUTOCHECKBOX, BST_CHECKED, BST_UNCHECKED},
        {BS_CHECKBOX, 0, 0},
        {BS_AUTO3STATE, BST_CHECKED, BST_INDETERMINATE},
        {BS_AUTORADIOBUTTON, BST_CHECKED, BST_CHECKED},
    };
    HWND other = make(BS_PUSHBUTTON, 9, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        HWND button = make(c.style);
        SetFocus(other);
        Trace trace;
        EXPECT_EQ(send(button, WM_KEYDOWN, VK_SPACE, 0x00390001), 0);
        EXPECT_EQ(send(button, BM_GETSTATE), BST_PUSHED | kPressed) << "pushed, not focused";
        EXPECT_EQ(GetCapture(), button);
        send(button, WM_KEYDOWN, VK_SPACE, 0x40390001); // the key repeats
        send(button, WM_CHAR, ' ', 0x00390001);
        EXPECT_EQ(send(button, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001)), 0);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(check(button), c.firstCheck);
        send(button, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001)); // nothing to end
        EXPECT_TRUE(
            Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND), {notice(button, BN_CLICKED)}));

        trace.clear();
        SetFocus(button);
        send(button, WM_KEYDOWN, VK_SPACE, 0x00390001);
        SetFocus(other); // the press ends unclicked
        send(button, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001));
        for (WPARAM key : {VK_RETURN, VK_DOWN, VK_RIGHT}) {
            send(button, WM_KEYDOWN, key, 1);
            send(button, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
        }
        EXPECT_EQ(check(button), c.firstCheck);
        send(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        send(button, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001));
        EXPECT_EQ(check(button), c.secondCheck);
        EXPECT_EQ(GetFocus(), button) << "the mouse took it";
        EXPECT_TRUE(
            Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND), {notice(button, BN_CLICKED)}));
    }
}

// Among the auto radio buttons of a group, the arrows are the dialog
// manager's: sent to a button they move neither the focus nor the check.
TEST_F(Button, ArrowsDoNotMoveAmongRadioButtons) {
    HWND first = make(BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 1, 0);
    HWND second = make(BS_AUTORADIOBUTTON, 2, 30);
    HWND third = make(BS_AUTORADIOBUTTON, 3, 60);
    send(first, BM_SETCHECK, BST_CHECKED);
    SetFocus(first);
    Trace trace;
    for (WPARAM key : {VK_DOWN, VK_RIGHT, VK_UP, VK_LEFT}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(send(first, WM_KEYDOWN, key, 1), 0);
        send(first, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
        EXPECT_EQ(GetFocus(), first);
        EXPECT_EQ(check(first), BST_CHECKED);
        EXPECT_EQ(check(second), BST_UNCHECKED);
        EXPECT_EQ(check(third), BST_UNCHECKED);
    }
    EXPECT_TRUE(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND).empty());
}

} // namespace
