/* The clipboard, shared by the programs of one host session: the user's
   login session ($XDG_RUNTIME_DIR, else one per user in /tmp), or the file
   that $CTLKIT_CLIPBOARD names. One thread at a time has it open; a second
   OpenClipboard, from any thread of any process of the session, answers
   FALSE with ERROR_ACCESS_DENIED until the first closes it (or its process
   ends). Changes reach the other programs at CloseClipboard.
   Data are global memory blocks (GlobalAlloc): SetClipboardData copies the
   block and takes it over (the program must not free it), and NULL offers a
   format without data, which GetClipboardData then answers NULL for (no
   rendering is asked). GetClipboardData answers a block of the clipboard's,
   valid until it is next emptied or changed by another program. At
   CloseClipboard the text formats CF_TEXT (code page 1252), CF_OEMTEXT (437)
   and CF_UNICODETEXT that were not given are made from those that were
   (CF_UNICODETEXT first), character for character over the whole block,
   with the last character set to 0, as Wine makes them, and CF_LOCALE
   (0x0409) with them; a character the code page lacks becomes '?' (the
   platform's best-fit replacements are not made).
   Without the clipboard open, EmptyClipboard, SetClipboardData and
   GetClipboardData fail with ERROR_CLIPBOARD_NOT_OPEN. */
#ifndef HOSTWIN_WINUSER_CLIPBOARD_H
#define HOSTWIN_WINUSER_CLIPBOARD_H

#include "windef.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_UNICODETEXT 13
#define CF_LOCALE 16
#define CF_PRIVATEFIRST 0x0200
#define CF_PRIVATELAST 0x02FF

HOSTWIN_API BOOL WINAPI OpenClipboard(HWND owner);
HOSTWIN_API BOOL WINAPI CloseClipboard(void);
HOSTWIN_API BOOL WINAPI EmptyClipboard(void);
HOSTWIN_API HANDLE WINAPI SetClipboardData(UINT format, HANDLE data);
HOSTWIN_API HANDLE WINAPI GetClipboardData(UINT format);
HOSTWIN_API BOOL WINAPI IsClipboardFormatAvailable(UINT format);
HOSTWIN_API int WINAPI CountClipboardFormats(void);
/* The formats in the order they were given, the made ones after; 0 ends. */
HOSTWIN_API UINT WINAPI EnumClipboardFormats(UINT format);

#endif
