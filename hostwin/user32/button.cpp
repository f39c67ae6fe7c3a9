// "Button": its text is the window text. Check boxes and radio buttons keep
// their check state; a push button answers 0 to BM_GETCHECK and ignores
// BM_SETCHECK, as the platform's does. Clicks, focus and painting are not
// modelled.
#include "internal.h"

#include <windows.h>

namespace {

constexpr int checkOffset = 0; // LONG_PTR in the extra bytes

bool checkable(LONG style) {
    switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return true;
    default:
        return false;
    }
}

LRESULT dialogCode(LONG style) {
    switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

LRESULT CALLBACK buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    switch (message) {
    case BM_GETCHECK:
    case BM_GETSTATE:
        return checkable(style) ? GetWindowLongPtrA(hwnd, checkOffset) : 0;
    case BM_SETCHECK: {
        if (!checkable(style)) return 0;
        LONG type = style & BS_TYPEMASK;
        bool threeState = type == BS_3STATE || type == BS_AUTO3STATE;
        WPARAM state = wParam == BST_INDETERMINATE && !threeState ? BST_CHECKED : wParam & 3;
        SetWindowLongPtrA(hwnd, checkOffset, static_cast<LONG_PTR>(state));
        return 0;
    }
    case WM_GETDLGCODE:
        return dialogCode(style);
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace

void hostwin::registerButtonClass() {
    registerSystemClass("Button", CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, buttonProc);
}
