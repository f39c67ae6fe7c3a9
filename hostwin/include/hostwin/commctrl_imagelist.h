/* Image lists: sets of equally sized images, added from bitmaps.
   ImageList_Create fails (NULL) for a width or height of 0 or less; the
   initial count and growth are hints. ImageList_Add cuts one image from each
   whole cx columns of the bitmap and answers the index of the first, keeping
   its own copy of the pixels; a bitmap narrower than cx adds nothing and
   answers the current count, as the platform does; a null or stale bitmap or
   list answers -1. The mask bitmap is accepted and not used (the host draws
   nothing), as is ImageList_AddMasked's mask colour. A destroyed list is
   stale: every call on it fails.
   ImageList_LoadImageA loads a bitmap as LoadImageA does (IMAGE_BITMAP only)
   and makes a list of images cx wide (0: as wide as the bitmap is high) and
   as high as the bitmap, holding one image per whole cx columns of it; NULL
   if the bitmap does not load. */
#ifndef HOSTWIN_COMMCTRL_IMAGELIST_H
#define HOSTWIN_COMMCTRL_IMAGELIST_H

#include "windef.h"

struct _IMAGELIST;
typedef struct _IMAGELIST* HIMAGELIST;

#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
#define ILC_COLORDDB 0x000000FE
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020

HOSTWIN_API HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
HOSTWIN_API BOOL WINAPI ImageList_Destroy(HIMAGELIST list);
HOSTWIN_API int WINAPI ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
HOSTWIN_API int WINAPI ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
HOSTWIN_API HIMAGELIST WINAPI ImageList_LoadImageA(HINSTANCE module, LPCSTR name, int cx, int grow,
                                                   COLORREF mask, UINT type, UINT flags);
#define ImageList_LoadImage ImageList_LoadImageA
#define ImageList_LoadBitmap(module, name, cx, grow, mask)                                         \
    ImageList_LoadImageA(module, name, cx, grow, mask, IMAGE_BITMAP, 0)
HOSTWIN_API int WINAPI ImageList_GetImageCount(HIMAGELIST list);
HOSTWIN_API BOOL WINAPI ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);

#endif
