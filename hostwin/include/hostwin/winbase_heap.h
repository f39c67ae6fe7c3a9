/* The process heap. On the host it is the C library's allocator; there is
   one heap, and HeapCreate is not modelled. */
#ifndef HOSTWIN_WINBASE_HEAP_H
#define HOSTWIN_WINBASE_HEAP_H

#include "windef.h"

#define HEAP_NO_SERIALIZE 0x00000001
#define HEAP_GENERATE_EXCEPTIONS 0x00000004
#define HEAP_ZERO_MEMORY 0x00000008
#define HEAP_REALLOC_IN_PLACE_ONLY 0x00000010

/* The same handle for the life of the process. */
HOSTWIN_API HANDLE WINAPI GetProcessHeap(void);
/* A block of at least the size (0 is allowed), zeroed with
   HEAP_ZERO_MEMORY; NULL when the heap is not the process's or there is no
   memory. HeapFree of NULL answers TRUE; HeapSize the size asked for, or
   (SIZE_T)-1 for NULL. HeapReAlloc keeps the contents, zeroes what it adds
   with HEAP_ZERO_MEMORY, and with HEAP_REALLOC_IN_PLACE_ONLY succeeds only
   when the block shrinks or keeps its size. */
HOSTWIN_API LPVOID WINAPI HeapAlloc(HANDLE heap, DWORD flags, SIZE_T size);
HOSTWIN_API LPVOID WINAPI HeapReAlloc(HANDLE heap, DWORD flags, LPVOID block, SIZE_T size);
HOSTWIN_API BOOL WINAPI HeapFree(HANDLE heap, DWORD flags, LPVOID block);
HOSTWIN_API SIZE_T WINAPI HeapSize(HANDLE heap, DWORD flags, LPCVOID block);

#endif
