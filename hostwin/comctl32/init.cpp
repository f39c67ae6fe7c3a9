// The common controls' classes are registered when hostwin is loaded, as the
// platform's library registers them when it is loaded; initialisation only
// has to answer.
#include "internal.h"

#include <windows.h>
#include <commctrl.h>

namespace {

const hostwin::SystemClasses commonControls([] {
    hostwin::registerProgressClass();
    hostwin::registerTreeViewClass();
});

} // namespace

void WINAPI InitCommonControls(void) {}

BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    return init && init->dwSize == sizeof(INITCOMMONCONTROLSEX);
}
