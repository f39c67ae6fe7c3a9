// The dialog keys through IsDialogMessageA, and the walks behind them: the
// tab order, the groups, the default button and WM_NEXTDLGCTL.
#include "dialog_fixture.h"

#include <utility>

namespace {

using Notices = std::vector<std::pair<int, int>>;

// One key from a starting focus: where the focus ends and what the dialog
// procedure hears.
struct KeyCase {
    const char* name;
    int from; // id of the focus before the key
    WPARAM key;
    bool shift;
    int to;
    Notices notices;
};

TEST_F(DialogTest, KeysMoveTheFocusAndPressButtons) {
    const KeyCase cases[] = {
        {"tab", idName, VK_TAB, false, idRadio1, {}},
        {"tab over the label", idList, VK_TAB, false, IDOK, {}},
        {"tab round", IDCANCEL, VK_TAB, false, idName, {}},
        {"shift tab round", idName, VK_TAB, true, IDCANCEL, {}},
        {"shift tab", idList, VK_TAB, true, idRadio1, {}},
        {"down in the group", idRadio1, VK_DOWN, false, idRadio2, {{idRadio2, BN_CLICKED}}},
        {"up round the group", idRadio1, VK_UP, false, idRadio3, {{idRadio3, BN_CLICKED}}},
        {"right on a button", IDOK, VK_RIGHT, false, IDCANCEL, {}},
        {"arrows the edit field wants", idName, VK_DOWN, false, idName, {}},
        {"enter: the default id", idName, VK_RETURN, false, idName, {{IDOK, BN_CLICKED}}},
        {"enter on a focused button",
         IDCANCEL,
         VK_RETURN,
         false,
         IDCANCEL,
         {{IDCANCEL, BN_CLICKED}}},
        {"escape", idList, VK_ESCAPE, false, idList, {{IDCANCEL, 0}}},
    };
    DialogTemplate t = usualTemplate();
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(modeless(t), nullptr);
        CheckDlgButton(dialog_, idRadio1, BST_CHECKED);
        SendMessageA(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item(c.from)), TRUE);
        ASSERT_EQ(GetFocus(), item(c.from));
        Dlg::heard.clear();
        EXPECT_TRUE(press(c.key, c.shift));
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.to);
        EXPECT_EQ(Dlg::commands(), c.notices);
        DestroyWindow(dialog_);
        dialog_ = nullptr;
    }
}

TEST_F(DialogTest, TheDefaultButtonFollowsTheFocusAndDmSetDefId) {
    DialogTemplate t = usualTemplate();
    ASSERT_NE(modeless(t), nullptr);
    auto isDefault = [this](int id) {
        return (GetWindowLongA(item(id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        bool okDefault, cancelDefault;
        LRESULT defId;
    };
    const Step steps[] = {
        {"at first", [] {}, true, false, MAKELONG(IDOK, DC_HASDEFID)},
        {"focus on Cancel",
         [&] { SendMessageA(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item(IDCANCEL)), 1); },
         false, true, MAKELONG(IDOK, DC_HASDEFID)},
        {"focus back on a field",
         [&] { SendMessageA(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item(idList)), 1); },
         true, false, MAKELONG(IDOK, DC_HASDEFID)},
        {"DM_SETDEFID", [&] { EXPECT_EQ(SendMessageA(dialog_, DM_SETDEFID, IDCANCEL, 0), TRUE); },
         false, true, MAKELONG(IDCANCEL, DC_HASDEFID)},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(isDefault(IDOK), s.okDefault);
        EXPECT_EQ(isDefault(IDCANCEL), s.cancelDefault);
        EXPECT_EQ(SendMessageA(dialog_, DM_GETDEFID, 0, 0), s.defId);
    }
    Dlg::heard.clear();
    SetFocus(item(idName));
    press(VK_RETURN);
    EXPECT_EQ(Dlg::commands(), (Notices{{IDCANCEL, BN_CLICKED}}));
}

TEST_F(DialogTest, EnterWithoutADefaultButtonSendsIdOk) {
    DialogTemplate t(WS_POPUP, 0, 0, 100, 100);
    t.add({child | WS_TABSTOP, 1, 1, 50, 12, 7, editAtom});
    ASSERT_NE(modeless(t), nullptr);
    // IDOK is the default id until another is set, button or not.
    EXPECT_EQ(SendMessageA(dialog_, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    press(VK_RETURN);
    EXPECT_EQ(Dlg::commands(), (Notices{{IDOK, 0}}));
}

// A control that answers WM_GETDLGCODE as it is told.
LRESULT CALLBACK wanting(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE) return GetWindowLongPtrA(hwnd, GWLP_USERDATA);
    if (message == WM_KEYDOWN) SetPropA(hwnd, "key", reinterpret_cast<HANDLE>(wParam));
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(DialogTest, AControlThatWantsAKeyGetsIt) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = wanting;
    wc.hInstance = instance();
    wc.lpszClassName = "DialogTestWanting";
    ASSERT_NE(RegisterClassA(&wc), 0);
    struct Case {
        LRESULT code;
        WPARAM key;
        bool dialogTakes;
    };
    const Case cases[] = {
        {DLGC_WANTTAB, VK_TAB, false},
        {DLGC_WANTTAB, VK_RETURN, true},
        {DLGC_WANTARROWS, VK_UP, false},
        {DLGC_WANTARROWS, VK_TAB, true},
        {DLGC_WANTMESSAGE, VK_ESCAPE, false},
        {DLGC_WANTMESSAGE, VK_RETURN, false},
        {0, VK_ESCAPE, true},
        {0, 'A', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.key);
        DialogTemplate t(WS_POPUP, 0, 0, 100, 100);
        t.add({child | WS_TABSTOP, 1, 1, 50, 12, 7, 0, "DialogTestWanting"});
        t.add({child | WS_TABSTOP, 1, 20, 50, 12, 8, editAtom});
        ASSERT_NE(modeless(t), nullptr);
        SetWindowLongPtrA(item(7), GWLP_USERDATA, c.code);
        SetFocus(item(7));
        Dlg::heard.clear();
        EXPECT_TRUE(press(c.key));
        bool got = GetPropA(item(7), "key") == reinterpret_cast<HANDLE>(c.key);
        EXPECT_EQ(got, !c.dialogTakes);
        EXPECT_EQ(GetFocus() != item(7) || !Dlg::commands().empty(), c.dialogTakes);
        RemovePropA(item(7), "key");
        DestroyWindow(dialog_);
        dialog_ = nullptr;
    }
    UnregisterClassA("DialogTestWanting", instance());
}

TEST_F(DialogTest, IsDialogMessageTakesOnlyTheDialogsMessages) {
    DialogTemplate t = usualTemplate();
    ASSERT_NE(modeless(t), nullptr);
    MSG foreign = {owner_, WM_KEYDOWN, VK_TAB, 1, 0, {0, 0}};
    EXPECT_FALSE(IsDialogMessageA(dialog_, &foreign));
    MSG other = {item(idList), WM_USER, 0, 0, 0, {0, 0}};
    EXPECT_TRUE(IsDialogMessageA(dialog_, &other)); // dispatched
}

// The walks: which control each asks for, with some hidden or disabled.
TEST_F(DialogTest, TabAndGroupWalksSkipHiddenAndDisabledControls) {
    DialogTemplate t = usualTemplate();
    ASSERT_NE(modeless(t), nullptr);
    CheckDlgButton(dialog_, idRadio1, BST_CHECKED);
    ShowWindow(item(idList), SW_HIDE);
    EnableWindow(item(idRadio2), FALSE);
    struct Walk {
        const char* name;
        bool group;
        int from; // 0: none
        BOOL previous;
        int to;
    };
    const Walk walks[] = {
        {"first tab stop", false, 0, FALSE, idName},
        {"none before no control", false, 0, TRUE, 0},
        {"over the hidden list", false, idRadio1, FALSE, IDOK},
        {"back over it", false, IDOK, TRUE, idRadio1},
        {"from a control that is no tab stop", false, idRadio3, FALSE, IDOK},
        {"group: over the disabled one", true, idRadio1, FALSE, idRadio3},
        {"group: round", true, idRadio3, FALSE, idRadio1},
        {"group: back round", true, idRadio1, TRUE, idRadio3},
        {"group of one", true, idName, FALSE, idName},
        {"group of buttons", true, IDCANCEL, FALSE, IDOK},
    };
    for (const Walk& w : walks) {
        HWND from = w.from ? item(w.from) : nullptr;
        HWND got = w.group ? GetNextDlgGroupItem(dialog_, from, w.previous)
                           : GetNextDlgTabItem(dialog_, from, w.previous);
        EXPECT_EQ(GetDlgCtrlID(got), w.to) << w.name;
    }
    // A window outside the dialog counts as none.
    EXPECT_EQ(GetDlgCtrlID(GetNextDlgTabItem(dialog_, owner_, FALSE)), idName);
}

TEST_F(DialogTest, NextDlgCtlMovesTheFocusForwardOrBack) {
    DialogTemplate t = usualTemplate();
    ASSERT_NE(modeless(t), nullptr);
    CheckDlgButton(dialog_, idRadio1, BST_CHECKED);
    ASSERT_EQ(GetFocus(), item(idName));
    SendMessageA(dialog_, WM_NEXTDLGCTL, 0, 0);
    EXPECT_EQ(GetFocus(), item(idRadio1));
    SendMessageA(dialog_, WM_NEXTDLGCTL, 1, 0);
    EXPECT_EQ(GetFocus(), item(idName));
    SendMessageA(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item(idList)), TRUE);
    EXPECT_EQ(GetFocus(), item(idList));
}

} // namespace
