/* Mutexes, the kernel objects a program uses to run once or to share a
   resource between its threads. */
#ifndef HOSTWIN_WINBASE_SYNC_H
#define HOSTWIN_WINBASE_SYNC_H

#include "windef.h"
#include "winreg.h" /* SECURITY_ATTRIBUTES, SYNCHRONIZE */

#define INFINITE 0xFFFFFFFF
#define WAIT_OBJECT_0 0x00000000L
#define WAIT_ABANDONED 0x00000080L
#define WAIT_TIMEOUT 258L
#define WAIT_FAILED ((DWORD)0xFFFFFFFF)
#define MUTEX_ALL_ACCESS 0x001F0001

/* A mutex, owned by the calling thread if asked. A name already in use in
   the process, or by a live mutex of another process of the same user,
   gives a handle with ERROR_ALREADY_EXISTS (the last error is 0 otherwise),
   and the mutex is not taken: so a program can tell that it runs twice.
   Between processes only that is modelled; waiting and ownership are the
   process's own. */
HOSTWIN_API HANDLE WINAPI CreateMutexA(LPSECURITY_ATTRIBUTES security, BOOL initialOwner,
                                       LPCSTR name);
/* A handle to a named mutex of this process; NULL with ERROR_FILE_NOT_FOUND. */
HOSTWIN_API HANDLE WINAPI OpenMutexA(DWORD access, BOOL inherit, LPCSTR name);
/* FALSE with ERROR_NOT_OWNER unless the calling thread owns the mutex. */
HOSTWIN_API BOOL WINAPI ReleaseMutex(HANDLE mutex);
/* Takes the mutex (again, if the thread owns it: each take needs its
   release) within the milliseconds (INFINITE: no limit): WAIT_OBJECT_0, else
   WAIT_TIMEOUT; WAIT_FAILED with ERROR_INVALID_HANDLE for a handle that is
   no mutex. A mutex whose owner thread ends stays owned (abandoning is not
   modelled). */
HOSTWIN_API DWORD WINAPI WaitForSingleObject(HANDLE object, DWORD milliseconds);
/* CloseHandle (winbase.h) closes a mutex's handle; the mutex goes with its
   last handle. */

#define CreateMutex CreateMutexA
#define OpenMutex OpenMutexA

#endif
