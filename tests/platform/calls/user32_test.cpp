// The window system's everyday calls that need no drawing: system colours,
// the pointer, the foreground, frames measured ahead, registered messages,
// device contexts and their text attributes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SystemColors, WineDefaultsAndTheirBrushes) {
    struct Case {
        int index;
        COLORREF color;
    } cases[] = {
        {COLOR_WINDOW, 0xffffff},   {COLOR_WINDOWTEXT, 0x000000}, {COLOR_BTNFACE, 0xf5f5f5},
        {COLOR_BTNTEXT, 0x000000},  {COLOR_HIGHLIGHT, 0xfa9630},  {COLOR_HIGHLIGHTTEXT, 0xffffff},
        {COLOR_GRAYTEXT, 0xa6a6a6}, {COLOR_3DSHADOW, 0xa6a6a6},   {COLOR_3DDKSHADOW, 0x6a6a6a},
        {COLOR_3DLIGHT, 0xe3e3e3},  {COLOR_INFOBK, 0xffffff},     {COLOR_HOTLIGHT, 0xe0e0e0},
        {COLOR_DESKTOP, 0x956f25},  {COLOR_MENUBAR, 0xffffff}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(GetSysColor(c.index), c.color);
        HBRUSH brush = GetSysColorBrush(c.index);
        ASSERT_NE(brush, nullptr);
        EXPECT_EQ(GetSysColorBrush(c.index), brush);
        EXPECT_EQ(GetObjectType(brush), DWORD(OBJ_BRUSH));
        DeleteObject(brush);
        EXPECT_EQ(GetObjectType(brush), DWORD(OBJ_BRUSH)) << "never deleted";
    }
    EXPECT_NE(GetSysColorBrush(COLOR_WINDOW), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(GetSysColor(31), 0u);
    EXPECT_EQ(GetSysColorBrush(31), nullptr);
}

// A visible top-level window of its own class.
HWND topWindow(const char* title, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "calls-top";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "calls-top", title, style, 10, 10, 200, 100, nullptr, nullptr,
                           wc.hInstance, nullptr);
}

TEST(Pointer, StaysWhereItIsPut) {
    POINT saved;
    ASSERT_TRUE(GetCursorPos(&saved));
    EXPECT_TRUE(saved.x >= 0 && saved.x < GetSystemMetrics(SM_CXSCREEN));
    EXPECT_TRUE(saved.y >= 0 && saved.y < GetSystemMetrics(SM_CYSCREEN));
    ASSERT_TRUE(SetCursorPos(100, 200));
    POINT p;
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 200);
    HWND hwnd = topWindow("pointer");
    PostMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 7));
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, 100) << "mouse messages do not move the pointer";
    EXPECT_EQ(p.y, 200);
    DestroyWindow(hwnd);
    SetCursorPos(saved.x, saved.y);
}

TEST(Foreground, SetForegroundActivatesAndBringToTopRestacks) {
    HWND first = topWindow("first");
    HWND second = topWindow("second");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(GetWindow(first, GW_HWNDFIRST), second) << "the newer one is on top";
    EXPECT_TRUE(SetForegroundWindow(first));
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetForegroundWindow(), first);

    EXPECT_TRUE(BringWindowToTop(second));
    EXPECT_EQ(GetWindow(first, GW_HWNDFIRST), second);
    EXPECT_EQ(GetActiveWindow(), second);

    HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, second,
                                 nullptr, nullptr, nullptr);
    HWND sibling = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, second,
                                   nullptr, nullptr, nullptr);
    EXPECT_EQ(GetWindow(second, GW_CHILD), child);
    EXPECT_TRUE(BringWindowToTop(sibling));
    EXPECT_EQ(GetWindow(second, GW_CHILD), sibling);
    EXPECT_FALSE(SetForegroundWindow(child)) << "a child is never the foreground";
    EXPECT_EQ(GetActiveWindow(), second);
    DestroyWindow(second);
    DestroyWindow(first);

    SetLastError(0);
    EXPECT_FALSE(BringWindowToTop(reinterpret_cast<HWND>(0x12345678)));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_FALSE(SetForegroundWindow(nullptr));
}

TEST(Frames, AdjustWindowRectAsWineMeasures) {
    struct Case {
        DWORD style, exStyle;
        BOOL menu;
        RECT expected; // from {10, 20, 110, 220}
    } cases[] = {
        {WS_OVERLAPPEDWINDOW, 0, FALSE, {6, -3, 114, 224}},
        {WS_OVERLAPPEDWINDOW, 0, TRUE, {6, -22, 114, 224}},
        {WS_POPUP, 0, FALSE, {10, 20, 110, 220}},
        {WS_POPUP | WS_BORDER, 0, FALSE, {9, 19, 111, 221}},
        {WS_CAPTION, 0, FALSE, {7, -2, 113, 223}},
        {WS_POPUP | WS_DLGFRAME, 0, FALSE, {7, 17, 113, 223}},
        {WS_CHILD | WS_BORDER, WS_EX_CLIENTEDGE, FALSE, {7, 17, 113, 223}},
        {WS_POPUP, WS_EX_DLGMODALFRAME, FALSE, {7, 17, 113, 223}},
        {WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, FALSE, {7, 1, 113, 223}},
        {WS_POPUP | WS_THICKFRAME, WS_EX_STATICEDGE, FALSE, {8, 18, 112, 222}},
        {WS_CHILD, WS_EX_WINDOWEDGE, FALSE, {10, 20, 110, 220}},
        {WS_CHILD, WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, FALSE, {7, 17, 113, 223}},
        {WS_CHILD | WS_VSCROLL | WS_HSCROLL, 0, FALSE, {10, 20, 110, 220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + " " + std::to_string(c.exStyle));
        RECT r = {10, 20, 110, 220};
        EXPECT_TRUE(AdjustWindowRectEx(&r, c.style, c.menu, c.exStyle));
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
        if (c.exStyle == 0) {
            RECT plain = {10, 20, 110, 220};
            EXPECT_TRUE(AdjustWindowRect(&plain, c.style, c.menu));
            EXPECT_EQ(plain.top, c.expected.top);
        }
    }
    EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 19);
    EXPECT_EQ(GetSystemMetrics(SM_CYSMCAPTION), 16);
}

// A window made to the adjusted rectangle has the client area asked for.
TEST(Frames, AdjustedWindowsGetTheClientAreaAskedFor) {
    const DWORD styles[] = {WS_OVERLAPPEDWINDOW, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                            WS_POPUP | WS_BORDER};
    for (DWORD style : styles) {
        for (DWORD exStyle : {DWORD(0), DWORD(WS_EX_TOOLWINDOW), DWORD(WS_EX_CLIENTEDGE)}) {
            SCOPED_TRACE(std::to_string(style) + " " + std::to_string(exStyle));
            RECT r = {0, 0, 150, 80};
            AdjustWindowRectEx(&r, style, FALSE, exStyle);
            HWND hwnd = CreateWindowExA(exStyle, "STATIC", "", style, 50, 60, r.right - r.left,
                                        r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
            ASSERT_NE(hwnd, nullptr);
            RECT client;
            GetClientRect(hwnd, &client);
            EXPECT_EQ(client.right, 150);
            EXPECT_EQ(client.bottom, 80);
            DestroyWindow(hwnd);
        }
    }
}

TEST(RegisteredMessages, OneNumberForEachName) {
    UINT first = RegisterWindowMessageA("ctlkit calls test");
    EXPECT_GE(first, 0xC000u);
    EXPECT_LE(first, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessageA("CTLKIT Calls Test"), first);
    UINT other = RegisterWindowMessageA("ctlkit calls test 2");
    EXPECT_GE(other, 0xC000u);
    EXPECT_NE(other, first);
    SetLastError(0);
    EXPECT_EQ(RegisterWindowMessageA(""), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(RegisterWindowMessage(TEXT("ctlkit calls test")), first);
}

TEST(DeviceContexts, GetAndReleaseWithTextAttributes) {
    HWND hwnd = topWindow("dc");
    for (HWND target : {hwnd, HWND(nullptr)}) {
        HDC dc = GetDC(target);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(GetObjectType(dc), DWORD(OBJ_DC));
        EXPECT_EQ(GetBkMode(dc), OPAQUE);
        EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
        EXPECT_EQ(SetBkMode(dc, 7), 0) << "no such mode";
        EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
        EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), COLORREF(0));
        EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
        EXPECT_EQ(SetBkColor(dc, RGB(4, 5, 6)), COLORREF(0xFFFFFF));
        EXPECT_EQ(GetBkColor(dc), RGB(4, 5, 6));
        EXPECT_EQ(ReleaseDC(target, dc), 1);
    }
    HDC fresh = GetDC(hwnd);
    EXPECT_EQ(GetBkMode(fresh), OPAQUE) << "a context gets the defaults again";
    EXPECT_EQ(GetTextColor(fresh), COLORREF(0));
    ReleaseDC(hwnd, fresh);

    HDC bogus = reinterpret_cast<HDC>(0x1234);
    EXPECT_EQ(SetBkMode(bogus, OPAQUE), 0);
    EXPECT_EQ(SetTextColor(bogus, 0), COLORREF(CLR_INVALID));
    EXPECT_EQ(ReleaseDC(nullptr, bogus), 0);
    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(0x12345678)), nullptr);
    DestroyWindow(hwnd);
}

} // namespace
