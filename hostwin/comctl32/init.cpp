// The common controls' classes are registered with the system classes, as
// the platform has them loaded before a program starts; initialisation only
// has to answer.
#include <windows.h>
#include <commctrl.h>

void WINAPI InitCommonControls(void) {}

BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    return init && init->dwSize == sizeof(INITCOMMONCONTROLSEX);
}
