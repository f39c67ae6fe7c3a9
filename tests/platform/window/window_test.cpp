// The window manager as a program sees it: classes, creation and
// destruction, text, window data, hooks, geometry, bad handles, threads and
// the message queue. Written against the platform's calls only; it runs over
// hostwin and, unchanged, under Wine.
#include "window_fixture.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// ---------------------------------------------------------------- classes

TEST_F(WindowTest, RegisterClassNamesAreCaseInsensitive) {
    WNDCLASSA wc = classNamed("WINDOWTESTPROBE");
    SetLastError(0);
    EXPECT_EQ(RegisterClassA(&wc), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));

    WNDCLASSA info = {};
    ATOM atom = static_cast<ATOM>(GetClassInfoA(instance(), "windowtestprobe", &info));
    EXPECT_NE(atom, 0);
    EXPECT_EQ(info.cbWndExtra, probeExtra);
    EXPECT_EQ(info.lpfnWndProc, &Probe::proc);

    HWND byAtom = CreateWindowExA(0, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(atom)), "",
                                  WS_CHILD, 0, 0, 1, 1, top_, nullptr, instance(), nullptr);
    ASSERT_NE(byAtom, nullptr);
    char name[32];
    EXPECT_EQ(GetClassNameA(byAtom, name, sizeof name), static_cast<int>(strlen(probeClass)));
    EXPECT_STREQ(name, probeClass); // as registered, not as asked for
    DestroyWindow(byAtom);
}

TEST_F(WindowTest, SystemClassesReportThePlatformsSpelling) {
    struct Case {
        const char* asked;
        const char* reported;
    };
    const Case cases[] = {{"BUTTON", "Button"},
                          {"button", "Button"},
                          {"STATIC", "Static"},
                          {"MSCTLS_PROGRESS32", "msctls_progress32"},
                          {"systreeview32", "SysTreeView32"}};
    InitCommonControls();
    for (const Case& c : cases) {
        HWND w = child(WS_CHILD, 0, 0, "", c.asked);
        ASSERT_NE(w, nullptr) << c.asked;
        char name[32] = "";
        EXPECT_EQ(GetClassNameA(w, name, sizeof name), static_cast<int>(strlen(c.reported)));
        EXPECT_STREQ(name, c.reported);
        DestroyWindow(w);
    }
    WNDCLASSA info = {};
    EXPECT_NE(GetClassInfoA(nullptr, "button", &info), 0); // system classes need no instance
}

TEST_F(WindowTest, LocalClassMayShadowASystemClassName) {
    WNDCLASSA wc = classNamed("Button");
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND w = child(WS_CHILD, 0, 0, "", "button");
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&DefWindowProcA));
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClassA("Button", instance()));
    WNDCLASSA info = {};
    EXPECT_NE(GetClassInfoA(nullptr, "Button", &info), 0); // the system one is still there
}

TEST_F(WindowTest, ClassErrors) {
    WNDCLASSA wc = classNamed("WindowTestNegative");
    wc.cbWndExtra = -1;
    SetLastError(0);
    EXPECT_EQ(RegisterClassA(&wc), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    WNDCLASSEXA ex = {};
    ex.cbSize = sizeof ex - 1;
    ex.lpfnWndProc = DefWindowProcA;
    ex.hInstance = instance();
    ex.lpszClassName = "WindowTestBadSize";
    SetLastError(0);
    EXPECT_EQ(RegisterClassExA(&ex), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    // A class with a window cannot go; another module's class is not found.
    SetLastError(0);
    EXPECT_FALSE(UnregisterClassA(probeClass, instance()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    WNDCLASSA info;
    SetLastError(0);
    EXPECT_FALSE(GetClassInfoA(reinterpret_cast<HINSTANCE>(0x777000), probeClass, &info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
    SetLastError(0);
    EXPECT_FALSE(GetClassInfoA(nullptr, probeClass, &info)); // null: system classes only
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
}

// A class name is an atom's name: at most 255 characters. A longer one is
// refused with the error Wine gives.
TEST_F(WindowTest, ClassNamesOfMoreThan255CharactersRefusedAsWine) {
    for (size_t length : {size_t(255), size_t(256), size_t(300)}) {
        std::string name(length, 'N');
        WNDCLASSA wc = classNamed(name.c_str());
        SetLastError(0);
        ATOM atom = RegisterClassA(&wc);
        if (length <= 255) {
            EXPECT_NE(atom, 0) << length;
            HWND w = CreateWindowExA(0, name.c_str(), "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                     nullptr, instance(), nullptr);
            char back[300] = "";
            EXPECT_EQ(GetClassNameA(w, back, sizeof back), static_cast<int>(length));
            DestroyWindow(w);
            EXPECT_TRUE(UnregisterClassA(name.c_str(), instance()));
        } else {
            EXPECT_EQ(atom, 0) << length;
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER)) << length;
        }
    }
}

TEST_F(WindowTest, GetClassNameBufferSizes) {
    struct Case {
        int size;
        int reply;
        const char* buffer; // first bytes afterwards
    };
    const Case cases[] = {{0, 0, "xxxx"}, {1, 0, ""}, {4, 3, "Win"}, {-1, 0, "xxxx"}};
    for (const Case& c : cases) {
        char buffer[8];
        memset(buffer, 'x', sizeof buffer);
        buffer[7] = '\0';
        EXPECT_EQ(GetClassNameA(top_, buffer, c.size), c.reply) << "size " << c.size;
        EXPECT_EQ(std::string(buffer, strlen(c.buffer)), c.buffer) << "size " << c.size;
    }
}

// --------------------------------------------------- creation arguments

TEST_F(WindowTest, CreationArgumentsReachHookAndWindowExactly) {
    Trace trace;
    int cookie = 0;
    HWND w =
        CreateWindowExA(WS_EX_CLIENTEDGE, probeClass, "Child", WS_CHILD | WS_VISIBLE | WS_BORDER, 5,
                        6, 100, 50, top_, reinterpret_cast<HMENU>(77), instance(), &cookie);
    ASSERT_NE(w, nullptr);
    const Creation* c = creationOf(trace, w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->className, probeClass);
    EXPECT_EQ(c->windowName, "Child");
    EXPECT_EQ(c->style, static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_BORDER));
    EXPECT_EQ(c->exStyle, static_cast<DWORD>(WS_EX_CLIENTEDGE));
    EXPECT_EQ(c->x, 5);
    EXPECT_EQ(c->y, 6);
    EXPECT_EQ(c->cx, 100);
    EXPECT_EQ(c->cy, 50);
    EXPECT_EQ(c->parent, top_);
    EXPECT_EQ(c->menu, reinterpret_cast<HMENU>(77));
    EXPECT_EQ(c->instance, instance());
    EXPECT_EQ(c->param, &cookie);

    ASSERT_EQ(Probe::created.size(), 2u); // WM_NCCREATE and WM_CREATE see the same
    for (const CREATESTRUCTA& cs : Probe::created) {
        EXPECT_EQ(cs.style, static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_BORDER));
        EXPECT_EQ(cs.dwExStyle, static_cast<DWORD>(WS_EX_CLIENTEDGE));
        EXPECT_EQ(cs.hMenu, reinterpret_cast<HMENU>(77));
        EXPECT_EQ(cs.lpCreateParams, &cookie);
        EXPECT_STREQ(cs.lpszName, "Child");
        EXPECT_EQ(cs.x + cs.y + cs.cx + cs.cy, 5 + 6 + 100 + 50);
    }
    // WS_VISIBLE comes with the show that ends creation.
    ASSERT_EQ(Probe::styleInCreate.size(), 1u);
    EXPECT_EQ(Probe::styleInCreate[0], static_cast<LONG>(WS_CHILD | WS_BORDER));
    EXPECT_EQ(GetWindowLongA(w, GWL_STYLE), static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_BORDER));
    EXPECT_EQ(GetDlgCtrlID(w), 77);
    EXPECT_EQ(GetParent(w), top_);

    char text[16];
    EXPECT_EQ(GetWindowTextA(w, text, sizeof text), 5);
    EXPECT_STREQ(text, "Child");
}

TEST_F(WindowTest, ChildCreationMessages) {
    Trace trace;
    HWND w = child(WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 9);
    ASSERT_NE(w, nullptr);
    // Client 98x48 at (6,7): inside the 1-pixel border.
    EXPECT_TRUE(
        Matches(sentAmong(trace, {w, top_}), {AnyL(WM_NCCREATE, 0),
                                              AnyL(WM_NCCALCSIZE, 0),
                                              AnyL(WM_CREATE, 0),
                                              {WM_SIZE, SIZE_RESTORED, MAKELPARAM(98, 48)},
                                              {WM_MOVE, 0, MAKELPARAM(6, 7)},
                                              {WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, 9), lp(w)},
                                              {WM_SHOWWINDOW, TRUE, 0}}));
    EXPECT_EQ(trace.sentTo(top_).front().hwnd, top_);
    DestroyWindow(w);

    trace.clear();
    HWND quiet = child(WS_CHILD, WS_EX_NOPARENTNOTIFY);
    EXPECT_TRUE(trace.sentTo(top_).empty()) << "WS_EX_NOPARENTNOTIFY";
    DestroyWindow(quiet);
}

TEST_F(WindowTest, OverlappedCreationWaitsForShowToSize) {
    Trace trace;
    HWND w = CreateWindowExA(0, probeClass, "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                             nullptr, instance(), nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Matches(trace.sentTo(w), {AnyL(WM_GETMINMAXINFO, 0), AnyL(WM_NCCREATE, 0),
                                          AnyL(WM_NCCALCSIZE, 0), AnyL(WM_CREATE, 0)}));
    trace.clear();
    EXPECT_EQ(ShowWindow(w, SW_HIDE), FALSE);
    EXPECT_TRUE(trace.sentTo(w).empty()) << "hiding a hidden window sends nothing";
    DestroyWindow(w);
}

// The platform fixes some styles after the hook has seen the arguments.
TEST_F(WindowTest, StyleFixesAfterCreation) {
    struct Case {
        DWORD style, exStyle;
        bool child;
        DWORD hookExStyle, style2, exStyle2;
    };
    const Case cases[] = {
        // An overlapped window always has a caption and clips its siblings.
        {WS_OVERLAPPED, 0, false, 0, WS_CLIPSIBLINGS | WS_CAPTION, WS_EX_WINDOWEDGE},
        {WS_POPUP, 0, false, 0, WS_POPUP | WS_CLIPSIBLINGS, 0},
        // WS_EX_WINDOWEDGE follows the frame, already in what the hook sees.
        {WS_CHILD | WS_DLGFRAME, 0, true, WS_EX_WINDOWEDGE, WS_CHILD | WS_DLGFRAME,
         WS_EX_WINDOWEDGE},
        {WS_CHILD, WS_EX_WINDOWEDGE, true, 0, WS_CHILD, 0},
        {WS_CHILD | WS_THICKFRAME, WS_EX_STATICEDGE, true, WS_EX_STATICEDGE,
         WS_CHILD | WS_THICKFRAME, WS_EX_STATICEDGE},
        {WS_CHILD, WS_EX_DLGMODALFRAME, true, WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE, WS_CHILD,
         WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE},
        {WS_CHILD | 0xFFFF, 0x80000000, true, 0x80000000, WS_CHILD | 0xFFFF, 0x80000000},
    };
    for (const Case& c : cases) {
        Trace trace;
        HWND w = CreateWindowExA(c.exStyle, probeClass, "", c.style, 1, 2, 100, 50,
                                 c.child ? top_ : nullptr, nullptr, instance(), nullptr);
        ASSERT_NE(w, nullptr);
        const Creation* seen = creationOf(trace, w);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->style, c.style) << std::hex << c.style;
        EXPECT_EQ(seen->exStyle, c.hookExStyle) << std::hex << c.style;
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(w, GWL_STYLE)), c.style2)
            << std::hex << c.style;
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(w, GWL_EXSTYLE)), c.exStyle2)
            << std::hex << c.style;
        DestroyWindow(w);
    }
}

LRESULT CALLBACK changeCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        cs->x = 33;
        cs->style |= WS_BORDER;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(WindowTest, HookChangesToCreationArgumentsAreIgnoredWineUsesACopy) {
    HHOOK hook = SetWindowsHookExA(WH_CBT, changeCreation, nullptr, GetCurrentThreadId());
    HWND w = child();
    UnhookWindowsHookEx(hook);
    RECT r, parent;
    GetWindowRect(w, &r);
    GetWindowRect(top_, &parent);
    EXPECT_EQ(GetWindowLongA(w, GWL_STYLE), static_cast<LONG>(WS_CHILD));
    EXPECT_EQ(r.left - parent.left, 5 + 3) << "3: the caption window's frame";
    DestroyWindow(w);
}

// ------------------------------------------------------- creation failures

TEST_F(WindowTest, CreationFailsWithoutAWindowToShow) {
    struct Case {
        const char* cls;
        DWORD style;
        HWND parent;
        DWORD error;
    };
    const Case cases[] = {
        {"WindowTestNoSuchClass", WS_CHILD, top_, ERROR_CLASS_DOES_NOT_EXIST},
        {nullptr, WS_CHILD, top_, ERROR_CLASS_DOES_NOT_EXIST},
        {probeClass, WS_CHILD, nullptr, ERROR_TLW_WITH_WSCHILD},
        {probeClass, WS_CHILD, reinterpret_cast<HWND>(0x5678), ERROR_INVALID_WINDOW_HANDLE},
        {probeClass, WS_POPUP, reinterpret_cast<HWND>(0x5678), ERROR_INVALID_WINDOW_HANDLE},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(CreateWindowExA(0, c.cls, "", c.style, 0, 0, 1, 1, c.parent, nullptr, instance(),
                                  nullptr),
                  nullptr);
        EXPECT_EQ(GetLastError(), c.error) << (c.cls ? c.cls : "(null)");
    }
    // Another module's instance does not find this module's class.
    EXPECT_EQ(CreateWindowExA(0, probeClass, "", WS_CHILD, 0, 0, 1, 1, top_, nullptr,
                              reinterpret_cast<HINSTANCE>(0x777000), nullptr),
              nullptr);
    // A null instance is this program's own module.
    HWND w =
        CreateWindowExA(0, probeClass, "", WS_CHILD, 0, 0, 1, 1, top_, nullptr, nullptr, nullptr);
    EXPECT_NE(w, nullptr);
    DestroyWindow(w);
}

TEST_F(WindowTest, RefusedCreationSendsOnlyNcDestroy) {
    struct Case {
        LRESULT ncCreate, create;
        std::vector<Want> sequence;
    };
    const Case cases[] = {
        {FALSE, 0, {AnyL(WM_NCCREATE, 0), {WM_NCDESTROY, 0, 0}}},
        {TRUE,
         -1,
         {AnyL(WM_NCCREATE, 0), AnyL(WM_NCCALCSIZE, 0), AnyL(WM_CREATE, 0), {WM_NCDESTROY, 0, 0}}},
    };
    for (const Case& c : cases) {
        Probe::ncCreateReply = c.ncCreate;
        Probe::createReply = c.create;
        Trace trace;
        HWND w = child(WS_CHILD | WS_VISIBLE, 0, 3);
        EXPECT_EQ(w, nullptr);
        ASSERT_EQ(trace.creations().size(), 1u);
        HWND made = trace.creations()[0].hwnd;
        EXPECT_TRUE(Matches(trace.sentTo(made), c.sequence)) << "WM_CREATE replies " << c.create;
        EXPECT_TRUE(trace.sentTo(top_).empty()) << "no WM_PARENTNOTIFY";
        EXPECT_TRUE(trace.destructions().empty()) << "no HCBT_DESTROYWND";
        EXPECT_FALSE(IsWindow(made));
    }
    // Only -1 refuses; any other reply from WM_CREATE creates the window.
    Probe::reset();
    Probe::createReply = -2;
    HWND w = child();
    EXPECT_NE(w, nullptr);
    DestroyWindow(w);
}

LRESULT CALLBACK vetoCbt(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND || code == HCBT_DESTROYWND) return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(WindowTest, CbtHookCanRefuseCreationAndDestruction) {
    HWND w = child();
    Trace trace;
    HHOOK hook = SetWindowsHookExA(WH_CBT, vetoCbt, nullptr, GetCurrentThreadId());
    EXPECT_EQ(child(), nullptr);
    EXPECT_FALSE(DestroyWindow(w));
    EXPECT_TRUE(IsWindow(w));
    UnhookWindowsHookEx(hook);
    EXPECT_TRUE(trace.sentTo(w).empty());
    for (const Creation& c : trace.creations()) EXPECT_TRUE(trace.sentTo(c.hwnd).empty());
    EXPECT_TRUE(DestroyWindow(w));
}

// ----------------------------------------------------------- destruction

TEST_F(WindowTest, DestroyOrderParentsFirstThenNcDestroyChildrenFirst) {
    HWND a = child(WS_CHILD | WS_VISIBLE, 0, 5);
    HWND b = CreateWindowExA(0, probeClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, a,
                             reinterpret_cast<HMENU>(6), instance(), nullptr);
    HWND c = CreateWindowExA(0, probeClass, "", WS_CHILD, 0, 0, 10, 10, a,
                             reinterpret_cast<HMENU>(7), instance(), nullptr);
    Trace trace;
    EXPECT_TRUE(DestroyWindow(a));
    EXPECT_EQ(destroyedAmong(trace, {a, b, c}), std::vector<HWND>{a}) << "HCBT_DESTROYWND: a only";
    EXPECT_TRUE(Matches(sentAmong(trace, {top_, a, b, c}),
                        {{WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, 5), lp(a)},
                         {WM_SHOWWINDOW, FALSE, 0},
                         {WM_DESTROY, 0, 0},
                         {WM_DESTROY, 0, 0},
                         {WM_DESTROY, 0, 0},
                         {WM_NCDESTROY, 0, 0},
                         {WM_NCDESTROY, 0, 0},
                         {WM_NCDESTROY, 0, 0}}));
    std::vector<HWND> destroyOrder, ncOrder;
    for (const Sent& s : sentAmong(trace, {a, b, c})) {
        if (s.message == WM_DESTROY) destroyOrder.push_back(s.hwnd);
        if (s.message == WM_NCDESTROY) ncOrder.push_back(s.hwnd);
    }
    EXPECT_EQ(destroyOrder, (std::vector<HWND>{a, b, c}));
    EXPECT_EQ(ncOrder, (std::vector<HWND>{b, c, a})) << "children first, in creation order";
    for (HWND w : {a, b, c}) EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowTest, DestroyingTheOwnerEndsItsChildren) {
    HWND owner = CreateWindowExA(0, probeClass, "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                 instance(), nullptr);
    HWND control = CreateWindowExA(0, "BUTTON", "b", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, owner,
                                   nullptr, instance(), nullptr);
    HWND owned = CreateWindowExA(0, probeClass, "", WS_POPUP, 0, 0, 10, 10, owner, nullptr,
                                 instance(), nullptr);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    EXPECT_EQ(GetParent(owned), owner);
    Trace trace;
    EXPECT_TRUE(DestroyWindow(owner));
    EXPECT_FALSE(IsWindow(control));
    EXPECT_FALSE(IsWindow(owned));
    // Owned windows go first, each with its own HCBT_DESTROYWND.
    EXPECT_EQ(destroyedAmong(trace, {owner, control, owned}), (std::vector<HWND>{owner, owned}));
}

TEST_F(WindowTest, DestroyWindowFailuresWineAnswersAccessDenied) {
    HWND gone = child();
    DestroyWindow(gone);
    for (HWND h :
         {static_cast<HWND>(nullptr), gone, reinterpret_cast<HWND>(0x1234), GetDesktopWindow()}) {
        SetLastError(0);
        EXPECT_FALSE(DestroyWindow(h));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << h;
    }
}

TEST_F(WindowTest, StaleHandlesNeverNameNewWindows) {
    std::vector<HWND> seen;
    for (int i = 0; i < 50; ++i) {
        HWND w = child();
        ASSERT_NE(w, nullptr);
        for (HWND old : seen) EXPECT_NE(w, old);
        seen.push_back(w);
        DestroyWindow(w);
    }
    for (HWND old : seen) EXPECT_FALSE(IsWindow(old));
    // A live window's handle is small and its low word never 0.
    EXPECT_LT(reinterpret_cast<ULONG_PTR>(top_), 0x100000000ull);
    EXPECT_NE(reinterpret_cast<ULONG_PTR>(top_) & 0xFFFF, 0u);
}

// ------------------------------------------------------------------ text

TEST_F(WindowTest, GetWindowTextBufferSizes) {
    HWND w = child(WS_CHILD, 0, 0, "abcdef");
    struct Case {
        int size;
        int reply;
        const char* buffer;
        bool sends;
    };
    const Case cases[] = {
        {0, 0, "xxxx", false}, {-1, 0, "xxxx", false}, {1, 0, "", true},
        {4, 3, "abc", true},   {7, 6, "abcdef", true}, {50, 6, "abcdef", true},
    };
    for (const Case& c : cases) {
        Trace trace;
        char buffer[64];
        memset(buffer, 'x', sizeof buffer);
        buffer[63] = '\0';
        EXPECT_EQ(GetWindowTextA(w, buffer, c.size), c.reply) << "size " << c.size;
        EXPECT_EQ(std::string(buffer, strlen(c.buffer) + (c.sends ? 1 : 0)),
                  std::string(c.buffer) + (c.sends ? std::string(1, '\0') : ""))
            << "size " << c.size;
        if (c.sends)
            EXPECT_TRUE(Matches(trace.sentTo(w), {AnyL(WM_GETTEXT, static_cast<WPARAM>(c.size))}));
        else
            EXPECT_TRUE(trace.sentTo(w).empty()) << "size " << c.size;
    }
    EXPECT_EQ(GetWindowTextA(w, nullptr, 10), 0);
    // WM_GETTEXT itself, through the default procedure.
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(SendMessageA(w, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(SendMessageA(w, WM_GETTEXT, 4, 0), 0);
    DestroyWindow(w);
}

TEST_F(WindowTest, SetWindowTextSendsOneMessage) {
    HWND w = child(WS_CHILD, 0, 0, nullptr);
    EXPECT_EQ(GetWindowTextLengthA(w), 0) << "a null name is an empty text";
    Trace trace;
    const char* text = "Hello";
    EXPECT_TRUE(SetWindowTextA(w, text));
    EXPECT_EQ(GetWindowTextLengthA(w), 5);
    EXPECT_TRUE(Matches(trace.sentTo(w), {{WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)},
                                          {WM_GETTEXTLENGTH, 0, 0}}));
    EXPECT_TRUE(SetWindowTextA(w, nullptr));
    EXPECT_EQ(GetWindowTextLengthA(w), 0);
    EXPECT_TRUE(SetWindowTextA(w, "z"));
    EXPECT_TRUE(SetWindowTextA(w, ""));
    EXPECT_EQ(GetWindowTextLengthA(w), 0);
    DestroyWindow(w);
}

// --------------------------------------------------- window longs, subclass

TEST_F(WindowTest, ExtraBytes) {
    HWND w = child();
    EXPECT_EQ(GetWindowLongPtrA(w, 0), 0);
    EXPECT_EQ(SetWindowLongA(w, 0, 0x11223344), 0);
    EXPECT_EQ(GetWindowLongA(w, 0), 0x11223344);
    EXPECT_EQ(GetWindowLongA(w, 1), 0x00112233) << "offsets need not be aligned";
    const int last = probeExtra - static_cast<int>(sizeof(LONG_PTR));
    EXPECT_EQ(SetWindowLongPtrA(w, last, 42), 0);
    EXPECT_EQ(GetWindowLongPtrA(w, last), 42);
    for (int bad : {last + 1, probeExtra, -2, -100}) {
        SetLastError(0);
        EXPECT_EQ(GetWindowLongPtrA(w, bad), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX)) << bad;
        SetLastError(0);
        EXPECT_EQ(SetWindowLongPtrA(w, bad, 1), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX)) << bad;
    }
    DestroyWindow(w);
}

TEST_F(WindowTest, IdUserDataInstanceAndParent) {
    HWND w = child(WS_CHILD, 0, 0);
    EXPECT_EQ(SetWindowLongPtrA(w, GWLP_ID, 99), 0);
    EXPECT_EQ(GetDlgCtrlID(w), 99);
    EXPECT_EQ(GetDlgItem(top_, 99), w);
    EXPECT_EQ(GetDlgItem(top_, 98), nullptr);
    EXPECT_EQ(SetWindowLongPtrA(w, GWLP_USERDATA, 7), 0);
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_USERDATA), 7);
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_HINSTANCE), reinterpret_cast<LONG_PTR>(instance()));
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(top_));
    EXPECT_EQ(GetDlgCtrlID(top_), 0) << "a top-level window has no id";
    EXPECT_EQ(GetParent(top_), nullptr);
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD) != nullptr, true);
    DestroyWindow(w);
}

TEST_F(WindowTest, StyleChangesAreAnnounced) {
    HWND w = child(WS_CHILD | WS_BORDER);
    struct Seen {
        UINT message;
        WPARAM which;
        DWORD from, to;
    };
    static std::vector<Seen> seen;
    seen.clear();
    struct Local {
        static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam) {
            auto* m = reinterpret_cast<CWPSTRUCT*>(lParam);
            if (m->message == WM_STYLECHANGING || m->message == WM_STYLECHANGED) {
                auto* s = reinterpret_cast<STYLESTRUCT*>(m->lParam);
                seen.push_back({m->message, m->wParam, s->styleOld, s->styleNew});
            }
            return CallNextHookEx(nullptr, code, wParam, lParam);
        }
    };
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, Local::hook, nullptr, GetCurrentThreadId());
    EXPECT_EQ(SetWindowLongA(w, GWL_STYLE, WS_CHILD | WS_DISABLED),
              static_cast<LONG>(WS_CHILD | WS_BORDER));
    EXPECT_FALSE(IsWindowEnabled(w));
    EXPECT_EQ(SetWindowLongA(w, GWL_EXSTYLE, WS_EX_CLIENTEDGE), 0);
    UnhookWindowsHookEx(hook);
    ASSERT_EQ(seen.size(), 4u);
    const DWORD gwlStyle = static_cast<DWORD>(GWL_STYLE),
                gwlExStyle = static_cast<DWORD>(GWL_EXSTYLE);
    EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_STYLECHANGING));
    EXPECT_EQ(static_cast<DWORD>(seen[0].which), gwlStyle);
    EXPECT_EQ(seen[0].from, static_cast<DWORD>(WS_CHILD | WS_BORDER));
    EXPECT_EQ(seen[0].to, static_cast<DWORD>(WS_CHILD | WS_DISABLED));
    EXPECT_EQ(seen[1].message, static_cast<UINT>(WM_STYLECHANGED));
    EXPECT_EQ(static_cast<DWORD>(seen[2].which), gwlExStyle);
    EXPECT_EQ(seen[3].to, static_cast<DWORD>(WS_EX_CLIENTEDGE));

    // The window may change the new style on its way in.
    Probe::vetoStyle = true;
    SetWindowLongA(w, GWL_STYLE, WS_CHILD | WS_BORDER | WS_TABSTOP);
    EXPECT_EQ(GetWindowLongA(w, GWL_STYLE), static_cast<LONG>(WS_CHILD | WS_TABSTOP));
    // A top-level window keeps WS_CLIPSIBLINGS whatever it is given.
    Probe::vetoStyle = false;
    SetWindowLongA(top_, GWL_STYLE, 0);
    EXPECT_EQ(GetWindowLongA(top_, GWL_STYLE), static_cast<LONG>(WS_CLIPSIBLINGS));
    DestroyWindow(w);
}

LRESULT CALLBACK subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, 0));
    if (message == WM_GETTEXTLENGTH)
        return 100 + CallWindowProcA(previous, hwnd, message, wParam, lParam);
    return CallWindowProcA(previous, hwnd, message, wParam, lParam);
}

TEST_F(WindowTest, SubclassingReturnsThePreviousProcedure) {
    HWND w = child(WS_CHILD, 0, 0, "ab");
    LONG_PTR previous =
        SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProc));
    EXPECT_EQ(previous, reinterpret_cast<LONG_PTR>(&Probe::proc));
    SetWindowLongPtrA(w, 0, previous);
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(subclassProc));
    EXPECT_EQ(SendMessageA(w, WM_GETTEXTLENGTH, 0, 0), 102);
    // CallWindowProcA calls the procedure directly: no hook sees it.
    Trace trace;
    EXPECT_EQ(CallWindowProcA(reinterpret_cast<WNDPROC>(previous), w, WM_GETTEXTLENGTH, 0, 0), 2);
    EXPECT_TRUE(trace.sentTo(w).empty());
    // A null procedure is refused without an error, and the old one stays.
    EXPECT_EQ(SetWindowLongPtrA(w, GWLP_WNDPROC, 0), reinterpret_cast<LONG_PTR>(subclassProc));
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(subclassProc));
    DestroyWindow(w);
}

// ------------------------------------------------------------------ hooks

std::vector<char> hookCalls;
HHOOK hookA, hookB, hookC;
int hookMode = 0; // 1: A removes itself; 2: C ends the chain

LRESULT CALLBACK hookProcA(int code, WPARAM wParam, LPARAM lParam) {
    hookCalls.push_back('A');
    if (hookMode == 1) UnhookWindowsHookEx(hookA);
    return CallNextHookEx(hookA, code, wParam, lParam);
}
LRESULT CALLBACK hookProcB(int code, WPARAM wParam, LPARAM lParam) {
    hookCalls.push_back('B');
    return CallNextHookEx(hookB, code, wParam, lParam);
}
LRESULT CALLBACK hookProcC(int code, WPARAM wParam, LPARAM lParam) {
    hookCalls.push_back('C');
    if (hookMode == 2) return 0;
    return CallNextHookEx(hookC, code, wParam, lParam);
}

TEST_F(WindowTest, HookChainNewestFirst) {
    DWORD me = GetCurrentThreadId();
    hookA = SetWindowsHookExA(WH_CBT, hookProcA, nullptr, me);
    hookB = SetWindowsHookExA(WH_CBT, hookProcB, nullptr, me);
    hookC = SetWindowsHookExA(WH_CBT, hookProcC, nullptr, me);
    ASSERT_TRUE(hookA && hookB && hookC);
    hookCalls.clear();
    hookMode = 0;
    HWND w = child();
    EXPECT_EQ(std::string(hookCalls.begin(), hookCalls.end()), "CBA");

    hookCalls.clear();
    hookMode = 2;
    DestroyWindow(w);
    EXPECT_EQ(std::string(hookCalls.begin(), hookCalls.end()), "C") << "C did not pass it on";

    hookCalls.clear();
    hookMode = 1;
    w = child();
    DestroyWindow(w);
    EXPECT_EQ(std::string(hookCalls.begin(), hookCalls.end()), "CBACB") << "A removed itself";
    hookMode = 0;

    SetLastError(0);
    EXPECT_FALSE(UnhookWindowsHookEx(hookA));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HOOK_HANDLE));
    EXPECT_TRUE(UnhookWindowsHookEx(hookB));
    EXPECT_TRUE(UnhookWindowsHookEx(hookC));
    EXPECT_EQ(CallNextHookEx(nullptr, HCBT_CREATEWND, 0, 0), 0) << "outside any hook";
}

TEST_F(WindowTest, HookErrors) {
    struct Case {
        int id;
        HOOKPROC proc;
        DWORD thread;
        DWORD error;
    };
    const Case cases[] = {
        {99, hookProcA, GetCurrentThreadId(), ERROR_INVALID_PARAMETER}, // Wine's answer
        {WH_CBT, nullptr, GetCurrentThreadId(), ERROR_INVALID_FILTER_PROC},
        {WH_CBT, hookProcA, 0, ERROR_HOOK_NEEDS_HMOD},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(SetWindowsHookExA(c.id, c.proc, nullptr, c.thread), nullptr);
        EXPECT_EQ(GetLastError(), c.error) << c.id;
    }
    SetLastError(0);
    EXPECT_FALSE(UnhookWindowsHookEx(nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(WindowTest, CallWndProcHookSeesSentMessagesOnly) {
    HWND w = child();
    static std::vector<WPARAM> flags;
    flags.clear();
    struct Local {
        static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam) {
            if (reinterpret_cast<CWPSTRUCT*>(lParam)->message == WM_USER + 1)
                flags.push_back(wParam);
            return CallNextHookEx(nullptr, code, wParam, lParam);
        }
    };
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, Local::hook, nullptr, GetCurrentThreadId());
    SendMessageA(w, WM_USER + 1, 1, 2);
    DefWindowProcA(w, WM_USER + 1, 1, 2);
    PostMessageA(w, WM_USER + 1, 1, 2);
    MSG msg;
    while (PeekMessageA(&msg, w, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    UnhookWindowsHookEx(hook);
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_NE(flags[0], 0u) << "sent by this thread";
    DestroyWindow(w);
}

// The procedure is read after the hooks have run: a hook that subclasses the
// window as it sees a message has that message reach the new procedure.
TEST_F(WindowTest, WindowSubclassedByTheCallWndProcHookGetsTheMessage) {
    static HWND target;
    target = child();
    struct Local {
        static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam) {
            const CWPSTRUCT* sent = reinterpret_cast<CWPSTRUCT*>(lParam);
            if (sent->hwnd == target && sent->message == WM_USER + 2)
                SetWindowLongPtrA(target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
            return CallNextHookEx(nullptr, code, wParam, lParam);
        }
        static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == WM_USER + 2) return 42;
            return CallWindowProcA(Probe::proc, hwnd, message, wParam, lParam);
        }
    };
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, Local::hook, nullptr, GetCurrentThreadId());
    LRESULT answer = SendMessageA(target, WM_USER + 2, 0, 0);
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(GetWindowLongPtrA(target, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(Local::proc));
    DestroyWindow(target);
}

// -------------------------------------------------------------- geometry

TEST_F(WindowTest, ClientAreaInsets) {
    struct Case {
        DWORD style, exStyle;
        int cx, cy; // client size of a 100x50 window
    };
    const Case cases[] = {
        {WS_CHILD, 0, 100, 50},
        {WS_CHILD | WS_BORDER, 0, 98, 48},
        {WS_CHILD, WS_EX_CLIENTEDGE, 96, 46},
        {WS_CHILD | WS_BORDER, WS_EX_CLIENTEDGE, 94, 44},
        {WS_CHILD | WS_BORDER, WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, 92, 42},
        {WS_CHILD | WS_DLGFRAME, 0, 94, 44},
        {WS_CHILD | WS_THICKFRAME, 0, 94, 44},
        {WS_CHILD | WS_THICKFRAME, WS_EX_STATICEDGE, 96, 46},
        {WS_CHILD, WS_EX_DLGMODALFRAME, 94, 44},
        {WS_CHILD | WS_CAPTION, 0, 94, 25},
        {WS_CHILD | WS_VSCROLL, 0, 83, 50},
        {WS_CHILD | WS_HSCROLL, 0, 100, 33},
    };
    for (const Case& c : cases) {
        HWND w = CreateWindowExA(c.exStyle, probeClass, "", c.style, 1, 2, 100, 50, top_, nullptr,
                                 instance(), nullptr);
        RECT r;
        ASSERT_TRUE(GetClientRect(w, &r));
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.right, c.cx) << std::hex << c.style << " " << c.exStyle;
        EXPECT_EQ(r.bottom, c.cy) << std::hex << c.style << " " << c.exStyle;
        DestroyWindow(w);
    }
}

TEST_F(WindowTest, WindowRectIsInScreenCoordinates) {
    RECT r;
    ASSERT_TRUE(GetWindowRect(top_, &r));
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 310);
    EXPECT_EQ(r.bottom, 220);
    ASSERT_TRUE(GetClientRect(top_, &r));
    EXPECT_EQ(r.right, 300 - 2 * 3) << "caption window: 3-pixel frame";
    EXPECT_EQ(r.bottom, 200 - 2 * 3 - 19) << "and a 19-pixel caption";

    HWND w = child(WS_CHILD | WS_BORDER, WS_EX_CLIENTEDGE);
    ASSERT_TRUE(GetWindowRect(w, &r));
    EXPECT_EQ(r.left, 10 + 3 + 5);
    EXPECT_EQ(r.top, 20 + 3 + 19 + 6);
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(r.bottom - r.top, 50);
    HWND inner =
        CreateWindowExA(0, probeClass, "", WS_CHILD, 1, 2, 10, 10, w, nullptr, instance(), nullptr);
    ASSERT_TRUE(GetWindowRect(inner, &r));
    EXPECT_EQ(r.left, 10 + 3 + 5 + 3 + 1) << "inside w's border and edge";
    DestroyWindow(w);

    // CW_USEDEFAULT and negative sizes give an empty child at the origin.
    w = CreateWindowExA(0, probeClass, "", WS_CHILD, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, top_, nullptr, instance(), nullptr);
    ASSERT_TRUE(GetWindowRect(w, &r));
    EXPECT_EQ(r.right - r.left, 0);
    EXPECT_EQ(r.left, 10 + 3);
    DestroyWindow(w);
    w = CreateWindowExA(0, probeClass, "", WS_CHILD, 1, 2, -5, -6, top_, nullptr, instance(),
                        nullptr);
    ASSERT_TRUE(GetClientRect(w, &r));
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(r.bottom, 0);
    DestroyWindow(w);
}

TEST_F(WindowTest, MoveWindowMessages) {
    HWND w = child(WS_CHILD | WS_VISIBLE | WS_BORDER);
    struct Case {
        int x, y, cx, cy;
        BOOL repaint;
        std::vector<Want> sequence;
    };
    const Case cases[] = {
        {7,
         8,
         120,
         60,
         TRUE,
         {AnyL(WM_WINDOWPOSCHANGING, 0),
          AnyL(WM_NCCALCSIZE, TRUE),
          AnyL(WM_WINDOWPOSCHANGED, 0),
          {WM_MOVE, 0, MAKELPARAM(8, 9)},
          {WM_SIZE, SIZE_RESTORED, MAKELPARAM(118, 58)}}},
        // Nothing changes: the window is asked, and that is all.
        {7, 8, 120, 60, TRUE, {AnyL(WM_WINDOWPOSCHANGING, 0)}},
        {9,
         8,
         120,
         60,
         FALSE,
         {AnyL(WM_WINDOWPOSCHANGING, 0),
          AnyL(WM_WINDOWPOSCHANGED, 0),
          {WM_MOVE, 0, MAKELPARAM(10, 9)}}},
        {9,
         8,
         100,
         60,
         FALSE,
         {AnyL(WM_WINDOWPOSCHANGING, 0),
          AnyL(WM_NCCALCSIZE, TRUE),
          AnyL(WM_WINDOWPOSCHANGED, 0),
          {WM_SIZE, SIZE_RESTORED, MAKELPARAM(98, 58)}}},
    };
    for (const Case& c : cases) {
        Trace trace;
        EXPECT_TRUE(MoveWindow(w, c.x, c.y, c.cx, c.cy, c.repaint));
        EXPECT_TRUE(Matches(trace.sentTo(w), c.sequence)) << c.x << "," << c.y << " " << c.cx;
        RECT r, parent;
        GetWindowRect(w, &r);
        GetWindowRect(top_, &parent);
        EXPECT_EQ(r.left - parent.left - 3, c.x);
        EXPECT_EQ(r.right - r.left, c.cx);
    }
    DestroyWindow(w);
}

// Moving and sizing stop a size at 32767, which WM_SIZE's words can carry;
// creation keeps the size asked for.
TEST_F(WindowTest, PositionChangesStopSizesAt32767) {
    HWND w = CreateWindowExA(0, probeClass, "", WS_CHILD | WS_BORDER, 0, 0, 40000, 70000, top_,
                             nullptr, instance(), nullptr);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right - r.left, 40000);
    EXPECT_EQ(r.bottom - r.top, 70000);
    struct Case {
        int cx, cy, cut;
    };
    const Case cases[] = {{32767, 100, 32767}, {32768, 100, 32767}, {100000, 100, 32767}};
    for (const Case& c : cases) {
        for (bool wide : {true, false}) {
            Trace trace;
            MoveWindow(w, 0, 0, wide ? c.cx : c.cy, wide ? c.cy : c.cx, FALSE);
            GetWindowRect(w, &r);
            EXPECT_EQ(wide ? r.right - r.left : r.bottom - r.top, c.cut) << c.cx;
            const int border = 2 * GetSystemMetrics(SM_CXBORDER);
            const int across = c.cut - border, other = c.cy - border;
            EXPECT_TRUE(Matches(sentAmong(trace, {w}, {WM_SIZE}),
                                {{WM_SIZE, SIZE_RESTORED,
                                  wide ? MAKELPARAM(across, other) : MAKELPARAM(other, across)}}))
                << c.cx;
        }
    }
    DestroyWindow(w);
}

TEST_F(WindowTest, MoveWindowPositionAsTheWindowSeesIt) {
    HWND w = child();
    static std::vector<WINDOWPOS> seen;
    seen.clear();
    struct Local {
        static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam) {
            auto* m = reinterpret_cast<CWPSTRUCT*>(lParam);
            if (m->message == WM_WINDOWPOSCHANGING || m->message == WM_WINDOWPOSCHANGED)
                seen.push_back(*reinterpret_cast<WINDOWPOS*>(m->lParam));
            return CallNextHookEx(nullptr, code, wParam, lParam);
        }
    };
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, Local::hook, nullptr, GetCurrentThreadId());
    MoveWindow(w, 9, 8, 120, 60, FALSE);
    UnhookWindowsHookEx(hook);
    ASSERT_EQ(seen.size(), 2u);
    for (const WINDOWPOS& p : seen) {
        EXPECT_EQ(p.hwnd, w);
        EXPECT_EQ(p.x, 9);
        EXPECT_EQ(p.y, 8);
        EXPECT_EQ(p.cx, 120);
        EXPECT_EQ(p.cy, 60);
    }
    EXPECT_EQ(seen[0].flags, static_cast<UINT>(SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW));
    EXPECT_EQ(seen[1].flags & (SWP_NOMOVE | SWP_NOSIZE), 0u);
    DestroyWindow(w);
}

// Where WM_NCHITTEST places a point: every spot is found from the window's
// rectangles and the system metrics, so no pixel width is written here.
enum Spot {
    Client,
    OutLeft,
    OutBelow,
    Left,
    Right,
    Top,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    TopInCornerReach, // the top edge still within the top-left corner's reach
    TopPastCornerReach,
    RightInCornerReach, // the right edge within the bottom-right corner's reach
    RightPastCornerReach,
    Caption,
    CaptionLastLine, // the caption is one line shorter than its metric
    SysMenuEdge,     // the system menu box's last column
    PastSysMenu,
    CloseEdge,
    MaxEdge,
    MaxLast,
    MinEdge,
    MinLast,
    PastMin,
    VScroll,
    HScroll,
    SizeBox,
};

POINT spotOf(HWND hwnd, Spot spot) {
    RECT w, c;
    GetWindowRect(hwnd, &w);
    GetClientRect(hwnd, &c);
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&c), 2);
    const int frame = GetSystemMetrics(SM_CXFRAME), box = GetSystemMetrics(SM_CXSIZE);
    const LONG mx = (w.left + w.right) / 2, my = (w.top + w.bottom) / 2;
    const LONG caption = (w.top + c.top) / 2;
    switch (spot) {
    case Client:
        return {(c.left + c.right) / 2, (c.top + c.bottom) / 2};
    case OutLeft:
        return {w.left - 1, my};
    case OutBelow:
        return {mx, w.bottom};
    case Left:
        return {w.left, my};
    case Right:
        return {w.right - 1, my};
    case Top:
        return {mx, w.top};
    case Bottom:
        return {mx, w.bottom - 1};
    case TopLeft:
        return {w.left, w.top};
    case TopRight:
        return {w.right - 1, w.top};
    case BottomLeft:
        return {w.left, w.bottom - 1};
    case BottomRight:
        return {w.right - 1, w.bottom - 1};
    case TopInCornerReach:
        return {w.left + frame + box - 1, w.top};
    case TopPastCornerReach:
        return {w.left + frame + box, w.top};
    case RightInCornerReach:
        return {w.right - 1, w.bottom - frame - box};
    case RightPastCornerReach:
        return {w.right - 1, w.bottom - frame - box - 1};
    case Caption:
        return {mx, caption};
    case CaptionLastLine:
        return {mx, c.top - 1};
    case SysMenuEdge:
        return {c.left + box - 1, caption};
    case PastSysMenu:
        return {c.left + box, caption};
    case CloseEdge:
        return {c.right - box, caption};
    case MaxEdge:
        return {c.right - box - 1, caption};
    case MaxLast:
        return {c.right - 2 * box, caption};
    case MinEdge:
        return {c.right - 2 * box - 1, caption};
    case MinLast:
        return {c.right - 3 * box, caption};
    case PastMin:
        return {c.right - 3 * box - 1, caption};
    case VScroll:
        return {c.right, my};
    case HScroll:
        return {mx, c.bottom};
    case SizeBox:
        return {c.right, c.bottom};
    }
    return {};
}

TEST_F(WindowTest, HitTestPlacesThePointByTheWindowsParts) {
    struct Answer {
        Spot spot;
        LRESULT code;
    };
    struct Case {
        const char* what;
        const char* cls;
        DWORD style, exStyle;
        std::vector<Answer> answers;
    };
    const std::vector<Answer> sizingFrame = {
        {Client, HTCLIENT},
        {OutLeft, HTNOWHERE},
        {OutBelow, HTNOWHERE},
        {Left, HTLEFT},
        {Right, HTRIGHT},
        {Top, HTTOP},
        {Bottom, HTBOTTOM},
        {TopLeft, HTTOPLEFT},
        {TopRight, HTTOPRIGHT},
        {BottomLeft, HTBOTTOMLEFT},
        {BottomRight, HTBOTTOMRIGHT},
        {TopInCornerReach, HTTOPLEFT},
        {TopPastCornerReach, HTTOP},
        {RightInCornerReach, HTBOTTOMRIGHT},
        {RightPastCornerReach, HTRIGHT},
    };
    auto with = [](std::vector<Answer> a, std::vector<Answer> more) {
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    const std::vector<Answer> captionBoxes = {
        {Caption, HTCAPTION},     {CaptionLastLine, HTNOWHERE}, {SysMenuEdge, HTSYSMENU},
        {PastSysMenu, HTCAPTION}, {CloseEdge, HTCLOSE},         {MaxEdge, HTMAXBUTTON},
        {MaxLast, HTMAXBUTTON},   {MinEdge, HTMINBUTTON},       {MinLast, HTMINBUTTON},
        {PastMin, HTCAPTION}};
    const std::vector<Answer> thinFrame = {{Client, HTCLIENT},    {OutLeft, HTNOWHERE},
                                           {OutBelow, HTNOWHERE}, {Left, HTBORDER},
                                           {Top, HTBORDER},       {BottomRight, HTBORDER}};
    const std::vector<Answer> noFrame = {{Client, HTCLIENT},
                                         {Left, HTCLIENT},
                                         {BottomRight, HTCLIENT},
                                         {OutLeft, HTNOWHERE},
                                         {OutBelow, HTNOWHERE}};
    const Case cases[] = {
        {"overlapped window", probeClass, WS_OVERLAPPEDWINDOW, 0, with(sizingFrame, captionBoxes)},
        {"disabled", probeClass, WS_OVERLAPPEDWINDOW | WS_DISABLED, 0,
         with(sizingFrame, captionBoxes)},
        // A tool window has neither a system menu box nor minimize and
        // maximize boxes; its caption is the small one.
        {"tool window", probeClass, WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW,
         with(sizingFrame, {{Caption, HTCAPTION},
                            {CaptionLastLine, HTNOWHERE},
                            {SysMenuEdge, HTCAPTION},
                            {CloseEdge, HTCLOSE},
                            {MaxEdge, HTCAPTION}})},
        // Without a class icon a modal frame shows no system menu box.
        {"modal frame", probeClass, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME,
         with(thinFrame, {{Caption, HTCAPTION},
                          {SysMenuEdge, HTCAPTION},
                          {CloseEdge, HTCLOSE},
                          {MaxEdge, HTCAPTION}})},
        {"popup", probeClass, WS_POPUP, 0, noFrame},
        {"popup with border", probeClass, WS_POPUP | WS_BORDER, 0, thinFrame},
        {"child", probeClass, WS_CHILD, 0, noFrame},
        {"child with border", probeClass, WS_CHILD | WS_BORDER, 0, thinFrame},
        // A client edge is nobody's part.
        {"client edge",
         probeClass,
         WS_CHILD,
         WS_EX_CLIENTEDGE,
         {{Client, HTCLIENT}, {Left, HTNOWHERE}, {BottomRight, HTNOWHERE}}},
        {"scroll bars",
         probeClass,
         WS_CHILD | WS_VSCROLL | WS_HSCROLL,
         0,
         {{Client, HTCLIENT},
          {Left, HTCLIENT},
          {VScroll, HTVSCROLL},
          {TopRight, HTVSCROLL},
          {HScroll, HTHSCROLL},
          {BottomLeft, HTHSCROLL},
          {SizeBox, HTSIZE}}},
        // A label lets the point through to its parent, wherever it is, unless
        // it tells its parent of clicks.
        {"static",
         "STATIC",
         WS_CHILD | WS_BORDER,
         0,
         {{Client, HTTRANSPARENT}, {Left, HTTRANSPARENT}, {OutLeft, HTTRANSPARENT}}},
        {"notifying static",
         "STATIC",
         WS_CHILD | WS_BORDER | SS_NOTIFY,
         0,
         {{Client, HTCLIENT}, {Left, HTCLIENT}, {OutLeft, HTCLIENT}}},
        {"button", "BUTTON", WS_CHILD | BS_PUSHBUTTON, 0, noFrame},
        {"group box",
         "BUTTON",
         WS_CHILD | BS_GROUPBOX,
         0,
         {{Client, HTTRANSPARENT}, {OutLeft, HTTRANSPARENT}}},
        {"edit", "EDIT", WS_CHILD | WS_BORDER, 0, noFrame},
    };
    for (const Case& c : cases) {
        const bool top = !(c.style & WS_CHILD);
        HWND w = CreateWindowExA(c.exStyle, c.cls, "", c.style, top ? 40 : 5, top ? 50 : 6,
                                 top ? 300 : 100, top ? 200 : 50, top ? nullptr : top_, nullptr,
                                 instance(), nullptr);
        ASSERT_NE(w, nullptr) << c.what;
        for (const Answer& a : c.answers) {
            POINT p = spotOf(w, a.spot);
            EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), a.code)
                << c.what << ", spot " << a.spot;
        }
        DestroyWindow(w);
    }
}

// ---------------------------------------------------------- state changes

TEST_F(WindowTest, EnableAndShowAnswerThePreviousState) {
    HWND w = child(WS_CHILD | WS_VISIBLE);
    Trace trace;
    EXPECT_EQ(EnableWindow(w, FALSE), FALSE) << "was enabled";
    EXPECT_FALSE(IsWindowEnabled(w));
    EXPECT_NE(GetWindowLongA(w, GWL_STYLE) & WS_DISABLED, 0);
    EXPECT_NE(EnableWindow(w, FALSE), FALSE) << "was disabled";
    EXPECT_NE(EnableWindow(w, TRUE), FALSE);
    EXPECT_TRUE(IsWindowEnabled(w));
    EXPECT_TRUE(
        Matches(trace.sentTo(w), {{WM_CANCELMODE, 0, 0},
                                  {WM_ENABLE, FALSE, 0},
                                  {WM_CANCELMODE, 0, 0}, // disabling again still cancels modes
                                  {WM_ENABLE, TRUE, 0}}));

    trace.clear();
    EXPECT_FALSE(IsWindowVisible(w)) << "its parent is hidden";
    EXPECT_NE(ShowWindow(w, SW_HIDE), FALSE) << "was visible";
    EXPECT_EQ(GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE, 0);
    EXPECT_EQ(ShowWindow(w, SW_SHOW), FALSE);
    EXPECT_NE(ShowWindow(w, SW_SHOW), FALSE);
    EXPECT_TRUE(Matches(trace.sentTo(w), {{WM_SHOWWINDOW, FALSE, 0}, {WM_SHOWWINDOW, TRUE, 0}}));
    EXPECT_TRUE(UpdateWindow(w));
    EXPECT_TRUE(InvalidateRect(w, nullptr, TRUE));
    DestroyWindow(w);
}

// Through the default procedure, redrawing off takes WS_VISIBLE from the
// style and on puts it back, hidden before or not, without a message; the
// edit field and the list box keep their style.
TEST_F(WindowTest, SetRedrawTurnsTheVisibleStyleOffAndOn) {
    struct Case {
        const char* cls;
        bool followsRedraw;
    };
    const Case cases[] = {{probeClass, true},
                          {"BUTTON", true},
                          {"STATIC", true},
                          {"EDIT", false},
                          {"LISTBOX", false}};
    for (const Case& c : cases) {
        HWND w = child(WS_CHILD | WS_VISIBLE, 0, 0, "", c.cls);
        Trace trace;
        EXPECT_EQ(0, SendMessageA(w, WM_SETREDRAW, FALSE, 0)) << c.cls;
        EXPECT_EQ(!c.followsRedraw, (GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE) != 0) << c.cls;
        SendMessageA(w, WM_SETREDRAW, TRUE, 0);
        EXPECT_NE(0, GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE) << c.cls;
        EXPECT_TRUE(
            sentAmong(trace, {w}, {WM_STYLECHANGING, WM_STYLECHANGED, WM_SHOWWINDOW}).empty())
            << c.cls;
        DestroyWindow(w);
    }
    HWND hidden = child(WS_CHILD);
    DefWindowProcA(hidden, WM_SETREDRAW, TRUE, 0);
    EXPECT_NE(0, GetWindowLongA(hidden, GWL_STYLE) & WS_VISIBLE) << "on shows a hidden window";
    DestroyWindow(hidden);
}

TEST_F(WindowTest, Relations) {
    HWND a = child(WS_CHILD, 0, 1);
    HWND b = child(WS_CHILD, 0, 2);
    EXPECT_EQ(GetWindow(top_, GW_CHILD), a) << "children in creation order";
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDLAST), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), a);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetDlgItem(top_, 2), b);
    EXPECT_EQ(GetWindowThreadProcessId(a, nullptr), GetCurrentThreadId());
    DestroyWindow(a);
    DestroyWindow(b);
}

// ------------------------------------------------------------ bad handles

TEST_F(WindowTest, CallsOnAStaleHandleFail) {
    HWND gone = child(WS_CHILD, 0, 0, "text");
    DestroyWindow(gone);
    RECT r = {1, 2, 3, 4};
    char buffer[8] = "xyz";
    std::vector<std::pair<const char*, std::function<LONG_PTR()>>> calls = {
        {"IsWindow", [&] { return IsWindow(gone); }},
        {"IsWindowEnabled", [&] { return IsWindowEnabled(gone); }},
        {"IsWindowVisible", [&] { return IsWindowVisible(gone); }},
        {"EnableWindow", [&] { return EnableWindow(gone, FALSE); }},
        {"ShowWindow", [&] { return ShowWindow(gone, SW_SHOW); }},
        {"MoveWindow", [&] { return MoveWindow(gone, 0, 0, 1, 1, TRUE); }},
        {"InvalidateRect", [&] { return InvalidateRect(gone, nullptr, TRUE); }},
        {"GetParent", [&] { return reinterpret_cast<LONG_PTR>(GetParent(gone)); }},
        {"GetDlgCtrlID", [&] { return GetDlgCtrlID(gone); }},
        {"GetWindowThreadProcessId", [&] { return GetWindowThreadProcessId(gone, nullptr); }},
        {"GetWindowRect", [&] { return GetWindowRect(gone, &r); }},
        {"GetClientRect", [&] { return GetClientRect(gone, &r); }},
        {"GetWindowTextA", [&] { return GetWindowTextA(gone, buffer, sizeof buffer); }},
        {"GetWindowTextLengthA", [&] { return GetWindowTextLengthA(gone); }},
        {"SetWindowTextA", [&] { return SetWindowTextA(gone, "a"); }},
        {"SendMessageA", [&] { return SendMessageA(gone, WM_GETTEXTLENGTH, 0, 0); }},
        {"PostMessageA", [&] { return PostMessageA(gone, WM_USER, 0, 0); }},
        {"GetWindowLongA", [&] { return GetWindowLongA(gone, GWL_STYLE); }},
        {"SetWindowLongA", [&] { return SetWindowLongA(gone, GWL_STYLE, 0); }},
        {"GetWindowLongPtrA", [&] { return GetWindowLongPtrA(gone, 0); }},
        {"SendMessageA(null)", [&] { return SendMessageA(nullptr, WM_GETTEXTLENGTH, 0, 0); }},
        {"GetClassNameA(null)", [&] { return GetClassNameA(nullptr, buffer, sizeof buffer); }},
    };
    for (auto& [name, call] : calls) {
        SetLastError(0);
        EXPECT_EQ(call(), 0) << name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE)) << name;
    }
    EXPECT_EQ(r.left, 1) << "rectangles untouched";
    EXPECT_EQ(buffer[0], '\0') << "GetWindowTextA empties the buffer first";
    SetLastError(0);
    EXPECT_EQ(GetClassNameA(gone, buffer, sizeof buffer), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << "Wine's answer";
    SetLastError(0);
    EXPECT_EQ(GetDlgItem(gone, 0), nullptr);
    EXPECT_EQ(GetLastError(), 0u) << "Wine's GetDlgItem sets no error";
    // Like the platform, UpdateWindow answers TRUE even when it finds nothing.
    SetLastError(0);
    EXPECT_TRUE(UpdateWindow(gone));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    SetLastError(0);
    EXPECT_FALSE(IsWindow(nullptr));
    EXPECT_EQ(GetLastError(), 0u) << "a null handle is simply not a window";
}

// ---------------------------------------------------------------- threads

// Runs f on a thread of its own while this one answers messages sent to its
// windows, as a program's message loop would.
template <class F> void onOtherThread(F f) {
    std::atomic<bool> done{false};
    DWORD me = GetCurrentThreadId();
    std::thread t([&] {
        f();
        done = true;
        PostThreadMessageA(me, WM_NULL, 0, 0); // wakes the loop below
    });
    MSG msg;
    while (!done) {
        if (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    }
    t.join();
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

TEST_F(WindowTest, AnotherThreadCannotDestroyAWindow) {
    HWND w = child(WS_CHILD, 0, 0, "mine");
    BOOL destroyed = TRUE;
    DWORD error = 0, owner = 0;
    onOtherThread([&] {
        destroyed = DestroyWindow(w);
        error = GetLastError();
        owner = GetWindowThreadProcessId(w, nullptr);
    });
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(owner, GetCurrentThreadId());
    EXPECT_TRUE(IsWindow(w));
    DestroyWindow(w);
}

TEST_F(WindowTest, MessagesFromAnotherThreadRunOnTheOwner) {
    HWND w = child(WS_CHILD, 0, 0, "mine");
    static DWORD ranOn;
    ranOn = 0;
    struct Local {
        static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == WM_SETTEXT) ranOn = GetCurrentThreadId();
            return DefWindowProcA(hwnd, message, wParam, lParam);
        }
    };
    SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Local::proc));
    char text[16] = "";
    int length = 0;
    onOtherThread([&] {
        SetWindowTextA(w, "theirs");
        length = GetWindowTextA(w, text, sizeof text);
    });
    EXPECT_EQ(ranOn, GetCurrentThreadId());
    EXPECT_EQ(length, 6);
    EXPECT_STREQ(text, "theirs");
    DestroyWindow(w);
}

TEST_F(WindowTest, AThreadsWindowsEndWithIt) {
    HWND made = nullptr, madeChild = nullptr;
    onOtherThread([&] {
        made = CreateWindowExA(0, probeClass, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                               instance(), nullptr);
        madeChild = CreateWindowExA(0, probeClass, "", WS_CHILD, 0, 0, 10, 10, top_, nullptr,
                                    instance(), nullptr);
    });
    EXPECT_NE(made, nullptr);
    EXPECT_NE(madeChild, nullptr);
    EXPECT_FALSE(IsWindow(made));
    EXPECT_FALSE(IsWindow(madeChild)) << "even a child of another thread's window";
}

// ------------------------------------------------------------------ queue

TEST_F(WindowTest, PostedMessagesWaitForPeekAndGet) {
    HWND w = child();
    EXPECT_TRUE(PostMessageA(w, WM_USER + 1, 3, 4));
    EXPECT_TRUE(PostMessageA(nullptr, WM_USER + 2, 5, 6)); // a thread message
    MSG msg = {};
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    EXPECT_TRUE(PeekMessageA(&msg, w, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, w);
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(msg.lParam, 4);
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));

    // A range filter takes a later message first.
    PostMessageA(w, WM_USER + 6, 0, 0);
    PostMessageA(w, WM_USER + 7, 0, 0);
    EXPECT_EQ(GetMessageA(&msg, w, WM_USER + 7, WM_USER + 7), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 7));
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 6));

    // GetMessage answers 0 for WM_QUIT, with the exit code.
    PostQuitMessage(3);
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    DestroyWindow(w);
}

TEST_F(WindowTest, DispatchCallsTheProcedure) {
    HWND w = child(WS_CHILD, 0, 0, "four");
    MSG msg = {w, WM_GETTEXTLENGTH, 0, 0, 0, {0, 0}};
    EXPECT_EQ(DispatchMessageA(&msg), 4);
    EXPECT_FALSE(TranslateMessage(&msg));
    DestroyWindow(w);
}

// ------------------------------------------------------ button and static

TEST_F(WindowTest, ButtonKeepsItsStyleAndCheckState) {
    struct Case {
        DWORD type;
        LRESULT afterCheck;
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, 0}, {BS_AUTOCHECKBOX, BST_CHECKED}, {BS_CHECKBOX, BST_CHECKED}, {0xF, 0}};
    for (const Case& c : cases) {
        Trace trace;
        HWND b = CreateWindowExA(0, "BUTTON", "Push", WS_CHILD | WS_VISIBLE | c.type, 1, 2, 80, 20,
                                 top_, reinterpret_cast<HMENU>(11), instance(), nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(GetWindowLongA(b, GWL_STYLE), static_cast<LONG>(WS_CHILD | WS_VISIBLE | c.type));
        EXPECT_TRUE(Matches(trace.sentTo(b), {AnyL(WM_NCCREATE, 0),
                                              AnyL(WM_NCCALCSIZE, 0),
                                              AnyL(WM_CREATE, 0),
                                              {WM_SIZE, SIZE_RESTORED, MAKELPARAM(80, 20)},
                                              {WM_MOVE, 0, MAKELPARAM(1, 2)},
                                              {WM_SHOWWINDOW, TRUE, 0}}));
        EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), 0);
        EXPECT_EQ(SendMessageA(b, BM_SETCHECK, BST_CHECKED, 0), 0);
        EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), c.afterCheck) << std::hex << c.type;
        char text[8];
        EXPECT_EQ(GetWindowTextA(b, text, sizeof text), 4);
        EXPECT_STREQ(text, "Push");
        DestroyWindow(b);
    }
}

TEST_F(WindowTest, StaticTakesAStaticEdgeForSunken) {
    Trace trace;
    HWND s = CreateWindowExA(0, "STATIC", "Label", WS_CHILD | SS_SUNKEN | SS_CENTER, 1, 2, 80, 20,
                             top_, nullptr, instance(), nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(GetWindowLongA(s, GWL_STYLE), static_cast<LONG>(WS_CHILD | SS_SUNKEN | SS_CENTER));
    EXPECT_EQ(GetWindowLongA(s, GWL_EXSTYLE), static_cast<LONG>(WS_EX_STATICEDGE));
    EXPECT_TRUE(Matches(trace.sentTo(s), {AnyL(WM_NCCREATE, 0),
                                          AnyL(WM_STYLECHANGING, static_cast<WPARAM>(GWL_EXSTYLE)),
                                          AnyL(WM_STYLECHANGED, static_cast<WPARAM>(GWL_EXSTYLE)),
                                          AnyL(WM_NCCALCSIZE, 0),
                                          AnyL(WM_CREATE, 0),
                                          {WM_SIZE, SIZE_RESTORED, MAKELPARAM(78, 18)},
                                          {WM_MOVE, 0, MAKELPARAM(2, 3)}}));
    EXPECT_EQ(SendMessageA(s, STM_GETIMAGE, 0, 0), 0);
    EXPECT_EQ(SendMessageA(s, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    DestroyWindow(s);

    s = CreateWindowExA(0, "STATIC", "Label", WS_CHILD | WS_BORDER, 1, 2, 80, 20, top_, nullptr,
                        instance(), nullptr);
    EXPECT_EQ(GetWindowLongA(s, GWL_STYLE), static_cast<LONG>(WS_CHILD | WS_BORDER));
    EXPECT_EQ(GetWindowLongA(s, GWL_EXSTYLE), 0);
    DestroyWindow(s);
}

} // namespace
