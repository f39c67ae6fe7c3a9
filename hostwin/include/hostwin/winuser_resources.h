/* Resources of a module: bitmaps and texts, named by text or by number; the
   system's cursors and icons. */
#ifndef HOSTWIN_WINUSER_RESOURCES_H
#define HOSTWIN_WINUSER_RESOURCES_H

#include "windef.h"

#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA

/* The bitmap resource of that name in the module (see FindResourceA), or
   NULL with FindResourceA's error. A null module means the system's bitmaps
   (the OBM_ numbers) on the platform; the host has none, and answers
   ERROR_RESOURCE_NAME_NOT_FOUND. Data that is no well-formed bitmap (RLE
   compression included) loads as NULL with ERROR_INVALID_DATA. A bitmap
   whose rows are stored top-down loads black, as Wine loads it. */
HOSTWIN_API HBITMAP WINAPI LoadBitmapA(HINSTANCE module, LPCSTR name);
#define LoadBitmap LoadBitmapA

/* LoadImageA: bitmaps only (IMAGE_BITMAP), from the module's resources as
   LoadBitmapA loads them or, with LR_LOADFROMFILE, from a BMP file (NULL
   with ERROR_FILE_NOT_FOUND if it cannot be read). A cx or cy above 0
   stretches the bitmap to that size, nearest pixel. The other flags are
   taken and change nothing: the bitmap is device-dependent, never a DIB
   section. Any other type answers NULL with ERROR_RESOURCE_TYPE_NOT_FOUND. */
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define LR_DEFAULTCOLOR 0x00000000
#define LR_MONOCHROME 0x00000001
#define LR_LOADFROMFILE 0x00000010
#define LR_LOADTRANSPARENT 0x00000020
#define LR_DEFAULTSIZE 0x00000040
#define LR_LOADMAP3DCOLORS 0x00001000
#define LR_CREATEDIBSECTION 0x00002000
#define LR_SHARED 0x00008000
HOSTWIN_API HANDLE WINAPI LoadImageA(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy,
                                     UINT flags);
#define LoadImage LoadImageA

/* LoadStringA: the module's text of that number (a STRINGTABLE entry),
   converted to the ANSI code page, copied as far as size - 1 characters
   allow and ended with a NUL; answers the characters copied, 0 (and an
   empty buffer) for a number the module lacks. A size of 0 answers -1 and
   writes nothing, as Wine does; a null buffer answers 0, where the platform
   would write through it. */
HOSTWIN_API int WINAPI LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size);
#define LoadString LoadStringA

/* The system's cursors and icons, for a null module: one handle for each,
   the same every time, never to be destroyed. Nothing is drawn with them
   on the host. Any other system name answers NULL with
   ERROR_RESOURCE_TYPE_NOT_FOUND. A module's own (an ICON or CURSOR of its .rc
   file) gives one handle per resource, the same every time; one it lacks
   answers NULL with FindResourceA's error. */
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
