// The key state: what GetKeyState answers for the bytes SetKeyboardState
// gives, which keyboard messages change it (only input the thread takes out
// of its queue, not messages posted or sent), and the characters
// TranslateMessage makes for it.
#include "window_fixture.h"

#include <vector>

namespace {

// Messages a window's procedure saw, with the Shift state it saw them in.
struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    SHORT shift;
};

struct Recorder {
    static inline std::vector<Seen> seen;
    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message >= WM_KEYFIRST && message <= WM_KEYLAST)
            seen.push_back({message, wParam, lParam, GetKeyState(VK_SHIFT)});
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
};

class KeysTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        clearKeys();
        Recorder::seen.clear();
    }
    void TearDown() override {
        for (HWND w : made_) DestroyWindow(w);
        UnregisterClassA("KeysTestRecorder", instance());
        pump();
        clearKeys();
        WindowTest::TearDown();
    }
    static void clearKeys() {
        BYTE none[256] = {};
        SetKeyboardState(none);
    }
    static void setKeys(std::initializer_list<std::pair<int, BYTE>> keys) {
        BYTE state[256] = {};
        for (auto [key, value] : keys) state[key] = value;
        ASSERT_TRUE(SetKeyboardState(state));
    }
    // Takes, translates and dispatches everything queued.
    static void pump() {
        MSG msg;
        for (int n = 0; n < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // A shown top-level window with the focus, as keyboard input needs.
    HWND focused() {
        WNDCLASSA wc = classNamed("KeysTestRecorder", Recorder::proc);
        RegisterClassA(&wc);
        HWND w = CreateWindowExA(0, "KeysTestRecorder", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 100, 100, nullptr, nullptr, instance(), nullptr);
#ifdef _WIN32
        SetForegroundWindow(w); // the host has no other programs to take it from
#endif
        SetFocus(w);
        pump();
        Recorder::seen.clear();
        made_.push_back(w);
        return w;
    }
    std::vector<HWND> made_;
};

TEST_F(KeysTest, GetKeyStateAnswersTheDownAndToggledBitsOfTheStateSet) {
    setKeys(
        {{VK_SHIFT, 0x80}, {VK_CAPITAL, 0x01}, {'Q', 0x81}, {VK_CONTROL, 0x7F}, {VK_LMENU, 0x80}});
    struct Case {
        int key;
        SHORT answer;
    } cases[] = {
        {VK_SHIFT, SHORT(0xFF80)},
        {VK_CAPITAL, 1},
        {'Q', SHORT(0xFF81)},
        {VK_CONTROL, 1}, // only the two bits count
        {VK_LMENU, SHORT(0xFF80)},
        {VK_MENU, 0}, // the left key alone
        {'A', 0},
        {-1, 0},
        {256, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(GetKeyState(c.key), c.answer) << c.key;
    BYTE state[256] = {};
    ASSERT_TRUE(GetKeyboardState(state));
    EXPECT_EQ(state[VK_SHIFT], 0x80);
    EXPECT_EQ(state['Q'], 0x81);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0) << "the keys themselves are not pressed";
    EXPECT_FALSE(SetKeyboardState(nullptr));
}

TEST_F(KeysTest, KeyMessagesPostedOrSentLeaveTheKeyStateAlone) {
    HWND w = child();
    PostMessageA(w, WM_KEYDOWN, VK_SHIFT, 0x002A0001);
    pump();
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
    SendMessageA(w, WM_KEYDOWN, VK_CONTROL, 0x001D0001);
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
}

// Input changes the keys at once and the thread's state when the thread
// takes each message: inside the procedure the Shift press is seen down.
TEST_F(KeysTest, InputChangesTheKeyStateWhenTheThreadTakesIt) {
    focused();
    keybd_event(VK_SHIFT, 0, 0, 0);
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0) << "not taken yet";
    keybd_event('A', 0x1E, 0, 0);
    keybd_event('A', 0x1E, 0, 0);
    keybd_event('A', 0x1E, KEYEVENTF_KEYUP, 0);
    keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
    keybd_event(VK_DELETE, 0, KEYEVENTF_EXTENDEDKEY, 0);
    keybd_event(VK_DELETE, 0, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
    pump();
    const Seen want[] = {
        {WM_KEYDOWN, VK_SHIFT, 0x00000001, SHORT(0xFF81)}, // pressed, and toggled
        {WM_KEYDOWN, 'A', 0x001E0001, SHORT(0xFF81)},
        {WM_CHAR, 'A', 0x001E0001, SHORT(0xFF81)},    // translated with Shift down
        {WM_KEYDOWN, 'A', 0x401E0001, SHORT(0xFF81)}, // down already
        {WM_CHAR, 'A', 0x401E0001, SHORT(0xFF81)},
        {WM_KEYUP, 'A', LPARAM(0xC01E0001), SHORT(0xFF81)},
        {WM_KEYUP, VK_SHIFT, LPARAM(0xC0000001), 1},
        {WM_KEYDOWN, VK_DELETE, 0x01000001, 1},
        {WM_KEYUP, VK_DELETE, LPARAM(0xC1000001), 1},
    };
    ASSERT_EQ(Recorder::seen.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        const Seen& got = Recorder::seen[i];
        EXPECT_EQ(got.message, want[i].message) << i;
        EXPECT_EQ(got.wParam, want[i].wParam) << i;
        EXPECT_EQ(static_cast<DWORD>(got.lParam), static_cast<DWORD>(want[i].lParam)) << i;
        EXPECT_EQ(got.shift, want[i].shift) << i;
    }
    EXPECT_EQ(GetKeyState(VK_LSHIFT), 1) << "the left key went with it";
}

// Alt makes system keys; letting it go is a plain key release.
TEST_F(KeysTest, InputWithAltMakesSystemKeys) {
    focused();
    INPUT in[4] = {};
    const WORD keys[] = {VK_MENU, 'X', 'X', VK_MENU};
    for (int i = 0; i < 4; ++i) {
        in[i].type = INPUT_KEYBOARD;
        in[i].ki.wVk = keys[i];
        in[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    EXPECT_EQ(SendInput(4, in, sizeof(INPUT)), 4u);
    pump();
    const Seen want[] = {
        {WM_SYSKEYDOWN, VK_MENU, 0x20000001, 0},    {WM_SYSKEYDOWN, 'X', 0x20000001, 0},
        {WM_SYSCHAR, 'x', 0x20000001, 0},           {WM_SYSKEYUP, 'X', LPARAM(0xE0000001), 0},
        {WM_KEYUP, VK_MENU, LPARAM(0xC0000001), 0},
    };
    ASSERT_EQ(Recorder::seen.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(Recorder::seen[i].message, want[i].message) << i;
        EXPECT_EQ(Recorder::seen[i].wParam, want[i].wParam) << i;
        EXPECT_EQ(static_cast<DWORD>(Recorder::seen[i].lParam), static_cast<DWORD>(want[i].lParam))
            << i;
    }
    EXPECT_EQ(SendInput(1, in, 3), 0u) << "a wrong size takes nothing";
}

TEST_F(KeysTest, TranslateMessageFollowsShiftCapsLockAndControl) {
    HWND w = child();
    struct Case {
        std::initializer_list<std::pair<int, BYTE>> keys;
        WPARAM key;
        WPARAM character; // 0: none
    } cases[] = {
        {{{VK_SHIFT, 0x80}}, 'A', 'A'},
        {{{VK_CAPITAL, 0x01}}, 'A', 'A'},
        {{{VK_SHIFT, 0x81}, {VK_CAPITAL, 0x01}}, 'A', 'a'},
        {{{VK_SHIFT, 0x01}}, 'A', 'a'}, // toggled is not down
        {{{VK_CONTROL, 0x80}}, 'A', 1},
        {{{VK_CONTROL, 0x80}}, VK_RETURN, '\n'},
        {{{VK_CONTROL, 0x80}}, VK_BACK, 8},
        {{{VK_SHIFT, 0x80}}, '1', '!'},
        {{{VK_SHIFT, 0x80}}, VK_OEM_MINUS, '_'},
        {{}, VK_OEM_MINUS, '-'},
        {{}, VK_ADD, '+'},
        {{}, VK_SUBTRACT, '-'},
        {{}, VK_MULTIPLY, '*'},
        {{}, VK_NUMPAD1, 0}, // Num Lock off
        {{}, VK_DELETE, 0},
    };
    for (const Case& c : cases) {
        setKeys(c.keys);
        MSG key = {w, WM_KEYDOWN, c.key, 1, 0, {0, 0}};
        TranslateMessage(&key);
        MSG got = {};
        bool made = PeekMessageA(&got, nullptr, 0, 0, PM_REMOVE);
        EXPECT_EQ(made, c.character != 0) << std::hex << c.key;
        if (made) {
            EXPECT_EQ(got.wParam, c.character) << std::hex << c.key;
        }
    }
}

// What each class answers WM_GETDLGCODE, whatever message it is asked for.
TEST_F(KeysTest, EachClassAnswersWmGetDlgCodeAsTheReference) {
    InitCommonControls();
    struct Case {
        const char* className;
        DWORD style;
        LRESULT code;
    } cases[] = {
        {"BUTTON", BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {"BUTTON", BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {"BUTTON", BS_USERBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {"BUTTON", BS_AUTOCHECKBOX, DLGC_BUTTON},
        {"BUTTON", BS_3STATE, DLGC_BUTTON},
        {"BUTTON", BS_OWNERDRAW, DLGC_BUTTON},
        {"BUTTON", BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {"BUTTON", BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {"BUTTON", BS_GROUPBOX, DLGC_STATIC},
        {"STATIC", SS_NOTIFY, DLGC_STATIC},
        {"EDIT", 0, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS},
        {"EDIT", ES_READONLY, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS},
        {"EDIT", ES_MULTILINE,
         DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS},
        {"LISTBOX", LBS_WANTKEYBOARDINPUT, DLGC_WANTARROWS | DLGC_WANTCHARS},
        {"SysTreeView32", TVS_CHECKBOXES, DLGC_WANTARROWS | DLGC_WANTCHARS},
        {"msctls_progress32", 0, 0},
    };
    for (const Case& c : cases) {
        HWND w = child(WS_CHILD | c.style, 0, 1, "x", c.className);
        ASSERT_NE(w, nullptr) << c.className;
        MSG tab = {w, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
        EXPECT_EQ(SendMessageA(w, WM_GETDLGCODE, 0, 0), c.code) << c.className << " " << c.style;
        EXPECT_EQ(SendMessageA(w, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)), c.code)
            << c.className << " " << c.style;
        DestroyWindow(w);
    }
}

} // namespace
