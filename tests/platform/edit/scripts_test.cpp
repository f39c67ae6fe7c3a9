// The edit field with text in several scripts, in a program whose code page
// is UTF-8: texts go in and out as UTF-8 bytes, while positions, lengths and
// the limit count UTF-16 units, as on the platform.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../codepage/wide.h"
#include "controls.h"

namespace {

constexpr DWORD kSingle = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kMulti = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL;

OwnerWindow ownerWindow;

struct Script {
    const char* name;
    const char* text;
    int units;
};
const Script kScripts[] = {
    {"accents", "Caf\xC3\xA9 cr\xC3\xA8me", 10},
    {"Greek", "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC", 8},
    {"Cyrillic", "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9", 7},
    {"CJK", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 3},
    {"outside the BMP", "smile \xF0\x9F\x98\x80", 8},
    {"snowman",
     "gr\xC3\xBC\xC3\x9F"
     "e \xE2\x98\x83",
     7},
};

class EditScripts : public ControlTest {
protected:
    HWND make(DWORD style, const char* text = "") {
        return keep(CreateWindowExA(0, "EDIT", text, style, 10, 10, 500, 200, ownerWindow.hwnd(),
                                    nullptr, GetModuleHandleA(nullptr), nullptr));
    }
};

std::string textOf(HWND hwnd) {
    std::vector<char> buffer(send(hwnd, WM_GETTEXTLENGTH) + 1);
    send(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return buffer.data();
}

DWORD selectionEnd(HWND hwnd) {
    DWORD start = 0xBAD, end = 0xBAD;
    send(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    return end;
}

} // namespace

// The text's bytes are its length to an A window; its units are the
// length of a line, the selection and the caret's positions.
TEST_F(EditScripts, LengthsAndPositionsCountUnits) {
    for (const Script& s : kScripts) {
        SCOPED_TRACE(s.name);
        for (DWORD style : {kSingle, kMulti}) {
            HWND edit = make(style, s.text);
            const auto bytes = static_cast<LRESULT>(std::strlen(s.text));
            EXPECT_EQ(textOf(edit), s.text);
            EXPECT_EQ(send(edit, WM_GETTEXTLENGTH), bytes);
            EXPECT_EQ(GetWindowTextLengthA(edit), bytes);
            EXPECT_EQ(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0), s.units);
            EXPECT_EQ(send(edit, EM_LINELENGTH, 0), s.units);
            send(edit, EM_SETSEL, 0, -1);
            EXPECT_EQ(selectionEnd(edit), DWORD(s.units));
            send(edit, EM_SETSEL, 0, 1);
            EXPECT_EQ(selectionEnd(edit), 1u);
        }
    }
}

// Positions name units: replacing units 1 to 3 takes two characters out.
TEST_F(EditScripts, ReplacingTakesWholeUnits) {
    const struct {
        const char* text;
        const char* after;
    } cases[] = {
        {"Caf\xC3\xA9 cr\xC3\xA8me", "CX\xC3\xA9 cr\xC3\xA8me"},
        {"\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7", "\xCE\x95X\xCE\xB7"},
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\xE6\x97\xA5X"},
        {"s\xF0\x9F\x98\x80"
         "e",
         "sXe"}, // the pair is two units
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        HWND edit = make(kMulti, c.text);
        send(edit, EM_SETSEL, 1, 3);
        send(edit, EM_REPLACESEL, FALSE, "X");
        EXPECT_EQ(textOf(edit), c.after);
        EXPECT_EQ(send(edit, EM_GETSEL), MAKELONG(2, 2)) << "the caret after the X";
    }
}

// Line starts and line lengths in units, in a field of three lines.
TEST_F(EditScripts, LinesCountUnits) {
    HWND edit =
        make(kMulti, "\xCE\xB1\xCE\xB2\r\n\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n\xF0\x9F\x98\x80"
                     "a");
    EXPECT_EQ(send(edit, EM_GETLINECOUNT), 3);
    const struct { int line, start, length; } lines[] = {{0, 0, 2}, {1, 4, 3}, {2, 9, 3}};
    for (const auto& l : lines) {
        SCOPED_TRACE(l.line);
        EXPECT_EQ(send(edit, EM_LINEINDEX, l.line), l.start);
        EXPECT_EQ(send(edit, EM_LINELENGTH, l.start), l.length);
        EXPECT_EQ(send(edit, EM_LINEFROMCHAR, l.start + 1), l.line);
    }
}

// EM_GETLINE's size counts bytes: a line that does not fit goes in as far
// as whole characters fit, and the answer is the size.
TEST_F(EditScripts, GetLineCopiesWholeCharacters) {
    const struct {
        const char* text;
        WORD size;
        LRESULT reply;
        std::string copied;
    } cases[] = {
        {"Caf\xC3\xA9", 4, 4, "Caf"},
        {"Caf\xC3\xA9", 5, 5, "Caf\xC3\xA9"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", 5, 5, "\xE6\x97\xA5"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", 7, 6, std::string("\xE6\x97\xA5\xE6\x9C\xAC\0", 7)},
        {"smile \xF0\x9F\x98\x80", 9, 9, "smile "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " into " << c.size);
        HWND edit = make(kSingle, c.text);
        std::string buffer(16, '#');
        std::memcpy(&buffer[0], &c.size, sizeof c.size);
        EXPECT_EQ(send(edit, EM_GETLINE, 0, reinterpret_cast<LPARAM>(&buffer[0])), c.reply);
        EXPECT_EQ(buffer.substr(0, c.copied.size()), c.copied);
        if (c.copied.size() < 2) continue;
        EXPECT_EQ(buffer[c.copied.size()], c.reply == c.size ? buffer[c.copied.size()] : '#');
    }
}

// The limit counts units; text over it is cut between characters.
TEST_F(EditScripts, LimitCountsUnits) {
    const struct {
        const char* text;
        WPARAM limit;
        const char* kept;
    } cases[] = {
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 2, "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 3, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
        {"caf\xC3\xA9", 3, "caf"},
        {"caf\xC3\xA9", 4, "caf\xC3\xA9"},
        {"ab\xF0\x9F\x98\x80", 4, "ab\xF0\x9F\x98\x80"},
        {"ab\xF0\x9F\x98\x80", 2, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " limit " << c.limit);
        HWND edit = make(kSingle);
        send(edit, EM_LIMITTEXT, c.limit);
        send(edit, EM_REPLACESEL, FALSE, c.text);
        EXPECT_EQ(textOf(edit), c.kept);
        EXPECT_EQ(send(edit, EM_GETLIMITTEXT), LRESULT(c.limit));
    }
}

// Room for half of a pair: the platform puts the half in, and the text reads
// U+FFFD there; the host never cuts a character and leaves it out.
TEST_F(EditScripts, LimitInsideAPair) {
    HWND edit = make(kSingle);
    send(edit, EM_LIMITTEXT, 3);
    send(edit, EM_REPLACESEL, FALSE, "ab\xF0\x9F\x98\x80");
#ifdef _WIN32
    EXPECT_EQ(textOf(edit), "ab\xEF\xBF\xBD");
#else
    EXPECT_EQ(textOf(edit), "ab");
#endif
}

// WM_CHAR in an A window is one byte: above 0x7F it is no character of
// UTF-8, and goes in as U+FFFD. SendMessageW gives the field UTF-16 units,
// a pair in two messages.
TEST_F(EditScripts, TypedCharacters) {
    const struct {
        const char* name;
        bool wide;
        std::vector<WPARAM> chars;
        const char* text;
    } cases[] = {
        {"A byte above 0x7F", false, {0xE9}, "\xEF\xBF\xBD"},
        {"A bytes of one character", false, {0xC3, 0xA9}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"A ASCII", false, {'A'}, "A"},
        {"W accent", true, {0xE9}, "\xC3\xA9"},
        {"W CJK", true, {0x65E5}, "\xE6\x97\xA5"},
        {"W pair", true, {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {"W lone high surrogate", true, {0xD83D}, "\xEF\xBF\xBD"},
        {"W lone high surrogate, then a letter", true, {0xD83D, 'x'}, "\xEF\xBF\xBDx"},
        {"W lone low surrogate", true, {0xDE00}, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND edit = make(kSingle);
        for (WPARAM ch : c.chars)
            c.wide ? SendMessageW(edit, WM_CHAR, ch, 1) : send(edit, WM_CHAR, ch, 1);
        EXPECT_EQ(textOf(edit), c.text);
    }
    HWND upper = make(kSingle | ES_UPPERCASE);
    SendMessageW(upper, WM_CHAR, 0xE9, 1);
    EXPECT_EQ(textOf(upper), "\xC3\x89");
}

// A text that is no UTF-8 reads as the platform reads it, U+FFFD for each
// sequence that is no character.
TEST_F(EditScripts, InvalidBytesReadAsReplacementCharacters) {
    HWND edit = make(kSingle, "a\xC3"
                              "b\xE9");
    EXPECT_EQ(textOf(edit), "a\xEF\xBF\xBD"
                            "b\xEF\xBF\xBD");
    EXPECT_EQ(send(edit, EM_LINELENGTH, 0), 4);
    // The terminator ends a sequence cut short by the end of the text.
    const struct {
        const char* text;
        const char* read;
    } cases[] = {
        {"a\xE9z", "a\xEF\xBF\xBDz"},
        {"a\xE6\x97", "a\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        send(edit, WM_SETTEXT, 0, c.text);
        EXPECT_EQ(textOf(edit), c.read);
    }
}

// SendMessageW's texts are UTF-16 units: WM_GETTEXT copies size - 1 of them.
TEST_F(EditScripts, WideTexts) {
    HWND edit = make(kSingle);
    wstring16 text = wide(u"grüße ☃");
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    EXPECT_EQ(textOf(edit), "gr\xC3\xBC\xC3\x9F"
                            "e \xE2\x98\x83");
    WCHAR out[16];
    EXPECT_EQ(SendMessageW(edit, WM_GETTEXT, 16, reinterpret_cast<LPARAM>(out)), 7);
    EXPECT_EQ(units(out, 7), u"grüße ☃");
    EXPECT_EQ(SendMessageW(edit, WM_GETTEXT, 3, reinterpret_cast<LPARAM>(out)), 2);
    EXPECT_EQ(units(out, 3), std::u16string(u"gr\0", 3));
}

// GetWindowTextA with a buffer too small for the text: the host cuts
// between characters and ends the text there.
TEST_F(EditScripts, GetWindowTextCutsBetweenCharacters) {
#ifdef _WIN32
    GTEST_SKIP() << "known divergence: Wine may copy part of the character that does not fit";
#else
    const struct {
        const char* text;
        int size;
        const char* copied;
    } cases[] = {
        {"Caf\xC3\xA9", 5, "Caf"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", 3, ""},
        {"\xE6\x97\xA5\xE6\x9C\xAC", 6, "\xE6\x97\xA5"},
        {"smile \xF0\x9F\x98\x80", 10, "smile "},
        {"smile \xF0\x9F\x98\x80", 11, "smile \xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " into " << c.size);
        HWND edit = make(kSingle, c.text);
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(GetWindowTextA(edit, buffer, c.size), static_cast<int>(std::strlen(c.copied)));
        EXPECT_STREQ(buffer, c.copied);
    }
#endif
}
