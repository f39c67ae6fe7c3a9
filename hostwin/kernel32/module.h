// Modules as the other units of hostwin see them.
#ifndef HOSTWIN_MODULE_H
#define HOSTWIN_MODULE_H

#include <windows.h>

#include <cstdint>

namespace hostwin {

// The base address of the module a handle names (a data-file handle names
// the module it maps), or 0 for a handle that names no loaded module.
uintptr_t moduleBase(HMODULE module);

} // namespace hostwin

#endif
