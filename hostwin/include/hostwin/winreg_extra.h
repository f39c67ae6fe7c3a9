/* Registry calls made of the others: removing a tree, removing a key with
   a view, reading a typed value in one call. */
#ifndef HOSTWIN_WINREG_EXTRA_H
#define HOSTWIN_WINREG_EXTRA_H

#include "winreg.h"

#define RRF_RT_REG_NONE 0x00000001
#define RRF_RT_REG_SZ 0x00000002
#define RRF_RT_REG_EXPAND_SZ 0x00000004
#define RRF_RT_REG_BINARY 0x00000008
#define RRF_RT_REG_DWORD 0x00000010
#define RRF_RT_REG_MULTI_SZ 0x00000020
#define RRF_RT_REG_QWORD 0x00000040
#define RRF_RT_DWORD (RRF_RT_REG_BINARY | RRF_RT_REG_DWORD)
#define RRF_RT_QWORD (RRF_RT_REG_BINARY | RRF_RT_REG_QWORD)
#define RRF_RT_ANY 0x0000FFFF
#define RRF_NOEXPAND 0x10000000
#define RRF_ZEROONFAILURE 0x20000000

#define ERROR_DATATYPE_MISMATCH 1629L
#define ERROR_UNSUPPORTED_TYPE 1630L

/* Removes the subkey with everything below it; with no subkey, everything
   below the key and its values, the key itself staying. */
HOSTWIN_API LSTATUS WINAPI RegDeleteTreeA(HKEY key, LPCSTR subKey);
/* RegDeleteKeyA, in the view that KEY_WOW64_32KEY asks for as
   RegOpenKeyExA takes it (a path from HKEY_LOCAL_MACHINE into Software
   reaches Software\Wow6432Node). */
HOSTWIN_API LSTATUS WINAPI RegDeleteKeyExA(HKEY key, LPCSTR subKey, REGSAM view, DWORD reserved);
/* Reads a value of the subkey (NULL: of the key) if its type is one that
   the RRF_RT_ flags allow, else ERROR_UNSUPPORTED_TYPE. Texts come with
   their NUL even if stored without; REG_EXPAND_SZ is expanded from the
   environment into a REG_SZ unless RRF_NOEXPAND. Sizes as
   RegQueryValueExA's; data without a size is ERROR_INVALID_PARAMETER.
   RRF_ZEROONFAILURE zeroes the buffer when the
   call fails. */
HOSTWIN_API LSTATUS WINAPI RegGetValueA(HKEY key, LPCSTR subKey, LPCSTR value, DWORD flags,
                                        LPDWORD type, PVOID data, LPDWORD size);

#define RegDeleteTree RegDeleteTreeA
#define RegDeleteKeyEx RegDeleteKeyExA
#define RegGetValue RegGetValueA

#endif
