// "ListBox" from the keyboard, and with several selected lines
// (LBS_MULTIPLESEL, LBS_EXTENDEDSEL) by message, by key and by click, as
// the platform answers. Ten lines a0 b1 c2 d3 e4 a5 b6 c7 d8 e9, six in view.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls.h"
#include "trace.h"

namespace {

constexpr int kId = 9;
constexpr DWORD kPlain = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY;

OwnerWindow ownerWindow;

// Which lines are selected, as '1' and '0', line 0 first.
std::string selection(HWND list) {
    std::string out;
    for (LRESULT i = 0, n = send(list, LB_GETCOUNT); i < n; ++i)
        out += send(list, LB_GETSEL, i) > 0 ? '1' : '0';
    return out;
}

enum Mods { kNoMods = 0, kShift = 1, kCtrl = 2 };

void holdKeys(int mods) {
    BYTE state[256] = {};
    if (mods & kShift) state[VK_SHIFT] = 0x80;
    if (mods & kCtrl) state[VK_CONTROL] = 0x80;
    SetKeyboardState(state);
}

// A key press and release sent to the list with Shift and Control as given
// in the key state; answers the press's reply.
LRESULT press(HWND list, WPARAM key, int mods = kNoMods) {
    holdKeys(mods);
    LRESULT reply = send(list, WM_KEYDOWN, key, 1);
    send(list, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
    holdKeys(kNoMods);
    return reply;
}

// The list's notices, as codes.
std::vector<WORD> notices(const Trace& trace) {
    std::vector<WORD> out;
    for (const Sent& s : trace.sentTo(ownerWindow.hwnd(), WM_COMMAND))
        out.push_back(HIWORD(s.wParam));
    return out;
}

class ListBoxKeys : public ControlTest {
protected:
    void TearDown() override {
        holdKeys(kNoMods);
        ControlTest::TearDown();
    }
    HWND make(DWORD style, int lines = 10) {
        HWND list = keep(CreateWindowExA(0, "LISTBOX", "", kPlain | style, 10, 10, 100, 100,
                                         ownerWindow.hwnd(), reinterpret_cast<HMENU>(kId),
                                         GetModuleHandleA(nullptr), nullptr));
        for (int i = 0; i < lines; ++i) {
            std::string text = {static_cast<char>('a' + i % 5), static_cast<char>('0' + i)};
            send(list, LB_ADDSTRING, 0, text.c_str());
        }
        return list;
    }
};

// One key and what follows: the caret, the top line, the selection ("":
// not looked at; single selection shows LB_GETCURSEL in `line`), and
// whether LBN_SELCHANGE came.
struct Step {
    WPARAM key;
    int mods;
    int line;
    int top;
    const char* selected;
    bool notice;
};

void run(HWND list, const std::vector<Step>& steps, bool single) {
    int n = 0;
    for (const Step& s : steps) {
        Trace trace;
        EXPECT_EQ(press(list, s.key, s.mods), 0);
        std::string where = "step " + std::to_string(n++) + " key " + std::to_string(s.key);
        EXPECT_EQ(send(list, single ? LB_GETCURSEL : LB_GETCARETINDEX), s.line) << where;
        EXPECT_EQ(send(list, LB_GETTOPINDEX), s.top) << where;
        if (*s.selected) {
            EXPECT_EQ(selection(list), s.selected) << where;
        }
        EXPECT_EQ(notices(trace), s.notice ? std::vector<WORD>{LBN_SELCHANGE} : std::vector<WORD>{})
            << where;
    }
}

// Arrows (Right and Left as Down and Up), Home, End and the page keys move
// the selection, by a page less one line, and tell the owner even where
// nothing moves; Space does nothing. A list without a selection takes the
// caret's own line first.
TEST_F(ListBoxKeys, KeysMoveASingleSelection) {
    HWND list = make(0);
    EXPECT_EQ(send(list, WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
    run(list,
        {
            {VK_DOWN, kNoMods, 0, 0, "1000000000", true}, // nothing selected: the caret's line
            {VK_DOWN, kNoMods, 1, 0, "", true},
            {VK_UP, kNoMods, 0, 0, "", true},
            {VK_UP, kNoMods, 0, 0, "", true}, // at the top, still told
            {VK_END, kNoMods, 9, 4, "0000000001", true},
            {VK_HOME, kNoMods, 0, 0, "", true},
            {VK_NEXT, kNoMods, 5, 0, "", true},
            {VK_NEXT, kNoMods, 9, 4, "", true},
            {VK_PRIOR, kNoMods, 4, 4, "", true},
            {VK_SPACE, kNoMods, 4, 4, "0000100000", false},
            {VK_RIGHT, kNoMods, 5, 4, "", true},
            {VK_LEFT, kShift, 4, 4, "", true}, // Shift and Control change nothing
            {VK_UP, kCtrl, 3, 3, "0001000000", true},
            {VK_TAB, kNoMods, 3, 3, "", false},
        },
        true);
    send(list, LB_SETCURSEL, WPARAM(-1));
    run(list, {{VK_END, kNoMods, 3, 3, "0001000000", true}}, true);

    // A character selects the next line after the caret that starts with it.
    Trace trace;
    const struct {
        char typed;
        int line;
    } typing[] = {{'c', 7}, {'C', 2}, {'b', 6}, {'z', 6}};
    for (const auto& t : typing) {
        EXPECT_EQ(send(list, WM_CHAR, static_cast<WPARAM>(t.typed), 1), 0);
        EXPECT_EQ(send(list, LB_GETCURSEL), t.line) << t.typed;
    }
    EXPECT_EQ(notices(trace), (std::vector<WORD>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
}

TEST_F(ListBoxKeys, KeysOnAnEmptyListOrWithoutNotifyTellNothing) {
    HWND empty = make(0, 0);
    Trace trace;
    for (WPARAM key : {VK_DOWN, VK_END, VK_SPACE}) press(empty, key);
    EXPECT_EQ(send(empty, LB_GETCURSEL), LB_ERR);
    HWND quiet = keep(CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100,
                                      ownerWindow.hwnd(), reinterpret_cast<HMENU>(kId),
                                      GetModuleHandleA(nullptr), nullptr));
    send(quiet, LB_ADDSTRING, 0, "x");
    press(quiet, VK_DOWN);
    EXPECT_EQ(send(quiet, LB_GETCURSEL), 0);
    EXPECT_TRUE(notices(trace).empty());
}

// LBS_MULTIPLESEL: keys move only the caret, Shift or not, and tell the
// owner; Space toggles the caret's line and tells nothing.
TEST_F(ListBoxKeys, MultipleSelectionKeysMoveTheCaretAndSpaceToggles) {
    HWND list = make(LBS_MULTIPLESEL);
    run(list,
        {
            {VK_DOWN, kNoMods, 1, 0, "0000000000", true},
            {VK_DOWN, kNoMods, 2, 0, "0000000000", true},
            {VK_SPACE, kNoMods, 2, 0, "0010000000", false},
            {VK_DOWN, kShift, 3, 0, "0010000000", true},
            {VK_SPACE, kCtrl, 3, 0, "0011000000", false},
            {VK_SPACE, kShift, 3, 0, "0010000000", false},
            {VK_END, kNoMods, 9, 4, "0010000000", true},
            {VK_PRIOR, kNoMods, 4, 4, "0010000000", true},
            {VK_HOME, kNoMods, 0, 0, "0010000000", true},
        },
        false);
    EXPECT_EQ(send(list, LB_GETANCHORINDEX), LB_ERR) << "keys leave the anchor";
    EXPECT_EQ(send(list, LB_GETCURSEL), 0) << "the caret's line";
}

// LBS_EXTENDEDSEL: a key selects the line it moves to alone, and makes it
// the anchor; with Shift it selects from the anchor to there. Control moves
// as a plain key does, as the reference has it; Space selects the caret's
// line. Every key tells the owner.
TEST_F(ListBoxKeys, ExtendedSelectionKeysSelectFromTheAnchorWithShift) {
    HWND list = make(LBS_EXTENDEDSEL);
    run(list,
        {
            {VK_DOWN, kNoMods, 1, 0, "0100000000", true},
            {VK_DOWN, kShift, 2, 0, "0110000000", true},
            {VK_DOWN, kShift, 3, 0, "0111000000", true},
            {VK_UP, kShift, 2, 0, "0110000000", true},
            {VK_UP, kShift, 1, 0, "0100000000", true},
            {VK_UP, kShift, 0, 0, "1100000000", true}, // past the anchor
            {VK_DOWN, kCtrl, 1, 0, "0100000000", true},
            {VK_SPACE, kNoMods, 1, 0, "0100000000", true},
            {VK_DOWN, kShift | kCtrl, 2, 0, "0110000000", true},
            {VK_END, kShift, 9, 4, "0111111111", true},
            {VK_HOME, kNoMods, 0, 0, "1000000000", true},
            {VK_NEXT, kShift, 5, 0, "1111110000", true},
        },
        false);
    EXPECT_EQ(send(list, LB_GETANCHORINDEX), 0);
}

// The selection messages, alike for both kinds of several selected lines.
TEST_F(ListBoxKeys, SelectionMessagesOfSeveralSelectedLines) {
    for (DWORD style : {LBS_MULTIPLESEL, LBS_EXTENDEDSEL}) {
        SCOPED_TRACE(style);
        HWND list = make(style);
        EXPECT_EQ(send(list, LB_GETCURSEL), 0);
        EXPECT_EQ(send(list, LB_GETANCHORINDEX), LB_ERR);
        struct Case {
            UINT message;
            WPARAM wParam;
            LPARAM lParam;
            LRESULT reply;
            const char* selected;
            int caret, anchor;
        } cases[] = {
            {LB_SETSEL, TRUE, 2, 0, "0010000000", 2, 2},
            {LB_SETSEL, TRUE, 5, 0, "0010010000", 5, 5},
            {LB_SETSEL, FALSE, 2, 0, "0000010000", 5, 5}, // clearing moves nothing
            {LB_SETSEL, TRUE, -1, 0, "1111111111", 5, LB_ERR},
            {LB_SETSEL, FALSE, -1, 0, "0000000000", 5, LB_ERR},
            {LB_SETSEL, TRUE, 10, LB_ERR, "0000000000", 5, LB_ERR},
            {LB_SELITEMRANGE, TRUE, MAKELPARAM(2, 4), 0, "0011100000", 5, LB_ERR},
            {LB_SELITEMRANGE, FALSE, MAKELPARAM(3, 3), 0, "0010100000", 5, LB_ERR},
            {LB_SELITEMRANGE, TRUE, MAKELPARAM(6, 5), 0, "0010111000", 5, LB_ERR}, // either way
            {LB_SELITEMRANGE, TRUE, MAKELPARAM(8, 20), 0, "0010111011", 5, LB_ERR},
            {LB_SELITEMRANGEEX, 1, 3, 0, "0111111011", 5, LB_ERR},
            {LB_SELITEMRANGEEX, 3, 1, 0, "0000111011", 5, LB_ERR}, // backwards clears
            {LB_SELITEMRANGEEX, 20, 22, 0, "0000111011", 5, LB_ERR},
            {LB_SETCURSEL, 4, 0, LB_ERR, "0000111011", 5, LB_ERR},
            {LB_SETCARETINDEX, 8, 0, 0, "0000111011", 8, LB_ERR},
            {LB_SETCARETINDEX, 60, 0, LB_ERR, "0000111011", 8, LB_ERR},
            {LB_SETANCHORINDEX, 7, 0, 0, "0000111011", 8, 7},
            {LB_SETANCHORINDEX, 70, 0, LB_ERR, "0000111011", 8, 7},
        };
        for (const Case& c : cases) {
            std::string what = std::to_string(c.message) + " " + std::to_string(c.wParam) + " " +
                               std::to_string(c.lParam);
            EXPECT_EQ(send(list, c.message, c.wParam, c.lParam), c.reply) << what;
            EXPECT_EQ(selection(list), c.selected) << what;
            EXPECT_EQ(send(list, LB_GETCARETINDEX), c.caret) << what;
            EXPECT_EQ(send(list, LB_GETANCHORINDEX), c.anchor) << what;
        }
        EXPECT_EQ(send(list, LB_GETTOPINDEX), 3) << "the caret came into view";
        EXPECT_EQ(send(list, LB_GETCURSEL), 8);
        EXPECT_EQ(send(list, LB_GETSELCOUNT), 5);
        int items[8] = {-7, -7, -7, -7, -7, -7, -7, -7};
        EXPECT_EQ(send(list, LB_GETSELITEMS, 3, reinterpret_cast<LPARAM>(items)), 3);
        EXPECT_EQ(std::vector<int>(items, items + 4), (std::vector<int>{4, 5, 6, -7}));
        EXPECT_EQ(send(list, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(items)), 5);
        EXPECT_EQ(std::vector<int>(items, items + 5), (std::vector<int>{4, 5, 6, 8, 9}));

        // Lines keep their selection as others come and go.
        send(list, LB_INSERTSTRING, 0, "new");
        EXPECT_EQ(selection(list), "00000111011");
        send(list, LB_DELETESTRING, 5);
        EXPECT_EQ(selection(list), "0000011011");
    }
}

// A single-selection list refuses the messages of several, but for
// LB_SETSEL, which selects its line (FALSE as well, as the reference has
// it), and LB_SETCARETINDEX while it has no selection.
TEST_F(ListBoxKeys, SingleSelectionRefusesMostMessagesOfSeveral) {
    HWND list = make(0);
    int items[2] = {};
    EXPECT_EQ(send(list, LB_GETSELCOUNT), LB_ERR);
    EXPECT_EQ(send(list, LB_GETSELITEMS, 2, reinterpret_cast<LPARAM>(items)), LB_ERR);
    EXPECT_EQ(send(list, LB_SELITEMRANGE, TRUE, MAKELPARAM(1, 2)), LB_ERR);
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT reply;
        int selected, caret, anchor, top;
    } cases[] = {
        {LB_SETCARETINDEX, 4, 0, 0, LB_ERR, 4, LB_ERR, 0},
        {LB_SETCURSEL, 2, 0, 2, 2, 2, LB_ERR, 0},
        {LB_SETCARETINDEX, 4, 0, LB_ERR, 2, 2, LB_ERR, 0},
        {LB_SETSEL, FALSE, 4, 0, 4, 2, LB_ERR, 0},
        {LB_SETSEL, TRUE, -1, 0, LB_ERR, 2, LB_ERR, 0},
        {LB_SETSEL, TRUE, 7, 0, 7, 7, 7, 2},
        {LB_SETSEL, TRUE, 10, LB_ERR, 7, 7, 7, 2},
    };
    for (const Case& c : cases) {
        std::string what = std::to_string(c.message) + " " + std::to_string(c.wParam) + " " +
                           std::to_string(c.lParam);
        EXPECT_EQ(send(list, c.message, c.wParam, c.lParam), c.reply) << what;
        EXPECT_EQ(send(list, LB_GETCURSEL), c.selected) << what;
        EXPECT_EQ(send(list, LB_GETCARETINDEX), c.caret) << what;
        EXPECT_EQ(send(list, LB_GETANCHORINDEX), c.anchor) << what;
        EXPECT_EQ(send(list, LB_GETTOPINDEX), c.top) << what;
    }
}

// Clicks read Shift and Control from the message (MK_SHIFT, MK_CONTROL);
// the key state alone changes nothing. Each release tells the owner.
TEST_F(ListBoxKeys, ClicksWithShiftAndControl) {
    struct Click {
        int line;
        WPARAM keys; // MK_ flags
        int held;    // in the key state only
        const char* multiple;
        const char* extended;
        int anchorMultiple, anchorExtended;
    } clicks[] = {
        {1, 0, kNoMods, "0100000000", "0100000000", 1, 1},
        {3, 0, kNoMods, "0101000000", "0001000000", 3, 3},
        {3, 0, kNoMods, "0100000000", "0001000000", 3, 3},
        {5, MK_SHIFT, kNoMods, "0100010000", "0001110000", 3, 3},
        {2, MK_CONTROL, kNoMods, "0110010000", "0011110000", 2, 2},
        {4, 0, kShift, "0110110000", "0000100000", 4, 4},
        {0, 0, kCtrl, "1110110000", "1000000000", 0, 0},
        {5, MK_SHIFT | MK_CONTROL, kNoMods, "1110100000", "1000010000", 0, 0},
    };
    for (bool extended : {false, true}) {
        HWND list = make(extended ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL);
        SetFocus(list);
        for (const Click& c : clicks) {
            Trace trace;
            LPARAM at = MAKELPARAM(5, c.line * 16 + 8);
            holdKeys(c.held);
            send(list, WM_LBUTTONDOWN, MK_LBUTTON | c.keys, at);
            send(list, WM_LBUTTONUP, c.keys, at);
            holdKeys(kNoMods);
            std::string what = std::string(extended ? "extended" : "multiple") + " click " +
                               std::to_string(c.line) + " keys " + std::to_string(c.keys);
            EXPECT_EQ(selection(list), extended ? c.extended : c.multiple) << what;
            EXPECT_EQ(send(list, LB_GETCARETINDEX), c.line) << what;
            EXPECT_EQ(send(list, LB_GETANCHORINDEX), extended ? c.anchorExtended : c.anchorMultiple)
                << what;
            EXPECT_EQ(notices(trace), std::vector<WORD>{LBN_SELCHANGE}) << what;
        }
        EXPECT_EQ(send(list, LB_GETCURSEL), 5) << "the last click's line";

        // A drag moves the caret; with LBS_EXTENDEDSEL it selects from the
        // anchor, the line pressed.
        send(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 1 * 16 + 8));
        send(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 3 * 16 + 8));
        send(list, WM_LBUTTONUP, 0, MAKELPARAM(5, 3 * 16 + 8));
        EXPECT_EQ(selection(list), extended ? "0111000000" : "1010100000");
        EXPECT_EQ(send(list, LB_GETCARETINDEX), 3);
    }
}

} // namespace
