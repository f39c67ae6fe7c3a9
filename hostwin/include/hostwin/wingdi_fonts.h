/* Fonts and text measures. Nothing is drawn on the host, but text is
   measured as Wine measures it with its own fonts: the metrics and the
   width of each character from 32 to 255 were measured under Wine 8 and are
   kept as data. Wine has two faces a program can get by name: Tahoma (also
   for "MS Shell Dlg", "MS Shell Dlg 2" and "System") and one other
   proportional face for every other name; each comes normal and, from a
   weight of FW_SEMIBOLD, bold, at heights from -40 to 48 (lfHeight: negative
   the character height, positive the cell height, 0 the default). Outside
   those heights the measures are scaled from the nearest measured one, and
   lfWidth, italics and the other fields change no measure: they are kept
   for GetObjectA only. The stock fonts are measured as they are.
   Text is UTF-8, the host's code page: a character below 32 measures as
   wide as a space, one past U+00FF (or from U+0080 to U+009F) as the
   font's average character.
   A device context starts with SYSTEM_FONT selected. SelectObject takes
   fonts only (it answers NULL for any other object) and answers the font it
   replaced. GetTextExtentPoint32A answers the sum of the characters' widths
   and the font's height (0 for an empty text); FALSE for a bad device context, a null text with a
   count, a negative count or no SIZE. */
#ifndef HOSTWIN_WINGDI_FONTS_H
#define HOSTWIN_WINGDI_FONTS_H

#include "windef.h"

#define LF_FACESIZE 32

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OEM_CHARSET 255

#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30

typedef struct tagLOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA, *PLOGFONTA, *LPLOGFONTA;

typedef struct tagTEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
} TEXTMETRICA, *PTEXTMETRICA, *LPTEXTMETRICA;

HOSTWIN_API HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font);
HOSTWIN_API HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation,
                                     int weight, DWORD italic, DWORD underline, DWORD strikeOut,
                                     DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                                     DWORD quality, DWORD pitchAndFamily, LPCSTR face);
HOSTWIN_API HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
HOSTWIN_API BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size);
HOSTWIN_API BOOL WINAPI GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics);

#define CreateFont CreateFontA
#define CreateFontIndirect CreateFontIndirectA
#define GetTextExtentPoint32 GetTextExtentPoint32A
#define GetTextMetrics GetTextMetricsA
#define LOGFONT LOGFONTA
#define TEXTMETRIC TEXTMETRICA

#endif
