// The font a control was given with WM_SETFONT, which WM_GETFONT answers
// (0 until one is given), kept as a window property of the control's.
#ifndef HOSTWIN_USER32_CONTROL_FONT_H
#define HOSTWIN_USER32_CONTROL_FONT_H

#include <windows.h>

namespace hostwin {

void keepFont(HWND control, WPARAM font);
HFONT keptFont(HWND control);

// WM_SETFONT and WM_GETFONT for a control that does nothing else with
// them: true, with the reply, when the message was one of them.
bool fontMessage(HWND control, UINT message, WPARAM wParam, LRESULT& reply);

} // namespace hostwin

#endif
