// What a dialog procedure hears, in order, over a modal dialog's life:
// made, typed into, tabbed through and ended with Enter. Wine also sends
// the input method's WM_IME_SETCONTEXT and WM_IME_NOTIFY, which the
// transcript leaves out, as hostwin has no input method.
#include "dialog_fixture.h"

#include <cstdio>

namespace {

constexpr UINT imeSetContext = 0x0281, imeNotify = 0x0282; // not in hostwin's headers

std::vector<std::string> transcript() {
    std::vector<std::string> out;
    for (const Heard& h : Dlg::heard) {
        if (h.message == imeSetContext || h.message == imeNotify) continue;
        char line[48];
        if (h.message == WM_COMMAND)
            std::snprintf(line, sizeof line, "WM_COMMAND %d %d", LOWORD(h.wParam),
                          HIWORD(h.wParam));
        else
            std::snprintf(line, sizeof line, "0x%04x", h.message);
        out.push_back(line);
    }
    return out;
}

TEST_F(DialogTest, TheProcedureHearsTheDialogsLifeInOrder) {
    DialogTemplate t = usualTemplate();
    Dlg::endOnCommand = true;
    Dlg::onInit = [](HWND d) {
        PostMessageA(GetDlgItem(d, idName), WM_CHAR, 'x', 1);
        for (int id : {int(idName), int(idRadio1), int(idList), int(IDOK)})
            PostMessageA(GetDlgItem(d, id), WM_KEYDOWN, VK_TAB, 1);
        PostMessageA(GetDlgItem(d, IDCANCEL), WM_KEYDOWN, VK_RETURN, 1);
    };
    EXPECT_EQ(DialogBoxIndirectParamA(instance(), t.get(), owner_, Dlg::proc, 0), IDCANCEL);
    const std::vector<std::string> expected = {
        "0x0030", // WM_SETFONT
        "0x0110", // WM_INITDIALOG
        // the first tab stop takes the focus, which activates the dialog
        "0x030f", "0x001c", "0x0086", "0x0006",
        "WM_COMMAND 10 256",                       // EN_SETFOCUS
        "WM_COMMAND 10 1024", "WM_COMMAND 10 768", // 'x': EN_UPDATE, EN_CHANGE
        "0x0028", "WM_COMMAND 10 512",             // Tab: WM_NEXTDLGCTL, EN_KILLFOCUS
        "0x0028", "WM_COMMAND 14 4",               // Tab from the radio button: LBN_SETFOCUS
        "0x0028", "WM_COMMAND 14 5",               // LBN_KILLFOCUS
        "0x0028",                                  // to Cancel
        "WM_COMMAND 2 0",                          // Enter on Cancel
        // EndDialog: the dialog takes the focus and keeps it until it is
        // no longer active
        "0x0007", "0x0046", "0x0086", "0x0006", "0x0008", "0x0002",
        "0x0082", // WM_DESTROY, WM_NCDESTROY
    };
    EXPECT_EQ(transcript(), expected);
}

// Ended while it is made, a visible template is shown all the same; with no
// control focused, the dialog takes the focus when it becomes active and
// keeps it to the end.
TEST_F(DialogTest, ADialogEndedInWmInitDialogTakesTheFocusItself) {
    DialogTemplate t = usualTemplate(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    Dlg::onInit = [](HWND d) { EndDialog(d, 42); };
    Dlg::initReply = FALSE;
    EXPECT_EQ(DialogBoxIndirectParamA(instance(), t.get(), owner_, Dlg::proc, 0), 42);
    EXPECT_TRUE(IsWindowEnabled(owner_));
    std::vector<std::string> seen;
    for (const std::string& line : transcript())
        for (const char* wanted : {"0x0110", "0x0018", "0x0006", "0x0007", "0x0008", "0x0002"})
            if (line == wanted) seen.push_back(line);
    EXPECT_EQ(seen, (std::vector<std::string>{"0x0110", "0x0018", "0x0006", "0x0007", "0x0006",
                                              "0x0008", "0x0002"}));
}

} // namespace
