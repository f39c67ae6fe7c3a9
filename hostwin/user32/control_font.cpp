#include "user32/control_font.h"

namespace hostwin {

namespace {
constexpr char fontProperty[] = "hostwin.font";
}

void keepFont(HWND control, WPARAM font) {
    if (font)
        SetPropA(control, fontProperty, reinterpret_cast<HANDLE>(font));
    else
        RemovePropA(control, fontProperty);
}

HFONT keptFont(HWND control) {
    return static_cast<HFONT>(GetPropA(control, fontProperty));
}

bool fontMessage(HWND control, UINT message, WPARAM wParam, LRESULT& reply) {
    if (message == WM_SETFONT) {
        keepFont(control, wParam);
        reply = 0;
        return true;
    }
    if (message == WM_GETFONT) {
        reply = reinterpret_cast<LRESULT>(keptFont(control));
        return true;
    }
    return false;
}

} // namespace hostwin
