/* Resources of a module: bitmaps, named by text or by number. */
#ifndef HOSTWIN_WINUSER_RESOURCES_H
#define HOSTWIN_WINUSER_RESOURCES_H

#include "windef.h"

#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA

/* The bitmap resource of that name in the module, or NULL. On the host a
   module's bitmaps are the .bmp files of its folder, named by file name
   without extension, compared case-insensitively; a file named by digits
   ("12.bmp") is the numbered resource that MAKEINTRESOURCE(12) or "#12"
   names, and the text "12" does not. Failures leave the platform's codes:
   ERROR_RESOURCE_NAME_NOT_FOUND for a name the module lacks,
   ERROR_RESOURCE_TYPE_NOT_FOUND for a module with no bitmaps at all,
   ERROR_RESOURCE_DATA_NOT_FOUND for the process module (it has no resources)
   or a handle that names no module. A null module means the system's bitmaps
   (the OBM_ numbers) on the platform; the host has none, and answers
   ERROR_RESOURCE_NAME_NOT_FOUND. A file that is not a well-formed BMP (RLE
   compression included) loads as NULL with ERROR_INVALID_DATA. */
HOSTWIN_API HBITMAP WINAPI LoadBitmapA(HINSTANCE module, LPCSTR name);

#endif
