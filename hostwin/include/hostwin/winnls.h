/* Locale services: code pages and the linguistic comparison of texts. The
   host knows one locale, the Western one, as both the user's and the
   system's default; its programs' code page is UTF-8. */
#ifndef HOSTWIN_WINNLS_H
#define HOSTWIN_WINNLS_H

#include "windef.h"

typedef DWORD LCID;

#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800

#define NORM_IGNORECASE 0x00000001
#define LOCALE_USE_CP_ACP 0x40000000

#define CSTR_LESS_THAN 1
#define CSTR_EQUAL 2
#define CSTR_GREATER_THAN 3

/* Compares two texts in the locale's order: letters and signs first, then
   accents, then case and variant forms, and last the hyphens, apostrophes
   and control characters that the other levels skip. A count below zero
   reads up to the terminating NUL; NUL and the soft hyphen weigh nothing.
   The texts are read in the locale's own code page, 1252, as on the
   platform even for a program whose code page is UTF-8; with
   LOCALE_USE_CP_ACP in UTF-8, the code page (lstrcmpA and lstrcmpiA read
   them so). Answers CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN; 0 with
   ERROR_INVALID_PARAMETER for a null text or a locale other than the two
   defaults, ERROR_INVALID_FLAGS for any flag but NORM_IGNORECASE and
   LOCALE_USE_CP_ACP (the platform knows more locales and flags). */
HOSTWIN_API int WINAPI CompareStringA(LCID locale, DWORD flags, LPCSTR a, int countA, LPCSTR b,
                                      int countB);
#define CompareString CompareStringA

/* Code pages. The host's active and OEM code pages are both UTF-8 (65001),
   as on the platform for a program whose manifest asks for it; CP_ACP,
   CP_OEMCP, CP_THREAD_ACP and CP_UTF8 all name it. By number the host also
   knows the Western locale's single-byte pages, 1252 (ANSI) and 437 (OEM),
   which the clipboard's CF_TEXT and CF_OEMTEXT are in; no other
   (ERROR_INVALID_PARAMETER). */
#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_UTF8 65001

#define MAX_LEADBYTES 12
#define MAX_DEFAULTCHAR 2
typedef struct {
    UINT MaxCharSize;
    BYTE DefaultChar[MAX_DEFAULTCHAR];
    BYTE LeadByte[MAX_LEADBYTES];
} CPINFO, *LPCPINFO;

HOSTWIN_API UINT WINAPI GetACP(void);
HOSTWIN_API UINT WINAPI GetOEMCP(void);
/* At most 4 bytes a character in UTF-8, 1 in 1252 and 437; '?' as the
   default, no lead bytes. */
HOSTWIN_API BOOL WINAPI GetCPInfo(UINT codePage, LPCPINFO info);
/* FALSE for every byte: no page the host knows has double-byte characters. */
HOSTWIN_API BOOL WINAPI IsDBCSLeadByte(BYTE c);
HOSTWIN_API BOOL WINAPI IsDBCSLeadByteEx(UINT codePage, BYTE c);

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_COMPOSITECHECK 0x00000200
#define WC_NO_BEST_FIT_CHARS 0x00000400

/* UTF-8 to UTF-16 units and back. A count below zero converts the text with
   its terminator; a size of 0 asks for the units (bytes) needed. A byte
   sequence that is no character becomes U+FFFD (one for each lead byte and
   the continuation bytes that still fit it), a lone surrogate U+FFFD too;
   with MB_ERR_INVALID_CHARS or WC_ERR_INVALID_CHARS either fails with
   ERROR_NO_UNICODE_TRANSLATION. A result that does not fit fails with
   ERROR_INSUFFICIENT_BUFFER after writing what fits: every unit that fits,
   but only whole characters of UTF-8. A null text, a count of 0 or a size
   below 0 is ERROR_INVALID_PARAMETER; an unknown flag ERROR_INVALID_FLAGS.
   The default character means nothing in UTF-8: *usedDefault is FALSE.
   In 1252 and 437 every byte is one character and none is invalid;
   MB_USEGLYPHCHARS reads 437's control bytes as the symbols drawn for them
   (U+263A for 0x01). A character the page lacks, a lone surrogate too,
   becomes the default character (defaultChar's first byte, else '?') and
   sets *usedDefault, whatever WC_ERR_INVALID_CHARS says. Not modelled: the
   platform's best-fit replacements ('A' for U+0100 without
   WC_NO_BEST_FIT_CHARS: the host always converts as with it), MB_COMPOSITE's
   decompositions and WC_COMPOSITECHECK's compositions. */
HOSTWIN_API int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int count,
                                           LPWSTR out, int size);
HOSTWIN_API int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int count,
                                           LPSTR out, int size, LPCSTR defaultChar,
                                           LPBOOL usedDefault);

#endif
