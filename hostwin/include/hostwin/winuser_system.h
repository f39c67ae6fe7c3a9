/* The system's colours, the pointer, the foreground window, frames measured
   ahead, registered messages and window device contexts. */
#ifndef HOSTWIN_WINUSER_SYSTEM_H
#define HOSTWIN_WINUSER_SYSTEM_H

#include "windef.h"

/* GetSysColor indexes (those winuser.h lacks) */
#define COLOR_DESKTOP 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_3DFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_3DSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_BTNHILIGHT 20
#define COLOR_3DHIGHLIGHT 20
#define COLOR_3DHILIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30

#define SM_CYMENU 15

/* The colours of Wine's default scheme, indexes 0 to 30; 0 for others.
   GetSysColorBrush: a brush of that colour, the same handle each time,
   never deleted (DeleteObject leaves it); NULL for an index out of range. */
HOSTWIN_API DWORD WINAPI GetSysColor(int index);
HOSTWIN_API HBRUSH WINAPI GetSysColorBrush(int index);

/* The pointer has no device on the host: it starts at the centre of the
   screen, as the X server puts it, and stays where SetCursorPos puts it
   (kept within the screen). Mouse messages sent or posted to windows do not
   move it, as on the platform. */
HOSTWIN_API BOOL WINAPI GetCursorPos(LPPOINT point);
HOSTWIN_API BOOL WINAPI SetCursorPos(int x, int y);

/* The host has no other programs and no window manager: SetForegroundWindow
   activates a visible, enabled top-level window, as Wine does on a display with no
   window manager, and answers TRUE; GetForegroundWindow is the calling
   thread's active window, or the desktop window when it has none. A child
   window is never the foreground: FALSE.
   BringWindowToTop puts the window first among its siblings and, for a
   visible, enabled top-level window, activates it. */
HOSTWIN_API BOOL WINAPI SetForegroundWindow(HWND hwnd);
HOSTWIN_API HWND WINAPI GetForegroundWindow(void);
HOSTWIN_API BOOL WINAPI BringWindowToTop(HWND hwnd);

/* Grows a client rectangle to the window rectangle of that style, as Wine
   measures frames (a menu bar adds SM_CYMENU; scroll bars are not
   counted). */
HOSTWIN_API BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
HOSTWIN_API BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);

/* A message number of 0xC000 to 0xFFFF for the name, the same for every
   spelling of it in any case for the life of the process; 0 with
   ERROR_INVALID_PARAMETER for NULL or an empty name. */
HOSTWIN_API UINT WINAPI RegisterWindowMessageA(LPCSTR name);

/* A device context for a window (NULL: the screen), drawing nothing;
   NULL for a handle that is no window. ReleaseDC answers 1 once, then 0. */
HOSTWIN_API HDC WINAPI GetDC(HWND hwnd);
HOSTWIN_API HDC WINAPI GetWindowDC(HWND hwnd);
HOSTWIN_API int WINAPI ReleaseDC(HWND hwnd, HDC dc);

/* DrawTextA's formats. */
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_TABSTOP 0x0080
#define DT_NOCLIP 0x0100
#define DT_EXTERNALLEADING 0x0200
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

/* Measures the text in the device context's font and draws nothing: the
   height of the text (from the rectangle's top, so with DT_VCENTER or
   DT_BOTTOM on one line, where its last line ends), and with DT_CALCRECT
   the rectangle grown or shrunk to the text. Lines end at a line break
   unless DT_SINGLELINE; DT_WORDBREAK breaks them between words to fit the
   rectangle's width, a word wider than it standing alone; "&" marks the
   letter after it (and "&&" is "&") unless DT_NOPREFIX; DT_EXPANDTABS sets
   tabs every 8 average character widths (or DT_TABSTOP's high byte).
   Answers 0 for a NULL device context, text or rectangle. */
HOSTWIN_API int WINAPI DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);

#define RegisterWindowMessage RegisterWindowMessageA
#define DrawText DrawTextA

#endif
