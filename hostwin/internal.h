// Seams between the units of hostwin; nothing here is seen by clients.
#ifndef HOSTWIN_INTERNAL_H
#define HOSTWIN_INTERNAL_H

#include <windows.h>

namespace hostwin {

// Registers every system window class once, as the platform has them before
// a program runs. The window manager calls it before any class lookup and
// outside its own locks: each class registers itself through RegisterClassA
// with CS_GLOBALCLASS and keeps its state in the window's extra bytes.
void registerSystemClasses();

// How a library other than the window manager adds its classes to the
// system's: a static object of its own, made when hostwin is loaded (as the
// platform's libraries register theirs when they are loaded), whose function
// registerSystemClasses then runs once with the window manager's own.
struct SystemClasses {
    explicit SystemClasses(void (*registerClasses)());
};

// Registers one of them: a global class with the given styles besides
// CS_GLOBALCLASS, and a pointer's room of extra bytes for the control's state.
void registerSystemClass(const char* name, UINT style, WNDPROC proc);

// Changes the bits of a window's style that `mask` names, as the platform's
// controls change their own style: without WM_STYLECHANGING or
// WM_STYLECHANGED. Answers the style before, or 0 when there is no window.
DWORD changeStyleQuietly(HWND hwnd, DWORD mask, DWORD bits);

void registerButtonClass();   // user32/button.cpp: "Button"
void registerStaticClass();   // user32/static.cpp: "Static"
void registerEditClass();     // user32/edit.cpp: "Edit"
void registerListBoxClass();  // user32/listbox.cpp: "ListBox"
void registerDialogClass();   // user32/dialog_manager.cpp: "#32770"
void registerProgressClass(); // comctl32/progress.cpp: "msctls_progress32"
void registerTreeViewClass(); // comctl32/treeview.cpp: "SysTreeView32"
// (comctl32/init.cpp adds the last two to the system classes)

} // namespace hostwin

#endif
