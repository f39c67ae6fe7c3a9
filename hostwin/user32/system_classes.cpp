#include "internal.h"

#include <mutex>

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
