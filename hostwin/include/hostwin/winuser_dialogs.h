/* The dialog manager: dialogs made from templates (DLGTEMPLATE and
   DLGTEMPLATEEX, in memory or in a module's resources), their default
   procedure, the modal loop and the dialog keys.

   A dialog is a window of the class "#32770" (WC_DIALOG) unless its template
   names another; the template's units are dialog units, a quarter of the
   font's average character width and an eighth of its height. The host
   draws no text, so the base units of a template's font are the ones Wine
   measures for it (data in user32/dialog_units.cpp): the faces Wine maps to
   its Tahoma ("MS Shell Dlg", "MS Shell Dlg 2", "Tahoma", "System") and, for
   any other face, its fallback font, from 1 to 32 points, normal and bold
   (a weight of 600 or more); larger sizes are scaled from 32 points. A
   template without DS_SETFONT (or with 0 points) uses the system font's
   units, GetDialogBaseUnits. The dialog's font handle (WM_GETFONT, and
   WM_SETFONT to the dialog and to each control) is a stock font on the host.

   Creation, as on the platform: the window is made hidden with WS_CLIPSIBLINGS
   and DS_3DLOOK added, WS_EX_CONTROLPARENT (and WS_EX_DLGMODALFRAME for
   DS_MODALFRAME) in its extended style, its client area at the template's
   place in the owner's client area (DS_CENTER: centred on the screen; kept
   on the screen, a frame's width off its right and bottom edges), then
   WM_SETFONT, the controls in template order (each
   WM_SETFONT), WM_INITDIALOG (wParam: the first WS_TABSTOP control); a
   TRUE reply focuses the first tab stop again (an edit field gets all its
   text selected); then, with WS_VISIBLE, the dialog is shown and activated.
   A modal dialog disables its owner, shows itself when its queue is first
   empty, tells the owner WM_ENTERIDLE (unless DS_NOIDLEMSG) and runs its
   loop through IsDialogMessageA until EndDialog; a WM_QUIT ends the loop
   and is posted again, the dialog is destroyed, the answer is the default
   id and the owner stays disabled, as on the platform. DialogBox* answer
   EndDialog's result, or -1 when no dialog could be made. Not modelled: menus in templates,
   DS_CENTERMOUSE, mnemonics (WM_CHAR that clicks a control by its "&" letter), help (WM_HELP) and
   the user-interface state messages (WM_CHANGEUISTATE). */
#ifndef HOSTWIN_WINUSER_DIALOGS_H
#define HOSTWIN_WINUSER_DIALOGS_H

#include "windef.h"

typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

/* Dialog styles */
#define DS_ABSALIGN 0x0001L
#define DS_SYSMODAL 0x0002L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_LOCALEDIT 0x0020L
#define DS_SETFONT 0x0040L
#define DS_MODALFRAME 0x0080L
#define DS_NOIDLEMSG 0x0100L
#define DS_SETFOREGROUND 0x0200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

/* Messages */
#define WM_NEXTDLGCTL 0x0028
#define WM_ENTERIDLE 0x0121
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534B
#define MSGF_DIALOGBOX 0

/* The dialog class, and its window data: the reply of a message the
   dialog procedure handled, the procedure, and a pointer's room for the
   program. */
#define WC_DIALOG ((LPCSTR)(ULONG_PTR)0x8002)
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC (DWLP_MSGRESULT + (int)sizeof(LRESULT))
#define DWLP_USER (DWLP_DLGPROC + (int)sizeof(DLGPROC))
#define DLGWINDOWEXTRA 30

#pragma pack(push, 2)
typedef struct {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
} DLGTEMPLATE, *LPDLGTEMPLATEA, *LPDLGTEMPLATE;
typedef const DLGTEMPLATE* LPCDLGTEMPLATEA;
typedef const DLGTEMPLATE* LPCDLGTEMPLATE;

typedef struct {
    DWORD style;
    DWORD dwExtendedStyle;
    short x;
    short y;
    short cx;
    short cy;
    WORD id;
} DLGITEMTEMPLATE, *PDLGITEMTEMPLATEA, *LPDLGITEMTEMPLATE;
#pragma pack(pop)

/* From a template in memory. The template is read as the platform reads
   it: the caller vouches for its length. Item classes are named by text or
   by the numbers 0x0080 to 0x0085 (button, edit, static, list box, scroll
   bar, combo box); a class the host lacks fails the dialog (DS_NOFAILCREATE
   skips the control instead). The default id is IDOK until a
   BS_DEFPUSHBUTTON control or DM_SETDEFID gives another. */
HOSTWIN_API HWND WINAPI CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialog,
                                                   HWND owner, DLGPROC proc, LPARAM param);
HOSTWIN_API INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialog,
                                                   HWND owner, DLGPROC proc, LPARAM param);
/* From the module's RT_DIALOG resource of that name or number (a null
   module: the program's), which the resource compiler wrote from a DIALOG
   or DIALOGEX statement; a missing one fails as FindResourceA does
   (DialogBoxParamA answers -1). */
HOSTWIN_API HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND owner,
                                           DLGPROC proc, LPARAM param);
HOSTWIN_API INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND owner,
                                           DLGPROC proc, LPARAM param);
#define CreateDialogA(i, n, o, p) CreateDialogParamA(i, n, o, p, 0)
#define DialogBoxA(i, n, o, p) DialogBoxParamA(i, n, o, p, 0)
#define CreateDialogIndirectA(i, t, o, p) CreateDialogIndirectParamA(i, t, o, p, 0)
#define DialogBoxIndirectA(i, t, o, p) DialogBoxIndirectParamA(i, t, o, p, 0)

/* The dialog's default procedure: the dialog procedure first, with
   DWLP_MSGRESULT cleared; what it handles (a nonzero reply) answers
   DWLP_MSGRESULT, except WM_INITDIALOG, the WM_CTLCOLOR messages,
   WM_COMPAREITEM, WM_VKEYTOITEM, WM_CHARTOITEM and WM_QUERYDRAGICON,
   which answer the reply itself. What it
   leaves: WM_ACTIVATE and WM_SETFOCUS give the focus back to the control
   that had it (the first tab stop at first), DM_GETDEFID, DM_SETDEFID (the
   default button's BS_DEFPUSHBUTTON style moves with it), WM_NEXTDLGCTL
   (wParam a control with lParam nonzero, else 0 for the next tab stop and
   nonzero for the one before; a push button that gets the focus becomes
   the default one meanwhile), WM_GETFONT, WM_CLOSE (posts IDCANCEL's
   WM_COMMAND); the rest goes to DefWindowProcA. */
HOSTWIN_API LRESULT WINAPI DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
/* Ends a dialog: a modal one's loop returns `result` and destroys it, a
   modeless one is only hidden. Re-enables the owner that a modal dialog
   disabled. FALSE (ERROR_INVALID_WINDOW_HANDLE) for what is not a dialog. */
HOSTWIN_API BOOL WINAPI EndDialog(HWND dialog, INT_PTR result);

/* The dialog keys, for a message to the dialog or one of its descendants
   (others answer FALSE). The focus's WM_GETDLGCODE is asked first and a
   control that wants the key (DLGC_WANTMESSAGE, DLGC_WANTTAB for Tab,
   DLGC_WANTARROWS for arrows) gets it. Tab goes to the next tab stop, Shift+Tab
   (GetKeyState) to the one before; the arrow keys move within the group,
   checking an automatic radio button they reach; Enter clicks the focused
   default push button, or else the default id (DM_GETDEFID) if its control is
   enabled, or else IDOK; Escape sends IDCANCEL. Other messages are translated
   and dispatched. Answers TRUE for every message it took. */
HOSTWIN_API BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG msg);
/* The next (or previous) visible, enabled WS_TABSTOP control after `control`
   in z-order, round the dialog and into children with WS_EX_CONTROLPARENT;
   `control` itself when there is no other. A null control, or a window
   outside the dialog, gives the first tab stop, or NULL for the previous
   one, as on the platform. */
HOSTWIN_API HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
/* The next (or previous) visible, enabled control in `control`'s group (from
   the nearest WS_GROUP control at or before it up to the next), round the
   group; `control` itself when there is no other. */
HOSTWIN_API HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

/* Dialog units to pixels with the dialog's base units (MulDiv rounding). */
HOSTWIN_API BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect);
/* The system font's base units: the width in the low word, the height in
   the high word (7 and 16, as Wine measures its system font). */
HOSTWIN_API LONG WINAPI GetDialogBaseUnits(void);

#define CreateDialogParam CreateDialogParamA
#define CreateDialog CreateDialogA
#define DialogBoxParam DialogBoxParamA
#define DialogBox DialogBoxA
#define CreateDialogIndirectParam CreateDialogIndirectParamA
#define CreateDialogIndirect CreateDialogIndirectA
#define DialogBoxIndirectParam DialogBoxIndirectParamA
#define DialogBoxIndirect DialogBoxIndirectA
#define DefDlgProc DefDlgProcA
#define IsDialogMessage IsDialogMessageA

#endif
