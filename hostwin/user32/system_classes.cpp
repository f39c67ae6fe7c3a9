// The system's window classes: the window manager's own controls, and those
// other libraries add (see SystemClasses).
#include "internal.h"

#include <mutex>
#include <vector>

namespace {

std::vector<void (*)()>& added() {
    static auto* list = new std::vector<void (*)()>;
    return *list;
}

} // namespace

hostwin::SystemClasses::SystemClasses(void (*registerClasses)()) {
    added().push_back(registerClasses);
}

void hostwin::registerSystemClass(const char* name, UINT style, WNDPROC proc) {
    WNDCLASSA wc = {};
    wc.style = CS_GLOBALCLASS | style;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = sizeof(void*);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}

void hostwin::registerSystemClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerButtonClass();
        registerStaticClass();
        registerEditClass();
        registerListBoxClass();
        registerDialogClass();
        for (auto registerClasses : added()) registerClasses();
    });
}
