// Child-window creation as every DrawMe performs it: extended style 0, the
// control identifier in the menu argument, no creation data.
#ifndef CTLKIT_CONTROLS_CHILD_H
#define CTLKIT_CONTROLS_CHILD_H

#include <windows.h>

inline HWND CreateChild(const char* className, const char* text, DWORD style, int x, int y,
                        int width, int height, HWND owner, int controlId, HINSTANCE instance) {
    return CreateWindowExA(0, className, text, style, x, y, width, height, owner,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), instance,
                           nullptr);
}

#endif
