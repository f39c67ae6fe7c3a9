/* Characters of the host's code page, UTF-8: case and classes of single
   bytes and of texts, stepping through a text, and the W forms of sending
   and posting, for text messages in UTF-16 units. */
#ifndef HOSTWIN_WINUSER_TEXT_H
#define HOSTWIN_WINUSER_TEXT_H

#include "windef.h"

#define WM_UNICHAR 0x0109
#define UNICODE_NOCHAR 0xFFFF

/* A text (changed in place and returned), or a single byte when the pointer
   is below 0x10000 (the byte returned as a pointer). A text changes case
   character by character, in every script the platform maps (ß and other
   letters without a single capital keep theirs); a byte only in ASCII, as
   a byte above 0x7F is no character of UTF-8 alone. */
HOSTWIN_API LPSTR WINAPI CharUpperA(LPSTR text);
HOSTWIN_API LPSTR WINAPI CharLowerA(LPSTR text);
/* The first `length` bytes; answers `length`, or 0 when the result does not
   fit them (whole characters go in as far as they fit). */
HOSTWIN_API DWORD WINAPI CharUpperBuffA(LPSTR text, DWORD length);
HOSTWIN_API DWORD WINAPI CharLowerBuffA(LPSTR text, DWORD length);
/* ASCII letters and digits only: a byte above 0x7F is none. */
HOSTWIN_API BOOL WINAPI IsCharAlphaA(CHAR c);
HOSTWIN_API BOOL WINAPI IsCharAlphaNumericA(CHAR c);
HOSTWIN_API BOOL WINAPI IsCharUpperA(CHAR c);
HOSTWIN_API BOOL WINAPI IsCharLowerA(CHAR c);
/* One byte on (not past the terminator) or back (not before the start): the
   platform steps UTF-8 byte by byte, having no lead bytes for it. */
HOSTWIN_API LPSTR WINAPI CharNextA(LPCSTR at);
HOSTWIN_API LPSTR WINAPI CharPrevA(LPCSTR start, LPCSTR at);

/* SendMessageA with the text of WM_SETTEXT, EM_REPLACESEL and LB_ADDSTRING
   given, and that of WM_GETTEXT taken, in UTF-16 units (WM_GETTEXTLENGTH
   counts them); other messages go as they are. WM_CHAR of a UTF-16 unit:
   a window that answers WM_UNICHAR of UNICODE_NOCHAR with TRUE (the edit
   field does) gets the unit in WM_UNICHAR, even half of a pair; any other
   gets WM_CHAR of the unit when it is below 0x100, else of '?'. */
HOSTWIN_API LRESULT WINAPI SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
/* PostMessageA, with WM_CHAR of a unit as an A window takes it: the unit
   when below 0x100, else '?'. */
HOSTWIN_API BOOL WINAPI PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

#define CharUpper CharUpperA
#define CharLower CharLowerA
#define CharUpperBuff CharUpperBuffA
#define CharLowerBuff CharLowerBuffA
#define IsCharAlpha IsCharAlphaA
#define IsCharAlphaNumeric IsCharAlphaNumericA
#define IsCharUpper IsCharUpperA
#define IsCharLower IsCharLowerA
#define CharNext CharNextA
#define CharPrev CharPrevA

#endif
