// The class table, for window creation; the lock is held by the caller.
#ifndef HOSTWIN_USER32_CLASSES_H
#define HOSTWIN_USER32_CLASSES_H

#include "user32/wm.h"

namespace hostwin {

// The module a null instance stands for in RegisterClassA and CreateWindowExA.
HINSTANCE processInstance();

// Whether the class has that name (without regard to case) or atom.
bool classNamed(const WindowClass& c, LPCSTR name);

// Looks a class up by name or atom for a module instance, or sets
// ERROR_CLASS_DOES_NOT_EXIST.
std::shared_ptr<WindowClass> classOrError(LPCSTR name, HINSTANCE instance);

} // namespace hostwin

#endif
