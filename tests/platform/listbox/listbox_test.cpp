// "ListBox": lines, positions, sorting, searching and selection, as the
// platform answers them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "controls.h"
#include "trace.h"

#ifndef _WIN32
#include <hostwin/hostwin.h>
#endif

namespace {

constexpr int kId = 9;
constexpr DWORD kPlain = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY; // the library's
constexpr DWORD kSorted = kPlain | LBS_SORT;
constexpr int kLine = 16; // the height of a line in the platform's default font

OwnerWindow ownerWindow;

HWND makeList(DWORD style, int height = 100) {
    return CreateWindowExA(0, "LISTBOX", "", style, 10, 10, 100, height, ownerWindow.hwnd(),
                           reinterpret_cast<HMENU>(kId), GetModuleHandleA(nullptr), nullptr);
}

std::vector<std::string> linesOf(HWND list) {
    std::vector<std::string> lines;
    for (LRESULT i = 0, n = send(list, LB_GETCOUNT); i < n; ++i) {
        std::vector<char> buffer(send(list, LB_GETTEXTLEN, i) + 1);
        send(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer.data()));
        lines.push_back(buffer.data());
    }
    return lines;
}

using Lines = std::vector<std::string>;

DWORD styleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
}

SIZE windowSize(HWND hwnd) {
    RECT r = {};
    GetWindowRect(hwnd, &r);
    return {r.right - r.left, r.bottom - r.top};
}

SIZE clientSize(HWND hwnd) {
    RECT r = {};
    GetClientRect(hwnd, &r);
    return {r.right, r.bottom};
}

class ListBox : public ControlTest {
protected:
    HWND make(DWORD style = kPlain, int height = 100) { return keep(makeList(style, height)); }
    HWND filled(std::initializer_list<const char*> lines, DWORD style = kPlain) {
        HWND list = make(style);
        for (const char* line : lines) send(list, LB_ADDSTRING, 0, line);
        return list;
    }
};

// --- Creation and shape ----------------------------------------------------

// The vertical scroll bar shows only while there are more lines than room,
// unless LBS_DISABLENOSCROLL keeps it; the horizontal one never shows here.
TEST_F(ListBox, ShowsItsScrollBarOnlyWhenThereIsMoreThanFits) {
    struct Case {
        DWORD style, empty, full;
    } cases[] = {
        {0x50200001, 0x50000001, 0x50200001}, // the library's style
        {0x50a00001, 0x50800001, 0x50a00001}, // with a border
        {0x50300001, 0x50000001, 0x50200001},
        {0x50000001, 0x50000001, 0x50000001}, // none asked for
        {0x50201001, 0x50201001, 0x50201001}, // LBS_DISABLENOSCROLL
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.style);
        HWND list = make(c.style);
        EXPECT_EQ(styleOf(list), c.empty);
        for (int i = 0; i < 30; ++i) send(list, LB_ADDSTRING, 0, "line");
        EXPECT_EQ(styleOf(list), c.full);
        send(list, LB_RESETCONTENT);
        EXPECT_EQ(styleOf(list), c.empty);
    }
    // Six lines fill the 96 pixels; the seventh brings the scroll bar, which
    // takes its width from the client area.
    HWND list = make();
    for (int i = 0; i < 6; ++i) send(list, LB_ADDSTRING, 0, "line");
    EXPECT_EQ(styleOf(list), 0x50000001u);
    EXPECT_EQ(clientSize(list).cx, 100);
    send(list, LB_ADDSTRING, 0, "line");
    EXPECT_EQ(styleOf(list), 0x50200001u);
    EXPECT_LT(clientSize(list).cx, 100);
    send(list, LB_DELETESTRING, 0);
    EXPECT_EQ(styleOf(list), 0x50000001u);
    EXPECT_EQ(clientSize(list).cx, 100);
}

// Without LBS_NOINTEGRALHEIGHT the client area holds whole lines: a height
// is cut down to a multiple of the line height, unless not even one fits.
TEST_F(ListBox, KeepsAWholeNumberOfLines) {
    struct Case {
        DWORD style;
        int height, window, client;
    } cases[] = {
        {kPlain, 100, 96, 96},
        {kPlain, 33, 32, 32},
        {kPlain, 17, 16, 16},
        {kPlain, 16, 16, 16},
        {kPlain, 10, 10, 10},
        {kPlain, 0, 0, 0},
        {kPlain | WS_BORDER, 100, 98, 96},
        {kPlain | WS_BORDER, 33, 18, 16},
        {kPlain | WS_BORDER, 17, 17, 15},
        {kPlain | LBS_NOINTEGRALHEIGHT, 100, 100, 100},
        {kPlain | LBS_NOINTEGRALHEIGHT, 33, 33, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.style << std::dec << ", height " << c.height);
        HWND list = make(c.style, c.height);
        EXPECT_EQ(windowSize(list).cy, c.window);
        EXPECT_EQ(clientSize(list).cy, c.client);
    }
    HWND list = make();
    EXPECT_EQ(send(list, LB_GETITEMHEIGHT), kLine);
    for (int i = 0; i < 8; ++i) send(list, LB_ADDSTRING, 0, "line");
    EXPECT_TRUE(MoveWindow(list, 0, 0, 150, 50, TRUE));
    EXPECT_EQ(windowSize(list).cx, 150);
    EXPECT_EQ(windowSize(list).cy, 48);
    EXPECT_TRUE(MoveWindow(list, 0, 0, 150, 300, TRUE));
    EXPECT_EQ(windowSize(list).cy, 288);
    EXPECT_EQ(styleOf(list), 0x50000001u) << "all eight lines fit again";
}

// While it is created the list cuts itself to whole lines, then drops its
// empty scroll bar, quietly; each is a frame change with its own WM_SIZE.
TEST_F(ListBox, CreationSequence) {
    Trace trace;
    HWND list = make();
    std::vector<Sent> sent;
    for (const Sent& s : trace.sentTo(list)) {
        sent.push_back(s);
        if (s.message == WM_MOVE) break;
    }
    std::vector<Want> frameChange = {AnyL(WM_WINDOWPOSCHANGING, 0), AnyL(WM_NCCALCSIZE, TRUE),
                                     AnyL(WM_WINDOWPOSCHANGED, 0), AnyL(WM_SIZE, SIZE_RESTORED)};
    std::vector<Want> want = {AnyL(WM_NCCREATE, 0), AnyL(WM_NCCALCSIZE, 0), AnyL(WM_CREATE, 0)};
    want.insert(want.end(), frameChange.begin(), frameChange.end()); // whole lines
    want.insert(want.end(), frameChange.begin(), frameChange.end()); // no scroll bar
    want.push_back({WM_SIZE, SIZE_RESTORED, MAKELPARAM(100, 96)});
    want.push_back({WM_MOVE, 0, MAKELPARAM(10, 10)});
    EXPECT_TRUE(Matches(sent, want));
}

TEST_F(ListBox, StartsEmptyAndNamesItsClass) {
    HWND list = make();
    EXPECT_EQ(send(list, LB_GETCOUNT), 0);
    EXPECT_EQ(send(list, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(GetWindowLongA(list, GWL_EXSTYLE), 0);
    char name[16] = {};
    EXPECT_EQ(GetClassNameA(list, name, sizeof name), 7);
    EXPECT_STREQ(name, "ListBox");
    WNDCLASSA wc = {};
    ASSERT_TRUE(GetClassInfoA(nullptr, "LISTBOX", &wc));
    // hostwin registers its system classes as global classes, which the
    // platform's are without the flag.
    EXPECT_EQ(wc.style & ~UINT(CS_GLOBALCLASS), UINT(CS_DBLCLKS));
}

// --- Adding, reading, removing ---------------------------------------------

TEST_F(ListBox, AddAppendsInOrderAndAnswersThePosition) {
    HWND list = make();
    const char* texts[] = {"Zeta", "Alpha", "Mu", "", "Zeta"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(send(list, LB_ADDSTRING, 0, texts[i]), i);
    EXPECT_EQ(linesOf(list), (Lines{"Zeta", "Alpha", "Mu", "", "Zeta"}));
    EXPECT_EQ(send(list, LB_GETCOUNT), 5);
    std::string wide(1000, 'L');
    EXPECT_EQ(send(list, LB_ADDSTRING, 0, wide.c_str()), 5);
    EXPECT_EQ(send(list, LB_GETTEXTLEN, 5), 1000);
    EXPECT_EQ(linesOf(list).back(), wide);
}

// LB_INSERTSTRING takes a position up to the count; -1 appends.
TEST_F(ListBox, InsertStringAtAPosition) {
    HWND list = filled({"a", "b", "c"});
    struct Case {
        WPARAM at;
        const char* text;
        LRESULT reply;
    } cases[] = {
        {0, "front", 0},        {2, "middle", 2},    {5, "at count", 5},
        {WPARAM(-1), "end", 6}, {8, "past", LB_ERR}, {WPARAM(-2), "negative", LB_ERR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(send(list, LB_INSERTSTRING, c.at, c.text), c.reply) << c.text;
    EXPECT_EQ(linesOf(list), (Lines{"front", "a", "middle", "b", "c", "at count", "end"}));
}

// LB_GETTEXT copies the line and a NUL and answers its length; for a
// position without a line it answers LB_ERR and writes nothing.
TEST_F(ListBox, GetTextCopiesTheLineOrNothing) {
    HWND list = filled({"Zeta", "Alpha", ""});
    struct Case {
        WPARAM at;
        LRESULT reply;
        std::string buffer;
    } cases[] = {
        {0, 4, std::string("Zeta\0###", 8)}, {1, 5, std::string("Alpha\0##", 8)},
        {2, 0, std::string("\0#######", 8)}, {3, LB_ERR, "########"},
        {100, LB_ERR, "########"},           {WPARAM(-1), LB_ERR, "########"},
    };
    for (const Case& c : cases) {
        std::string buffer(8, '#');
        EXPECT_EQ(send(list, LB_GETTEXT, c.at, reinterpret_cast<LPARAM>(&buffer[0])), c.reply)
            << "position " << static_cast<int>(c.at);
        EXPECT_EQ(buffer, c.buffer) << "position " << static_cast<int>(c.at);
        EXPECT_EQ(send(list, LB_GETTEXTLEN, c.at), c.reply)
            << "position " << static_cast<int>(c.at);
    }
    EXPECT_EQ(send(list, LB_GETTEXT, 1, LPARAM(0)), 5) << "no buffer: the length alone";
}

// LB_DELETESTRING answers the count left, or LB_ERR for a position without
// a line; the lines below move up.
TEST_F(ListBox, DeleteStringMovesTheRestUp) {
    HWND list = filled({"T0", "T1", "T2", "T3"});
    struct Case {
        WPARAM at;
        LRESULT reply;
        Lines after;
    } cases[] = {
        {0, 3, {"T1", "T2", "T3"}},
        {3, LB_ERR, {"T1", "T2", "T3"}},
        {WPARAM(-1), LB_ERR, {"T1", "T2", "T3"}},
        {2, 2, {"T1", "T2"}},
        {1, 1, {"T1"}},
        {0, 0, {}},
        {0, LB_ERR, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(send(list, LB_DELETESTRING, c.at), c.reply)
            << "position " << static_cast<int>(c.at);
        EXPECT_EQ(linesOf(list), c.after) << "position " << static_cast<int>(c.at);
    }
}

TEST_F(ListBox, ResetContentEmptiesTheList) {
    HWND list = filled({"a", "b"});
    send(list, LB_SETCURSEL, 1);
    EXPECT_EQ(send(list, LB_RESETCONTENT), 0);
    EXPECT_EQ(send(list, LB_GETCOUNT), 0);
    EXPECT_EQ(send(list, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(send(list, LB_ADDSTRING, 0, "again"), 0);
}

// Changes made by messages tell the owner nothing, LBS_NOTIFY or not.
TEST_F(ListBox, ChangesByMessageSendNoNotices) {
    HWND list = make();
    Trace trace;
    send(list, LB_ADDSTRING, 0, "a");
    send(list, LB_INSERTSTRING, 0, "b");
    send(list, LB_SETCURSEL, 1);
    send(list, LB_DELETESTRING, 0);
    send(list, LB_RESETCONTENT);
    EXPECT_TRUE(Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND), {}));
    EXPECT_TRUE(Matches(trace.sentTo(list, LB_ADDSTRING), {AnyL(LB_ADDSTRING, 0)}));
}

// --- Sorting ---------------------------------------------------------------

// LBS_SORT places each new line by the platform's case-insensitive order:
// signs before digits before letters, digits one by one, hyphens and
// apostrophes counted only to break ties, accents after the plain letter,
// ligatures as their two letters.
TEST_F(ListBox, SortedAddUsesThePlatformOrder) {
    HWND list = make(kSorted);
    const char* words[] = {"beta",
                           "Alpha",
                           "_under",
                           "Zed",
                           "apple",
                           "a",
                           "",
                           "10",
                           "9",
                           "~t",
                           "-dash",
                           "B",
                           "a-b",
                           "ab",
                           "[x",
                           "^c",
                           "\xC3\xA9t\xC3\xA9",
                           "co-op",
                           "coop",
                           "co op",
                           "e",
                           "\xC3\x89",
                           "{",
                           "!",
                           "'q",
                           "a'b",
                           "ab'",
                           "\xC3\xA6on",
                           "aeo",
                           "\xC3\x9F",
                           "st",
                           "sr"};
    for (const char* w : words) send(list, LB_ADDSTRING, 0, w);
    EXPECT_EQ(linesOf(list), (Lines{"",           "!",        "[x",
                                    "^c",         "_under",   "{",
                                    "~t",         "10",       "9",
                                    "a",          "ab",       "ab'",
                                    "a'b",        "a-b",      "aeo",
                                    "\xC3\xA6on", "Alpha",    "apple",
                                    "B",          "beta",     "co op",
                                    "coop",       "co-op",    "-dash",
                                    "e",          "\xC3\x89", "\xC3\xA9t\xC3\xA9",
                                    "'q",         "sr",       "\xC3\x9F",
                                    "st",         "Zed"}));
}

// Each add answers where the line went. Lines equal but for case meet where
// the platform's halving search first lands on one of them.
TEST_F(ListBox, SortedAddAnswersThePositionAndPlacesTiesByHalving) {
    HWND list = make(kSorted);
    struct Case {
        const char* text;
        LRESULT at;
    } cases[] = {{"beta", 0},  {"Alpha", 0}, {"alpha", 0}, {"delta", 3},
                 {"ALPHA", 1}, {"BETA", 3},  {"Beta", 4},  {"gamma", 7}};
    for (const Case& c : cases) EXPECT_EQ(send(list, LB_ADDSTRING, 0, c.text), c.at) << c.text;
    EXPECT_EQ(linesOf(list),
              (Lines{"alpha", "ALPHA", "Alpha", "BETA", "Beta", "beta", "delta", "gamma"}));
    // LB_INSERTSTRING puts a line where it is told, sorted or not.
    EXPECT_EQ(send(list, LB_INSERTSTRING, 0, "zzz"), 0);
    EXPECT_EQ(linesOf(list).front(), "zzz");
}

// Many letters-only words come out in case-insensitive alphabetical order.
TEST_F(ListBox, SortedAddKeepsOrderOverManyLines) {
    HWND list = make(kSorted);
    unsigned seed = 99;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 2000; ++i) {
        std::string word;
        for (unsigned n = 1 + next(6); n > 0; --n) {
            char c = static_cast<char>('a' + next(4));
            word += next(2) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        }
        send(list, LB_ADDSTRING, 0, word.c_str());
    }
    Lines lines = linesOf(list);
    ASSERT_EQ(lines.size(), 2000u);
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    for (size_t i = 1; i < lines.size(); ++i)
        ASSERT_LE(lower(lines[i - 1]), lower(lines[i])) << "at " << i;
}

// Lines in several scripts, in a program whose code page is UTF-8: sorted in
// the platform's order (Latin, Greek, Cyrillic, then CJK), their lengths in
// bytes, and a byte sequence that is no character kept as U+FFFD. Lines
// equal but for case meet where the halving search lands, as in ASCII.
TEST_F(ListBox, LinesInSeveralScripts) {
    HWND list = make(kSorted);
    const char* words[] = {"\xE6\x97\xA5\xE6\x9C\xAC", "\xD0\xB6\xD1\x83\xD0\xBA",
                           "\xCE\xB1\xCE\xB2",         "z\xC3\xA9ro",
                           "\xC3\x89t\xC3\xA9",        "ete",
                           "\xCE\x91\xCE\x92",         "a\xE9z"};
    for (const char* w : words) send(list, LB_ADDSTRING, 0, w);
    EXPECT_EQ(linesOf(list), (Lines{"a\xEF\xBF\xBDz", "ete", "\xC3\x89t\xC3\xA9", "z\xC3\xA9ro",
                                    "\xCE\x91\xCE\x92", "\xCE\xB1\xCE\xB2",
                                    "\xD0\xB6\xD1\x83\xD0\xBA", "\xE6\x97\xA5\xE6\x9C\xAC"}));
    const struct {
        int line;
        LRESULT length;
    } lengths[] = {{0, 5}, {2, 5}, {4, 4}, {7, 6}};
    for (const auto& l : lengths) EXPECT_EQ(send(list, LB_GETTEXTLEN, l.line), l.length) << l.line;
    // A prefix folds the case of ASCII letters only; a whole line that of every letter.
    EXPECT_EQ(send(list, LB_FINDSTRING, WPARAM(-1), "\xC3\x89T"), 2);
    EXPECT_EQ(send(list, LB_FINDSTRING, WPARAM(-1), "\xC3\xA9t"), LB_ERR);
    EXPECT_EQ(send(list, LB_FINDSTRINGEXACT, WPARAM(-1), "\xC3\xA9T\xC3\x89"), 2);
    EXPECT_EQ(send(list, LB_FINDSTRINGEXACT, WPARAM(-1), "\xD0\x96\xD0\xA3\xD0\x9A"), 6);
}

// --- Searching ---------------------------------------------------------------

// LB_FINDSTRING matches a line's start, LB_FINDSTRINGEXACT the whole line;
// both search after the given position and go round to the start. A prefix
// ignores only the case of plain letters; a whole line compares in the
// platform's order, so a ligature matches its letters. An empty text finds
// nothing.
TEST_F(ListBox, FindStringByPrefixOrWhole) {
    for (DWORD style : {kPlain, kSorted}) {
        SCOPED_TRACE(style & LBS_SORT ? "sorted" : "unsorted");
        HWND list = make(style);
        for (const char* s : {"ab", "Abc", "a-b", "co-op", "\xC3\xA9t\xC3\xA9", "ss"})
            send(list, LB_ADDSTRING, 0, s);
        Lines lines = linesOf(list);
        auto at = [&lines](const char* line) {
            for (size_t i = 0; i < lines.size(); ++i)
                if (lines[i] == line) return static_cast<LRESULT>(i);
            return LRESULT(LB_ERR);
        };
        struct Case {
            const char* text;
            const char* prefix; // the line LB_FINDSTRING finds first, or nullptr
            const char* exact;
        } cases[] = {
            {"AB", "ab", "ab"},
            {"abc", "Abc", "Abc"},
            {"a-", "a-b", nullptr},
            {"CO", "co-op", nullptr},
            {"\xC3\xA9T", "\xC3\xA9t\xC3\xA9", nullptr},
            {"\xC3\x89T", nullptr, nullptr},
            {"\xC3\x89T\xC3\x89", nullptr, "\xC3\xA9t\xC3\xA9"},
            {"\xC3\x9F", nullptr, "ss"},
            {"s", "ss", nullptr},
            {"", nullptr, nullptr},
            {"zz", nullptr, nullptr},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(send(list, LB_FINDSTRING, WPARAM(-1), c.text),
                      c.prefix ? at(c.prefix) : LB_ERR);
            EXPECT_EQ(send(list, LB_FINDSTRINGEXACT, WPARAM(-1), c.text),
                      c.exact ? at(c.exact) : LB_ERR);
        }
    }
    HWND list = filled({"Zeta", "Alpha", "Mu", "alpha", "Beta"});
    struct Case {
        WPARAM after;
        LRESULT prefix, exact;
    } cases[] = {{WPARAM(-1), 1, 1}, {0, 1, 1}, {1, 3, 3}, {3, 1, 1}, {4, 1, 1}, {100, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(send(list, LB_FINDSTRING, c.after, "al"), c.prefix)
            << "after " << static_cast<int>(c.after);
        EXPECT_EQ(send(list, LB_FINDSTRINGEXACT, c.after, "ALPHA"), c.exact)
            << "after " << static_cast<int>(c.after);
    }
}

// --- Selection and item data -------------------------------------------------

// LB_SETCURSEL answers the new selection, LB_ERR for none; a position
// without a line changes nothing. The selection follows its line.
TEST_F(ListBox, CurrentSelectionFollowsItsLine) {
    HWND list = filled({"a", "b", "c", "d", "e"});
    EXPECT_EQ(send(list, LB_SETCURSEL, 2), 2);
    EXPECT_EQ(send(list, LB_GETCURSEL), 2);
    EXPECT_EQ(send(list, LB_SETCURSEL, 99), LB_ERR);
    EXPECT_EQ(send(list, LB_GETCURSEL), 2);
    EXPECT_EQ(send(list, LB_SETCURSEL, WPARAM(-1)), LB_ERR);
    EXPECT_EQ(send(list, LB_GETCURSEL), LB_ERR);

    struct Step {
        UINT message;
        WPARAM at;
        LRESULT selection;
    } steps[] = {
        {LB_SETCURSEL, 3, 3},    {LB_DELETESTRING, 1, 2},      // a line above goes: up one
        {LB_INSERTSTRING, 0, 3},                               // one comes above: down one
        {LB_ADDSTRING, 0, 3},                                  // one below: stays
        {LB_DELETESTRING, 4, 3}, {LB_DELETESTRING, 3, LB_ERR}, // the selected line goes
    };
    for (const Step& s : steps) {
        send(list, s.message, s.at, "new");
        EXPECT_EQ(send(list, LB_GETCURSEL), s.selection) << MessageName(s.message) << " " << s.at;
    }
    EXPECT_EQ(send(make(), LB_SETCURSEL, 0), LB_ERR) << "an empty list";
}

TEST_F(ListBox, ItemDataStaysWithItsLine) {
    HWND list = filled({"a", "b", "c"});
    EXPECT_EQ(send(list, LB_GETITEMDATA, 0), 0);
    EXPECT_EQ(send(list, LB_SETITEMDATA, 1, 11), 1);
    EXPECT_EQ(send(list, LB_SETITEMDATA, 2, 22), 1);
    EXPECT_EQ(send(list, LB_SETITEMDATA, 3, 33), LB_ERR);
    EXPECT_EQ(send(list, LB_SETITEMDATA, WPARAM(-1), 44), LB_ERR);
    EXPECT_EQ(send(list, LB_GETITEMDATA, 3), LB_ERR);
    send(list, LB_INSERTSTRING, 0, "first");
    send(list, LB_DELETESTRING, 2);
    EXPECT_EQ(linesOf(list), (Lines{"first", "a", "c"}));
    EXPECT_EQ(send(list, LB_GETITEMDATA, 0), 0);
    EXPECT_EQ(send(list, LB_GETITEMDATA, 1), 0);
    EXPECT_EQ(send(list, LB_GETITEMDATA, 2), 22);
}

// Item data is pointer-wide, kept without a sign added; a line number is an
// int, so the upper half of a 64-bit wParam means nothing.
TEST_F(ListBox, ItemDataAndLineNumbersAtPointerWidth) {
    HWND list = filled({"a", "bb", "c"});
    const LPARAM wide = static_cast<LPARAM>(static_cast<ULONG_PTR>(0x123456789ull));
    EXPECT_EQ(send(list, LB_SETITEMDATA, 0, wide), 1);
    EXPECT_EQ(send(list, LB_GETITEMDATA, 0), wide);
    send(list, LB_SETITEMDATA, 0, unsignedReply(0xFFFFFFFFu));
    EXPECT_EQ(send(list, LB_GETITEMDATA, 0), unsignedReply(0xFFFFFFFFu));

    const WPARAM second = upperHalfOnly() | 1;
    EXPECT_EQ(send(list, LB_GETTEXTLEN, second), 2);
    char text[8] = {};
    EXPECT_EQ(send(list, LB_GETTEXT, second, reinterpret_cast<LPARAM>(text)), 2);
    EXPECT_STREQ(text, "bb");
    EXPECT_EQ(send(list, LB_SETITEMDATA, second, 7), 1);
    EXPECT_EQ(send(list, LB_GETITEMDATA, second), 7);
    EXPECT_EQ(send(list, LB_DELETESTRING, upperHalfOnly()), 2);
    EXPECT_EQ(linesOf(list), (Lines{"bb", "c"}));
}

// --- The view and the mouse ----------------------------------------------------

Want notice(HWND list, WORD code) {
    return Want{WM_COMMAND, MAKEWPARAM(kId, code), reinterpret_cast<LPARAM>(list)};
}

RECT itemRect(HWND list, int line) {
    RECT r = {};
    send(list, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&r));
    return r;
}

LPARAM middleOf(const RECT& r) {
    return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// A press and a release at the middle of the line as the list reports it.
void click(HWND list, int line) {
    LPARAM at = middleOf(itemRect(list, line));
    send(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    send(list, WM_LBUTTONUP, 0, at);
}

// LB_SETTOPINDEX answers LB_OKAY and scrolls no further than leaves the
// view full (six lines here); lines keep their places from the top line on.
TEST_F(ListBox, TopIndexPlacesTheLines) {
    HWND list = filled({"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"});
    struct Step {
        int top, kept;
    } steps[] = {{3, 3}, {8, 4}, {20, 4}, {-1, 0}, {0, 0}, {3, 3}};
    for (const Step& s : steps) {
        EXPECT_EQ(send(list, LB_SETTOPINDEX, static_cast<WPARAM>(s.top)), LB_OKAY);
        EXPECT_EQ(send(list, LB_GETTOPINDEX), s.kept) << "LB_SETTOPINDEX " << s.top;
    }
    LONG width = clientSize(list).cx;
    struct Case {
        int line;
        LRESULT reply; // whether the line shows
        int top;
    } cases[] = {{-1, 0, -64}, {2, 0, -16}, {3, 1, 0}, {8, 1, 80}, {9, 0, 96}};
    for (const Case& c : cases) {
        RECT r = {-7, -7, -7, -7};
        EXPECT_EQ(
            send(list, LB_GETITEMRECT, static_cast<WPARAM>(c.line), reinterpret_cast<LPARAM>(&r)),
            c.reply)
            << "line " << c.line;
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, c.top) << "line " << c.line;
        EXPECT_EQ(r.right, width);
        EXPECT_EQ(r.bottom, c.top + kLine);
    }
    RECT r = {-7, -7, -7, -7};
    EXPECT_EQ(send(list, LB_GETITEMRECT, 10, reinterpret_cast<LPARAM>(&r)), LB_ERR);
    EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0) << "past the lines: emptied";
    // Adding and deleting lines keep the top line; emptying the list resets it.
    send(list, LB_INSERTSTRING, 0, "new");
    send(list, LB_DELETESTRING, 9);
    EXPECT_EQ(send(list, LB_GETTOPINDEX), 3);
    send(list, LB_RESETCONTENT);
    EXPECT_EQ(send(list, LB_GETTOPINDEX), 0);
    EXPECT_EQ(send(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r)), 1) << "line 0 of none";
    EXPECT_EQ(r.bottom, kLine);
}

// LB_ITEMFROMPOINT names the line at a point, kept within the lines in
// view, with 1 in the high word for a point outside the client area or
// below the last line.
TEST_F(ListBox, ItemFromPointStaysInTheView) {
    HWND empty = make();
    EXPECT_EQ(send(empty, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 5)), 0x1FFFF);
    HWND list = filled({"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"});
    send(list, LB_SETTOPINDEX, 3);
    LONG width = clientSize(list).cx;
    struct Case {
        int x, y;
        LRESULT reply;
    } cases[] = {
        {5, 0, 3},          {5, 50, 6},          {5, 95, 8},        {5, 96, 0x10008},
        {5, 1000, 0x10008}, {5, -3, 0x10003},    {5, -40, 0x10003}, {-1, 5, 0x10003},
        {width - 1, 5, 3},  {width, 5, 0x10003},
    };
    for (const Case& c : cases)
        EXPECT_EQ(send(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(c.x, c.y)), c.reply)
            << "at " << c.x << ", " << c.y;
    HWND few = filled({"a", "b", "c"});
    EXPECT_EQ(send(few, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 80)), 0x10002) << "below the lines";
}

// Selecting a line brings it into view with as little scrolling as will do;
// LB_SELECTSTRING selects the line LB_FINDSTRING finds, or changes nothing.
TEST_F(ListBox, SelectionComesIntoView) {
    HWND list = filled({"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "Other"});
    send(list, LB_SETTOPINDEX, 4);
    struct Step {
        int line, top;
    } steps[] = {{2, 2}, {5, 2}, {9, 4}, {0, 0}};
    for (const Step& s : steps) {
        send(list, LB_SETCURSEL, static_cast<WPARAM>(s.line));
        EXPECT_EQ(send(list, LB_GETTOPINDEX), s.top) << "LB_SETCURSEL " << s.line;
    }
    EXPECT_EQ(send(list, LB_SELECTSTRING, WPARAM(-1), "l8"), 8);
    EXPECT_EQ(send(list, LB_GETCURSEL), 8);
    EXPECT_EQ(send(list, LB_GETTOPINDEX), 3);
    EXPECT_EQ(send(list, LB_SELECTSTRING, 8, "L"), 0) << "searches after the start, then round";
    EXPECT_EQ(send(list, LB_SELECTSTRING, WPARAM(-1), "zz"), LB_ERR);
    EXPECT_EQ(send(list, LB_SELECTSTRING, WPARAM(-1), ""), LB_ERR);
    EXPECT_EQ(send(list, LB_GETCURSEL), 0);
    const struct {
        int line;
        LRESULT selected;
    } sel[] = {{-1, LB_ERR}, {0, 1}, {4, 0}, {9, 0}, {10, LB_ERR}};
    for (const auto& c : sel)
        EXPECT_EQ(send(list, LB_GETSEL, static_cast<WPARAM>(c.line)), c.selected) << c.line;
}

// A press takes the focus (LBN_SETFOCUS) and, on a line, selects it and
// captures the mouse; the release sends LBN_SELCHANGE, also for the line
// already selected. Off the lines a press only takes the focus.
TEST_F(ListBox, ClickSelectsTheLineItsRectangleShows) {
    HWND list = filled({"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"});
    HWND other = filled({"a", "b", "c"});
    send(list, LB_SETTOPINDEX, 4);
    SetFocus(other);
    Trace trace;
    LPARAM at = middleOf(itemRect(list, 5));
    send(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    EXPECT_EQ(send(list, LB_GETCURSEL), 5);
    EXPECT_EQ(GetCapture(), list);
    EXPECT_EQ(GetFocus(), list);
    send(list, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(Matches(
        trace.sentTo(ownerWindow.hwnd(), WM_COMMAND),
        {notice(other, LBN_KILLFOCUS), notice(list, LBN_SETFOCUS), notice(list, LBN_SELCHANGE)}));
    trace.clear();
    click(list, 5);
    click(list, 9);
    EXPECT_EQ(send(list, LB_GETCURSEL), 9);
    EXPECT_TRUE(Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND),
                        {notice(list, LBN_SELCHANGE), notice(list, LBN_SELCHANGE)}));

    trace.clear();
    send(other, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 80)); // below its three lines
    EXPECT_EQ(GetCapture(), nullptr);
    send(other, WM_LBUTTONUP, 0, MAKELPARAM(5, 80));
    EXPECT_EQ(send(other, LB_GETCURSEL), LB_ERR);
    EXPECT_TRUE(Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND),
                        {notice(list, LBN_KILLFOCUS), notice(other, LBN_SETFOCUS)}));
}

// While pressed, the selection follows the mouse, and past the bottom of
// the view it takes the line below, which scrolls in. The release still
// tells the owner after the capture was lost. A double click sends
// LBN_DBLCLK alone.
TEST_F(ListBox, PressFollowsTheMouseAndDoubleClickOnlyTells) {
    HWND list = filled({"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"});
    send(list, LB_SETTOPINDEX, 3);
    send(list, WM_LBUTTONDOWN, MK_LBUTTON, middleOf(itemRect(list, 4)));
    send(list, WM_MOUSEMOVE, MK_LBUTTON, middleOf(itemRect(list, 6)));
    EXPECT_EQ(send(list, LB_GETCURSEL), 6);
    send(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 150));
    EXPECT_EQ(send(list, LB_GETCURSEL), 9);
    EXPECT_EQ(send(list, LB_GETTOPINDEX), 4);
    ReleaseCapture();
    Trace trace;
    send(list, WM_LBUTTONUP, 0, MAKELPARAM(5, 150));
    send(list, WM_MOUSEMOVE, MK_LBUTTON, middleOf(itemRect(list, 5)));
    EXPECT_EQ(send(list, LB_GETCURSEL), 9) << "no press, no following";
    send(list, WM_LBUTTONDBLCLK, MK_LBUTTON, middleOf(itemRect(list, 5)));
    EXPECT_EQ(send(list, LB_GETCURSEL), 9);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND),
                        {notice(list, LBN_SELCHANGE), notice(list, LBN_DBLCLK)}));
}

// Without LBS_NOTIFY a click still selects, and only the focus is told.
TEST_F(ListBox, WithoutNotifyOnlyTheFocusIsTold) {
    HWND list = make(WS_CHILD | WS_VISIBLE);
    for (const char* line : {"a", "b", "c"}) send(list, LB_ADDSTRING, 0, line);
    Trace trace;
    click(list, 1);
    send(list, WM_LBUTTONDBLCLK, MK_LBUTTON, middleOf(itemRect(list, 1)));
    EXPECT_EQ(send(list, LB_GETCURSEL), 1);
    EXPECT_TRUE(
        Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND), {notice(list, LBN_SETFOCUS)}));
}

// --- Handles, bad input and lifetime -------------------------------------------

TEST_F(ListBox, DeadHandlesAnswerZero) {
    HWND gone = makeList(kPlain);
    send(gone, LB_ADDSTRING, 0, "line");
    ASSERT_TRUE(DestroyWindow(gone));
    for (HWND hwnd : {HWND(nullptr), gone}) {
        EXPECT_EQ(send(hwnd, LB_GETCOUNT), 0);
        EXPECT_EQ(send(hwnd, LB_ADDSTRING, 0, "x"), 0);
        EXPECT_EQ(send(hwnd, LB_DELETESTRING, 0), 0);
        char buffer[4] = "##";
        EXPECT_EQ(send(hwnd, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
        EXPECT_STREQ(buffer, "##");
    }
}

#ifndef _WIN32
// A missing text is an empty line here; the platform reads through the
// null pointer.
TEST_F(ListBox, NullTextIsAnEmptyLine) {
    HWND list = filled({"a"});
    EXPECT_EQ(send(list, LB_ADDSTRING, 0, LPARAM(0)), 1);
    EXPECT_EQ(send(list, LB_INSERTSTRING, 0, LPARAM(0)), 0);
    EXPECT_EQ(linesOf(list), (Lines{"", "a", ""}));
    EXPECT_EQ(send(list, LB_FINDSTRING, WPARAM(-1), LPARAM(0)), LB_ERR);
    EXPECT_EQ(send(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(0)), LB_ERR);
}

TEST_F(ListBox, LeavesNoWindowBehind) {
    size_t before = hostwin_live_windows();
    HWND list = makeList(kSorted);
    for (int i = 0; i < 50; ++i) send(list, LB_ADDSTRING, 0, "line");
    DestroyWindow(list);
    EXPECT_EQ(hostwin_live_windows(), before);
}
#endif

// Ten thousand lines, each read back where it was put.
TEST_F(ListBox, HoldsManyLines) {
    HWND list = make();
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(send(list, LB_ADDSTRING, 0, ("line " + std::to_string(i)).c_str()), i);
    char buffer[32];
    for (int i = 0; i < 10000; i += 7) {
        ASSERT_EQ(send(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer)),
                  static_cast<LRESULT>(5 + std::to_string(i).size()));
        ASSERT_EQ(buffer, "line " + std::to_string(i));
    }
    EXPECT_EQ(send(list, LB_DELETESTRING, 0), 9999);
    EXPECT_EQ(send(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 6);
    EXPECT_STREQ(buffer, "line 1");
}

} // namespace
