// A program written as the platform's clients write theirs: the generic
// names without the A suffix, TCHAR and TEXT, windowsx.h's crackers, a class
// with the system's arrow and a stock brush, a GetMessage loop that ends at
// WM_QUIT. The same source builds and runs over hostwin and under Wine.
#include <windows.h>
#include <windowsx.h>
#include <tchar.h>

#include <gtest/gtest.h>

namespace {

struct Seen {
    int creates = 0;
    int id = 0;
    HWND control = nullptr;
    UINT code = 0;
    int x = 0, y = 0;
    UINT keys = 0;
    UINT timer = 0;
    TCHAR typed = 0;
} seen;

BOOL OnCreate(HWND, LPCREATESTRUCT cs) {
    ++seen.creates;
    return cs->lpCreateParams == &seen;
}

void OnCommand(HWND, int id, HWND control, UINT code) {
    seen.id = id;
    seen.control = control;
    seen.code = code;
}

void OnLButtonDown(HWND, BOOL, int x, int y, UINT keys) {
    seen.x = x;
    seen.y = y;
    seen.keys = keys;
}

void OnChar(HWND, TCHAR ch, int) {
    seen.typed = ch;
}

void OnTimer(HWND hwnd, UINT id) {
    seen.timer = id;
    KillTimer(hwnd, id);
    PostQuitMessage(7);
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        HANDLE_MSG(hwnd, WM_CREATE, OnCreate);
        HANDLE_MSG(hwnd, WM_COMMAND, OnCommand);
        HANDLE_MSG(hwnd, WM_LBUTTONDOWN, OnLButtonDown);
        HANDLE_MSG(hwnd, WM_CHAR, OnChar);
        HANDLE_MSG(hwnd, WM_TIMER, OnTimer);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(ClientProgram, BuildsWithTheGenericNamesAndRunsItsLoop) {
    WNDCLASS wc = {};
    wc.lpfnWndProc = MainProc;
    wc.hInstance = GetModuleHandle(NULL);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = TEXT("ClientMain");
    ASSERT_NE(RegisterClass(&wc), 0);
    // Never shown: the window system would activate it and paint it.
    HWND main =
        CreateWindowEx(0, TEXT("ClientMain"), TEXT("Client"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                       CW_USEDEFAULT, 300, 200, NULL, NULL, wc.hInstance, &seen);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(seen.creates, 1);
    EXPECT_EQ(FindWindow(TEXT("ClientMain"), NULL), main);
    HWND go = CreateWindow(TEXT("BUTTON"), TEXT("Go"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 5, 5,
                           50, 20, main, (HMENU)101, wc.hInstance, NULL);
    ASSERT_NE(go, nullptr);

    TCHAR text[16];
    EXPECT_TRUE(SetWindowText(go, TEXT("Stop")));
    EXPECT_EQ(GetWindowText(go, text, sizeof text / sizeof *text), 4);
    EXPECT_EQ(_tcscmp(text, _T("Stop")), 0);
    EXPECT_EQ(Button_GetTextLength(go), 4);

    // What a button tells its parent, cracked into the handler's arguments.
    SendMessage(main, WM_COMMAND, MAKEWPARAM(101, BN_CLICKED), (LPARAM)go);
    EXPECT_EQ(seen.id, 101);
    EXPECT_EQ(seen.control, go);
    EXPECT_EQ(seen.code, static_cast<UINT>(BN_CLICKED));

    // Posted input, a key the loop translates, and a timer that ends the loop.
    PostMessage(main, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-3, 40));
    PostMessage(main, WM_KEYDOWN, 'Q', 1);
    ASSERT_NE(SetTimer(main, 5, 10, NULL), 0u);
    MSG msg;
    int got;
    while ((got = GetMessage(&msg, NULL, 0, 0)) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    EXPECT_EQ(got, 0);
    EXPECT_EQ(msg.wParam, 7u) << "PostQuitMessage's code";
    EXPECT_EQ(seen.x, -3) << "GET_X_LPARAM keeps the sign";
    EXPECT_EQ(seen.y, 40);
    EXPECT_EQ(seen.keys, static_cast<UINT>(MK_LBUTTON));
    EXPECT_EQ(seen.typed, _T('q'));
    EXPECT_EQ(seen.timer, 5u);

    EXPECT_TRUE(DestroyWindow(main));
    EXPECT_FALSE(IsWindow(go));
    EXPECT_TRUE(UnregisterClass(TEXT("ClientMain"), wc.hInstance));
}

// The other libraries' generic names are the same calls as their A ones.
TEST(ClientProgram, GenericNamesAreTheACalls) {
    EXPECT_EQ(&GetModuleHandle, &GetModuleHandleA);
    EXPECT_EQ(&LoadLibrary, &LoadLibraryA);
    EXPECT_EQ(&lstrcmpi, &lstrcmpiA);
    EXPECT_EQ(&CompareString, &CompareStringA);
    EXPECT_EQ(&GetObject, &GetObjectA);
    EXPECT_EQ(&LoadBitmap, &LoadBitmapA);
    EXPECT_EQ(&RegCreateKeyEx, &RegCreateKeyExA);
    EXPECT_EQ(&RegOpenKeyEx, &RegOpenKeyExA);
    EXPECT_EQ(&RegQueryValueEx, &RegQueryValueExA);
    EXPECT_EQ(&RegSetValueEx, &RegSetValueExA);
    EXPECT_EQ(&RegDeleteValue, &RegDeleteValueA);
    EXPECT_EQ(&RegEnumValue, &RegEnumValueA);
}

#ifndef _WIN32
// A message box on the host shows nothing: its line goes to the standard
// error and it answers its default button. (Wine would show it and wait for
// a click, so this one runs on the host only.)
TEST(ClientProgram, MessageBoxWritesItsLineAndAnswersTheDefaultButton) {
    struct Case {
        LPCTSTR text, caption;
        UINT type;
        int answer;
        const char* line;
    };
    const Case cases[] = {
        {TEXT("Saved"), TEXT("Notes"), MB_OK, IDOK, "Notes: Saved\n"},
        {TEXT("Delete?"), TEXT("Notes"), MB_YESNO | MB_ICONQUESTION, IDYES, "Notes: Delete?\n"},
        {TEXT("Delete?"), TEXT("Notes"), MB_YESNO | MB_DEFBUTTON2, IDNO, "Notes: Delete?\n"},
        {TEXT("Quit?"), NULL, MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL, "Error: Quit?\n"},
        {TEXT("Again?"), TEXT("Disk"), MB_RETRYCANCEL, IDRETRY, "Disk: Again?\n"},
        {NULL, TEXT("Empty"), MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY, "Empty: \n"},
        // A default beyond the last button, or an unknown type: the first.
        {TEXT("x"), TEXT("y"), MB_OKCANCEL | MB_DEFBUTTON3, IDOK, "y: x\n"},
        {TEXT("x"), TEXT("y"), 0x0F, IDOK, "y: x\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        int answer = MessageBox(NULL, c.text, c.caption, c.type);
        std::string line = testing::internal::GetCapturedStderr();
        EXPECT_EQ(answer, c.answer) << c.line;
        EXPECT_EQ(line, c.line);
    }
}
#endif

} // namespace
