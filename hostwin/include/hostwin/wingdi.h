/* Graphics objects: bitmaps, and memory device contexts to read their pixels.
   On the host a bitmap loaded from a resource is device-dependent, as on the
   platform: GetObjectA reports 1 bit per pixel for a black-and-white one and
   32 (the depth of a true-colour screen, as Wine reports it) for any other. */
#ifndef HOSTWIN_WINGDI_H
#define HOSTWIN_WINGDI_H

#include "windef.h"

#define BI_RGB 0L
#define BI_RLE8 1L
#define BI_RLE4 2L
#define BI_BITFIELDS 3L

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_MEMDC 10

/* Stock objects */
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

#define DIB_RGB_COLORS 0

#pragma pack(push, 2)
typedef struct tagBITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
} BITMAPFILEHEADER, *LPBITMAPFILEHEADER, *PBITMAPFILEHEADER;
#pragma pack(pop)

typedef struct tagBITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER, *LPBITMAPINFOHEADER, *PBITMAPINFOHEADER;

typedef struct tagRGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD, *LPRGBQUAD;

typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
} BITMAPINFO, *LPBITMAPINFO, *PBITMAPINFO;

typedef struct tagBITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;

#define RGB(r, g, b)                                                                               \
    ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define CLR_NONE 0xFFFFFFFFL
#define CLR_DEFAULT 0xFF000000L

/* The system's stock brushes, pens, fonts and palette (WHITE_BRUSH to
   DC_PEN); NULL for any other number. They are never deleted: DeleteObject
   answers TRUE and leaves them. Nothing is drawn with them on the host;
   GetObjectType tells their kind. */
HOSTWIN_API HGDIOBJ WINAPI GetStockObject(int index);

/* DeleteObject: TRUE once, FALSE for a null, stale or unknown handle.
   GetObjectA (bitmaps and fonts): a font gives its LOGFONTA, as much of it as
   the buffer holds. For a bitmap, with no buffer the size a BITMAP needs; a buffer
   shorter than that gets nothing; bmBits is NULL. */
HOSTWIN_API BOOL WINAPI DeleteObject(HGDIOBJ object);
HOSTWIN_API int WINAPI GetObjectA(HANDLE object, int size, LPVOID buffer);
HOSTWIN_API DWORD WINAPI GetObjectType(HGDIOBJ object);

/* A memory device context, needed only to read a bitmap's pixels. */
HOSTWIN_API HDC WINAPI CreateCompatibleDC(HDC dc);
HOSTWIN_API BOOL WINAPI DeleteDC(HDC dc);
/* Copies scan lines of a bitmap into a buffer. The host supports what reading
   pixels needs: 32 bits per pixel, BI_RGB, the bitmap's own width, top-down
   (negative height) or bottom-up rows; a buffer is required. Answers the
   number of lines copied, 0 on failure. */
HOSTWIN_API int WINAPI GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits,
                                 LPBITMAPINFO info, UINT usage);

#define GetObject GetObjectA

#include "wingdi_fonts.h"

#endif
