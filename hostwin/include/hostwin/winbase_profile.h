/* Profile files: INI files of sections and "key=value" lines, read and
   written as Wine does, with CR LF at the ends of the lines it writes. A
   file name without a folder is taken in the host's stand-in for the
   Windows folder: $XDG_CONFIG_HOME/ctlkit (else ~/.config/ctlkit). */
#ifndef HOSTWIN_WINBASE_PROFILE_H
#define HOSTWIN_WINBASE_PROFILE_H

#include "windef.h"

/* The value of the key in the first section of that name (names compare
   without regard to case and to blanks around them), blanks around it and
   a pair of quotes around it taken off; else the default with its trailing
   blanks taken off (NULL: ""). With no key, the names of the section's keys;
   with no section, the names of the sections; each with a NUL, and one more
   at the end. Answers the length copied without the last NUL. A value cut
   to fit answers size - 1; a list cut to fit holds whole names and answers
   size - 2. No buffer or size 0 answers 0. A file that cannot be read has
   no keys. */
HOSTWIN_API DWORD WINAPI GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback,
                                                  LPSTR buffer, DWORD size, LPCSTR file);
/* The value's leading decimal number (0 if it has none), else the default. */
HOSTWIN_API UINT WINAPI GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT fallback,
                                              LPCSTR file);
/* Sets the key's value (blanks around it taken off) in the first section of
   that name, adding the section at the end and the key after the section's
   last key; a NULL value removes the key, a NULL key the whole section. The
   other lines of the file stay as they are. FALSE when the file cannot be
   written, or with no section. */
HOSTWIN_API BOOL WINAPI WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value,
                                                   LPCSTR file);
/* The same on win.ini. */
HOSTWIN_API DWORD WINAPI GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback,
                                           LPSTR buffer, DWORD size);
HOSTWIN_API UINT WINAPI GetProfileIntA(LPCSTR section, LPCSTR key, INT fallback);
HOSTWIN_API BOOL WINAPI WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value);

#define GetPrivateProfileString GetPrivateProfileStringA
#define GetPrivateProfileInt GetPrivateProfileIntA
#define WritePrivateProfileString WritePrivateProfileStringA
#define GetProfileString GetProfileStringA
#define GetProfileInt GetProfileIntA
#define WriteProfileString WriteProfileStringA

#endif
