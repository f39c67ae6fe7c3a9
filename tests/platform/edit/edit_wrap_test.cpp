// A multi-line field without ES_AUTOHSCROLL wraps its lines at its width, in
// the font it has, where the platform's does; the line messages then speak
// of the wrapped lines.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls.h"

namespace {

OwnerWindow ownerWindow;

// The library's multi-line field: a border it draws itself, no horizontal
// scrolling.
constexpr DWORD kWrapping = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL;

std::string line(HWND hwnd, int n) {
    std::vector<char> buffer(0x10000, '#');
    WORD size = 0xFFFF;
    std::memcpy(buffer.data(), &size, sizeof size);
    LRESULT reply = send(hwnd, EM_GETLINE, n, reinterpret_cast<LPARAM>(buffer.data()));
    return std::string(buffer.data(), reply > 0 ? static_cast<size_t>(reply) : 0);
}

// Each line's length, through EM_GETLINE, checked against EM_LINEINDEX and
// EM_LINELENGTH.
std::vector<size_t> lineLengths(HWND edit) {
    std::vector<size_t> lengths;
    LRESULT count = send(edit, EM_GETLINECOUNT);
    for (int n = 0; n < count; ++n) {
        std::string text = line(edit, n);
        LRESULT index = send(edit, EM_LINEINDEX, n);
        EXPECT_EQ(send(edit, EM_LINELENGTH, index), static_cast<LRESULT>(text.size())) << n;
        EXPECT_EQ(send(edit, EM_LINEFROMCHAR, index), n);
        lengths.push_back(text.size());
    }
    return lengths;
}

class EditWrap : public ControlTest {
protected:
    HWND make(DWORD style, int width, const std::string& text, HGDIOBJ font = nullptr,
              DWORD exStyle = 0) {
        HWND edit = keep(CreateWindowExA(exStyle, "EDIT", "", style, 0, 0, width, 100,
                                         ownerWindow.hwnd(), nullptr, nullptr, nullptr));
        if (font) send(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), LPARAM(FALSE));
        SetWindowTextA(edit, text.c_str());
        return edit;
    }
};

const std::string kSentence =
    "The quick brown fox jumps over the lazy dog, and then it runs far away now"; // 74

// The lengths of the wrapped lines, as Wine gives them for the system font
// (the default) and DEFAULT_GUI_FONT. Its search starts from a guess and
// steps back, so a line may end before the last word that would fit ("the
// guess falls short").
TEST_F(EditWrap, WrapsWhereWineWraps) {
    std::vector<size_t> longWord(142, 35);
    longWord.push_back(30);
    struct Case {
        const char* name;
        DWORD style, exStyle;
        int width;
        HGDIOBJ font;
        std::string text;
        std::vector<size_t> lengths;
    } cases[] = {
        {"sentence", kWrapping, 0, 300, nullptr, kSentence, {49, 25}},
        {"narrow", kWrapping, 0, 120, nullptr, kSentence, {16, 19, 19, 17, 3}},
        {"the guess falls short", kWrapping, 0, 100, nullptr, kSentence, {10, 10, 15, 14, 13, 12}},
        {"and again", kWrapping, 0, 94, nullptr, kSentence, {10, 10, 11, 14, 12, 9, 8}},
        {"sunken edge", kWrapping, WS_EX_CLIENTEDGE, 300, nullptr, kSentence, {45, 29}},
        {"no border", kWrapping & ~WS_BORDER, 0, 300, nullptr, kSentence, {49, 25}},
        {"gui font", kWrapping, 0, 300, GetStockObject(DEFAULT_GUI_FONT), kSentence, {54, 20}},
        {"gui font, narrow",
         kWrapping,
         0,
         120,
         GetStockObject(DEFAULT_GUI_FONT),
         kSentence,
         {20, 20, 17, 17}},
        {"one long word", kWrapping, 0, 260, nullptr, std::string(5000, 'x'), longWord},
        {"a word longer than the line",
         kWrapping,
         0,
         100,
         nullptr,
         "aaaaaaaaaaa bbbbbbbbbbbbbbbb",
         {12, 12, 4}},
        {"blanks stay behind", kWrapping, 0, 100, nullptr, "aaaa      bbbb     cccc", {10, 13}},
        {"hard breaks",
         kWrapping,
         0,
         120,
         nullptr,
         "short\r\n" + kSentence + "\r\nend",
         {5, 16, 19, 19, 17, 3, 3}},
        {"scrolling", kWrapping | ES_AUTOHSCROLL, 0, 120, nullptr, kSentence, {74}},
        {"narrower than a character", kWrapping, 0, 8, nullptr, "abc def", {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND edit = make(c.style, c.width, c.text, c.font, c.exStyle);
        EXPECT_EQ(lineLengths(edit), c.lengths);
    }
}

TEST_F(EditWrap, WrapsAgainForANewFontOrWidth) {
    HWND edit = make(kWrapping, 300, kSentence);
    EXPECT_EQ(send(edit, EM_GETLINECOUNT), 2);
    send(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
         LPARAM(FALSE));
    EXPECT_EQ(line(edit, 0).size(), 54u);
    SetWindowPos(edit, nullptr, 0, 0, 600, 100, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(send(edit, EM_GETLINECOUNT), 1);
}

TEST_F(EditWrap, TypingWrapsAsItGoes) {
    HWND edit = make(kWrapping, 120, "");
    for (char c : kSentence) send(edit, WM_CHAR, static_cast<unsigned char>(c));
    EXPECT_EQ(lineLengths(edit), (std::vector<size_t>{16, 19, 19, 17, 3}));
    EXPECT_EQ(send(edit, EM_LINEFROMCHAR, 16), 1) << "a wrapped line's start is on the next line";
}

} // namespace
