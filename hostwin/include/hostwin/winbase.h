/* Kernel services: threads, the last error, modules. On the host a
   resource module is a folder; see LoadLibraryExA. */
#ifndef HOSTWIN_WINBASE_H
#define HOSTWIN_WINBASE_H

#include "windef.h"

HOSTWIN_API DWORD WINAPI GetCurrentThreadId(void);
HOSTWIN_API DWORD WINAPI GetLastError(void);
HOSTWIN_API void WINAPI SetLastError(DWORD error);
HOSTWIN_API void WINAPI Sleep(DWORD milliseconds);

#define LOAD_LIBRARY_AS_DATAFILE 0x00000002
#define LOAD_LIBRARY_AS_IMAGE_RESOURCE 0x00000020
#define LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE 0x00000040

/* GetModuleHandleA(NULL) is the process module. LoadLibraryExA of a folder
   (any flags) gives a resource module whose bitmaps are the folder's .bmp
   files; FreeLibrary releases it. */
HOSTWIN_API HMODULE WINAPI GetModuleHandleA(LPCSTR name);
HOSTWIN_API HMODULE WINAPI LoadLibraryA(LPCSTR name);
HOSTWIN_API HMODULE WINAPI LoadLibraryExA(LPCSTR name, HANDLE reserved, DWORD flags);
HOSTWIN_API BOOL WINAPI FreeLibrary(HMODULE module);

#endif
