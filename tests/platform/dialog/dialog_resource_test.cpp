// Dialogs from the program's resources (dialogs.rc), by number and by name.
#include "dialog_fixture.h"

namespace {

TEST_F(DialogTest, DialogsComeFromTheProgramsResources) {
    dialog_ = CreateDialogParamA(instance(), MAKEINTRESOURCEA(100), owner_, Dlg::proc, 7);
    ASSERT_NE(dialog_, nullptr);
    char text[32] = {};
    GetWindowTextA(dialog_, text, sizeof text);
    EXPECT_STREQ(text, "Numbered");
    // Laid out as the same template in memory is.
    EXPECT_EQ(rectIn(item(3), dialog_), (RECT{20, 50, 172, 71}));
    EXPECT_EQ(rectIn(item(IDOK), dialog_), (RECT{215, 130, 290, 153}));
    EXPECT_EQ(Dlg::only(WM_INITDIALOG).at(0).lParam, 7);
    EXPECT_EQ(GetFocus(), item(3));
    DestroyWindow(dialog_);

    dialog_ = CreateDialogParamA(nullptr, "settings", owner_, Dlg::proc, 0);
    ASSERT_NE(dialog_, nullptr);
    RECT units = {0, 0, 4, 8};
    MapDialogRect(dialog_, &units);
    EXPECT_EQ(units.right, 8); // Wine's fallback font, 9 points bold
    EXPECT_EQ(units.bottom, 14);
    GetDlgItemTextA(dialog_, 4, text, sizeof text);
    EXPECT_STREQ(text, "Label");
    EXPECT_TRUE(GetWindowLongA(dialog_, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    DestroyWindow(dialog_);

    // "#100" names the number.
    dialog_ = CreateDialogParamA(instance(), "#100", owner_, Dlg::proc, 0);
    ASSERT_NE(dialog_, nullptr);
    GetWindowTextA(dialog_, text, sizeof text);
    EXPECT_STREQ(text, "Numbered");
}

TEST_F(DialogTest, AMissingDialogResourceFails) {
    SetLastError(0);
    EXPECT_EQ(CreateDialogParamA(instance(), "NoSuchDialog", owner_, Dlg::proc, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(DialogBoxParamA(instance(), MAKEINTRESOURCEA(101), owner_, Dlg::proc, 0), -1);
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_TRUE(Dlg::heard.empty());
}

// A modal dialog from resources, ended by Escape typed into it.
TEST_F(DialogTest, AModalDialogFromResourcesEndsWithEscape) {
    Dlg::endOnCommand = true;
    Dlg::onInit = [](HWND d) { PostMessageA(GetDlgItem(d, IDCANCEL), WM_KEYDOWN, VK_ESCAPE, 1); };
    EXPECT_EQ(DialogBoxParamA(instance(), "SETTINGS", owner_, Dlg::proc, 0), IDCANCEL);
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

} // namespace
