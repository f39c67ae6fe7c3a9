// Characters through IsDialogMessageA: a letter marked with & in a label or
// button's text moves the focus or clicks, unless the focus wants the
// character; and the arrow keys stop at a label within a group, as Wine's do.
#include "dialog_fixture.h"

#include <utility>

namespace {

using Notices = std::vector<std::pair<int, int>>;

enum : WORD { idApply = 20, idWrap = 21, idFrame = 22, idInside = 23, idNameLabel = 24 };

// A label for the name field, Apply, Cancel, a check box, and a group box
// with a radio button in it.
DialogTemplate lettersTemplate() {
    DialogTemplate t(WS_POPUP | WS_CAPTION, 0, 0, 200, 120);
    t.font({8, "MS Shell Dlg"});
    t.add({child | WS_GROUP, 7, 7, 40, 8, idNameLabel, staticAtom, "", "&Name"});
    t.add({child | WS_TABSTOP | WS_BORDER, 50, 7, 100, 12, idName, editAtom});
    t.add({child | WS_TABSTOP | WS_GROUP, 7, 24, 50, 14, idApply, buttonAtom, "", "&Apply"});
    t.add({child | WS_TABSTOP, 60, 24, 50, 14, IDCANCEL, buttonAtom, "", "Salt && Can&cel"});
    t.add({child | WS_TABSTOP | BS_AUTOCHECKBOX, 7, 42, 60, 10, idWrap, buttonAtom, "", "&Wrap"});
    t.add({child | WS_GROUP | BS_GROUPBOX, 7, 56, 100, 40, idFrame, buttonAtom, "", "&Group"});
    t.add({child | WS_TABSTOP | BS_AUTORADIOBUTTON, 12, 68, 60, 10, idInside, buttonAtom, "",
           "Inside"});
    return t;
}

struct LetterCase {
    const char* name;
    UINT message; // WM_CHAR or WM_SYSCHAR
    int from;     // the focus
    char letter;
    int to; // the focus afterwards
    Notices notices;
    const char* nameText; // the name field's text afterwards
};

TEST_F(DialogTest, MarkedLettersMoveTheFocusOrClick) {
    const LetterCase cases[] = {
        {"a label's letter: the control after it", WM_CHAR, idApply, 'n', idName, {}, ""},
        {"in either case", WM_CHAR, IDCANCEL, 'N', idName, {}, ""},
        {"a button's letter clicks it", WM_CHAR, idWrap, 'a', idApply, {{idApply, BN_CLICKED}}, ""},
        {"after a doubled &", WM_CHAR, idApply, 'c', IDCANCEL, {{IDCANCEL, BN_CLICKED}}, ""},
        {"a check box", WM_CHAR, idApply, 'w', idWrap, {{idWrap, BN_CLICKED}}, ""},
        {"a group box: the control after it", WM_CHAR, idApply, 'g', idInside, {}, ""},
        {"no such letter", WM_CHAR, idApply, 'x', idApply, {}, ""},
        {"the edit field wants characters", WM_CHAR, idName, 'a', idName, {}, "a"},
        {"Alt and a letter, from the edit field",
         WM_SYSCHAR,
         idName,
         'a',
         idApply,
         {{idApply, BN_CLICKED}},
         ""},
    };
    DialogTemplate t = lettersTemplate();
    for (const LetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(modeless(t), nullptr);
        SetFocus(item(c.from));
        Dlg::heard.clear();
        MSG msg = {item(c.from), c.message, static_cast<WPARAM>(c.letter), 1, 0, {0, 0}};
        EXPECT_TRUE(IsDialogMessageA(dialog_, &msg));
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.to);
        EXPECT_EQ(Dlg::commands(), c.notices);
        char text[16] = {};
        GetDlgItemTextA(dialog_, idName, text, sizeof text);
        EXPECT_STREQ(text, c.nameText);
        DestroyWindow(dialog_);
        dialog_ = nullptr;
    }
}

TEST_F(DialogTest, AMarkedLetterOfADisabledOrHiddenControlDoesNothing) {
    DialogTemplate t = lettersTemplate();
    ASSERT_NE(modeless(t), nullptr);
    EnableWindow(item(idApply), FALSE);
    ShowWindow(item(idNameLabel), SW_HIDE);
    SetFocus(item(idWrap));
    Dlg::heard.clear();
    for (char letter : {'a', 'n'}) {
        MSG msg = {item(idWrap), WM_CHAR, static_cast<WPARAM>(letter), 1, 0, {0, 0}};
        EXPECT_TRUE(IsDialogMessageA(dialog_, &msg));
    }
    EXPECT_EQ(GetFocus(), item(idWrap));
    EXPECT_TRUE(Dlg::commands().empty());
}

// In a group of buttons with a label among them, the arrow keys give the
// label the focus too.
TEST_F(DialogTest, ArrowsStopAtALabelInAGroup) {
    DialogTemplate t(WS_POPUP, 0, 0, 200, 100);
    t.add({child | WS_TABSTOP | WS_GROUP, 7, 7, 50, 14, 31, buttonAtom, "", "First"});
    t.add({child, 60, 7, 30, 8, 32, staticAtom, "", "Label"});
    t.add({child | WS_TABSTOP, 100, 7, 50, 14, 33, buttonAtom, "", "Second"});
    ASSERT_NE(modeless(t), nullptr);
    const std::pair<WPARAM, int> steps[] = {{VK_RIGHT, 32}, {VK_RIGHT, 33}, {VK_LEFT, 32}};
    SetFocus(item(31));
    for (const auto& [key, to] : steps) {
        EXPECT_TRUE(press(key));
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), to) << key;
    }
}

} // namespace
