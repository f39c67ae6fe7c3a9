// "Edit": text, lines, selection, limit and notifications, as the platform
// answers them. Fields are wide and lines short, so nothing here depends on
// word wrap.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls.h"
#include "trace.h"

#ifndef _WIN32
#include <hostwin/hostwin.h>
#endif

namespace {

constexpr int kId = 7;
// The styles of a single-line and of a multi-line field: a border, and
// scrolling instead of wrapping.
constexpr DWORD kSingle = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kMulti = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL;

OwnerWindow ownerWindow;

HWND makeEdit(DWORD style, const char* text = "", DWORD exStyle = 0) {
    return CreateWindowExA(exStyle, "EDIT", text, style, 10, 10, 500, 200, ownerWindow.hwnd(),
                           reinterpret_cast<HMENU>(kId), GetModuleHandleA(nullptr), nullptr);
}

std::string textOf(HWND hwnd) {
    std::vector<char> buffer(send(hwnd, WM_GETTEXTLENGTH) + 1);
    send(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return buffer.data();
}

struct Selection {
    DWORD start, end;
    bool operator==(const Selection& o) const { return start == o.start && end == o.end; }
};
std::ostream& operator<<(std::ostream& out, const Selection& s) {
    return out << "[" << s.start << ", " << s.end << "]";
}

Selection selectionOf(HWND hwnd) {
    DWORD start = 0xBAD, end = 0xBAD;
    send(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

// EM_GETLINE into a buffer of '#' whose first word is `size`: what came back,
// and the untouched rest.
struct LineRead {
    LRESULT reply;
    std::string buffer;
};
LineRead readLine(HWND hwnd, WPARAM line, WORD size = 64) {
    std::string buffer(80, '#');
    std::memcpy(&buffer[0], &size, sizeof size);
    LRESULT reply = send(hwnd, EM_GETLINE, line, reinterpret_cast<LPARAM>(&buffer[0]));
    return {reply, buffer};
}

// A whole line, through a buffer as large as the size word can say.
std::string line(HWND hwnd, WPARAM n) {
    std::vector<char> buffer(0x10000, '#');
    WORD size = 0xFFFF;
    std::memcpy(buffer.data(), &size, sizeof size);
    LRESULT reply = send(hwnd, EM_GETLINE, n, reinterpret_cast<LPARAM>(buffer.data()));
    return std::string(buffer.data(), reply > 0 ? static_cast<size_t>(reply) : 0);
}

Want notice(HWND edit, WORD code) {
    return Want{WM_COMMAND, MAKEWPARAM(kId, code), reinterpret_cast<LPARAM>(edit)};
}

class Edit : public ControlTest {
protected:
    HWND make(DWORD style, const char* text = "", DWORD exStyle = 0) {
        return keep(makeEdit(style, text, exStyle));
    }
};

// --- Creation -------------------------------------------------------------

// A border the field draws itself leaves the window's style; a single-line
// field also drops its scroll bars and a multi-line one gains the automatic
// scrolling that goes with them. The style is written back only when there
// was a border to remove.
TEST_F(Edit, RewritesItsStyleAtCreation) {
    struct Case {
        DWORD style, exStyle, stored;
    } cases[] = {
        {0x50800080, 0, 0x50000080},                // single-line, the library's
        {0x58800080, 0, 0x58000080},                // the same, disabled
        {0x50800044, 0, 0x50000044},                // multi-line, the library's
        {0x58800044, 0, 0x58000044},                // the same, disabled
        {0x50000080, 0, 0x50000080},                // no border: left alone
        {0x50900080, 0, 0x50000080},                // single-line scroll bar goes with the border
        {0x50300080, 0, 0x50300080},                // ... but stays without one
        {0x50900004, 0, 0x50100084},                // multi-line: WS_HSCROLL brings ES_AUTOHSCROLL
        {0x50a00004, 0, 0x50200044},                // WS_VSCROLL brings ES_AUTOVSCROLL
        {0x50300004, 0, 0x50300004},                // no border, no rewrite
        {0x50800080, WS_EX_CLIENTEDGE, 0x50800080}, // a sunken edge keeps the border
        {0x50801880, 0, 0x50001880},                // ES_READONLY, ES_WANTRETURN kept
    };
    for (const Case& c : cases) {
        HWND edit = make(c.style, "", c.exStyle);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(edit, GWL_STYLE)), c.stored)
            << std::hex << "created with " << c.style;
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(edit, GWL_EXSTYLE)), c.exStyle)
            << std::hex << "created with " << c.style;
    }
    // Later style changes are the caller's.
    HWND edit = make(kSingle);
    SetWindowLongA(edit, GWL_STYLE, GetWindowLongA(edit, GWL_STYLE) | WS_BORDER);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(edit, GWL_STYLE)), kSingle);
}

TEST_F(Edit, StartsEmptyWithTheDefaultLimit) {
    for (DWORD style :
         {kSingle, kMulti, DWORD(kSingle | WS_DISABLED), DWORD(kMulti | WS_DISABLED)}) {
        SCOPED_TRACE(testing::Message() << std::hex << style);
        HWND edit = make(style);
        EXPECT_EQ(send(edit, WM_GETTEXTLENGTH), 0);
        EXPECT_EQ(send(edit, EM_GETLINECOUNT), 1);
        EXPECT_EQ(send(edit, EM_LINEINDEX, 0), 0);
        EXPECT_EQ(send(edit, EM_LINELENGTH, 0), 0);
        EXPECT_EQ(send(edit, EM_GETSEL), 0);
        EXPECT_EQ(send(edit, EM_GETLIMITTEXT), 30000);
        EXPECT_EQ(IsWindowEnabled(edit), !(style & WS_DISABLED));
        RECT client = {-1, -1, -1, -1};
        ASSERT_TRUE(GetClientRect(edit, &client));
        EXPECT_EQ(client.left, 0);
        EXPECT_EQ(client.top, 0);
        EXPECT_EQ(client.right, 500) << "the border is drawn inside the client area";
        EXPECT_EQ(client.bottom, 200);
    }
    char name[16] = {};
    EXPECT_EQ(GetClassNameA(make(kSingle), name, sizeof name), 4);
    EXPECT_STREQ(name, "Edit");
    WNDCLASSA wc = {};
    ASSERT_TRUE(GetClassInfoA(nullptr, "EDIT", &wc));
    // hostwin registers its system classes as global classes, which the
    // platform's are without the flag.
    EXPECT_EQ(wc.style & ~UINT(CS_GLOBALCLASS), UINT(CS_DBLCLKS | CS_PARENTDC));
}

TEST_F(Edit, CreationTextIsTheContentsWithoutNotices) {
    Trace trace;
    HWND single = make(kSingle, "hello");
    HWND multi = make(kMulti, "ab\r\ncd");
    EXPECT_EQ(textOf(single), "hello");
    EXPECT_EQ(textOf(multi), "ab\r\ncd");
    EXPECT_EQ(selectionOf(multi), (Selection{0, 0}));
    EXPECT_EQ(send(multi, EM_GETLINECOUNT), 2);
    EXPECT_TRUE(Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND), {}));
}

// The field takes its border off while it is created, through the window's
// style (WM_STYLECHANGING, WM_STYLECHANGED); what follows WM_MOVE is the
// window manager showing the window.
TEST_F(Edit, CreationSequence) {
    Trace trace;
    HWND edit = make(kSingle);
    std::vector<Sent> sent = trace.sentTo(edit);
    ASSERT_GE(sent.size(), 7u);
    sent.resize(7);
    EXPECT_TRUE(Matches(sent, {AnyL(WM_NCCREATE, 0),
                               AnyL(WM_STYLECHANGING, WPARAM(GWL_STYLE)),
                               AnyL(WM_STYLECHANGED, WPARAM(GWL_STYLE)),
                               AnyL(WM_NCCALCSIZE, 0),
                               AnyL(WM_CREATE, 0),
                               {WM_SIZE, SIZE_RESTORED, MAKELPARAM(500, 200)},
                               {WM_MOVE, 0, MAKELPARAM(10, 10)}}));
}

// --- Lines ----------------------------------------------------------------

// A line ends at "\r\n", at "\r\r\n" (a soft break) and at a "\n" alone; a
// "\r" alone is part of the line. The text keeps every character.
TEST_F(Edit, FindsLinesAtEveryKindOfBreak) {
    struct Case {
        const char* text;
        std::vector<int> starts;
        std::vector<const char*> lines;
    } cases[] = {
        {"", {0}, {""}},
        {"one line", {0}, {"one line"}},
        {"a\r\nbbbb\r\ncc", {0, 3, 9}, {"a", "bbbb", "cc"}},
        {"x\r\n", {0, 3}, {"x", ""}},
        {"\r\n\r\n", {0, 2, 4}, {"", "", ""}},
        {"a\nbb\r\r\ncc\rd\n\ne", {0, 2, 7, 12, 13}, {"a", "bb", "cc\rd", "", "e"}},
        {"a\r\r\r\nb", {0, 5}, {"a\r", "b"}},
        {"\n", {0, 1}, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        HWND edit = make(kMulti, c.text);
        EXPECT_EQ(textOf(edit), c.text);
        ASSERT_EQ(send(edit, EM_GETLINECOUNT), static_cast<LRESULT>(c.starts.size()));
        for (size_t i = 0; i < c.starts.size(); ++i) {
            EXPECT_EQ(send(edit, EM_LINEINDEX, i), c.starts[i]) << "line " << i;
            EXPECT_EQ(send(edit, EM_LINELENGTH, c.starts[i]),
                      static_cast<LRESULT>(std::strlen(c.lines[i])))
                << "line " << i;
            EXPECT_EQ(line(edit, i), c.lines[i]) << "line " << i;
        }
        // Every position, its line's break included, belongs to one line.
        size_t length = std::strlen(c.text);
        for (size_t at = 0; at <= length; ++at) {
            size_t expected = 0;
            while (expected + 1 < c.starts.size() && c.starts[expected + 1] <= static_cast<int>(at))
                ++expected;
            EXPECT_EQ(send(edit, EM_LINEFROMCHAR, at), static_cast<LRESULT>(expected))
                << "at " << at;
        }
    }
}

// A single-line field holds breaks as plain characters: one line, all of it.
TEST_F(Edit, SingleLineFieldKeepsBreaksInItsOneLine) {
    HWND edit = make(kSingle, "ab\r\ncd");
    EXPECT_EQ(send(edit, WM_GETTEXTLENGTH), 6);
    EXPECT_EQ(send(edit, EM_GETLINECOUNT), 1);
    send(edit, WM_SETTEXT, 0, "");
    send(edit, EM_REPLACESEL, FALSE, "ab\ncd\rx\r\n");
    EXPECT_EQ(textOf(edit), "ab\ncd\rx\r\n");
    EXPECT_EQ(send(edit, EM_GETLINECOUNT), 1);
    send(edit, EM_SETSEL, 2, 4);
    // Every line number and every position names the one line.
    for (WPARAM n : {WPARAM(0), WPARAM(1), WPARAM(5), WPARAM(-1), WPARAM(-3)}) {
        EXPECT_EQ(send(edit, EM_LINEINDEX, n), 0) << static_cast<int>(n);
        EXPECT_EQ(send(edit, EM_LINELENGTH, n), 9) << static_cast<int>(n);
        EXPECT_EQ(send(edit, EM_LINEFROMCHAR, n), 0) << static_cast<int>(n);
        EXPECT_EQ(line(edit, n), "ab\ncd\rx\r\n") << static_cast<int>(n);
    }
}

// The buffer's first word is the most it may take and the reply counts what
// was copied. A terminator follows only when there is room left for it.
TEST_F(Edit, GetLineHonoursTheSizeWordAndTerminatesOnlyWithRoom) {
    HWND edit = make(kMulti, "a\r\nbbbb\r\ncc");
    LineRead whole = readLine(edit, 1, 10);
    EXPECT_EQ(whole.reply, 4);
    EXPECT_EQ(whole.buffer.substr(0, 6), std::string("bbbb\0#", 6));
    LineRead cut = readLine(edit, 1, 2);
    EXPECT_EQ(cut.reply, 2);
    EXPECT_EQ(cut.buffer.substr(0, 4), "bb##");
    LineRead exact = readLine(edit, 2, 2);
    EXPECT_EQ(exact.reply, 2);
    EXPECT_EQ(exact.buffer.substr(0, 3), "cc#");
}

// Out-of-range answers of EM_GETLINE. A size word of 0 takes nothing, yet
// the platform answers with the line's length.
TEST_F(Edit, GetLineOutOfRangeAndSizeZeroWineReportsLength) {
    HWND edit = make(kMulti, "ab\r\ncd\r\nefg");
    send(edit, EM_SETSEL, 5, 5); // caret on line 1
    struct Case {
        WPARAM line;
        WORD size;
        LRESULT reply;
        const char* copied; // nullptr: the buffer is untouched
    } cases[] = {
        {3, 64, 0, nullptr},       // one past the last line
        {0x10000, 64, 0, nullptr}, // far past
        {WPARAM(-1), 64, 2, "cd"}, // -1: the caret's line
        {WPARAM(-2), 64, 2, "ab"}, // other negatives: the first line
        {1, 0, 2, nullptr},        // size 0: nothing copied, length answered
        {2, 0, 3, nullptr},        {5, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "line " << static_cast<int>(c.line) << " size " << c.size);
        LineRead r = readLine(edit, c.line, c.size);
        EXPECT_EQ(r.reply, c.reply);
        std::string untouched(80, '#');
        std::memcpy(&untouched[0], &c.size, sizeof c.size);
        if (c.copied)
            EXPECT_EQ(r.buffer.substr(0, std::strlen(c.copied) + 2),
                      std::string(c.copied) + '\0' + '#');
        else
            EXPECT_EQ(r.buffer, untouched);
    }
}

// EM_LINEINDEX takes a line number, EM_LINELENGTH and EM_LINEFROMCHAR a
// character position; -1 asks about the caret or the selection.
TEST_F(Edit, LineQueriesAnswerForTheCaretAndOutOfRange) {
    HWND edit = make(kMulti, "abcdef\r\nx\r\nyyy"); // lines at 0, 8, 11; length 14
    send(edit, EM_SETSEL, 9, 9);
    EXPECT_EQ(send(edit, EM_LINEINDEX, WPARAM(-1)), 8) << "the caret's line";
    EXPECT_EQ(send(edit, EM_LINEINDEX, WPARAM(-2)), 0);
    EXPECT_EQ(send(edit, EM_LINEINDEX, 3), -1) << "one past the last line";
    EXPECT_EQ(send(edit, EM_LINEINDEX, 0x7FFFFFFF), -1);
    EXPECT_EQ(send(edit, EM_LINELENGTH, WPARAM(-1)), 1) << "the caret's line, nothing selected";
    EXPECT_EQ(send(edit, EM_LINELENGTH, WPARAM(-2)), 6) << "another negative: the first line";
    EXPECT_EQ(send(edit, EM_LINELENGTH, 6), 6) << "a position in the break: its line";
    EXPECT_EQ(send(edit, EM_LINELENGTH, 14), 3);
    EXPECT_EQ(send(edit, EM_LINELENGTH, 1000), 3) << "past the end: the last line";
    EXPECT_EQ(send(edit, EM_LINEFROMCHAR, WPARAM(-1)), 1);
    EXPECT_EQ(send(edit, EM_LINEFROMCHAR, WPARAM(-2)), 0);
    EXPECT_EQ(send(edit, EM_LINEFROMCHAR, 1000), 2);
}

// With a selection, EM_LINELENGTH(-1) counts the characters of the selected
// lines that lie outside it: from its anchor's line start to the anchor, and
// from the caret to its line's end (a caret before its line's end counts
// negative, as the platform does it). EM_LINEFROMCHAR(-1) names the line where
// the selection begins, EM_LINEINDEX(-1) the caret's line.
TEST_F(Edit, LineQueriesOfASelection) {
    HWND edit = make(kMulti, "a\r\nbbbb\r\ncc"); // lines at 0, 3, 9; length 11
    struct Case {
        int anchor, caret;
        LRESULT length, index, from;
    } cases[] = {
        {0, 3, 4, 3, 0},  {3, 0, 1, 0, 0},  {5, 11, 2, 9, 1}, {11, 5, 4, 3, 1}, {0, 11, 0, 9, 0},
        {11, 2, 1, 0, 0}, {2, 11, 2, 9, 0}, {1, 11, 1, 9, 0}, {7, 1, 4, 0, 0},  {4, 4, 4, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "anchor " << c.anchor << " caret " << c.caret);
        send(edit, EM_SETSEL, c.anchor, c.caret);
        EXPECT_EQ(send(edit, EM_LINELENGTH, WPARAM(-1)), c.length);
        EXPECT_EQ(send(edit, EM_LINEINDEX, WPARAM(-1)), c.index);
        EXPECT_EQ(send(edit, EM_LINEFROMCHAR, WPARAM(-1)), c.from);
    }
}

// --- Selection ------------------------------------------------------------

// EM_SETSEL clamps both ends to the text and reports them in order; the
// caret goes to the end given. A start of -1 drops the selection and leaves
// the caret; any other negative is a position past the end.
TEST_F(Edit, SetSelClampsOrdersAndKeepsTheCaret) {
    HWND edit = make(kMulti, "a\r\nbbbb\r\ncc"); // length 11
    struct Case {
        int start, end;
        Selection selection;
        LRESULT caretLine; // EM_LINEFROMCHAR of the caret, seen through EM_LINEINDEX(-1)
    } cases[] = {
        {0, 3, {0, 3}, 3},    {3, 0, {0, 3}, 0},       {5, 100, {5, 11}, 9},
        {100, 5, {5, 11}, 3}, {100, 200, {11, 11}, 9}, {0, -1, {0, 11}, 9},
        {-5, 2, {2, 11}, 0},  {2, -5, {2, 11}, 9},     {4, 4, {4, 4}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "EM_SETSEL(" << c.start << ", " << c.end << ")");
        EXPECT_EQ(send(edit, EM_SETSEL, c.start, c.end), 1);
        EXPECT_EQ(selectionOf(edit), c.selection);
        EXPECT_EQ(send(edit, EM_LINEINDEX, WPARAM(-1)), c.caretLine);
    }
    send(edit, EM_SETSEL, 1, 7);
    send(edit, EM_SETSEL, -1, 3);
    EXPECT_EQ(selectionOf(edit), (Selection{7, 7})) << "-1 keeps the caret, drops the anchor";
    send(edit, EM_SETSEL, 8, 2);
    send(edit, EM_SETSEL, -1, -1);
    EXPECT_EQ(selectionOf(edit), (Selection{2, 2}));
}

TEST_F(Edit, GetSelAnswersPackedAndThroughEitherPointer) {
    HWND edit = make(kSingle, "hello world");
    send(edit, EM_SETSEL, 7, 2);
    EXPECT_EQ(send(edit, EM_GETSEL), MAKELONG(2, 7));
    DWORD start = 0xBAD;
    EXPECT_EQ(send(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), LPARAM(0)), MAKELONG(2, 7));
    EXPECT_EQ(start, 2u);
    DWORD end = 0xBAD;
    EXPECT_EQ(send(edit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end)), MAKELONG(2, 7));
    EXPECT_EQ(end, 7u);
    // Past 65535 the packed halves keep only their low 16 bits.
    send(edit, EM_LIMITTEXT, 0);
    send(edit, WM_SETTEXT, 0, std::string(70000, 'x').c_str());
    send(edit, EM_SETSEL, 65537, 69999);
    EXPECT_EQ(static_cast<DWORD>(send(edit, EM_GETSEL)), 0x116F0001u);
    EXPECT_EQ(selectionOf(edit), (Selection{65537, 69999}));
    // The packed reply is a LONG: an end from 0x8000 on makes it negative.
    send(edit, EM_SETSEL, 0x8000, 0x9000);
    EXPECT_EQ(send(edit, EM_GETSEL), signedReply(0x90008000u));
}

// --- Replacing the selection -----------------------------------------------

TEST_F(Edit, ReplaceSelPutsTheCaretAfterTheNewText) {
    HWND edit = make(kMulti, "a\r\nbbbb\r\ncc");
    send(edit, EM_SETSEL, 4, 6);
    EXPECT_EQ(send(edit, EM_REPLACESEL, FALSE, "XY"), 1);
    EXPECT_EQ(textOf(edit), "a\r\nbXYb\r\ncc");
    EXPECT_EQ(selectionOf(edit), (Selection{6, 6}));

    // A selection may start inside a line break and take half of it.
    send(edit, EM_SETSEL, 2, 5);
    send(edit, EM_REPLACESEL, FALSE, "Z");
    EXPECT_EQ(textOf(edit), "a\rZYb\r\ncc");
    EXPECT_EQ(selectionOf(edit), (Selection{3, 3}));
    EXPECT_EQ(send(edit, EM_GETLINECOUNT), 2);
    EXPECT_EQ(line(edit, 0), "a\rZYb");

    send(edit, EM_SETSEL, 0, -1);
    send(edit, EM_REPLACESEL, TRUE, "one\r\ntwo\r\nthree");
    EXPECT_EQ(textOf(edit), "one\r\ntwo\r\nthree");
    EXPECT_EQ(selectionOf(edit), (Selection{15, 15}));
    EXPECT_EQ(send(edit, EM_GETLINECOUNT), 3);
    EXPECT_EQ(line(edit, 2), "three");

    // Between "\r" and "\n": the "\r" joins the line and the "\n" still ends it.
    send(edit, WM_SETTEXT, 0, "ab\r\ncd");
    send(edit, EM_SETSEL, 3, 3);
    send(edit, EM_REPLACESEL, FALSE, "X");
    EXPECT_EQ(textOf(edit), "ab\rX\ncd");
    EXPECT_EQ(send(edit, EM_GETLINECOUNT), 2);
    EXPECT_EQ(line(edit, 0), "ab\rX");
}

// Every change tells the owner, before (EN_UPDATE) and after (EN_CHANGE)
// painting, and the text has changed by the first notice; replacing nothing
// with nothing tells nothing. A disabled field takes the change all the same.
TEST_F(Edit, ReplaceSelNotifiesTheOwner) {
    for (DWORD style : {kSingle, kMulti, DWORD(kSingle | WS_DISABLED),
                        DWORD(kMulti | WS_DISABLED | ES_READONLY)}) {
        SCOPED_TRACE(testing::Message() << std::hex << style);
        HWND edit = make(style, "abc");
        Trace trace;
        send(edit, EM_SETSEL, 1, 1);
        send(edit, EM_REPLACESEL, FALSE, "");
        EXPECT_TRUE(Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND), {}));
        send(edit, EM_REPLACESEL, FALSE, "ok");
        EXPECT_EQ(textOf(edit), "aokbc");
        EXPECT_TRUE(Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND),
                            {notice(edit, EN_UPDATE), notice(edit, EN_CHANGE)}));
        trace.clear();
        send(edit, EM_SETSEL, 0, 2);
        send(edit, EM_REPLACESEL, FALSE, "");
        EXPECT_EQ(textOf(edit), "kbc");
        EXPECT_TRUE(Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND),
                            {notice(edit, EN_UPDATE), notice(edit, EN_CHANGE)}));
    }
}

// EM_REPLACESEL inserts only what the limit leaves room for, announcing the
// cut with EN_MAXTEXT first; the selection goes in any case. The cut may
// split a line break. WM_SETTEXT is not held to the limit.
TEST_F(Edit, ReplaceSelStopsAtTheLimit) {
    struct Case {
        DWORD style;
        const char* before;
        int limit, start, end;
        const char* insert;
        const char* after;
        DWORD caret;
        bool cut; // EN_MAXTEXT comes first
    } cases[] = {
        {kSingle, "", 5, 0, 0, "12345678", "12345", 5, true},
        {kSingle, "12345", 5, 5, 5, "9", "12345", 5, true}, // full: notices, no change
        {kSingle, "12345", 5, 1, 3, "abcdef", "1ab45", 3, true},
        {kSingle, "12345", 5, 1, 3, "ab", "1ab45", 3, false},
        {kSingle, "1234567890", 5, 0, 2, "Q", "34567890", 0, true}, // over the limit already
        {kMulti, "", 4, 0, 0, "ab\r\ncd", "ab\r\n", 4, true},
        {kMulti, "", 3, 0, 0, "ab\r\ncd", "ab\r", 3, true},
        {kMulti, "12345", 2, 0, 2, "", "345", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", insert " << c.insert);
        HWND edit = make(c.style);
        send(edit, EM_LIMITTEXT, c.limit);
        EXPECT_EQ(send(edit, WM_SETTEXT, 0, c.before), TRUE);
        EXPECT_EQ(textOf(edit), c.before) << "WM_SETTEXT ignores the limit";
        send(edit, EM_SETSEL, c.start, c.end);
        Trace trace;
        send(edit, EM_REPLACESEL, FALSE, c.insert);
        EXPECT_EQ(textOf(edit), c.after);
        EXPECT_EQ(selectionOf(edit), (Selection{c.caret, c.caret}));
        std::vector<Want> notices;
        if (c.cut) notices.push_back(notice(edit, EN_MAXTEXT));
        notices.push_back(notice(edit, EN_UPDATE));
        notices.push_back(notice(edit, EN_CHANGE));
        EXPECT_TRUE(Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND), notices));
    }
}

// EM_LIMITTEXT answers 0; a limit of 0, or one beyond what a single-line
// field can hold, gives the largest limit of its kind. EM_GETLIMITTEXT
// answers a UINT.
TEST_F(Edit, LimitTextSetsAndClamps) {
    struct Case {
        DWORD style;
        WPARAM limit;
        DWORD stored;
    } cases[] = {
        {kSingle, 5, 5},
        {kSingle, 0, 0x7FFFFFFE},
        {kSingle, 0x7FFFFFFF, 0x7FFFFFFE},
        {kSingle, 0xFFFFFFFF, 0x7FFFFFFE},
        {kMulti, 5, 5},
        {kMulti, 0, 0xFFFFFFFF},
        {kMulti, 0x80000000, 0x80000000},
    };
    for (const Case& c : cases) {
        HWND edit = make(c.style);
        EXPECT_EQ(send(edit, EM_LIMITTEXT, c.limit), 0);
        EXPECT_EQ(send(edit, EM_GETLIMITTEXT), unsignedReply(c.stored))
            << std::hex << "limit " << c.limit << (c.style & ES_MULTILINE ? " multi-line" : "");
    }
    HWND edit = make(kSingle);
    send(edit, EM_SETLIMITTEXT, 12);
    EXPECT_EQ(send(edit, EM_GETLIMITTEXT), 12);
}

// --- Window text -----------------------------------------------------------

// The window text is the contents. Setting it puts the caret at the start;
// only a single-line field tells its owner, and it does so even when the
// text stays the same.
TEST_F(Edit, WindowTextIsTheContents) {
    for (DWORD style : {kSingle, kMulti}) {
        bool multi = (style & ES_MULTILINE) != 0;
        SCOPED_TRACE(multi ? "multi-line" : "single-line");
        HWND edit = make(style, "first");
        send(edit, EM_SETSEL, 2, 4);
        Trace trace;
        EXPECT_EQ(send(edit, WM_SETTEXT, 0, "second"), TRUE);
        send(edit, WM_SETTEXT, 0, "second");
        EXPECT_EQ(selectionOf(edit), (Selection{0, 0}));
        EXPECT_TRUE(SetWindowTextA(edit, "third"));
        char buffer[16] = {};
        EXPECT_EQ(GetWindowTextA(edit, buffer, sizeof buffer), 5);
        EXPECT_STREQ(buffer, "third");
        EXPECT_EQ(GetWindowTextLengthA(edit), 5);
        std::vector<Want> notices;
        if (!multi)
            for (int i = 0; i < 3; ++i) {
                notices.push_back(notice(edit, EN_UPDATE));
                notices.push_back(notice(edit, EN_CHANGE));
            }
        EXPECT_TRUE(Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND), notices));
        EXPECT_EQ(send(edit, WM_SETTEXT, 0, LPARAM(0)), TRUE);
        EXPECT_EQ(textOf(edit), "") << "no text empties the field";
    }
}

TEST_F(Edit, GetTextCopiesWhatFitsWithATerminator) {
    HWND edit = make(kSingle, "hello");
    struct Case {
        WPARAM size;
        LRESULT reply;
        const char* buffer;
    } cases[] = {{0, 0, "########"}, {1, 0, ""}, {4, 3, "hel"}, {6, 5, "hello"}, {64, 5, "hello"}};
    for (const Case& c : cases) {
        char buffer[9] = "########";
        EXPECT_EQ(send(edit, WM_GETTEXT, c.size, reinterpret_cast<LPARAM>(buffer)), c.reply)
            << "size " << c.size;
        EXPECT_STREQ(buffer, c.buffer) << "size " << c.size;
    }
}

// --- Typing -----------------------------------------------------------------

// Types each character with WM_CHAR, which always answers 1.
void type(HWND edit, const char* chars) {
    for (const char* c = chars; *c; ++c)
        ASSERT_EQ(send(edit, WM_CHAR, static_cast<unsigned char>(*c), 1), 1) << int(*c);
}

// A character replaces the selection; backspace takes the selection or what
// stands before the caret, a whole line break in a multi-line field. Only a
// multi-line field takes return or line feed (as "\r\n") and tab; other
// control characters are dropped.
TEST_F(Edit, TypingEditsAtTheCaret) {
    struct Case {
        DWORD style;
        const char* before;
        DWORD start, end;
        const char* typed;
        const char* after;
        DWORD caret;
    } cases[] = {
        {kSingle, "", 0, 0, "ab", "ab", 2},
        {kSingle, "abc", 1, 2, "X", "aXc", 2},
        {kSingle, "abc", 3, 3, "\b\b", "a", 1},
        {kSingle, "abc", 0, 0, "\b", "abc", 0},
        {kSingle, "abc", 0, 2, "\b", "c", 0},
        {kSingle, "ab", 2, 2, "\r\n\t\x01\x1b\x7f", "ab", 2},
        {kSingle, "a\r\nb", 3, 3, "\b", "a\rb", 2}, // one line: a character at a time
        // A byte above 0x7F is no character of UTF-8 alone: U+FFFD each.
        {kSingle, "", 0, 0, "\xe9\xff", "\xEF\xBF\xBD\xEF\xBF\xBD", 2},
        {kMulti, "", 0, 0, "a\rb\nc\td", "a\r\nb\r\nc\td", 9},
        {kMulti, "ab\r\ncd", 4, 4, "\b", "abcd", 2},
        {kMulti, "x\r\r\ny", 4, 4, "\b", "xy", 1},
        {kMulti, "ab\r\ncd", 3, 3, "\b", "ab\ncd", 2}, // inside the break
        {kMulti, "ab", 2, 2, "\x01\x1b\x7f", "ab", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.style & ES_MULTILINE ? "multi" : "single") << " [" << c.before
                     << "] typed " << testing::PrintToString(c.typed));
        HWND edit = make(c.style, c.before);
        send(edit, EM_SETSEL, c.start, c.end);
        type(edit, c.typed);
        EXPECT_EQ(textOf(edit), c.after);
        EXPECT_EQ(selectionOf(edit), (Selection{c.caret, c.caret}));
    }
}

// Each character taken tells the owner as EM_REPLACESEL does; one dropped,
// or a backspace with nothing before it, tells nothing. A character over
// the limit is announced and dropped, with the change notices all the same.
TEST_F(Edit, TypingNotifiesTheOwner) {
    HWND edit = make(kSingle);
    Trace trace;
    type(edit, "a\b\b\r");
    EXPECT_TRUE(Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND),
                        {notice(edit, EN_UPDATE), notice(edit, EN_CHANGE), notice(edit, EN_UPDATE),
                         notice(edit, EN_CHANGE)}));
    send(edit, EM_LIMITTEXT, 2);
    type(edit, "xy");
    trace.clear();
    type(edit, "z");
    EXPECT_EQ(textOf(edit), "xy");
    EXPECT_TRUE(
        Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND),
                {notice(edit, EN_MAXTEXT), notice(edit, EN_UPDATE), notice(edit, EN_CHANGE)}));
}

// A read-only field refuses typing, silently, and undo; EM_REPLACESEL and
// WM_SETTEXT still change it. EM_SETREADONLY answers TRUE and sets the style
// as SetWindowLongA does, telling the window. A disabled field takes typing:
// the messages are sent to it.
TEST_F(Edit, ReadOnlyRefusesTyping) {
    HWND edit = make(kSingle, "abc");
    send(edit, EM_SETSEL, 3, 3);
    type(edit, "d");
    Trace styles;
    EXPECT_EQ(send(edit, EM_SETREADONLY, TRUE), TRUE);
    EXPECT_TRUE(Matches(styles.sentTo(edit, WM_STYLECHANGING),
                        {AnyL(WM_STYLECHANGING, WPARAM(GWL_STYLE))}));
    EXPECT_TRUE(
        Matches(styles.sentTo(edit, WM_STYLECHANGED), {AnyL(WM_STYLECHANGED, WPARAM(GWL_STYLE))}));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(edit, GWL_STYLE)),
              (kSingle & ~WS_BORDER) | ES_READONLY);
    Trace trace;
    type(edit, "xy\b");
    EXPECT_EQ(send(edit, EM_UNDO), TRUE);
    EXPECT_EQ(textOf(edit), "abcd");
    EXPECT_TRUE(Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND), {}));
    EXPECT_EQ(send(edit, EM_CANUNDO), TRUE) << "the step is kept";
    send(edit, EM_REPLACESEL, TRUE, "e");
    EXPECT_EQ(textOf(edit), "abcde");
    EXPECT_EQ(send(edit, EM_SETREADONLY, FALSE), TRUE);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(edit, GWL_STYLE)), kSingle & ~WS_BORDER);
    type(edit, "f");
    EXPECT_EQ(textOf(edit), "abcdef");
    // Its flag is the whole wParam.
    send(edit, EM_SETREADONLY, upperHalfOnly());
    EXPECT_EQ((GetWindowLongA(edit, GWL_STYLE) & ES_READONLY) != 0, kWide);
    send(edit, EM_SETREADONLY, FALSE);

    HWND created = make(kMulti | ES_READONLY);
    type(created, "x\r");
    EXPECT_EQ(textOf(created), "");
    HWND disabled = make(kSingle | WS_DISABLED);
    type(disabled, "x");
    EXPECT_EQ(textOf(disabled), "x");
}

// ES_UPPERCASE and ES_LOWERCASE convert whatever comes in, letters of
// every script with a single capital (not "ß", nor "İ" to lower case), and
// a field has only one of them (lower wins); ES_NUMBER refuses typed
// characters but digits, not other text.
TEST_F(Edit, StylesConvertOrRefuseText) {
    struct Case {
        DWORD style;
        const char* typed;
        const char* after; // then EM_REPLACESEL "rep" and the text below at the end
        const char* settext;
        DWORD stored;
    } cases[] = {
        {ES_UPPERCASE, "aBz1",
         "ABZ1REP\xC3\x89 GR\xC3\x9C\xC3\x9F"
         "E \xCE\x95\xCE\x9B \xD0\x96 \xC5\xB8",
         "SET", 0x50000008},
        {ES_LOWERCASE, "aBZ1",
         "abz1rep\xC3\xA9 gr\xC3\xBC\xC3\x9F"
         "e \xCE\xB5\xCE\xBB \xD0\xB6 \xC3\xBF",
         "set", 0x50000010},
        {ES_UPPERCASE | ES_LOWERCASE, "aB",
         "abrep\xC3\xA9 gr\xC3\xBC\xC3\x9F"
         "e \xCE\xB5\xCE\xBB \xD0\xB6 \xC3\xBF",
         "set", 0x50000010},
        {ES_NUMBER, "1a2 -3\b",
         "12rep\xC3\xA9 gR\xC3\xBC\xC3\x9F"
         "E \xCE\x95\xCE\xBB \xD0\xB6 \xC5\xB8",
         "Set", 0x50002000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.style);
        HWND edit = make(WS_CHILD | WS_VISIBLE | WS_BORDER | c.style);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(edit, GWL_STYLE)), c.stored);
        type(edit, c.typed);
        // "é grüße ελ ж ÿ" in mixed case; "ÿ" has its capital "Ÿ" outside Latin-1.
        send(edit, EM_REPLACESEL, FALSE,
             "rep\xC3\xA9 gR\xC3\xBC\xC3\x9F"
             "E \xCE\x95\xCE\xBB \xD0\xB6 \xC5\xB8");
        EXPECT_EQ(textOf(edit), c.after);
        send(edit, WM_SETTEXT, 0, "Set");
        EXPECT_EQ(textOf(edit), c.settext);
    }
}

// A style set after creation takes effect for the case and ES_NUMBER: what
// is typed next follows it (ES_NUMBER wins over a case, lower over upper),
// and text already there stays as it was.
TEST_F(Edit, CaseAndNumberStylesSetLaterAreHonoured) {
    struct Case {
        DWORD added;
        const char* typed;
        const char* after;
    } cases[] = {
        {ES_NUMBER, "a1b2", "Ab12"},
        {ES_UPPERCASE, "a1b2", "AbA1B2"},
        {ES_LOWERCASE | ES_UPPERCASE, "Xy", "Abxy"},
        {ES_NUMBER | ES_LOWERCASE, "X3", "Ab3"},
        {ES_READONLY, "z", "Abz"}, // only EM_SETREADONLY makes a field read-only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.added);
        HWND edit = make(kSingle, "Ab");
        send(edit, EM_SETSEL, 2, 2);
        SetWindowLongA(edit, GWL_STYLE, GetWindowLongA(edit, GWL_STYLE) | c.added);
        type(edit, c.typed);
        EXPECT_EQ(textOf(edit), c.after);
    }
    HWND edit = make(kSingle | ES_NUMBER);
    SetWindowLongA(edit, GWL_STYLE, GetWindowLongA(edit, GWL_STYLE) & ~ES_NUMBER);
    type(edit, "a1");
    EXPECT_EQ(textOf(edit), "a1") << "ES_NUMBER taken away";
}

// Any change but WM_SETTEXT marks the field modified, a creation text
// included; WM_SETTEXT clears the mark, EM_SETMODIFY sets it to TRUE or
// FALSE, by the whole of its wParam.
TEST_F(Edit, ModifyFlagFollowsChanges) {
    EXPECT_EQ(send(make(kSingle), EM_GETMODIFY), FALSE);
    HWND edit = make(kSingle, "abc");
    struct Step {
        UINT message;
        WPARAM wParam;
        const char* text;
        LRESULT modified;
    } steps[] = {
        {WM_NULL, 0, nullptr, TRUE},       {WM_CHAR, 'x', nullptr, TRUE},
        {EM_SETMODIFY, 0, nullptr, FALSE}, {EM_REPLACESEL, FALSE, "y", TRUE},
        {WM_SETTEXT, 0, "new", FALSE},     {EM_SETMODIFY, 5, nullptr, TRUE},
        {EM_SETMODIFY, 0, nullptr, FALSE}, {EM_UNDO, 0, nullptr, FALSE}, // nothing to undo
        {WM_CHAR, 'z', nullptr, TRUE},     {EM_SETMODIFY, 0, nullptr, FALSE},
        {EM_UNDO, 0, nullptr, TRUE},       {EM_SETMODIFY, upperHalfOnly(), nullptr, kWide},
    };
    for (const Step& s : steps) {
        if (s.text)
            send(edit, s.message, s.wParam, s.text);
        else
            send(edit, s.message, s.wParam);
        EXPECT_EQ(send(edit, EM_GETMODIFY), s.modified)
            << MessageName(s.message) << " " << s.wParam;
    }
}

// Undo takes back one step: typing on at its end, and backspaces on at its
// start, grow it; a replacement elsewhere starts a new one. The text that
// comes back is selected, and a second undo redoes.
TEST_F(Edit, UndoTakesBackTheLastStep) {
    struct Case {
        const char* before;
        DWORD start, end;
        const char* typed;
        const char* replaced; // EM_REPLACESEL TRUE after typing, if any
        const char* edited;
        const char* undone;
        Selection selected;
    } cases[] = {
        {"hello", 5, 5, "ab", nullptr, "helloab", "hello", {5, 5}},
        {"hello", 5, 5, "\b\b", nullptr, "hel", "hello", {3, 5}},
        {"hello", 5, 5, "\b\bXY", nullptr, "helXY", "hello", {3, 5}},
        {"hello", 5, 5, "XY\b\b\b", nullptr, "hell", "helloXY", {4, 7}},
        {"", 0, 0, "abc\bd", nullptr, "abd", "abc", {2, 3}},
        {"hello", 1, 3, "ZW", nullptr, "hZWlo", "hello", {1, 3}},
        {"hello", 5, 5, "ab", "cd", "helloabcd", "hello", {5, 5}},
        {"hello", 0, 0, "", "cd", "cdhello", "hello", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.before << " typed " << testing::PrintToString(c.typed));
        HWND edit = make(kSingle, c.before);
        EXPECT_EQ(send(edit, EM_CANUNDO), FALSE);
        send(edit, EM_SETSEL, c.start, c.end);
        type(edit, c.typed);
        if (c.replaced) send(edit, EM_REPLACESEL, TRUE, c.replaced);
        EXPECT_EQ(textOf(edit), c.edited);
        EXPECT_EQ(send(edit, EM_CANUNDO), TRUE);
        EXPECT_EQ(send(edit, EM_UNDO), TRUE);
        EXPECT_EQ(textOf(edit), c.undone);
        EXPECT_EQ(selectionOf(edit), c.selected);
        EXPECT_EQ(send(edit, WM_UNDO), TRUE);
        EXPECT_EQ(textOf(edit), c.edited) << "the second undo redoes";
    }
}

// A change that cannot be undone empties the step, and so does
// EM_EMPTYUNDOBUFFER; undo then changes nothing but the caret, which goes
// where the step was, and still answers TRUE and sends EN_CHANGE, which
// after a real undo follows the usual two notices.
TEST_F(Edit, UndoAfterChangesThatCannotBeUndone) {
    HWND edit = make(kSingle, "abc");
    send(edit, EM_SETSEL, 3, 3);
    type(edit, "d");
    Trace trace;
    EXPECT_EQ(send(edit, EM_UNDO), TRUE);
    EXPECT_EQ(textOf(edit), "abc");
    EXPECT_TRUE(
        Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND),
                {notice(edit, EN_UPDATE), notice(edit, EN_CHANGE), notice(edit, EN_CHANGE)}));
    struct Case {
        UINT message;
        WPARAM wParam;
        const char* text;
        const char* after;
    } cases[] = {
        {EM_REPLACESEL, FALSE, "xyz", "abcxyz"},
        {WM_SETTEXT, 0, "text", "text"},
        {EM_EMPTYUNDOBUFFER, 0, nullptr, "abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MessageName(c.message));
        send(edit, WM_SETTEXT, 0, "abc");
        send(edit, EM_SETSEL, 3, 3);
        type(edit, "d");
        send(edit, EM_SETSEL, 3, 4);
        if (c.text)
            send(edit, c.message, c.wParam, c.text);
        else
            send(edit, c.message, c.wParam);
        EXPECT_EQ(send(edit, EM_CANUNDO), FALSE);
        trace.clear();
        EXPECT_EQ(send(edit, EM_UNDO), TRUE);
        EXPECT_EQ(textOf(edit), c.after);
        EXPECT_EQ(selectionOf(edit), (Selection{3, 3}));
        EXPECT_TRUE(
            Matches(trace.sentTo(ownerWindow.hwnd(), WM_COMMAND), {notice(edit, EN_CHANGE)}));
    }
}

// --- Handles and lifetime --------------------------------------------------

TEST_F(Edit, DeadHandlesAnswerZero) {
    HWND gone = makeEdit(kMulti, "text");
    ASSERT_TRUE(DestroyWindow(gone));
    for (HWND hwnd : {HWND(nullptr), gone}) {
        EXPECT_EQ(send(hwnd, EM_GETLINECOUNT), 0);
        EXPECT_EQ(send(hwnd, EM_GETLIMITTEXT), 0);
        EXPECT_EQ(send(hwnd, WM_GETTEXTLENGTH), 0);
        EXPECT_EQ(send(hwnd, EM_REPLACESEL, FALSE, "x"), 0);
        LineRead r = readLine(hwnd, 0);
        EXPECT_EQ(r.reply, 0);
        EXPECT_EQ(r.buffer.substr(2), std::string(78, '#'));
    }
}

#ifndef _WIN32
// Here a missing text is an empty one and a missing buffer gets nothing;
// the platform reads and writes through the null pointers.
TEST_F(Edit, NullPointersAreEmpty) {
    HWND edit = make(kMulti, "abc\r\ndef");
    send(edit, EM_SETSEL, 1, 2);
    EXPECT_EQ(send(edit, EM_REPLACESEL, FALSE, LPARAM(0)), 1);
    EXPECT_EQ(textOf(edit), "ac\r\ndef");
    EXPECT_EQ(send(edit, EM_GETLINE, 1, LPARAM(0)), 0);
    EXPECT_EQ(send(edit, WM_GETTEXT, 10, LPARAM(0)), 0);
}

TEST_F(Edit, LeavesNoWindowBehind) {
    size_t before = hostwin_live_windows();
    for (DWORD style : {kSingle, kMulti}) {
        HWND edit = makeEdit(style, "some\r\ntext");
        send(edit, EM_REPLACESEL, FALSE, "more");
        DestroyWindow(edit);
    }
    EXPECT_EQ(hostwin_live_windows(), before);
}
#endif

// --- Many edits ------------------------------------------------------------

// Lines as the field finds them, worked out from the whole text.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
        size_t end = at;
        if (end > start && text[end - 1] == '\r') {
            --end;
            if (end > start && text[end - 1] == '\r') --end;
        }
        lines.push_back(text.substr(start, end - start));
        start = at + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Edits at random places keep every line where a fresh reading of the text
// would find it.
TEST_F(Edit, ManyEditsKeepTheLinesRight) {
    HWND edit = make(kMulti);
    send(edit, EM_LIMITTEXT, 0);
    std::string model;
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    const char* pieces[] = {"word",   "\r\n",   "\n", "\r",
                            "x\r\ny", "\r\r\n", "",   "long line of text"};
    for (int round = 0; round < 300; ++round) {
        size_t a = next(static_cast<unsigned>(model.size() + 1));
        size_t b = next(static_cast<unsigned>(model.size() + 1));
        if (a > b) std::swap(a, b);
        if (next(3) == 0) b = a; // often insert only
        std::string piece = pieces[next(8)];
        send(edit, EM_SETSEL, a, b);
        send(edit, EM_REPLACESEL, FALSE, piece.c_str());
        model.replace(a, b - a, piece);
        ASSERT_EQ(selectionOf(edit), (Selection{DWORD(a + piece.size()), DWORD(a + piece.size())}));
    }
    ASSERT_EQ(textOf(edit), model);
    std::vector<std::string> lines = splitLines(model);
    ASSERT_EQ(send(edit, EM_GETLINECOUNT), static_cast<LRESULT>(lines.size()));
    size_t start = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(send(edit, EM_LINEINDEX, i), static_cast<LRESULT>(start)) << "line " << i;
        EXPECT_EQ(line(edit, i), lines[i]) << "line " << i;
        start = model.find('\n', start);
        if (start == std::string::npos) break;
        ++start;
    }
}

} // namespace
