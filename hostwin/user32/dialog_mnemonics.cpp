// The letters marked with & in the texts of a dialog's labels and buttons:
// typing one gives the focus to the control after a label or group box, or
// clicks a button.
#include "user32/dialog.h"

#include <cctype>
#include <vector>

namespace hostwin {
namespace {

bool usable(HWND hwnd) {
    return (GetWindowLongA(hwnd, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

// The dialog's windows in the order the letters are looked for: each child
// in z-order, then the children of a usable one beneath it.
void searchOrder(HWND parent, std::vector<HWND>& out) {
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        out.push_back(h);
        if (usable(h)) searchOrder(h, out);
    }
}

// The character after the first single & of the text; "&&" is a plain &.
char markedLetter(const char* text) {
    for (const char* p = text; *p; ++p) {
        if (*p != '&') continue;
        if (p[1] != '&') return p[1];
        ++p;
    }
    return 0;
}

bool marks(HWND control, WPARAM letter, LRESULT code) {
    if (!usable(control) || !(code & (DLGC_BUTTON | DLGC_STATIC))) return false;
    char text[128] = "";
    if (GetWindowTextA(control, text, sizeof text) <= 0) return false;
    char marked = markedLetter(text);
    return marked && std::toupper(static_cast<unsigned char>(marked)) ==
                         std::toupper(static_cast<int>(letter & 0xFF));
}

} // namespace

bool pressMarkedLetter(HWND dialog, HWND from, WPARAM letter) {
    std::vector<HWND> order;
    searchOrder(dialog, order);
    // From the message's window on, round to it again.
    size_t start = 0;
    while (start < order.size() && order[start] != from) ++start;
    if (start == order.size()) start = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        HWND control = order[(start + k) % order.size()];
        LRESULT code = SendMessageA(control, WM_GETDLGCODE, 0, 0);
        if (!marks(control, letter, code)) continue;
        DWORD type = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)) & BS_TYPEMASK;
        if ((code & DLGC_STATIC) || ((code & DLGC_BUTTON) && type == BS_GROUPBOX)) {
            SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
            SendMessageA(dialog, WM_NEXTDLGCTL, 0, 0);
        } else {
            SendMessageA(control, BM_CLICK, 0, 0);
        }
        return true;
    }
    return false;
}

} // namespace hostwin
