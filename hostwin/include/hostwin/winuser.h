/* The window manager: classes, windows, messages, window data and hooks.
   The standard control classes' own styles and messages are in
   winuser_controls.h, resources (bitmaps) in winuser_resources.h.

   Handles look like the platform's: the low word names a slot (0x20, 0x22,
   ...; the desktop is 0x00010020), the high word counts the slot's reuses,
   so a copy of a destroyed window's handle is never taken for a newer
   window. Every call on a null, stale or foreign handle fails as the
   platform fails it, mostly with ERROR_INVALID_WINDOW_HANDLE; DestroyWindow
   answers ERROR_ACCESS_DENIED.

   Threads: the tables may be used from any thread. A window belongs to the
   thread that created it: only that thread may destroy it, a message sent
   to it from another thread is delivered on its own thread (see the queue
   below), and its windows are freed without messages when the thread ends.

   Messages follow the platform's sequences for creation (WM_NCCREATE,
   WM_NCCALCSIZE, WM_CREATE, then WM_SIZE and WM_MOVE, which an overlapped
   window gets only at its first show), destruction (WM_DESTROY parents
   first, WM_NCDESTROY children first), moves and z-order changes
   (WM_WINDOWPOSCHANGING, WM_CHILDACTIVATE, WM_NCCALCSIZE when the size
   changes, WM_WINDOWPOSCHANGED, whose default handling sends WM_MOVE and
   WM_SIZE) and new parents (SetParent). Focus, activation and capture: see
   SetFocus; painting: see BeginPaint; the queue and timers: see
   PostMessageA and SetTimer. Not modelled: pixels and input devices (input
   is what a program posts or sends), activation by showing a window or by
   SetWindowPos, topmost windows, what a move or resize leaves to repaint,
   menus, minimizing and maximizing, and the minimum size of a captioned
   top-level window. Frames and captions use the platform's default metrics
   (GetSystemMetrics). */
#ifndef HOSTWIN_WINUSER_H
#define HOSTWIN_WINUSER_H

#include "windef.h"

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef LRESULT(CALLBACK* HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

/* Class styles */
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

/* Window styles */
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_TILED WS_OVERLAPPED
#define WS_ICONIC WS_MINIMIZE
#define WS_SIZEBOX WS_THICKFRAME
#define WS_CHILDWINDOW WS_CHILD
#define WS_OVERLAPPEDWINDOW                                                                        \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_TILEDWINDOW WS_OVERLAPPEDWINDOW
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

/* Extended window styles */
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_MDICHILD 0x00000040L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_RIGHT 0x00001000L
#define WS_EX_LEFT 0x00000000L
#define WS_EX_LEFTSCROLLBAR 0x00004000L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L
#define WS_EX_OVERLAPPEDWINDOW (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE)

#define CW_USEDEFAULT ((int)0x80000000)
#define HWND_DESKTOP ((HWND)0)
#define HWND_MESSAGE ((HWND)(LONG_PTR)-3)
#define HWND_BROADCAST ((HWND)0xffff)

/* Window messages */
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUERYENDSESSION 0x0011
#define WM_QUIT 0x0012
#define WM_ENDSESSION 0x0016
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_CANCELMODE 0x001F
#define WM_ACTIVATEAPP 0x001C
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_GETMINMAXINFO 0x0024
#define WM_CHILDACTIVATE 0x0022
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NOTIFY 0x004E
#define WM_STYLECHANGING 0x007C
#define WM_STYLECHANGED 0x007D
#define WM_CONTEXTMENU 0x007B
#define WM_GETICON 0x007F
#define WM_SETICON 0x0080
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_SYSDEADCHAR 0x0107
#define WM_KEYLAST 0x0109
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
#define WM_MOUSELAST 0x020A
#define WM_PARENTNOTIFY 0x0210
#define WM_CAPTURECHANGED 0x0215
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_QUERYNEWPALETTE 0x030F
#define WM_USER 0x0400
#define WM_APP 0x8000

/* Mouse messages' wParam: the buttons and keys held down */
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

/* Virtual keys: the digits and letters are their ASCII codes ('0', 'A') */
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_NUMPAD0 0x60
#define VK_NUMPAD9 0x69
#define VK_F1 0x70
#define VK_F10 0x79
#define VK_F12 0x7B
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE

/* WM_ACTIVATE wParam (low word) */
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

/* WM_GETDLGCODE replies */
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

/* System colours; a class brush may be given as a colour index + 1. */
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_BTNFACE 15
#define COLOR_BTNTEXT 18

/* Get/SetWindowLong indices */
#define GWL_WNDPROC (-4)
#define GWL_HINSTANCE (-6)
#define GWL_HWNDPARENT (-8)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
#define GWL_ID (-12)
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_USERDATA (-21)
#define GWLP_ID (-12)

/* WM_SIZE wParam */
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

/* SetWindowPos */
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400
#define SWP_DRAWFRAME SWP_FRAMECHANGED
#define SWP_NOREPOSITION SWP_NOOWNERZORDER
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)(LONG_PTR)-1)
#define HWND_NOTOPMOST ((HWND)(LONG_PTR)-2)

/* SendMessageTimeout */
#define SMTO_NORMAL 0x0000
#define SMTO_BLOCK 0x0001
#define SMTO_ABORTIFHUNG 0x0002
#define SMTO_NOTIMEOUTIFNOTHUNG 0x0008

/* SetTimer: the shortest and longest periods */
#define USER_TIMER_MINIMUM 0x0000000A
#define USER_TIMER_MAXIMUM 0x7FFFFFFF

/* MessageBox: buttons, icons, default button; and the replies */
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0L
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
#define MB_DEFMASK 0x00000F00L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDTRYAGAIN 10
#define IDCONTINUE 11

/* PeekMessage */
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

/* GetSystemMetrics: the frame sizes window geometry is computed from */
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXSIZE 30 /* a caption box */
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CYSMCAPTION 51
#define SM_CXDRAG 68 /* how far the mouse moves before a press becomes a drag */
#define SM_CYDRAG 69

/* WM_NCHITTEST: the part of a window a point is on */
#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTGROWBOX 4
#define HTSIZE HTGROWBOX
#define HTMENU 5
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTMINBUTTON 8
#define HTMAXBUTTON 9
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
#define HTCLOSE 20

/* GetWindow relations */
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

/* ShowWindow */
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

/* Hooks */
#define WH_MSGFILTER (-1)
#define WH_JOURNALRECORD 0
#define WH_JOURNALPLAYBACK 1
#define WH_KEYBOARD 2
#define WH_GETMESSAGE 3
#define WH_CALLWNDPROC 4
#define WH_CBT 5
#define WH_SYSMSGFILTER 6
#define WH_MOUSE 7
#define WH_DEBUG 9
#define WH_SHELL 10
#define WH_FOREGROUNDIDLE 11
#define WH_CALLWNDPROCRET 12
#define WH_KEYBOARD_LL 13
#define WH_MOUSE_LL 14

#define HC_ACTION 0
#define HCBT_MOVESIZE 0
#define HCBT_MINMAX 1
#define HCBT_QS 2
#define HCBT_CREATEWND 3
#define HCBT_DESTROYWND 4
#define HCBT_ACTIVATE 5
#define HCBT_CLICKSKIPPED 6
#define HCBT_KEYSKIPPED 7
#define HCBT_SYSCOMMAND 8
#define HCBT_SETFOCUS 9

typedef struct tagWNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
} WNDCLASSA, *PWNDCLASSA, *LPWNDCLASSA;

typedef struct tagWNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
} WNDCLASSEXA, *PWNDCLASSEXA, *LPWNDCLASSEXA;

typedef struct tagCREATESTRUCTA {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCTA, *LPCREATESTRUCTA;

typedef struct tagCBT_CREATEWNDA {
    struct tagCREATESTRUCTA* lpcs;
    HWND hwndInsertAfter;
} CBT_CREATEWNDA, *LPCBT_CREATEWNDA;

typedef struct tagCBTACTIVATESTRUCT {
    BOOL fMouse;
    HWND hWndActive;
} CBTACTIVATESTRUCT, *LPCBTACTIVATESTRUCT;

typedef struct tagCWPSTRUCT {
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
} CWPSTRUCT, *PCWPSTRUCT, *LPCWPSTRUCT;

typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG, *PMSG, *LPMSG;

typedef struct tagSTYLESTRUCT {
    DWORD styleOld;
    DWORD styleNew;
} STYLESTRUCT, *LPSTYLESTRUCT;

typedef struct tagMINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
} MINMAXINFO, *PMINMAXINFO, *LPMINMAXINFO;

typedef struct tagPAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
} PAINTSTRUCT, *PPAINTSTRUCT, *LPPAINTSTRUCT;

typedef struct tagNMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
} NMHDR, *LPNMHDR;

typedef struct tagWINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
} WINDOWPOS, *LPWINDOWPOS, *PWINDOWPOS;

typedef struct tagNCCALCSIZE_PARAMS {
    RECT rgrc[3];
    PWINDOWPOS lppos;
} NCCALCSIZE_PARAMS, *LPNCCALCSIZE_PARAMS;

/* Classes */
HOSTWIN_API ATOM WINAPI RegisterClassA(const WNDCLASSA* wc);
HOSTWIN_API ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc);
HOSTWIN_API BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance);
HOSTWIN_API BOOL WINAPI GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* wc);
HOSTWIN_API int WINAPI GetClassNameA(HWND hwnd, LPSTR buffer, int size);

/* Windows */
HOSTWIN_API HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName,
                                        DWORD style, int x, int y, int width, int height,
                                        HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
#define CreateWindowA(c, n, s, x, y, w, h, p, m, i, l)                                             \
    CreateWindowExA(0, c, n, s, x, y, w, h, p, m, i, l)
HOSTWIN_API BOOL WINAPI DestroyWindow(HWND hwnd);
HOSTWIN_API BOOL WINAPI IsWindow(HWND hwnd);
HOSTWIN_API BOOL WINAPI IsWindowEnabled(HWND hwnd);
HOSTWIN_API BOOL WINAPI IsWindowVisible(HWND hwnd);
HOSTWIN_API BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable);
HOSTWIN_API BOOL WINAPI ShowWindow(HWND hwnd, int command);
HOSTWIN_API BOOL WINAPI UpdateWindow(HWND hwnd);
HOSTWIN_API BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
HOSTWIN_API BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
HOSTWIN_API BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width,
                                     int height, UINT flags);
HOSTWIN_API HWND WINAPI SetParent(HWND hwnd, HWND parent);
HOSTWIN_API int WINAPI GetSystemMetrics(int index);
HOSTWIN_API HWND WINAPI GetParent(HWND hwnd);
HOSTWIN_API HWND WINAPI GetWindow(HWND hwnd, UINT relation);
HOSTWIN_API HWND WINAPI GetDesktopWindow(void);
HOSTWIN_API int WINAPI GetDlgCtrlID(HWND hwnd);
HOSTWIN_API HWND WINAPI GetDlgItem(HWND parent, int id);
HOSTWIN_API DWORD WINAPI GetWindowThreadProcessId(HWND hwnd, LPDWORD processId);
HOSTWIN_API BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect);
HOSTWIN_API BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect);
HOSTWIN_API BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point);
HOSTWIN_API BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point);
/* Reply: the x offset in the low word, the y offset in the high word. */
HOSTWIN_API int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);

/* Relations. EnumChildWindows calls back for every descendant, depth first
   and each level in z-order, until the callback answers FALSE; it answers
   FALSE also when there is none (or no such parent). IsChild follows the
   parents of WS_CHILD windows only. FindWindowA looks among the top-level
   windows, topmost first, comparing class and text without regard to case
   (NULL matches any), and fails with ERROR_CANNOT_FIND_WND_CLASS when none
   matches, as on the platform. */
HOSTWIN_API BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam);
HOSTWIN_API BOOL WINAPI IsChild(HWND parent, HWND hwnd);
HOSTWIN_API HWND WINAPI FindWindowA(LPCSTR className, LPCSTR windowName);

/* Painting, without pixels. A window that becomes visible (with all its
   ancestors) is invalid entirely; InvalidateRect adds to the update region
   of a visible window (a hidden one gathers none), kept as the rectangle
   that bounds it and clipped by the ancestors' client areas. UpdateWindow sends WM_PAINT at once to the window and to
   those of its descendants that have an update region, parents first;
   otherwise GetMessageA and PeekMessageA hand out WM_PAINT, after posted
   messages and WM_QUIT and before WM_TIMER, until the region is validated.
   BeginPaint sends WM_ERASEBKGND if erasing was asked for, fills the
   PAINTSTRUCT (rcPaint bounds the region, fErase says the window did not
   erase) and validates; the default WM_PAINT handling does just that. A
   ValidateRect that does not cover the whole region leaves it. Not
   modelled: WM_NCPAINT, a child invalidated with its parent, and drawing
   (the device context draws nothing). */
HOSTWIN_API HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
HOSTWIN_API BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
HOSTWIN_API BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect);
HOSTWIN_API BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);

/* The dialog-item helpers: the control with that id among the parent's
   children (GetDlgItem), then the text, number or check call on it. As on
   the platform, a missing control sets no error: GetDlgItemTextA empties the
   buffer and answers 0, GetDlgItemInt answers 0 with *translated FALSE,
   SendDlgItemMessageA answers 0, and SetDlgItemInt and CheckDlgButton still
   answer TRUE. GetDlgItemInt reads optional spaces, a sign and decimal
   digits and ignores what follows; a signed value must lie between
   -(2^31-1) and 2^31-1, an unsigned one below 2^32-1 (a minus sign negates
   it modulo 2^32), the platform's bounds. */
HOSTWIN_API UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size);
HOSTWIN_API BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
HOSTWIN_API UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
HOSTWIN_API BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
HOSTWIN_API LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam,
                                               LPARAM lParam);
HOSTWIN_API BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check);
HOSTWIN_API UINT WINAPI IsDlgButtonChecked(HWND dialog, int id);

/* On the host a message box shows nothing: it writes "caption: text" (the
   caption "Error" when none is given) as one line to the standard error
   and answers the default button, the one MB_DEFBUTTON1 to _DEFBUTTON4
   picks among those the type shows (IDOK for MB_OK). */
HOSTWIN_API int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

/* Focus, activation and capture belong to the calling thread: another
   thread's window can get none of them (ERROR_ACCESS_DENIED), and another
   thread sees only its own. As on the platform, SetFocus on a child of an
   inactive top-level window first activates that window (HCBT_ACTIVATE,
   WM_NCACTIVATE and WM_ACTIVATE to the old and the new one, WM_ACTIVATEAPP to
   the thread's top-level windows when the thread becomes active or
   inactive), whose default WM_ACTIVATE handling focuses it; then
   WM_KILLFOCUS goes to the old focus and WM_SETFOCUS to the new. SetFocus
   answers the focus it replaced, 0 for a disabled window or a window in a
   disabled one (without an error), and 0 when the HCBT_SETFOCUS hook refuses.
   Hiding the focus moves it to the parent, disabling it clears it; the
   active window going away deactivates (no other window is activated in its
   place unless one is visible and enabled), which clears the focus. Not
   modelled: the foreground window (WM_NCACTIVATE always says FALSE, as it
   does for a window that is not in the foreground), activation by showing a
   window or by the mouse, and the input method's messages.
   SetCapture answers the previous capture, which gets WM_CAPTURECHANGED
   (even when it is the same window); a bad handle fails with
   ERROR_INVALID_HANDLE, as on the platform. */
HOSTWIN_API HWND WINAPI SetFocus(HWND hwnd);
HOSTWIN_API HWND WINAPI GetFocus(void);
HOSTWIN_API HWND WINAPI GetActiveWindow(void);
HOSTWIN_API HWND WINAPI SetCapture(HWND hwnd);
HOSTWIN_API BOOL WINAPI ReleaseCapture(void);
HOSTWIN_API HWND WINAPI GetCapture(void);

/* Window text */
HOSTWIN_API int WINAPI GetWindowTextA(HWND hwnd, LPSTR buffer, int size);
HOSTWIN_API int WINAPI GetWindowTextLengthA(HWND hwnd);
HOSTWIN_API BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text);

/* Messages */
HOSTWIN_API LRESULT WINAPI SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
HOSTWIN_API LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
HOSTWIN_API LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam,
                                           LPARAM lParam);
/* Whether the message being handled was sent by another thread. */
HOSTWIN_API BOOL WINAPI InSendMessage(void);
/* SendMessageA that gives up: to a window of another thread that has not
   answered within `timeout` milliseconds it answers 0 with ERROR_TIMEOUT,
   and the message is withdrawn. *result (if given) gets the reply, or 0 on
   failure. The flags are taken as SMTO_NORMAL. */
HOSTWIN_API LRESULT WINAPI SendMessageTimeoutA(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam, UINT flags, UINT timeout,
                                               PDWORD_PTR result);
/* Sends to a window of this thread; to another thread's window it queues
   the message as sent and returns at once, without the reply. */
HOSTWIN_API BOOL WINAPI SendNotifyMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

/* The message queue: each thread that calls into the window manager has
   one. Posted messages wait in it until PeekMessageA or GetMessageA takes
   them; a message sent to a window of another thread is delivered by that
   thread when it next calls PeekMessageA, GetMessageA or SendMessageA, and
   the sender waits for it (as on the platform, a thread that never asks
   for its messages leaves its senders waiting). What the two hand out, in
   this order: posted messages, WM_QUIT, input (keybd_event), WM_PAINT (see
   BeginPaint), then WM_TIMER; the WH_GETMESSAGE hook sees each one first
   and may change the copy the caller gets. Messages posted to a window go when it is
   destroyed. PostThreadMessageA fails with ERROR_INVALID_THREAD_ID for a
   thread that has no queue yet and ERROR_INVALID_PARAMETER for one that
   does not exist, as on the platform. */
HOSTWIN_API BOOL WINAPI PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
HOSTWIN_API BOOL WINAPI PostThreadMessageA(DWORD thread, UINT message, WPARAM wParam,
                                           LPARAM lParam);
HOSTWIN_API void WINAPI PostQuitMessage(int exitCode);
HOSTWIN_API BOOL WINAPI PeekMessageA(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove);
HOSTWIN_API BOOL WINAPI GetMessageA(LPMSG msg, HWND hwnd, UINT first, UINT last);
/* Makes WM_CHAR (WM_SYSCHAR) from WM_KEYDOWN (WM_SYSKEYDOWN) and posts it,
   with the same lParam, to the same window, as a US keyboard gives it for
   the thread's key state (GetKeyState): Shift and Caps Lock make capitals,
   Shift the upper signs of the digit and punctuation keys, Control with a
   letter its control code (Ctrl+A: 1) and with Return a line feed; return
   ('\r'), backspace (8), tab, escape, space and the keypad's + - * / give
   their characters, other keys (Num Lock is off) none. Answers TRUE for any
   keyboard message (WM_KEYFIRST to WM_KEYLAST), FALSE for others. */
HOSTWIN_API BOOL WINAPI TranslateMessage(const MSG* msg);
/* Calls the window's procedure; a WM_TIMER whose lParam is the TIMERPROC of
   a live timer of this thread calls that instead. */
HOSTWIN_API LRESULT WINAPI DispatchMessageA(const MSG* msg);

/* Timers. A window's timer (any thread may set one) is named by the window
   and its id; SetTimer answers the id, or 1 for id 0. A thread timer (no
   window) gets an id of its own, 0x7FFF downwards, unless the id given names
   one already, which is then reset. Setting an existing timer again resets
   it. The period is kept between USER_TIMER_MINIMUM and _MAXIMUM. When it
   has passed, the window's thread gets one WM_TIMER (wParam the id, lParam
   the TIMERPROC) from GetMessageA or PeekMessageA, however much time went
   by; taking it starts the next period. A window's timers end with it. A bad
   window fails with ERROR_INVALID_HANDLE; KillTimer of a timer that does not
   exist fails with ERROR_INVALID_PARAMETER, as on the platform. */
HOSTWIN_API UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
HOSTWIN_API BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id);

/* Window data: negative indices are the GWL_ and GWLP_ ones, others are
   byte offsets into the class's cbWndExtra bytes. */
HOSTWIN_API LONG WINAPI GetWindowLongA(HWND hwnd, int index);
HOSTWIN_API LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value);
HOSTWIN_API LONG_PTR WINAPI GetWindowLongPtrA(HWND hwnd, int index);
HOSTWIN_API LONG_PTR WINAPI SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);

/* Window properties: handles kept under names compared without regard to
   case; they go with the window. A name given as a number (an atom) is
   refused with ERROR_INVALID_HANDLE, as the platform refuses an atom never
   added (the host has no atom table); the number 0 is a name like others. */
HOSTWIN_API BOOL WINAPI SetPropA(HWND hwnd, LPCSTR name, HANDLE data);
HOSTWIN_API HANDLE WINAPI GetPropA(HWND hwnd, LPCSTR name);
HOSTWIN_API HANDLE WINAPI RemovePropA(HWND hwnd, LPCSTR name);

/* Hooks that are called: WH_CBT (HCBT_CREATEWND, HCBT_DESTROYWND,
   HCBT_ACTIVATE, HCBT_SETFOCUS), WH_CALLWNDPROC and WH_GETMESSAGE; the
   other kinds are accepted and never called. */
HOSTWIN_API HHOOK WINAPI SetWindowsHookExA(int id, HOOKPROC proc, HINSTANCE module, DWORD threadId);
HOSTWIN_API BOOL WINAPI UnhookWindowsHookEx(HHOOK hook);
HOSTWIN_API LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

/* Generic names, as the platform's headers map them without UNICODE. */
#define WNDCLASS WNDCLASSA
#define PWNDCLASS PWNDCLASSA
#define LPWNDCLASS LPWNDCLASSA
#define WNDCLASSEX WNDCLASSEXA
#define PWNDCLASSEX PWNDCLASSEXA
#define LPWNDCLASSEX LPWNDCLASSEXA
#define CREATESTRUCT CREATESTRUCTA
#define LPCREATESTRUCT LPCREATESTRUCTA
#define CBT_CREATEWND CBT_CREATEWNDA
#define LPCBT_CREATEWND LPCBT_CREATEWNDA
#define RegisterClass RegisterClassA
#define RegisterClassEx RegisterClassExA
#define UnregisterClass UnregisterClassA
#define GetClassInfo GetClassInfoA
#define GetClassName GetClassNameA
#define CreateWindowEx CreateWindowExA
#define CreateWindow CreateWindowA
#define FindWindow FindWindowA
#define GetWindowText GetWindowTextA
#define GetWindowTextLength GetWindowTextLengthA
#define SetWindowText SetWindowTextA
#define SendMessage SendMessageA
#define SendMessageTimeout SendMessageTimeoutA
#define SendNotifyMessage SendNotifyMessageA
#define PostMessage PostMessageA
#define PostThreadMessage PostThreadMessageA
#define DefWindowProc DefWindowProcA
#define CallWindowProc CallWindowProcA
#define PeekMessage PeekMessageA
#define GetMessage GetMessageA
#define DispatchMessage DispatchMessageA
#define GetWindowLong GetWindowLongA
#define SetWindowLong SetWindowLongA
#define GetWindowLongPtr GetWindowLongPtrA
#define SetWindowLongPtr SetWindowLongPtrA
#define SetWindowsHookEx SetWindowsHookExA
#define SetProp SetPropA
#define GetProp GetPropA
#define RemoveProp RemovePropA
#define GetDlgItemText GetDlgItemTextA
#define SetDlgItemText SetDlgItemTextA
#define SendDlgItemMessage SendDlgItemMessageA
#define MessageBox MessageBoxA

#include "winuser_controls.h"
#include "winuser_resources.h"
#include "winuser_keys.h"
#include "winuser_dialogs.h"
#include "winuser_text.h"
#include "winuser_clipboard.h"

#endif
