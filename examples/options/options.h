// options: a settings dialog, written as an ordinary program for the
// platform is: the dialog, its images and its texts in options.rc, WinMain
// in main.cpp, ctlkit's records on the dialog, the settings kept with
// CRegistryManager. The dialog's logic is here, so that a test can drive
// the dialog with keys and clicks.
#ifndef CTLKIT_OPTIONS_H
#define CTLKIT_OPTIONS_H

#include <ctlkit.h>

// Below HKEY_LOCAL_MACHINE: "Name", a text, and a key for each section
// ("Software\ctlkit-options\Display\Colours") holding its "Level", 0 to 3.
extern const char OptionsKey[];

// The dialog's procedure, for the dialog IDD_OPTIONS of options.rc.
INT_PTR CALLBACK OptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Shows the dialog until OK (which stores the settings) or Cancel (which
// stores nothing); answers IDOK or IDCANCEL, or -1 when the dialog could
// not be made. `instance` is the module that holds options.rc.
INT_PTR ShowOptions(HINSTANCE instance, HWND owner);

#endif
