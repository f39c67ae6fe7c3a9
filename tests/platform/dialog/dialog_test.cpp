// Dialogs made from templates in memory: where the dialog and its controls
// go for the template's font, what the dialog procedure hears as the
// dialog is made, what DefDlgProcA answers for it, and the modal loop.
#include "dialog_fixture.h"

#include <cstring>
#include <string>

namespace {

// A template's font and the pixels it gives: the base units (MapDialogRect
// of 4 by 8), the client area of a 200 by 100 dialog at (10, 20), and an
// edit field at (13, 31) 101 by 13, as Wine lays them out.
struct Layout {
    const char* name;
    bool setFont;
    Font font;
    bool extended;
    SIZE base;
    SIZE client;
    RECT edit;
};

TEST_F(DialogTest, TemplatesAreLaidOutInTheFontsBaseUnits) {
    const Layout layouts[] = {
        {"system font", false, {}, false, {7, 16}, {350, 200}, {23, 62, 200, 88}},
        {"MS Shell Dlg 8",
         true,
         {8, "MS Shell Dlg"},
         false,
         {6, 13},
         {300, 163},
         {20, 50, 172, 71}},
        {"MS Shell Dlg 8 ex",
         true,
         {8, "MS Shell Dlg"},
         true,
         {6, 13},
         {300, 163},
         {20, 50, 172, 71}},
        {"bold", true, {8, "MS Shell Dlg", 700}, true, {7, 13}, {350, 163}, {23, 50, 200, 71}},
        {"MS Sans Serif 8",
         true,
         {8, "MS Sans Serif"},
         false,
         {7, 13},
         {350, 163},
         {23, 50, 200, 71}},
        {"Segoe UI 9", true, {9, "Segoe UI"}, true, {7, 14}, {350, 175}, {23, 54, 200, 77}},
        {"Tahoma 10", true, {10, "Tahoma"}, false, {7, 16}, {350, 200}, {23, 62, 200, 88}},
        {"0 points", true, {0, "MS Shell Dlg"}, false, {7, 16}, {350, 200}, {23, 62, 200, 88}},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        DialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU, 10, 20, 200, 100, l.extended);
        if (l.setFont) t.font(l.font);
        t.add({child | WS_TABSTOP | WS_BORDER, 13, 31, 101, 13, 3, editAtom});
        ASSERT_NE(modeless(t), nullptr);
        RECT units = {0, 0, 4, 8};
        EXPECT_TRUE(MapDialogRect(dialog_, &units));
        EXPECT_EQ(units.right, l.base.cx);
        EXPECT_EQ(units.bottom, l.base.cy);
        RECT client;
        GetClientRect(dialog_, &client);
        EXPECT_EQ(client.right, l.client.cx);
        EXPECT_EQ(client.bottom, l.client.cy);
        // The client area starts at the template's place on the screen
        // (the owner's client area is at its origin).
        POINT origin = {0, 0};
        ClientToScreen(dialog_, &origin);
        POINT ownerOrigin = {0, 0};
        ClientToScreen(owner_, &ownerOrigin);
        EXPECT_EQ(origin.x - ownerOrigin.x, (10 * l.base.cx * 2 + 4) / 8);
        EXPECT_EQ(origin.y - ownerOrigin.y, (20 * l.base.cy * 2 + 8) / 16);
        EXPECT_EQ(rectIn(item(3), dialog_), l.edit);
        EXPECT_EQ(SendMessageA(dialog_, WM_GETFONT, 0, 0) != 0, l.setFont);
        DestroyWindow(dialog_);
        dialog_ = nullptr;
    }
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(7, 16));
}

TEST_F(DialogTest, TheDialogWindowHasTheDialogClassAndStyles) {
    DialogTemplate plain(WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 100, 50);
    ASSERT_NE(modeless(plain), nullptr);
    char name[32] = {};
    GetClassNameA(dialog_, name, sizeof name);
    EXPECT_STREQ(name, "#32770");
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(dialog_, GWL_STYLE)),
              WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_CLIPSIBLINGS | DS_3DLOOK);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(dialog_, GWL_EXSTYLE)),
              static_cast<DWORD>(WS_EX_CONTROLPARENT | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME));
    EXPECT_EQ(GetWindow(dialog_, GW_OWNER), owner_);
    EXPECT_FALSE(IsWindowVisible(dialog_));
    EXPECT_EQ(GetWindowLongPtrA(dialog_, DWLP_DLGPROC), reinterpret_cast<LONG_PTR>(Dlg::proc));
    WNDCLASSA wc;
    ASSERT_TRUE(GetClassInfoA(nullptr, WC_DIALOG, &wc));
    EXPECT_EQ(wc.cbWndExtra, DLGWINDOWEXTRA);
}

TEST_F(DialogTest, DialogsAreCentredOrKeptOnTheScreen) {
    struct Case {
        DWORD style;
        short x, y;
        POINT at; // the window's top left corner on the screen
    };
    // 200 by 100 units in MS Shell Dlg 8 are 306 by 188 pixels with the
    // frame; one kept on the screen stays a frame's width (3) off its edges.
    const Case cases[] = {
        {DS_CENTER, 10, 20, {(1280 - 306) / 2, (1024 - 188) / 2}},
        {0, 2000, 2000, {1280 - 306 - 3, 1024 - 188 - 3}},
    };
    for (const Case& c : cases) {
        DialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | c.style, c.x, c.y, 200, 100);
        t.font({8, "MS Shell Dlg"});
        ASSERT_NE(modeless(t), nullptr);
        RECT r;
        GetWindowRect(dialog_, &r);
        EXPECT_EQ(r.left, c.at.x) << c.style;
        EXPECT_EQ(r.top, c.at.y) << c.style;
        DestroyWindow(dialog_);
        dialog_ = nullptr;
    }
}

LRESULT CALLBACK keepCreation(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static const void* seen;
    if (message == WM_CREATE) {
        seen = reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(seen));
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(DialogTest, ItemsAreMadeByAtomOrNameWithTheirCreationData) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = keepCreation;
    wc.hInstance = instance();
    wc.lpszClassName = "DialogTestItem";
    ASSERT_NE(RegisterClassA(&wc), 0);
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "DLGTEMPLATEEX" : "DLGTEMPLATE");
        DialogTemplate t(WS_POPUP, 0, 0, 100, 100, extended);
        t.font({8, "MS Shell Dlg"});
        t.add({child, 1, 1, 10, 10, 1, 0, "DialogTestItem", "custom", {4, 3, 2, 1}});
        t.add({child | ES_READONLY, 1, 20, 10, 10, 2, editAtom, "", "text"});
        t.add({child, 1, 40, 10, 10, 3, staticAtom, "", "label", {}, WS_EX_CLIENTEDGE});
        ASSERT_NE(modeless(t), nullptr);
        const char* classes[] = {"DialogTestItem", "Edit", "Static"};
        const char* texts[] = {"custom", "text", "label"};
        for (int id = 1; id <= 3; ++id) {
            char name[32] = {}, text[32] = {};
            GetClassNameA(item(id), name, sizeof name);
            GetWindowTextA(item(id), text, sizeof text);
            EXPECT_STREQ(name, classes[id - 1]);
            EXPECT_STREQ(text, texts[id - 1]);
            EXPECT_TRUE(GetWindowLongA(item(id), GWL_EXSTYLE) & WS_EX_NOPARENTNOTIFY);
        }
        EXPECT_TRUE(GetWindowLongA(item(3), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        EXPECT_TRUE(GetWindowLongA(item(2), GWL_STYLE) & ES_READONLY);
        // The control is handed the count of bytes, then the bytes.
        auto* data = reinterpret_cast<const BYTE*>(GetWindowLongPtrA(item(1), GWLP_USERDATA));
        ASSERT_EQ(static_cast<const void*>(data), t.dataOf(0));
        EXPECT_EQ(std::memcmp(data, "\x04\x00\x04\x03\x02\x01", 6), 0);
        DestroyWindow(dialog_);
        dialog_ = nullptr;
    }
    UnregisterClassA("DialogTestItem", instance());
}

TEST_F(DialogTest, AClassThatDoesNotExistFailsTheDialogUnlessAllowed) {
    for (DWORD style : {DWORD(0), DWORD(DS_NOFAILCREATE)}) {
        DialogTemplate t(WS_POPUP | style, 0, 0, 100, 100);
        t.add({child, 1, 1, 10, 10, 1, 0, "NoSuchClassHere"});
        t.add({child, 1, 20, 10, 10, 2, staticAtom});
        HWND d = CreateDialogIndirectParamA(instance(), t.get(), owner_, Dlg::proc, 0);
        if (style) {
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(GetDlgItem(d, 1), nullptr);
            EXPECT_NE(GetDlgItem(d, 2), nullptr);
            DestroyWindow(d);
        } else {
            EXPECT_EQ(d, nullptr);
            EXPECT_EQ(DialogBoxIndirectParamA(instance(), t.get(), owner_, Dlg::proc, 0), -1);
            EXPECT_TRUE(IsWindowEnabled(owner_));
        }
    }
}

TEST_F(DialogTest, CreationSetsTheFontThenTellsTheProcedureWhereTheFocusGoes) {
    DialogTemplate t = usualTemplate();
    Dlg::onInit = [](HWND d) { SetDlgItemTextA(d, idName, "Ada"); };
    ASSERT_NE(modeless(t, 1234), nullptr);
    auto init = Dlg::only(WM_INITDIALOG);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].wParam, reinterpret_cast<WPARAM>(item(idName)));
    EXPECT_EQ(init[0].lParam, 1234);
    ASSERT_FALSE(Dlg::heard.empty());
    EXPECT_EQ(Dlg::heard[0].message, WM_SETFONT);
    // The TRUE reply focuses the first tab stop, an edit field with its
    // text selected; the hidden dialog becomes active for it.
    EXPECT_EQ(GetFocus(), item(idName));
    EXPECT_EQ(GetActiveWindow(), dialog_);
    DWORD start = 1, end = 0;
    SendMessageA(item(idName), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
    EXPECT_EQ(SendMessageA(item(IDOK), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON,
              DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendMessageA(dialog_, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
}

TEST_F(DialogTest, AFalseReplyLeavesTheFocusToTheProcedure) {
    DialogTemplate t = usualTemplate();
    Dlg::initReply = FALSE;
    Dlg::onInit = [](HWND d) { SetFocus(GetDlgItem(d, idList)); };
    ASSERT_NE(modeless(t), nullptr);
    EXPECT_EQ(GetFocus(), item(idList));
    // Shown later, the dialog keeps that focus.
    ShowWindow(dialog_, SW_SHOW);
    EXPECT_EQ(GetFocus(), item(idList));
    Dlg::onInit = nullptr;
    DestroyWindow(dialog_);
    ASSERT_NE(modeless(t), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(DialogTest, AVisibleTemplateIsShownAndActiveAfterInitialisation) {
    DialogTemplate t = usualTemplate(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    Dlg::onInit = [](HWND d) { EXPECT_FALSE(IsWindowVisible(d)); };
    ASSERT_NE(modeless(t), nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog_));
    EXPECT_EQ(GetActiveWindow(), dialog_);
    EXPECT_EQ(GetFocus(), item(idName));
}

// What a message the dialog procedure handles answers: DWLP_MSGRESULT, but
// for WM_INITDIALOG and the WM_CTLCOLOR family, which answer the reply.
INT_PTR CALLBACK replying(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_USER + 5) {
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 77);
        return TRUE;
    }
    if (message == WM_USER + 6) return 55; // handled, the result left as it was
    if (message == WM_CTLCOLORSTATIC) return 99;
    if (message == WM_USER + 7) return FALSE;
    if (message == WM_USER + 8) {
        SetWindowLongPtrA(dialog, DWLP_USER, static_cast<LONG_PTR>(wParam));
        return TRUE;
    }
    return FALSE;
}

TEST_F(DialogTest, DefDlgProcAnswersTheResultTheProcedureLeft) {
    DialogTemplate t(WS_POPUP, 0, 0, 50, 50);
    dialog_ = CreateDialogIndirectParamA(instance(), t.get(), owner_, replying, 0);
    ASSERT_NE(dialog_, nullptr);
    struct Case {
        UINT message;
        LRESULT reply;
    };
    // The result is cleared before each message reaches the procedure.
    const Case cases[] = {{WM_USER + 5, 77},
                          {WM_USER + 6, 0},
                          {WM_CTLCOLORSTATIC, 99},
                          {WM_USER + 7, 0},
                          {WM_USER + 8, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(SendMessageA(dialog_, c.message, 123, 0), c.reply) << c.message;
    EXPECT_EQ(GetWindowLongPtrA(dialog_, DWLP_USER), 123);
    EXPECT_EQ(GetWindowLongPtrA(dialog_, DWLP_MSGRESULT), 0);
}

TEST_F(DialogTest, CloseAsksForCancelAndEndDialogHidesAModelessDialog) {
    DialogTemplate t = usualTemplate(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    ASSERT_NE(modeless(t), nullptr);
    SendMessageA(dialog_, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Dlg::commands().empty()); // posted, not sent
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!IsDialogMessageA(dialog_, &msg)) DispatchMessageA(&msg);
    EXPECT_EQ(Dlg::commands(), (std::vector<std::pair<int, int>>{{IDCANCEL, BN_CLICKED}}));
    EXPECT_EQ(Dlg::clicks()[0].lParam, reinterpret_cast<LPARAM>(item(IDCANCEL)));

    EXPECT_TRUE(EndDialog(dialog_, 5));
    EXPECT_TRUE(IsWindow(dialog_));
    EXPECT_FALSE(IsWindowVisible(dialog_));
    EXPECT_EQ(SendMessageA(dialog_, DM_GETDEFID, 0, 0), 0);
    EXPECT_FALSE(EndDialog(owner_, 1));
}

TEST_F(DialogTest, MapDialogRectNeedsADialog) {
    RECT r = {0, 0, 4, 8};
    EXPECT_FALSE(MapDialogRect(owner_, &r));
    EXPECT_EQ(r.right, 4);
}

// The modal loop: keys posted to the dialog's controls as a user types them.
TEST_F(DialogTest, AModalDialogRunsUntilEndDialogWithItsOwnerDisabled) {
    DialogTemplate t = usualTemplate();
    Dlg::endOnCommand = true;
    Dlg::onInit = [this](HWND d) {
        EXPECT_FALSE(IsWindowEnabled(owner_));
        HWND name = GetDlgItem(d, idName);
        for (char c : std::string("Bo")) PostMessageA(name, WM_CHAR, static_cast<WPARAM>(c), 1);
        PostMessageA(name, WM_KEYDOWN, VK_RETURN, 1);
    };
    EXPECT_EQ(DialogBoxIndirectParamA(instance(), t.get(), owner_, Dlg::proc, 0), IDOK);
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_EQ(Dlg::commands().back(), (std::pair<int, int>{IDOK, BN_CLICKED}));
    EXPECT_EQ(Dlg::nameAtEnd, "Bo");
    EXPECT_EQ(Dlg::only(WM_DESTROY).size(), 1u);
}

// The result is kept as an int: a 64-bit program gets the low half of what
// it gave EndDialog, widened with its sign.
TEST_F(DialogTest, TheResultOfAModalDialogIsAnInt) {
    DialogTemplate t = usualTemplate();
    Dlg::onInit = [](HWND d) {
        EndDialog(d, static_cast<INT_PTR>(static_cast<ULONG_PTR>(0x180000007ull)));
    };
    EXPECT_EQ(DialogBoxIndirectParamA(instance(), t.get(), owner_, Dlg::proc, 0),
              static_cast<int>(0x80000007u));
}

TEST_F(DialogTest, WmQuitEndsTheModalLoopAndIsPostedAgain) {
    DialogTemplate t = usualTemplate();
    Dlg::onInit = [](HWND) { PostQuitMessage(3); };
    INT_PTR result = DialogBoxIndirectParamA(instance(), t.get(), owner_, Dlg::proc, 0);
    EXPECT_EQ(result, IDOK); // the default id, which stands for the result
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    // Without EndDialog the owner stays disabled, as on the platform.
    EXPECT_FALSE(IsWindowEnabled(owner_));
    EnableWindow(owner_, TRUE);
}

} // namespace
