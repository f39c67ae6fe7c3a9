/* Locale services: the linguistic comparison of texts. The host knows one
   locale, the Western one of code page 1252, as both the user's and the
   system's default. */
#ifndef HOSTWIN_WINNLS_H
#define HOSTWIN_WINNLS_H

#include "windef.h"

typedef DWORD LCID;

#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800

#define NORM_IGNORECASE 0x00000001

#define CSTR_LESS_THAN 1
#define CSTR_EQUAL 2
#define CSTR_GREATER_THAN 3

/* Compares two texts in the locale's order: letters and signs first, then
   accents, then case and variant forms, and last the hyphens, apostrophes
   and control characters that the other levels skip. A count below zero
   reads up to the terminating NUL; NUL and the soft hyphen weigh nothing.
   Answers CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN; 0 with
   ERROR_INVALID_PARAMETER for a null text or a locale other than the two
   defaults, ERROR_INVALID_FLAGS for any flag but NORM_IGNORECASE (the
   platform knows more locales and flags). */
HOSTWIN_API int WINAPI CompareStringA(LCID locale, DWORD flags, LPCSTR a, int countA, LPCSTR b,
                                      int countB);
#define CompareString CompareStringA

#endif
