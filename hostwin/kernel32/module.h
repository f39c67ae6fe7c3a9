// Resource modules as the other units of hostwin see them.
#ifndef HOSTWIN_MODULE_H
#define HOSTWIN_MODULE_H

#include <windows.h>

#include <string>

namespace hostwin {

// Finds the file that holds a module's bitmap resource of that name (text, or
// a number by MAKEINTRESOURCE or "#12"). Gives ERROR_SUCCESS and the file's
// path, or the error code LoadBitmapA leaves for a bitmap it cannot find.
DWORD findBitmapFile(HINSTANCE module, LPCSTR name, std::string& path);

// Whether the handle names a module loaded from a folder (not the process
// module, which is no folder).
bool isFolderModule(HINSTANCE module);

} // namespace hostwin

#endif
