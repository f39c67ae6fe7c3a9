/* What a device context would draw text with: its background mode and its
   colours. Each context keeps its own until it is released. */
#ifndef HOSTWIN_WINGDI_ATTRIBUTES_H
#define HOSTWIN_WINGDI_ATTRIBUTES_H

#include "windef.h"

#define TRANSPARENT 1
#define OPAQUE 2
#define CLR_INVALID 0xFFFFFFFF

/* Each setter answers the old value: OPAQUE, black text and a white
   background at first. SetBkMode of another mode than the two answers 0 and
   changes nothing; a handle that is no device context answers 0 (modes) or
   CLR_INVALID (colours). */
HOSTWIN_API int WINAPI SetBkMode(HDC dc, int mode);
HOSTWIN_API int WINAPI GetBkMode(HDC dc);
HOSTWIN_API COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
HOSTWIN_API COLORREF WINAPI GetTextColor(HDC dc);
HOSTWIN_API COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
HOSTWIN_API COLORREF WINAPI GetBkColor(HDC dc);

#endif
