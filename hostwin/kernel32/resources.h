// A module's resources as the other units of hostwin see them.
#ifndef HOSTWIN_RESOURCES_H
#define HOSTWIN_RESOURCES_H

#include <windows.h>

#include <cstdint>

namespace hostwin {

// One resource: its bytes stay valid while its module is loaded.
struct ResourceData {
    const uint8_t* data = nullptr;
    DWORD size = 0;
};

// Finds a resource by type and name (each a number by MAKEINTRESOURCE or
// "#12", or a text compared case-insensitively) in the language that
// FindResourceA prefers. Gives ERROR_SUCCESS, or the error code the
// platform leaves: ERROR_RESOURCE_DATA_NOT_FOUND for a module with no
// resources (or a handle that names none), ERROR_RESOURCE_TYPE_NOT_FOUND,
// ERROR_RESOURCE_NAME_NOT_FOUND.
DWORD findResource(HMODULE module, LPCSTR type, LPCSTR name, ResourceData& found);

} // namespace hostwin

#endif
