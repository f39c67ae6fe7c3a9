// What the window manager's own controls share.
#ifndef HOSTWIN_USER32_CONTROL_H
#define HOSTWIN_USER32_CONTROL_H

#include <windows.h>

namespace hostwin {

// A control's notice: WM_COMMAND with its id and the code, sent to `to`.
// The receiver may do anything in return, even destroy the control.
inline void notifyCommand(HWND control, HWND to, WORD code) {
    WORD id = static_cast<WORD>(GetWindowLongPtrA(control, GWLP_ID));
    SendMessageA(to, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

inline void notifyParent(HWND control, WORD code) {
    notifyCommand(control, GetParent(control), code);
}

} // namespace hostwin

#endif
