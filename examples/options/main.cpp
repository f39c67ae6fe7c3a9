// The options program: the dialog and nothing else. Its exit status is 0
// when the settings were stored with OK, 1 when they were not.
#include "options.h"

#include <commctrl.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    InitCommonControls(); // the tree and the progress bar
    return ShowOptions(instance, nullptr) == IDOK ? 0 : 1;
}
