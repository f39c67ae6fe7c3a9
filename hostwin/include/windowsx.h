/* The platform's window-procedure helpers: the coordinates packed in a mouse
   message, message crackers that unpack a message for a handler of the
   platform's signature (HANDLE_MSG, HANDLE_WM_*), their FORWARD_WM_*
   counterparts, and the control macros that send one message each
   (Button_*, Edit_*, ListBox_*), as far as the host models the messages. */
#ifndef HOSTWIN_WINDOWSX_H
#define HOSTWIN_WINDOWSX_H

#include "windows.h"

/* Mouse messages: signed client coordinates (a point left of or above the
   window is negative). */
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))

/* Inside a window procedure whose parameters are named hwnd, wParam and
   lParam: case message: return the handler's reply. */
#define HANDLE_MSG(hwnd, message, fn)                                                              \
    case (message):                                                                                \
        return HANDLE_##message((hwnd), (wParam), (lParam), (fn))

/* void OnCommand(HWND hwnd, int id, HWND hwndCtl, UINT codeNotify) */
#define HANDLE_WM_COMMAND(hwnd, wParam, lParam, fn)                                                \
    ((fn)((hwnd), (int)(LOWORD(wParam)), (HWND)(lParam), (UINT)HIWORD(wParam)), 0L)
#define FORWARD_WM_COMMAND(hwnd, id, hwndCtl, codeNotify, fn)                                      \
    (void)(fn)((hwnd), WM_COMMAND, MAKEWPARAM((UINT)(id), (UINT)(codeNotify)),                     \
               (LPARAM)(HWND)(hwndCtl))

/* LRESULT OnNotify(HWND hwnd, int idFrom, NMHDR* pnmhdr) */
#define HANDLE_WM_NOTIFY(hwnd, wParam, lParam, fn) (fn)((hwnd), (int)(wParam), (NMHDR*)(lParam))
#define FORWARD_WM_NOTIFY(hwnd, idFrom, pnmhdr, fn)                                                \
    (LRESULT)(fn)((hwnd), WM_NOTIFY, (WPARAM)(int)(idFrom), (LPARAM)(NMHDR*)(pnmhdr))

/* BOOL OnCreate(HWND hwnd, LPCREATESTRUCT lpCreateStruct): FALSE refuses */
#define HANDLE_WM_CREATE(hwnd, wParam, lParam, fn)                                                 \
    ((fn)((hwnd), (LPCREATESTRUCT)(lParam)) ? 0L : (LRESULT)-1L)
/* void OnDestroy(HWND hwnd), and likewise for the others below */
#define HANDLE_WM_DESTROY(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define HANDLE_WM_CLOSE(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define FORWARD_WM_CLOSE(hwnd, fn) (void)(fn)((hwnd), WM_CLOSE, 0L, 0L)
#define HANDLE_WM_PAINT(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
/* void OnSize(HWND hwnd, UINT state, int cx, int cy) */
#define HANDLE_WM_SIZE(hwnd, wParam, lParam, fn)                                                   \
    ((fn)((hwnd), (UINT)(wParam), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam)), 0L)
/* void OnMove(HWND hwnd, int x, int y) */
#define HANDLE_WM_MOVE(hwnd, wParam, lParam, fn)                                                   \
    ((fn)((hwnd), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam)), 0L)
/* void OnTimer(HWND hwnd, UINT id) */
#define HANDLE_WM_TIMER(hwnd, wParam, lParam, fn) ((fn)((hwnd), (UINT)(wParam)), 0L)
/* void OnSetFocus(HWND hwnd, HWND hwndOldFocus), OnKillFocus(hwnd, hwndNewFocus) */
#define HANDLE_WM_SETFOCUS(hwnd, wParam, lParam, fn) ((fn)((hwnd), (HWND)(wParam)), 0L)
#define HANDLE_WM_KILLFOCUS(hwnd, wParam, lParam, fn) ((fn)((hwnd), (HWND)(wParam)), 0L)
/* void OnActivate(HWND hwnd, UINT state, HWND hwndActDeact, BOOL fMinimized) */
#define HANDLE_WM_ACTIVATE(hwnd, wParam, lParam, fn)                                               \
    ((fn)((hwnd), (UINT)LOWORD(wParam), (HWND)(lParam), (BOOL)HIWORD(wParam)), 0L)
/* void OnEnable(HWND hwnd, BOOL fEnable); OnShowWindow(hwnd, BOOL fShow, UINT status) */
#define HANDLE_WM_ENABLE(hwnd, wParam, lParam, fn) ((fn)((hwnd), (BOOL)(wParam)), 0L)
#define HANDLE_WM_SHOWWINDOW(hwnd, wParam, lParam, fn)                                             \
    ((fn)((hwnd), (BOOL)(wParam), (UINT)(lParam)), 0L)
/* void OnChar(HWND hwnd, TCHAR ch, int cRepeat) */
#define HANDLE_WM_CHAR(hwnd, wParam, lParam, fn)                                                   \
    ((fn)((hwnd), (TCHAR)(wParam), (int)(short)LOWORD(lParam)), 0L)
/* void OnKey(HWND hwnd, UINT vk, BOOL fDown, int cRepeat, UINT flags) */
#define HANDLE_WM_KEYDOWN(hwnd, wParam, lParam, fn)                                                \
    ((fn)((hwnd), (UINT)(wParam), TRUE, (int)(short)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
#define HANDLE_WM_KEYUP(hwnd, wParam, lParam, fn)                                                  \
    ((fn)((hwnd), (UINT)(wParam), FALSE, (int)(short)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
/* void OnLButtonDown(HWND hwnd, BOOL fDoubleClick, int x, int y, UINT keyFlags) */
#define HANDLE_WM_LBUTTONDOWN(hwnd, wParam, lParam, fn)                                            \
    ((fn)((hwnd), FALSE, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), (UINT)(wParam)), 0L)
#define HANDLE_WM_LBUTTONDBLCLK(hwnd, wParam, lParam, fn)                                          \
    ((fn)((hwnd), TRUE, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), (UINT)(wParam)), 0L)
/* void OnLButtonUp(HWND hwnd, int x, int y, UINT keyFlags), and OnMouseMove */
#define HANDLE_WM_LBUTTONUP(hwnd, wParam, lParam, fn)                                              \
    ((fn)((hwnd), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), (UINT)(wParam)), 0L)
#define HANDLE_WM_MOUSEMOVE(hwnd, wParam, lParam, fn)                                              \
    ((fn)((hwnd), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), (UINT)(wParam)), 0L)

/* Any window */
#define GetWindowStyle(hwnd) ((DWORD)GetWindowLongA((hwnd), GWL_STYLE))
#define GetWindowExStyle(hwnd) ((DWORD)GetWindowLongA((hwnd), GWL_EXSTYLE))
#define GetWindowID(hwnd) GetDlgCtrlID(hwnd)
#define SubclassWindow(hwnd, proc)                                                                 \
    ((WNDPROC)SetWindowLongPtrA((hwnd), GWLP_WNDPROC, (LONG_PTR)(WNDPROC)(proc)))

/* Buttons */
#define Button_Enable(hwnd, fEnable) EnableWindow((hwnd), (fEnable))
#define Button_GetText(hwnd, lpch, cchMax) GetWindowTextA((hwnd), (lpch), (cchMax))
#define Button_GetTextLength(hwnd) GetWindowTextLengthA(hwnd)
#define Button_SetText(hwnd, lpsz) SetWindowTextA((hwnd), (lpsz))
#define Button_GetCheck(hwnd) ((int)(DWORD)SendMessageA((hwnd), BM_GETCHECK, 0L, 0L))
#define Button_SetCheck(hwnd, check)                                                               \
    ((void)SendMessageA((hwnd), BM_SETCHECK, (WPARAM)(int)(check), 0L))
#define Button_GetState(hwnd) ((int)(DWORD)SendMessageA((hwnd), BM_GETSTATE, 0L, 0L))
#define Button_SetState(hwnd, state)                                                               \
    ((UINT)(DWORD)SendMessageA((hwnd), BM_SETSTATE, (WPARAM)(int)(state), 0L))
#define Button_SetStyle(hwnd, style, fRedraw)                                                      \
    ((void)SendMessageA((hwnd), BM_SETSTYLE, (WPARAM)LOWORD(style),                                \
                        MAKELPARAM(((fRedraw) ? TRUE : FALSE), 0)))

/* Edit fields */
#define Edit_Enable(hwnd, fEnable) EnableWindow((hwnd), (fEnable))
#define Edit_GetText(hwnd, lpch, cchMax) GetWindowTextA((hwnd), (lpch), (cchMax))
#define Edit_GetTextLength(hwnd) GetWindowTextLengthA(hwnd)
#define Edit_SetText(hwnd, lpsz) SetWindowTextA((hwnd), (lpsz))
#define Edit_LimitText(hwnd, cchMax)                                                               \
    ((void)SendMessageA((hwnd), EM_LIMITTEXT, (WPARAM)(cchMax), 0L))
#define Edit_GetLineCount(hwnd) ((int)(DWORD)SendMessageA((hwnd), EM_GETLINECOUNT, 0L, 0L))
/* EM_GETLINE reads the buffer's size from its first word (so cchMax >= 2). */
#define Edit_GetLine(hwnd, line, lpch, cchMax)                                                     \
    ((*((WORD*)(lpch)) = (WORD)(cchMax)),                                                          \
     ((int)(DWORD)SendMessageA((hwnd), EM_GETLINE, (WPARAM)(int)(line), (LPARAM)(LPTSTR)(lpch))))
#define Edit_LineIndex(hwnd, line)                                                                 \
    ((int)(DWORD)SendMessageA((hwnd), EM_LINEINDEX, (WPARAM)(int)(line), 0L))
#define Edit_LineLength(hwnd, line)                                                                \
    ((int)(DWORD)SendMessageA((hwnd), EM_LINELENGTH, (WPARAM)(int)(line), 0L))
#define Edit_GetSel(hwnd) ((DWORD)SendMessageA((hwnd), EM_GETSEL, 0L, 0L))
#define Edit_SetSel(hwnd, ichStart, ichEnd)                                                        \
    ((void)SendMessageA((hwnd), EM_SETSEL, (WPARAM)(ichStart), (LPARAM)(ichEnd)))
#define Edit_ReplaceSel(hwnd, lpszReplace)                                                         \
    ((void)SendMessageA((hwnd), EM_REPLACESEL, 0L, (LPARAM)(LPCTSTR)(lpszReplace)))
#define Edit_GetModify(hwnd) ((BOOL)(DWORD)SendMessageA((hwnd), EM_GETMODIFY, 0L, 0L))
#define Edit_SetModify(hwnd, fModified)                                                            \
    ((void)SendMessageA((hwnd), EM_SETMODIFY, (WPARAM)(UINT)(fModified), 0L))
#define Edit_SetReadOnly(hwnd, fReadOnly)                                                          \
    ((BOOL)(DWORD)SendMessageA((hwnd), EM_SETREADONLY, (WPARAM)(BOOL)(fReadOnly), 0L))
#define Edit_CanUndo(hwnd) ((BOOL)(DWORD)SendMessageA((hwnd), EM_CANUNDO, 0L, 0L))
#define Edit_Undo(hwnd) ((BOOL)(DWORD)SendMessageA((hwnd), EM_UNDO, 0L, 0L))
#define Edit_EmptyUndoBuffer(hwnd) ((void)SendMessageA((hwnd), EM_EMPTYUNDOBUFFER, 0L, 0L))

/* List boxes */
#define ListBox_Enable(hwnd, fEnable) EnableWindow((hwnd), (fEnable))
#define ListBox_GetCount(hwnd) ((int)(DWORD)SendMessageA((hwnd), LB_GETCOUNT, 0L, 0L))
#define ListBox_ResetContent(hwnd) ((BOOL)(DWORD)SendMessageA((hwnd), LB_RESETCONTENT, 0L, 0L))
#define ListBox_AddString(hwnd, lpsz)                                                              \
    ((int)(DWORD)SendMessageA((hwnd), LB_ADDSTRING, 0L, (LPARAM)(LPCTSTR)(lpsz)))
#define ListBox_InsertString(hwnd, index, lpsz)                                                    \
    ((int)(DWORD)SendMessageA((hwnd), LB_INSERTSTRING, (WPARAM)(int)(index),                       \
                              (LPARAM)(LPCTSTR)(lpsz)))
#define ListBox_DeleteString(hwnd, index)                                                          \
    ((int)(DWORD)SendMessageA((hwnd), LB_DELETESTRING, (WPARAM)(int)(index), 0L))
#define ListBox_GetTextLen(hwnd, index)                                                            \
    ((int)(DWORD)SendMessageA((hwnd), LB_GETTEXTLEN, (WPARAM)(int)(index), 0L))
#define ListBox_GetText(hwnd, index, lpszBuffer)                                                   \
    ((int)(DWORD)SendMessageA((hwnd), LB_GETTEXT, (WPARAM)(int)(index),                            \
                              (LPARAM)(LPCTSTR)(lpszBuffer)))
#define ListBox_GetItemData(hwnd, index)                                                           \
    ((LRESULT)(ULONG_PTR)SendMessageA((hwnd), LB_GETITEMDATA, (WPARAM)(int)(index), 0L))
#define ListBox_SetItemData(hwnd, index, data)                                                     \
    ((int)(DWORD)SendMessageA((hwnd), LB_SETITEMDATA, (WPARAM)(int)(index), (LPARAM)(data)))
#define ListBox_FindString(hwnd, indexStart, lpszFind)                                             \
    ((int)(DWORD)SendMessageA((hwnd), LB_FINDSTRING, (WPARAM)(int)(indexStart),                    \
                              (LPARAM)(LPCTSTR)(lpszFind)))
#define ListBox_FindStringExact(hwnd, indexStart, lpszFind)                                        \
    ((int)(DWORD)SendMessageA((hwnd), LB_FINDSTRINGEXACT, (WPARAM)(int)(indexStart),               \
                              (LPARAM)(LPCTSTR)(lpszFind)))
#define ListBox_SelectString(hwnd, indexStart, lpszFind)                                           \
    ((int)(DWORD)SendMessageA((hwnd), LB_SELECTSTRING, (WPARAM)(int)(indexStart),                  \
                              (LPARAM)(LPCTSTR)(lpszFind)))
#define ListBox_GetCurSel(hwnd) ((int)(DWORD)SendMessageA((hwnd), LB_GETCURSEL, 0L, 0L))
#define ListBox_SetCurSel(hwnd, index)                                                             \
    ((int)(DWORD)SendMessageA((hwnd), LB_SETCURSEL, (WPARAM)(int)(index), 0L))
#define ListBox_GetSel(hwnd, index)                                                                \
    ((int)(DWORD)SendMessageA((hwnd), LB_GETSEL, (WPARAM)(int)(index), 0L))
#define ListBox_SetSel(hwnd, fSelect, index)                                                       \
    ((int)(DWORD)SendMessageA((hwnd), LB_SETSEL, (WPARAM)(BOOL)(fSelect), (LPARAM)(index)))
#define ListBox_GetSelCount(hwnd) ((int)(DWORD)SendMessageA((hwnd), LB_GETSELCOUNT, 0L, 0L))
#define ListBox_GetTopIndex(hwnd) ((int)(DWORD)SendMessageA((hwnd), LB_GETTOPINDEX, 0L, 0L))
#define ListBox_SetTopIndex(hwnd, indexTop)                                                        \
    ((int)(DWORD)SendMessageA((hwnd), LB_SETTOPINDEX, (WPARAM)(int)(indexTop), 0L))
#define ListBox_GetItemRect(hwnd, index, lprc)                                                     \
    ((int)(DWORD)SendMessageA((hwnd), LB_GETITEMRECT, (WPARAM)(int)(index), (LPARAM)(RECT*)(lprc)))
#define ListBox_GetItemHeight(hwnd, index)                                                         \
    ((int)(DWORD)SendMessageA((hwnd), LB_GETITEMHEIGHT, (WPARAM)(int)(index), 0L))

#endif
