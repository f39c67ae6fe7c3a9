/* Resources of a module: bitmaps, named by text or by number. */
#ifndef HOSTWIN_WINUSER_RESOURCES_H
#define HOSTWIN_WINUSER_RESOURCES_H

#include "windef.h"

#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA

/* The bitmap resource of that name in the module, or NULL. On the host a
   module's bitmaps are the .bmp files of its folder, named by file name
   without extension, compared case-insensitively ("#12" names 12). */
HOSTWIN_API HBITMAP WINAPI LoadBitmapA(HINSTANCE module, LPCSTR name);

#endif
