/* The kernel's string and arithmetic helpers, and user32's wsprintfA. */
#ifndef HOSTWIN_WINBASE_STRINGS_H
#define HOSTWIN_WINBASE_STRINGS_H

#include "windef.h"

#include <stdarg.h>
#include <string.h>

#define WINAPIV

/* The length of a text; 0 for NULL. */
HOSTWIN_API int WINAPI lstrlenA(LPCSTR text);
/* Copies at most size - 1 bytes and a NUL; answers the target. Size 0
   writes nothing, a negative one does not bound the copy; a NULL source or
   target answers NULL. */
HOSTWIN_API LPSTR WINAPI lstrcpynA(LPSTR target, LPCSTR source, int size);
/* strcpy and strcat; NULL when either text is NULL. */
HOSTWIN_API LPSTR WINAPI lstrcpyA(LPSTR target, LPCSTR source);
HOSTWIN_API LPSTR WINAPI lstrcatA(LPSTR target, LPCSTR source);

/* a * b / c in 64 bits, rounded half away from zero; -1 when c is 0 or the
   result does not fit (beyond +-2147483647). */
HOSTWIN_API int WINAPI MulDiv(int a, int b, int c);

/* The platform's small printf: %d %i %u %x %X %c %s %p (the pointer's
   width in upper-case hex), the flags - 0 #, a width and a precision
   written out (no *), the sizes h l I32 I64 (and w, h on c and s). Any
   other conversion character is written out itself and takes no argument;
   no floating point. A NULL %s is "(null)". At most 1023 bytes and a NUL are
   written: then the answer is 1024, else the length written. Wide texts
   (%S, %ls, %lc, %C) are not modelled: they write nothing. */
HOSTWIN_API int WINAPIV wsprintfA(LPSTR buffer, LPCSTR format, ...);
HOSTWIN_API int WINAPI wvsprintfA(LPSTR buffer, LPCSTR format, va_list arguments);

#define ZeroMemory(target, size) memset((target), 0, (size))
#define FillMemory(target, size, fill) memset((target), (fill), (size))
#define CopyMemory(target, source, size) memcpy((target), (source), (size))
#define MoveMemory(target, source, size) memmove((target), (source), (size))
#define SecureZeroMemory ZeroMemory

#define lstrlen lstrlenA
#define lstrcpyn lstrcpynA
#define lstrcpy lstrcpyA
#define lstrcat lstrcatA
#define wsprintf wsprintfA
#define wvsprintf wvsprintfA

#endif
