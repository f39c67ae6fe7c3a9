// The dialog suite's fixture: a dialog procedure that keeps what it is
// told, an owner window, and a template of the usual controls. Each file of
// the suite runs over hostwin and, unchanged, under Wine.
#ifndef CTLKIT_TESTS_PLATFORM_DIALOG_FIXTURE_H
#define CTLKIT_TESTS_PLATFORM_DIALOG_FIXTURE_H

#include <windows.h>

#include "dialog_template.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>
#ifndef _WIN32
#include <hostwin/hostwin.h>
#endif

inline HINSTANCE instance() {
    return GetModuleHandleA(nullptr);
}

// Control ids of the usual template.
enum : WORD { idName = 10, idRadio1 = 11, idRadio2 = 12, idRadio3 = 13, idList = 14, idLabel = 15 };

struct Heard {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The dialog procedure: keeps every message; WM_INITDIALOG answers
// `initReply` after running `onInit`; WM_COMMAND from IDOK or IDCANCEL ends
// the dialog with its id when `endOnCommand` is set.
struct Dlg {
    static inline std::vector<Heard> heard;
    static inline INT_PTR initReply = TRUE;
    static inline bool endOnCommand = false;
    static inline std::function<void(HWND)> onInit;
    static inline std::string nameAtEnd; // the name field's text when the dialog ended

    static INT_PTR CALLBACK proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        heard.push_back({message, wParam, lParam});
        switch (message) {
        case WM_INITDIALOG:
            if (onInit) onInit(dialog);
            return initReply;
        case WM_COMMAND:
            if (endOnCommand && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
                char text[64] = {};
                GetDlgItemTextA(dialog, idName, text, sizeof text);
                nameAtEnd = text;
                EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
        }
    }
    static void reset() {
        heard.clear();
        initReply = TRUE;
        endOnCommand = false;
        onInit = nullptr;
        nameAtEnd.clear();
    }
    static std::vector<Heard> only(UINT message) {
        std::vector<Heard> out;
        for (const Heard& h : heard)
            if (h.message == message) out.push_back(h);
        return out;
    }
    // The WM_COMMAND notices of clicks (code 0), as (id, code) pairs; the
    // focus notices of edit fields and lists are left out.
    static std::vector<std::pair<int, int>> commands() {
        std::vector<std::pair<int, int>> out;
        for (const Heard& h : only(WM_COMMAND))
            if (HIWORD(h.wParam) == BN_CLICKED) out.push_back({LOWORD(h.wParam), HIWORD(h.wParam)});
        return out;
    }
    static std::vector<Heard> clicks() {
        std::vector<Heard> out;
        for (const Heard& h : only(WM_COMMAND))
            if (HIWORD(h.wParam) == BN_CLICKED) out.push_back(h);
        return out;
    }
};

constexpr DWORD child = WS_CHILD | WS_VISIBLE;

// A name field, three radio buttons in a group, a list, a label, OK (the
// default) and Cancel.
inline DialogTemplate usualTemplate(DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU) {
    DialogTemplate t(style, 10, 20, 200, 120);
    t.font({8, "MS Shell Dlg"}).caption("Settings");
    t.add({child | WS_TABSTOP | WS_GROUP | WS_BORDER | ES_AUTOHSCROLL, 7, 7, 100, 12, idName,
           editAtom});
    t.add({child | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 7, 24, 60, 10, idRadio1, buttonAtom,
           "", "One"});
    t.add({child | BS_AUTORADIOBUTTON, 7, 36, 60, 10, idRadio2, buttonAtom, "", "Two"});
    t.add({child | BS_AUTORADIOBUTTON, 7, 48, 60, 10, idRadio3, buttonAtom, "", "Three"});
    t.add({child | WS_TABSTOP | WS_GROUP | WS_BORDER, 80, 24, 60, 40, idList, listAtom});
    t.add({child | WS_GROUP, 7, 70, 60, 8, idLabel, staticAtom, "", "Label"});
    t.add({child | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 90, 100, 50, 14, IDOK, buttonAtom, "",
           "OK"});
    t.add({child | WS_TABSTOP, 143, 100, 50, 14, IDCANCEL, buttonAtom, "", "Cancel"});
    return t;
}

class DialogTest : public testing::Test {
protected:
    void SetUp() override {
        Dlg::reset();
#ifndef _WIN32
        liveBefore_ = hostwin_live_windows();
#endif
        // A top-level window that is never shown, to own the dialogs.
        owner_ = CreateWindowExA(0, "STATIC", "Owner", WS_OVERLAPPED, 0, 0, 400, 300, nullptr,
                                 nullptr, instance(), nullptr);
        ASSERT_NE(owner_, nullptr);
    }
    void TearDown() override {
        if (dialog_) DestroyWindow(dialog_);
        DestroyWindow(owner_);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        BYTE keys[256] = {};
        SetKeyboardState(keys);
#ifndef _WIN32
        EXPECT_EQ(hostwin_live_windows(), liveBefore_) << "windows left behind";
#endif
    }

    HWND modeless(DialogTemplate& t, LPARAM param = 0) {
        dialog_ = CreateDialogIndirectParamA(instance(), t.get(), owner_, Dlg::proc, param);
        return dialog_;
    }
    HWND item(int id) const {
        return GetDlgItem(dialog_, id);
    }

    // One key pressed on the focus, as a message loop hands it to the dialog.
    BOOL press(WPARAM key, bool shift = false) {
        BYTE keys[256] = {};
        if (shift) keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
        MSG msg = {GetFocus(), WM_KEYDOWN, key, 1, 0, {0, 0}};
        BOOL taken = IsDialogMessageA(dialog_, &msg);
        BYTE none[256] = {};
        SetKeyboardState(none);
        return taken;
    }

    HWND owner_ = nullptr;
    HWND dialog_ = nullptr;
#ifndef _WIN32
    size_t liveBefore_ = 0;
#endif
};

inline RECT rectIn(HWND hwnd, HWND parent) {
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::ostream& operator<<(std::ostream& os, const RECT& r) {
    return os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

#endif
