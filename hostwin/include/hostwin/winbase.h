/* Kernel services: threads, the last error, modules, comparing texts. On
   the host a module is a shared library or the program; see LoadLibraryExA. */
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

/* Modules: on the host the program and its shared libraries, each handle
   the address the module is loaded at. GetModuleHandleA(NULL) is the
   program; given a name, the loaded library of that path or file name
   (libfoo.so), else NULL with ERROR_MOD_NOT_FOUND. A library's resources
   are those its .rc files put in it (see FindResourceA).
   LoadLibraryA and LoadLibraryExA without a data-file flag load a shared
   library (a name without a folder is looked for beside the program, then in
   the working folder, then where the system looks): loading it again gives
   the same handle, one more reference. With LOAD_LIBRARY_AS_DATAFILE (or
   _EXCLUSIVE, or AS_IMAGE_RESOURCE) each load gives a handle of its own with
   the low bit set, unless the library is already loaded the ordinary way,
   whose handle (and count) it then shares; the host cannot map a library
   without running it, so its initialisation runs as for an ordinary load.
   Failures, as the platform's: a null or empty name ERROR_INVALID_PARAMETER;
   a missing file ERROR_MOD_NOT_FOUND, or ERROR_FILE_NOT_FOUND for a data
   file; a file that is no shared library (a folder, a program, a DLL)
   ERROR_BAD_EXE_FORMAT.
   FreeLibrary drops one reference: FALSE with ERROR_INVALID_HANDLE for NULL,
   ERROR_BAD_EXE_FORMAT for a stale data-file handle, ERROR_MOD_NOT_FOUND for
   any other handle that names no loaded module. The program and the
   libraries it was linked with stay loaded. */
HOSTWIN_API HMODULE WINAPI GetModuleHandleA(LPCSTR name);
HOSTWIN_API HMODULE WINAPI LoadLibraryA(LPCSTR name);
HOSTWIN_API HMODULE WINAPI LoadLibraryExA(LPCSTR name, HANDLE reserved, DWORD flags);
HOSTWIN_API BOOL WINAPI FreeLibrary(HMODULE module);

/* -1, 0 or 1 as a sorts before, with or after b in the user's locale
   (CompareStringA with no flags, or NORM_IGNORECASE for lstrcmpiA). A null
   text sorts before every other; two are equal. */
HOSTWIN_API int WINAPI lstrcmpA(LPCSTR a, LPCSTR b);
HOSTWIN_API int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b);

/* Global memory, as the clipboard takes it. GMEM_FIXED gives the block's own
   address; GMEM_MOVEABLE a handle that GlobalLock turns into the address (NULL
   for a block of 0 bytes), counting locks: GlobalUnlock answers TRUE while
   locks remain, FALSE with the last error NO_ERROR at the last one and FALSE
   with ERROR_NOT_LOCKED when none was held (TRUE for a fixed block).
   GlobalFree answers NULL when it freed the block, else the handle given
   (ERROR_INVALID_HANDLE); GlobalSize answers 0 for an unknown handle.
   GlobalHandle gives the handle of a block's address. */
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_DDESHARE 0x2000
#define GMEM_SHARE GMEM_DDESHARE
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
HOSTWIN_API HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes);
HOSTWIN_API LPVOID WINAPI GlobalLock(HGLOBAL memory);
HOSTWIN_API BOOL WINAPI GlobalUnlock(HGLOBAL memory);
HOSTWIN_API HGLOBAL WINAPI GlobalFree(HGLOBAL memory);
HOSTWIN_API SIZE_T WINAPI GlobalSize(HGLOBAL memory);
HOSTWIN_API HGLOBAL WINAPI GlobalHandle(LPCVOID address);

/* Local memory is global memory, as on the platform: LocalAlloc gives a
   fixed block (LMEM_ZEROINIT zeroes it) that the Global calls take, and
   LocalFree frees any block as GlobalFree does, answering alike. Moveable
   local blocks are not modelled: every block LocalAlloc gives is fixed. */
#define LMEM_FIXED 0x0000
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
HOSTWIN_API HLOCAL WINAPI LocalAlloc(UINT flags, SIZE_T bytes);
HOSTWIN_API HLOCAL WINAPI LocalFree(HLOCAL memory);

/* Closes the handle of a kernel object; the object goes with its last
   handle. Mutexes are the only kind the host hands out. FALSE with
   ERROR_INVALID_HANDLE, as under Wine, for a handle that names none: a
   closed one, NULL, or the handle of a module, a heap, a memory block or a
   window. */
HOSTWIN_API BOOL WINAPI CloseHandle(HANDLE object);

/* Generic names, as the platform's headers map them without UNICODE. */
#define GetModuleHandle GetModuleHandleA
#define LoadLibrary LoadLibraryA
#define LoadLibraryEx LoadLibraryExA
#define lstrcmp lstrcmpA
#define lstrcmpi lstrcmpiA

#endif
