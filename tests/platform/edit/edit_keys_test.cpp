// "Edit" from the keyboard: caret keys with and without Shift and Control,
// Delete, and what EM_GETSEL and the notices show after each, as the
// platform answers.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls.h"
#include "trace.h"

namespace {

constexpr int kId = 7;
constexpr DWORD kSingle = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kMulti = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL;

OwnerWindow ownerWindow;

enum Mods { kNoMods = 0, kShift = 1, kCtrl = 2 };

void holdKeys(int mods) {
    BYTE state[256] = {};
    if (mods & kShift) state[VK_SHIFT] = 0x80;
    if (mods & kCtrl) state[VK_CONTROL] = 0x80;
    SetKeyboardState(state);
}

std::string textOf(HWND hwnd) {
    std::vector<char> buffer(send(hwnd, WM_GETTEXTLENGTH) + 1);
    send(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return buffer.data();
}

// One key and what follows: the selection EM_GETSEL gives, the text (null:
// unchanged) and whether EN_UPDATE and EN_CHANGE came.
struct Step {
    WPARAM key;
    int mods;
    DWORD start, end;
    const char* text;
};

class EditKeys : public ControlTest {
protected:
    void TearDown() override {
        holdKeys(kNoMods);
        ControlTest::TearDown();
    }
    HWND make(DWORD style, const char* text) {
        HWND edit =
            keep(CreateWindowExA(0, "EDIT", "", style, 10, 10, 500, 200, ownerWindow.hwnd(),
                                 reinterpret_cast<HMENU>(kId), GetModuleHandleA(nullptr), nullptr));
        SetWindowTextA(edit, text);
        return edit;
    }
    void run(HWND edit, const std::vector<Step>& steps) {
        std::string text = textOf(edit);
        int n = 0;
        for (const Step& s : steps) {
            Trace trace;
            holdKeys(s.mods);
            EXPECT_EQ(send(edit, WM_KEYDOWN, s.key, 1), 1);
            send(edit, WM_KEYUP, s.key, static_cast<LPARAM>(0xC0000001));
            holdKeys(kNoMods);
            std::string where = "step " + std::to_string(n++) + " key " + std::to_string(s.key) +
                                " mods " + std::to_string(s.mods);
            DWORD start = 0xBAD, end = 0xBAD;
            send(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, s.start) << where;
            EXPECT_EQ(end, s.end) << where;
            if (s.text) text = s.text;
            EXPECT_EQ(textOf(edit), text) << where;
            std::vector<WORD> notices;
            for (const Sent& m : trace.sentTo(ownerWindow.hwnd(), WM_COMMAND))
                notices.push_back(HIWORD(m.wParam));
            std::vector<WORD> told;
            if (s.text) told = {EN_UPDATE, EN_CHANGE};
            EXPECT_EQ(notices, told) << where;
        }
    }
};

// Left and Right move from the caret, even out of a selection; Control
// moves by words, which only blanks part; Shift keeps the anchor. Up and
// Down are Left and Right here. Delete takes the selection or the next
// character; with Shift the one before, with Control the rest.
TEST_F(EditKeys, SingleLineCaretKeysAndDelete) {
    HWND edit = make(kSingle, "hello world foo");
    run(edit, {
                  {VK_END, kNoMods, 15, 15, nullptr},
                  {VK_HOME, kNoMods, 0, 0, nullptr},
                  {VK_RIGHT, kNoMods, 1, 1, nullptr},
                  {VK_RIGHT, kShift, 1, 2, nullptr},
                  {VK_END, kShift, 1, 15, nullptr},
                  {VK_LEFT, kNoMods, 14, 14, nullptr}, // from the caret, not the start
                  {VK_END, kShift, 14, 15, nullptr},
                  {VK_RIGHT, kNoMods, 15, 15, nullptr},
                  {VK_HOME, kNoMods, 0, 0, nullptr},
                  {VK_RIGHT, kCtrl, 6, 6, nullptr},
                  {VK_RIGHT, kCtrl, 12, 12, nullptr},
                  {VK_RIGHT, kShift | kCtrl, 12, 15, nullptr},
                  {VK_LEFT, kCtrl, 12, 12, nullptr},
                  {VK_LEFT, kShift | kCtrl, 6, 12, nullptr},
                  {VK_HOME, kShift, 0, 12, nullptr},
                  {VK_LEFT, kNoMods, 0, 0, nullptr},
                  {VK_DELETE, kNoMods, 0, 0, "ello world foo"},
                  {VK_RIGHT, kShift, 0, 1, nullptr},
                  {VK_DELETE, kNoMods, 0, 0, "llo world foo"},
                  {VK_END, kNoMods, 13, 13, nullptr},
                  {VK_DELETE, kNoMods, 13, 13, nullptr}, // nothing after
                  {VK_UP, kNoMods, 12, 12, nullptr},
                  {VK_DOWN, kNoMods, 13, 13, nullptr},
                  {VK_UP, kShift, 12, 13, nullptr},
                  {VK_HOME, kShift | kCtrl, 0, 13, nullptr},
                  {VK_END, kCtrl, 13, 13, nullptr},
                  {VK_LEFT, kCtrl, 10, 10, nullptr},
                  {VK_LEFT, kCtrl, 4, 4, nullptr},
                  {VK_DELETE, kCtrl, 4, 4, "llo "},
                  {VK_BACK, kNoMods, 4, 4, nullptr}, // backspace is WM_CHAR's
                  {'A', kCtrl, 4, 4, nullptr},
                  {VK_DELETE, kShift, 3, 3, "llo"},
                  {VK_DELETE, kShift | kCtrl, 3, 3, nullptr},
              });
    SetWindowTextA(edit, "one,two  three.four");
    run(edit, {
                  {VK_RIGHT, kCtrl, 9, 9, nullptr},
                  {VK_RIGHT, kCtrl, 19, 19, nullptr},
                  {VK_RIGHT, kCtrl, 19, 19, nullptr},
                  {VK_LEFT, kCtrl, 9, 9, nullptr},
                  {VK_LEFT, kCtrl, 0, 0, nullptr},
              });
    send(edit, EM_SETREADONLY, TRUE);
    run(edit, {
                  {VK_DELETE, kNoMods, 0, 0, nullptr},
                  {VK_RIGHT, kShift, 0, 1, nullptr},
                  {VK_DELETE, kNoMods, 0, 1, nullptr},
              });
}

// Lines: Up and Down keep the column as far as a line goes, Home and End
// stay on the caret's line and with Control go to the text's ends; a line
// break is one step and parts words; Delete at a line's end joins lines.
TEST_F(EditKeys, MultiLineCaretKeysAndDelete) {
    HWND edit = make(kMulti, "first line\r\nsecond\r\n\r\nfourth line here");
    run(edit, {
                  {VK_END, kNoMods, 10, 10, nullptr},
                  {VK_DOWN, kNoMods, 18, 18, nullptr},
                  {VK_DOWN, kNoMods, 20, 20, nullptr},
                  {VK_DOWN, kNoMods, 22, 22, nullptr},
                  {VK_DOWN, kNoMods, 22, 22, nullptr}, // the last line
                  {VK_UP, kNoMods, 20, 20, nullptr},
                  {VK_HOME, kNoMods, 20, 20, nullptr},
                  {VK_UP, kShift, 12, 20, nullptr},
                  {VK_END, kCtrl, 38, 38, nullptr},
                  {VK_HOME, kCtrl, 0, 0, nullptr},
                  {VK_RIGHT, kNoMods, 1, 1, nullptr},
                  {VK_RIGHT, kCtrl, 6, 6, nullptr},
                  {VK_RIGHT, kCtrl, 10, 10, nullptr},
                  {VK_RIGHT, kCtrl, 12, 12, nullptr},
                  {VK_LEFT, kCtrl, 10, 10, nullptr},
                  {VK_LEFT, kCtrl, 6, 6, nullptr},
                  {VK_LEFT, kCtrl, 0, 0, nullptr},
                  {VK_END, kNoMods, 10, 10, nullptr},
                  {VK_RIGHT, kNoMods, 12, 12, nullptr}, // over the whole break
                  {VK_LEFT, kNoMods, 10, 10, nullptr},
                  {VK_DELETE, kNoMods, 10, 10, "first linesecond\r\n\r\nfourth line here"},
                  {VK_RIGHT, kNoMods, 11, 11, nullptr},
                  {VK_LEFT, kNoMods, 10, 10, nullptr},
              });
}

// In UTF-8 text a step is a whole character; positions count UTF-16 units.
// (Up and Down keep a column in pixels on the platform, in characters here:
// lines of other letters are not compared.)
TEST_F(EditKeys, CaretKeysStepOverWholeCharacters) {
    const char* cafe = "Caf\xC3\xA9 cr\xC3\xA8me\r\n";
    const char* greek = "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC";
    std::string text = std::string(cafe) + greek;
    std::string noNu =
        std::string(cafe) + "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xB9\xCE\xBA\xCE\xAC";
    std::string noE = "Caf cr\xC3\xA8me\r\n" + noNu.substr(std::strlen(cafe));
    HWND edit = make(kMulti, text.c_str());
    run(edit, {
                  {VK_HOME, kCtrl, 0, 0, nullptr},      {VK_RIGHT, kNoMods, 1, 1, nullptr},
                  {VK_RIGHT, kNoMods, 2, 2, nullptr},   {VK_RIGHT, kNoMods, 3, 3, nullptr},
                  {VK_RIGHT, kNoMods, 4, 4, nullptr},   {VK_LEFT, kShift, 3, 4, nullptr},
                  {VK_RIGHT, kNoMods, 4, 4, nullptr},   {VK_END, kCtrl, 20, 20, nullptr},
                  {VK_HOME, kNoMods, 12, 12, nullptr},  {VK_RIGHT, kNoMods, 13, 13, nullptr},
                  {VK_RIGHT, kNoMods, 14, 14, nullptr}, {VK_RIGHT, kNoMods, 15, 15, nullptr},
                  {VK_RIGHT, kNoMods, 16, 16, nullptr}, {VK_DELETE, kNoMods, 16, 16, noNu.c_str()},
                  {VK_LEFT, kNoMods, 15, 15, nullptr},  {VK_HOME, kCtrl, 0, 0, nullptr},
                  {VK_RIGHT, kNoMods, 1, 1, nullptr},   {VK_RIGHT, kNoMods, 2, 2, nullptr},
                  {VK_RIGHT, kNoMods, 3, 3, nullptr},   {VK_DELETE, kNoMods, 3, 3, noE.c_str()},
                  {VK_RIGHT, kCtrl, 4, 4, nullptr},     {VK_END, kNoMods, 9, 9, nullptr},
                  {VK_END, kCtrl, 18, 18, nullptr},
              });
}

// What a subclass saw of the commands the field sends itself; it keeps them
// from the field, so the clipboard and the text stay as they were.
std::vector<UINT> commands;
WNDPROC editProc = nullptr;

LRESULT CALLBACK swallowCommands(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
        commands.push_back(message);
        return 0;
    default:
        return CallWindowProcA(editProc, hwnd, message, wParam, lParam);
    }
}

// Typed with Control, Backspace deletes nothing; the control characters of
// Control with C, V, X and Z ask the field to copy, paste, cut and undo, as
// far as its style lets it; other control characters do nothing. Backspace
// with Shift is a plain one.
TEST_F(EditKeys, ControlCharactersAskForTheirCommands) {
    struct Case {
        DWORD style;
        unsigned char c;
        int mods;
        const char* after;
        std::vector<UINT> sent;
    } cases[] = {
        {kSingle, '\b', kNoMods, "hell world", {}},
        {kSingle, '\b', kShift, "hell world", {}},
        {kSingle, '\b', kCtrl, "hello world", {}},
        {kSingle, 0x7F, kCtrl, "hello world", {}},
        {kSingle, 0x03, kCtrl, "hello world", {WM_COPY}},
        {kSingle, 0x16, kCtrl, "hello world", {WM_PASTE}},
        {kSingle, 0x18, kCtrl, "hello world", {WM_CUT}},
        {kSingle, 0x1A, kCtrl, "hello world", {WM_UNDO}},
        {kSingle, 0x01, kCtrl, "hello world", {}},
        {kSingle, 0x17, kCtrl, "hello world", {}},
        {kSingle, 0x03, kNoMods, "hello world", {WM_COPY}}, // the character, whatever the keys
        {kSingle | ES_READONLY, 0x03, kCtrl, "hello world", {WM_COPY}},
        {kSingle | ES_READONLY, 0x16, kCtrl, "hello world", {}},
        {kSingle | ES_READONLY, 0x18, kCtrl, "hello world", {}},
        {kSingle | ES_READONLY, 0x1A, kCtrl, "hello world", {}},
        {kSingle | ES_PASSWORD, 0x03, kCtrl, "hello world", {}},
        {kSingle | ES_PASSWORD, 0x18, kCtrl, "hello world", {}},
        {kSingle | ES_PASSWORD, 0x16, kCtrl, "hello world", {WM_PASTE}},
        {kMulti, 0x18, kCtrl, "hello world", {WM_CUT}},
        {kMulti, '\b', kCtrl, "hello world", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << std::hex << c.style << " char " << int(c.c)
                                        << " mods " << c.mods);
        HWND edit = make(c.style, "hello world");
        send(edit, EM_SETSEL, 5, 5);
        editProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(swallowCommands)));
        commands.clear();
        holdKeys(c.mods);
        send(edit, WM_CHAR, c.c, 1);
        holdKeys(kNoMods);
        EXPECT_EQ(textOf(edit), c.after);
        EXPECT_EQ(commands, c.sent);
        SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editProc));
    }
}

} // namespace
