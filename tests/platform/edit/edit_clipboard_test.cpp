// The edit field and the clipboard: cut, copy, paste and clear, their undo,
// and what read-only and password fields refuse.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls.h"

namespace {

constexpr DWORD kSingle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
constexpr DWORD kMulti = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL;

OwnerWindow ownerWindow;

std::string textOf(HWND hwnd) {
    std::vector<char> buffer(send(hwnd, WM_GETTEXTLENGTH) + 1);
    send(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return buffer.data();
}

// The clipboard's CF_TEXT up to its 0, or "<none>".
std::string clipboardText() {
    if (!OpenClipboard(nullptr)) return "<not opened>";
    std::string text = "<none>";
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void setClipboardText(const char* text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    if (text) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
        std::strcpy(static_cast<char*>(GlobalLock(block)), text);
        GlobalUnlock(block);
        SetClipboardData(CF_TEXT, block);
    }
    CloseClipboard();
}

class EditClipboard : public ControlTest {
protected:
    // A field holding the text with [from, to) selected.
    HWND make(DWORD style, const char* text, int from, int to) {
        HWND edit = keep(CreateWindowExA(0, "EDIT", text, style, 0, 0, 300, 100, ownerWindow.hwnd(),
                                         nullptr, nullptr, nullptr));
        send(edit, EM_SETSEL, from, to);
        return edit;
    }
};

TEST_F(EditClipboard, CopyPutsTheSelectionThereInEveryTextFormat) {
    setClipboardText("before");
    HWND edit = make(kSingle, "hello world", 6, 11);
    send(edit, WM_COPY);
    EXPECT_EQ(clipboardText(), "world");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_OEMTEXT));
    EXPECT_EQ(textOf(edit), "hello world");
    EXPECT_EQ(send(edit, EM_CANUNDO), FALSE);
    // An empty selection leaves the clipboard alone.
    send(edit, EM_SETSEL, 3, 3);
    send(edit, WM_COPY);
    EXPECT_EQ(clipboardText(), "world");
}

// Each message on "hello world" with "lo w" selected and "XY" on the
// clipboard: the text after it, the clipboard after it, and the text after
// an undo.
TEST_F(EditClipboard, CutPasteAndClearChangeTheTextAndAreUndone) {
    struct Case {
        UINT message;
        DWORD style;
        const char *after, *clipboard, *undone;
    } cases[] = {
        {WM_CUT, kSingle, "helorld", "lo w", "hello world"},
        {WM_CUT, kSingle | ES_READONLY, "hello world", "lo w", "hello world"},
        {WM_CLEAR, kSingle, "helorld", "XY", "hello world"},
        {WM_CLEAR, kSingle | ES_READONLY, "hello world", "XY", "hello world"},
        {WM_PASTE, kSingle, "helXYorld", "XY", "hello world"},
        {WM_PASTE, kMulti, "helXYorld", "XY", "hello world"},
        {WM_PASTE, kSingle | ES_READONLY, "hello world", "XY", "hello world"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << "message " << c.message << " style " << c.style);
        setClipboardText("XY");
        HWND edit = make(c.style, "hello world", 3, 7);
        send(edit, c.message);
        EXPECT_EQ(textOf(edit), c.after);
        EXPECT_EQ(clipboardText(), c.clipboard);
        send(edit, EM_SETREADONLY, FALSE);
        send(edit, EM_UNDO);
        EXPECT_EQ(textOf(edit), c.undone);
    }
}

TEST_F(EditClipboard, PasteTakesOnlyTheFirstLineIntoASingleLineField) {
    struct Case {
        const char* clipboard;
        DWORD style;
        const char* after;
    } cases[] = {
        {"one\r\ntwo", kSingle, "<one>"},       {"one\ntwo", kSingle, "<one>"},
        {"one\rtwo", kSingle, "<one\rtwo>"},    {"\r\ntwo", kSingle, "<>"},
        {"one\r\ntwo", kMulti, "<one\r\ntwo>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipboard);
        setClipboardText(c.clipboard);
        HWND edit = make(c.style, "<>", 1, 1);
        send(edit, WM_PASTE);
        EXPECT_EQ(textOf(edit), c.after);
    }
}

TEST_F(EditClipboard, PasteWithNoTextThereChangesNothing) {
    setClipboardText(nullptr);
    HWND edit = make(kSingle, "hello", 0, 5);
    send(edit, WM_PASTE);
    EXPECT_EQ(textOf(edit), "hello");
}

TEST_F(EditClipboard, PasswordFieldsKeepTheirCharacter) {
    EXPECT_EQ(send(make(kSingle | ES_PASSWORD, "", 0, 0), EM_GETPASSWORDCHAR), '*');
    EXPECT_EQ(send(make(kSingle, "", 0, 0), EM_GETPASSWORDCHAR), 0);
    EXPECT_EQ(send(make(kMulti | ES_PASSWORD, "", 0, 0), EM_GETPASSWORDCHAR), 0);

    HWND edit = make(kSingle, "", 0, 0);
    send(edit, EM_SETPASSWORDCHAR, '#');
    EXPECT_EQ(send(edit, EM_GETPASSWORDCHAR), '#');
    EXPECT_TRUE(GetWindowLongA(edit, GWL_STYLE) & ES_PASSWORD);
    send(edit, EM_SETPASSWORDCHAR, 0);
    EXPECT_FALSE(GetWindowLongA(edit, GWL_STYLE) & ES_PASSWORD);

    HWND multi = make(kMulti, "", 0, 0);
    send(multi, EM_SETPASSWORDCHAR, '#');
    EXPECT_EQ(send(multi, EM_GETPASSWORDCHAR), 0);
}

// Control characters typed into a field: Ctrl+C copies, Ctrl+X cuts,
// Ctrl+V pastes and Ctrl+Z undoes; a password field does not give its
// text away, and a read-only one only copies.
TEST_F(EditClipboard, TypedControlCharactersUseTheClipboard) {
    struct Case {
        WPARAM typed;
        DWORD style;
        const char *after, *clipboard;
    } cases[] = {
        {0x03, kSingle, "secret", "cre"},
        {0x18, kSingle, "set", "cre"},
        {0x16, kSingle, "seXYt", "XY"},
        {0x03, kSingle | ES_PASSWORD, "secret", "XY"},
        {0x18, kSingle | ES_PASSWORD, "secret", "XY"},
        {0x16, kSingle | ES_PASSWORD, "seXYt", "XY"},
        {0x03, kSingle | ES_READONLY, "secret", "cre"},
        {0x18, kSingle | ES_READONLY, "secret", "XY"},
        {0x16, kSingle | ES_READONLY, "secret", "XY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "typed " << c.typed << " style " << c.style);
        setClipboardText("XY");
        HWND edit = make(c.style, "secret", 2, 5);
        send(edit, WM_CHAR, c.typed);
        EXPECT_EQ(textOf(edit), c.after);
        EXPECT_EQ(clipboardText(), c.clipboard);
    }
    HWND edit = make(kSingle, "secret", 2, 5);
    send(edit, WM_CHAR, 'x');
    send(edit, WM_CHAR, 0x1A);
    EXPECT_EQ(textOf(edit), "secret");
}

// A message sent to a password field is not refused: only the keys are.
TEST_F(EditClipboard, APasswordFieldCopiesWhenSentWmCopy) {
    setClipboardText("XY");
    HWND edit = make(kSingle | ES_PASSWORD, "secret", 0, 6);
    send(edit, WM_COPY);
    EXPECT_EQ(clipboardText(), "secret");
}

TEST_F(EditClipboard, PasteIntoAPasswordFieldClearsItsSelectionEvenWithNothingThere) {
    setClipboardText(nullptr);
    HWND edit = make(kSingle | ES_PASSWORD, "secret", 2, 5);
    send(edit, WM_PASTE);
    EXPECT_EQ(textOf(edit), "set");
}

} // namespace
