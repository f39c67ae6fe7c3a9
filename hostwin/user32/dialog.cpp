// The dialog-item helpers: a control found by its id in its parent.
#include "user32/wm.h"

using namespace hostwin;

int WINAPI GetDlgCtrlID(HWND hwnd) {
    return withWindow(hwnd, 0, [](Window& w) { return static_cast<int>(w.id); });
}

// Sets no error, found or not, as the platform's does.
HWND WINAPI GetDlgItem(HWND parent, int id) {
    return ifWindow<HWND>(parent, nullptr, [&](Window& p) -> HWND {
        for (HWND child : p.children)
            if (static_cast<int>(findWindow(child)->id) == id) return child;
        return nullptr;
    });
}
