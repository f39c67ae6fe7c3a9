/* Kernel services: threads, the last error, modules, comparing texts. On
   the host a resource module is a folder; see LoadLibraryExA. */
#ifndef HOSTWIN_WINBASE_H
#define HOSTWIN_WINBASE_H

#include "windef.h"

HOSTWIN_API DWORD WINAPI GetCurrentThreadId(void);
/* Milliseconds since an arbitrary start, as the platform counts them: it
   wraps after 49.7 days, so compare two readings by their difference. */
HOSTWIN_API DWORD WINAPI GetTickCount(void);
HOSTWIN_API DWORD WINAPI GetLastError(void);
HOSTWIN_API void WINAPI SetLastError(DWORD error);
HOSTWIN_API void WINAPI Sleep(DWORD milliseconds);

#define LOAD_LIBRARY_AS_DATAFILE 0x00000002
#define LOAD_LIBRARY_AS_IMAGE_RESOURCE 0x00000020
#define LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE 0x00000040

/* Modules. GetModuleHandleA(NULL) is the process module, which holds no
   resources; given a name, the module loaded the ordinary way from that path
   or folder name, else NULL with ERROR_MOD_NOT_FOUND.
   On the host a resource module is a folder (a path relative to the working
   folder, or absolute), whose bitmap resources are its .bmp files.
   LoadLibraryA and LoadLibraryExA without a data-file flag load it the
   ordinary way: loading it again gives the same handle, one more reference.
   With LOAD_LIBRARY_AS_DATAFILE (or _EXCLUSIVE, or AS_IMAGE_RESOURCE) each
   load gives a handle of its own with the low bit set, unless the folder is
   already loaded the ordinary way, whose handle (and count) it shares.
   Failures, as the platform's: a null or empty name ERROR_INVALID_PARAMETER;
   a missing path ERROR_MOD_NOT_FOUND, or ERROR_FILE_NOT_FOUND for a data
   file; a path that is not a folder ERROR_BAD_EXE_FORMAT.
   FreeLibrary drops one reference: FALSE with ERROR_INVALID_HANDLE for NULL,
   ERROR_BAD_EXE_FORMAT for a stale data-file handle, ERROR_MOD_NOT_FOUND for
   any other handle that names no loaded module. */
HOSTWIN_API HMODULE WINAPI GetModuleHandleA(LPCSTR name);
HOSTWIN_API HMODULE WINAPI LoadLibraryA(LPCSTR name);
HOSTWIN_API HMODULE WINAPI LoadLibraryExA(LPCSTR name, HANDLE reserved, DWORD flags);
HOSTWIN_API BOOL WINAPI FreeLibrary(HMODULE module);

/* -1, 0 or 1 as a sorts before, with or after b in the user's locale
   (CompareStringA with no flags, or NORM_IGNORECASE for lstrcmpiA). A null
   text sorts before every other; two are equal. */
HOSTWIN_API int WINAPI lstrcmpA(LPCSTR a, LPCSTR b);
HOSTWIN_API int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b);

/* Generic names, as the platform's headers map them without UNICODE. */
#define GetModuleHandle GetModuleHandleA
#define LoadLibrary LoadLibraryA
#define LoadLibraryEx LoadLibraryExA
#define lstrcmp lstrcmpA
#define lstrcmpi lstrcmpiA

#endif
