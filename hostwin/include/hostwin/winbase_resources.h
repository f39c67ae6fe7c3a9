/* A module's resources, as the resource compiler wrote them from the
   module's .rc files (ctlkit_add_resources places them in a program or a
   shared library on the host as on the platform). */
#ifndef HOSTWIN_WINBASE_RESOURCES_H
#define HOSTWIN_WINBASE_RESOURCES_H

#include "windef.h"
#include "winuser_resources.h"

#define RT_CURSOR MAKEINTRESOURCEA(1)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_MENU MAKEINTRESOURCEA(4)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_FONTDIR MAKEINTRESOURCEA(7)
#define RT_FONT MAKEINTRESOURCEA(8)
#define RT_ACCELERATOR MAKEINTRESOURCEA(9)
#define RT_RCDATA MAKEINTRESOURCEA(10)
#define RT_MESSAGETABLE MAKEINTRESOURCEA(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCEA(12)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)
#define RT_VERSION MAKEINTRESOURCEA(16)
#define RT_MANIFEST MAKEINTRESOURCEA(24)

/* FindResourceA: the resource of that name and type in the module (NULL:
   the program), each a number (MAKEINTRESOURCE(12), or "#12") or a text
   compared without regard to case. Of several languages it takes the
   neutral one, then English, then the first. NULL on failure, with
   ERROR_RESOURCE_DATA_NOT_FOUND for a module without resources (or a handle
   that names no module), ERROR_RESOURCE_TYPE_NOT_FOUND, or
   ERROR_RESOURCE_NAME_NOT_FOUND. LoadResource gives the data, which stays
   valid while the module is loaded; LockResource gives its address and
   SizeofResource its size. A handle FindResourceA did not give (or whose
   module is gone) answers NULL or 0 with ERROR_RESOURCE_DATA_NOT_FOUND,
   where the platform would read through it. FreeResource does nothing and
   answers FALSE, as on the platform. */
HOSTWIN_API HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HOSTWIN_API HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource);
HOSTWIN_API DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource);
HOSTWIN_API LPVOID WINAPI LockResource(HGLOBAL data);
HOSTWIN_API BOOL WINAPI FreeResource(HGLOBAL data);
#define FindResource FindResourceA

#endif
