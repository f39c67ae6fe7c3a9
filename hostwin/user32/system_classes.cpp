#include "internal.h"

#include <mutex>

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
        registerProgressClass();
        registerTreeViewClass();
    });
}
