/* FormatMessageA. */
#ifndef HOSTWIN_WINBASE_MESSAGE_H
#define HOSTWIN_WINBASE_MESSAGE_H

#include "windef.h"

#include <stdarg.h>

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FF

#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_ENGLISH_US 0x01
#define MAKELANGID(primary, sub) ((((WORD)(sub)) << 10) | (WORD)(primary))

#define ERROR_NOT_OWNER 288L
#define ERROR_MR_MID_NOT_FOUND 317L

/* The system's texts are those of the error codes hostwin sets (and a few
   more), in English whatever the language asked for, each ending in CR LF
   as Wine words them; another code is ERROR_MR_MID_NOT_FOUND. A module's
   message tables are not modelled (ERROR_RESOURCE_DATA_NOT_FOUND).
   Inserts %1 to %99 with an optional printf format (!d!, !5s!, ...; not *)
   come from the va_list or, with FORMAT_MESSAGE_ARGUMENT_ARRAY, an array of
   DWORD_PTR; %n is CR LF, %t a tab, %0 ends the message, %% and any other
   character after % that character; a line end in the text is CR LF, or a
   blank with FORMAT_MESSAGE_MAX_WIDTH_MASK (other widths are not modelled).
   Answers the length without the NUL; 0 with ERROR_INSUFFICIENT_BUFFER when
   it does not fit, or with ERROR_INVALID_PARAMETER for a % at the end or an
   insert without arguments. FORMAT_MESSAGE_ALLOCATE_BUFFER stores a buffer
   from LocalAlloc at *(LPSTR*)buffer, of at least size bytes. */
HOSTWIN_API DWORD WINAPI FormatMessageA(DWORD flags, LPCVOID source, DWORD code, DWORD language,
                                        LPSTR buffer, DWORD size, va_list* arguments);

#define FormatMessage FormatMessageA

#endif
