/* The process as the platform describes it: the entry point of a WIN32
   program, its command line, the paths of its modules, its working folder,
   debug output. */
#ifndef HOSTWIN_WINBASE_PROCESS_H
#define HOSTWIN_WINBASE_PROCESS_H

#include "windef.h"

/* A program built with add_executable(<name> WIN32 ...) and linked to
   ctlkit::ctlkit starts here on the host too, unless it has a main of its
   own: with its module (GetModuleHandleA(NULL)), NULL, the command line
   after the program's name (as GetCommandLineA has it) and SW_SHOWNORMAL,
   what 64-bit Wine gives a 64-bit program (a 32-bit one is given
   SW_SHOWDEFAULT). */
HOSTWIN_EXTERN_C int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine,
                                    int show);

/* The program's real path in quotes, then its arguments, each as Wine
   writes it: in quotes when it holds a blank or is empty, a quote in it
   escaped with a backslash and the backslashes before it doubled. The same
   buffer for the life of the process. */
HOSTWIN_API LPSTR WINAPI GetCommandLineA(void);

/* The real path of the program (module NULL) or of a loaded library; as
   Wine: the length copied, and the last error 0. A buffer too small gets
   what fits, without a NUL: the answer is the size, with
   ERROR_INSUFFICIENT_BUFFER. A handle that names no module answers 0 with
   ERROR_MOD_NOT_FOUND. */
HOSTWIN_API DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);

/* The working folder and its length; if it does not fit (or the buffer is
   NULL), the size it needs, NUL included, and the buffer is untouched. */
HOSTWIN_API DWORD WINAPI GetCurrentDirectoryA(DWORD size, LPSTR buffer);

/* Writes the text to the standard error on the host (a debugger's output
   under the platform); NULL writes nothing. */
HOSTWIN_API void WINAPI OutputDebugStringA(LPCSTR text);

#define GetCommandLine GetCommandLineA
#define GetModuleFileName GetModuleFileNameA
#define GetCurrentDirectory GetCurrentDirectoryA
#define OutputDebugString OutputDebugStringA

#endif
