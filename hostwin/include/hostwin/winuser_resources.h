/* Resources of a module: bitmaps, named by text or by number; the system's
   cursors and icons. */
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
#define LoadBitmap LoadBitmapA

/* The system's cursors and icons, for a null module: one handle for each,
   the same every time, never to be destroyed. Nothing is drawn with them
   on the host. Any other name, or a module's own cursor or icon (the host's
   modules have none), answers NULL with the platform's errors:
   ERROR_RESOURCE_TYPE_NOT_FOUND for the system's, ERROR_RESOURCE_DATA_NOT_FOUND
   for the process module, as for bitmaps. */
#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_CROSS MAKEINTRESOURCEA(32515)
#define IDC_UPARROW MAKEINTRESOURCEA(32516)
#define IDC_SIZENWSE MAKEINTRESOURCEA(32642)
#define IDC_SIZENESW MAKEINTRESOURCEA(32643)
#define IDC_SIZEWE MAKEINTRESOURCEA(32644)
#define IDC_SIZENS MAKEINTRESOURCEA(32645)
#define IDC_SIZEALL MAKEINTRESOURCEA(32646)
#define IDC_NO MAKEINTRESOURCEA(32648)
#define IDC_HAND MAKEINTRESOURCEA(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEA(32650)
#define IDC_HELP MAKEINTRESOURCEA(32651)
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDI_HAND MAKEINTRESOURCEA(32513)
#define IDI_QUESTION MAKEINTRESOURCEA(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEA(32515)
#define IDI_ASTERISK MAKEINTRESOURCEA(32516)
#define IDI_WINLOGO MAKEINTRESOURCEA(32517)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK
HOSTWIN_API HCURSOR WINAPI LoadCursorA(HINSTANCE module, LPCSTR name);
HOSTWIN_API HICON WINAPI LoadIconA(HINSTANCE module, LPCSTR name);
#define LoadCursor LoadCursorA
#define LoadIcon LoadIconA

#endif
