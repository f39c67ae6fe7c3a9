// "ListBox": a list of text lines with one or several selected lines, answering its
// messages as the platform's does. The list's state lives in its extra
// window bytes and everything it does goes through the window manager's
// public calls.
//
// Lines are one font height (16 pixels) tall, and the window keeps a whole
// number of them in view unless LBS_NOINTEGRALHEIGHT; the vertical scroll
// bar of the creation style shows only while there are more lines than
// room. The view starts at the top line (LB_SETTOPINDEX), and a line's
// rectangle is the client area's width by one line, counted from there.
//
// The mouse: WM_LBUTTONDOWN takes the focus (LBN_SETFOCUS, whatever the
// style) and, on a line, selects it and captures the mouse; while captured,
// WM_MOUSEMOVE selects the line under the point, or the one just outside the
// view, scrolling to it. WM_LBUTTONUP ends a press that began on a line and
// sends LBN_SELCHANGE, even when the line was selected already or the
// capture was lost meanwhile (as the platform does). WM_LBUTTONDBLCLK sends
// LBN_DBLCLK and does nothing else. Notices but LBN_SETFOCUS and
// LBN_KILLFOCUS need LBS_NOTIFY. The keys move the caret beside the mouse
// here; the selection of several lines is listbox_select.cpp's. Not
// modelled: painting, owner-drawn lines and several columns.
#include "internal.h"
#include "kernel32/collation.h"
#include "kernel32/utf8.h"
#include "user32/control.h"
#include "user32/control_font.h"
#include "user32/listbox.h"
#include "user32/text.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace hostwin::listbox;

List* listOf(HWND hwnd) {
    return reinterpret_cast<List*>(GetWindowLongPtrA(hwnd, 0));
}

// Shows the vertical scroll bar while the lines do not fit, hides the
// horizontal one, quietly as the platform does; the client area follows.
void updateScrollBars(HWND hwnd, List& l) {
    if (l.keepsScrollBars) return;
    DWORD wanted = l.wantsScrollBar && l.count() * kLineHeight > l.clientHeight ? WS_VSCROLL : 0;
    if (wanted == l.scrollBars) return;
    hostwin::changeStyleQuietly(hwnd, WS_VSCROLL | WS_HSCROLL, wanted);
    l.scrollBars = wanted;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Cuts the window down to whole lines, unless not even one line fits.
void fitWholeLines(HWND hwnd, const List& l) {
    int height = l.clientHeight;
    if (!l.wholeLines || height < kLineHeight || height % kLineHeight == 0) return;
    RECT r = {};
    GetWindowRect(hwnd, &r);
    SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top - height % kLineHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void reshape(HWND hwnd, List& l) {
    fitWholeLines(hwnd, l);
    if (List* still = listOf(hwnd)) updateScrollBars(hwnd, *still); // the resize may end it
}

// Where a sorted list takes a new line: the platform's halving search, which
// stops at the first line it lands on that compares equal.
int sortedPosition(const List& l, const char* text) {
    int low = 0, high = l.count() - 1;
    while (low <= high) {
        int middle = (low + high) / 2;
        int order = hostwin::compareText(text, l.lines[middle].text, hostwin::Case::Ignored);
        if (order == 0) return middle;
        if (order < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return low;
}

// The line is kept as the platform keeps it, in UTF-16: a byte sequence
// that is no character reads as U+FFFD.
LRESULT insertLine(HWND hwnd, List& l, int at, const char* text) {
    if (l.selected >= at && l.selected < l.count()) ++l.selected; // a line's, not beyond
    l.lines.insert(l.lines.begin() + at, Line{hostwin::utf8::clean(text)});
    updateScrollBars(hwnd, l);
    return at;
}

LRESULT deleteLine(HWND hwnd, List& l, WPARAM at) {
    if (!l.has(at)) return LB_ERR;
    int i = static_cast<int>(at);
    l.lines.erase(l.lines.begin() + i);
    if (!l.several()) { // with several, LB_GETCURSEL's line stays, as in the reference
        if (l.selected == i)
            l.selected = LB_ERR;
        else if (l.selected > i)
            --l.selected;
    }
    LRESULT left = l.count();
    updateScrollBars(hwnd, l); // last: the window may be gone after it
    return left;
}

LRESULT resetContent(HWND hwnd, List& l) {
    l.lines.clear();
    l.selected = LB_ERR;
    l.caret = l.top = 0;
    l.anchor = LB_ERR;
    updateScrollBars(hwnd, l);
    return 0;
}

// Copies the line and a NUL; without a buffer only the length is answered.
LRESULT getText(const List& l, WPARAM at, LPARAM lParam) {
    if (!l.has(at)) return LB_ERR;
    const std::string& text = l.line(at).text;
    if (auto* buffer = reinterpret_cast<char*>(lParam))
        std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

// A line's start matches when its bytes agree, the case of plain letters
// aside; a whole line matches when it compares equal in the platform's
// order.
bool startsWith(const std::string& line, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (line.size() < n) return false;
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    for (size_t i = 0; i < n; ++i)
        if (lower(static_cast<unsigned char>(line[i])) !=
            lower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// Searches the lines after `after` and then from the top; a start outside
// the list searches them all. An empty text finds nothing.
LRESULT find(const List& l, WPARAM after, const char* text, bool whole) {
    if (!*text || l.lines.empty()) return LB_ERR;
    int first = l.has(after) ? static_cast<int>(after) + 1 : 0;
    for (int k = 0; k < l.count(); ++k) {
        int i = (first + k) % l.count();
        const std::string& line = l.lines[i].text;
        if (whole ? hostwin::compareText(line, text, hostwin::Case::Ignored) == 0
                  : startsWith(line, text))
            return i;
    }
    return LB_ERR;
}

// The top line goes no further than leaves the view full.
LRESULT setTop(List& l, WPARAM at) {
    l.top = std::clamp(static_cast<int>(at), 0, std::max(0, l.count() - l.page()));
    return LB_OKAY;
}

// The rectangle of any line from the top line on, and of line 0 of an empty
// list; the reply says whether it shows in the client area.
LRESULT itemRect(HWND hwnd, const List& l, WPARAM at, LPARAM lParam) {
    auto* rect = reinterpret_cast<RECT*>(lParam);
    if (!rect) return LB_ERR;
    int line = static_cast<int>(at);
    if (line != 0 && line >= l.count()) {
        *rect = RECT{};
        return LB_ERR;
    }
    RECT client = {};
    GetClientRect(hwnd, &client);
    int y = (line - l.top) * kLineHeight;
    *rect = RECT{0, y, client.right, y + kLineHeight};
    return rect->bottom > 0 && rect->top < client.bottom;
}

// LB_ITEMFROMPOINT: the line at the point, kept within the lines in view;
// the high word is 1 when the point is outside the client area or below the
// last line. An empty list answers line 0xFFFF, outside.
LRESULT itemFromPoint(HWND hwnd, const List& l, LPARAM lParam) {
    if (l.lines.empty()) return MAKELRESULT(0xFFFF, 1);
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    RECT client = {};
    GetClientRect(hwnd, &client);
    int last = std::min(l.count() - 1, l.top + std::max(l.page(), 1) - 1);
    int line = y < 0 ? l.top : l.top + y / kLineHeight;
    bool outside = x < 0 || x >= client.right || y < 0 || y >= client.bottom || line > last;
    return MAKELRESULT(std::min(line, last), outside ? 1 : 0);
}

// The line a press at the point lands on, or -1 off the lines.
int lineAt(HWND hwnd, const List& l, LPARAM lParam) {
    LRESULT hit = itemFromPoint(hwnd, l, lParam);
    return HIWORD(hit) ? -1 : LOWORD(hit);
}

// A press on a line of a list of several selected lines: with
// LBS_MULTIPLESEL, or Control (MK_CONTROL) with LBS_EXTENDEDSEL, it toggles
// the line; with LBS_EXTENDEDSEL, Shift (MK_SHIFT) selects from the anchor
// to it, and a plain press selects it alone. The line becomes the caret
// (and LB_GETCURSEL's), and the anchor unless Shift is down. The reference reads the keys from
// the message, not from the key state.
void pressSeveral(List& l, int line, WPARAM keys) {
    bool shift = (keys & MK_SHIFT) != 0;
    if (l.mode == Mode::Multiple || (keys & MK_CONTROL))
        l.lines[line].chosen = !l.lines[line].chosen;
    else if (shift)
        selectRange(l, line);
    else
        selectOnly(l, line);
    l.selected = l.caret = line;
    if (!shift) l.anchor = line;
}

LRESULT buttonDown(HWND hwnd, WPARAM keys, LPARAM lParam) {
    SetFocus(hwnd);
    List* l = listOf(hwnd);
    if (!l) return 0;
    int line = lineAt(hwnd, *l, lParam);
    if (line < 0) return 0;
    if (l->several())
        pressSeveral(*l, line, keys);
    else
        setSelection(*l, static_cast<WPARAM>(line));
    l->pressed = true;
    SetCapture(hwnd);
    return 0;
}

// While pressed, the line under the point is selected; above or below the
// view, the line just beyond it, which scrolls into view. With several
// selected lines the caret follows, and LBS_EXTENDEDSEL selects from the
// anchor to it.
LRESULT mouseMove(HWND hwnd, List& l, LPARAM lParam) {
    if (!l.pressed || l.lines.empty()) return 0;
    RECT client = {};
    GetClientRect(hwnd, &client);
    int y = GET_Y_LPARAM(lParam);
    int line = y < 0 ? l.top - 1 : y >= client.bottom ? l.top + l.page() : l.top + y / kLineHeight;
    line = std::clamp(line, 0, l.count() - 1);
    if (!l.several()) {
        setSelection(l, static_cast<WPARAM>(line));
        return 0;
    }
    if (l.mode == Mode::Extended) selectRange(l, line);
    l.selected = l.caret = line;
    showLine(l, line);
    return 0;
}

bool movesCaret(WPARAM key) {
    return (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_SPACE;
}

// Where a key moves the caret from `from`, or -1 for a key that does not.
int keyTarget(const List& l, WPARAM key, int from) {
    int step = std::max(l.page() - 1, 1);
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        return std::max(from - 1, 0);
    case VK_DOWN:
    case VK_RIGHT:
        return std::min(from + 1, l.count() - 1);
    case VK_HOME:
        return 0;
    case VK_END:
        return l.count() - 1;
    case VK_PRIOR:
        return std::max(from - step, 0);
    case VK_NEXT:
        return std::min(from + step, l.count() - 1);
    default:
        return -1;
    }
}

// Moves the caret to `line` as a key does: a single selection follows it;
// LBS_EXTENDEDSEL selects it alone, or with Shift from the anchor to it.
void moveByKey(List& l, int line) {
    if (l.mode == Mode::Single) {
        setSelection(l, static_cast<WPARAM>(line));
        l.anchor = line;
        return;
    }
    if (l.mode == Mode::Extended) {
        if (GetKeyState(VK_SHIFT) < 0) {
            selectRange(l, line);
        } else {
            selectOnly(l, line);
            l.anchor = line;
        }
    }
    l.selected = l.caret = line;
    showLine(l, line);
}

// The keys, as the reference takes them: the arrows (Right and Left as Down
// and Up), Home, End, Page Up and Page Down move the caret and send
// LBN_SELCHANGE even where it does not move; a single selection that has
// no line yet takes the caret's own. Space toggles the caret's line of an
// LBS_MULTIPLESEL list (no notice) and selects it in LBS_EXTENDEDSEL.
LRESULT keyDown(HWND hwnd, List& l, WPARAM key) {
    if (l.lines.empty()) {
        if (movesCaret(key)) l.anchor = 0; // as the reference
        return 0;
    }
    l.caret = std::min(l.caret, l.count() - 1);
    int line = keyTarget(l, key, l.caret);
    if (line >= 0 && l.mode == Mode::Single && l.selected == LB_ERR) line = l.caret;
    if (key == VK_SPACE) {
        if (l.mode == Mode::Multiple) l.lines[l.caret].chosen = !l.lines[l.caret].chosen;
        if (l.mode != Mode::Extended) return 0;
        line = l.caret;
    }
    if (line < 0) return 0;
    moveByKey(l, line);
    if (l.notifies) hostwin::notifyParent(hwnd, LBN_SELCHANGE);
    return 0;
}

// A typed character moves to the next line after the caret that starts with
// it, as a key does, and wraps round.
LRESULT typed(HWND hwnd, List& l, WPARAM character) {
    char text[2] = {static_cast<char>(character), 0};
    LRESULT found = find(l, static_cast<WPARAM>(l.caret), text, false);
    if (found == LB_ERR) return 0;
    int anchor = l.anchor;
    moveByKey(l, static_cast<int>(found));
    if (l.mode == Mode::Single) l.anchor = anchor; // the reference keeps it
    if (l.notifies) hostwin::notifyParent(hwnd, LBN_SELCHANGE);
    return 0;
}

// LB_SELECTSTRING: the line found becomes selected as a key would select
// it, except that a list of several adds it to (LBS_MULTIPLESEL) or selects
// from the anchor to it (LBS_EXTENDEDSEL).
LRESULT selectString(List& l, WPARAM after, const char* text) {
    LRESULT found = find(l, after, text, false);
    if (found == LB_ERR) return LB_ERR;
    int line = static_cast<int>(found);
    if (!l.several()) return setSelection(l, static_cast<WPARAM>(line));
    if (l.mode == Mode::Multiple)
        l.lines[line].chosen = true;
    else
        selectRange(l, line);
    l.selected = l.caret = line;
    showLine(l, line);
    return found;
}

LRESULT buttonUp(HWND hwnd, List& l) {
    if (!l.pressed) return 0;
    l.pressed = false;
    bool notifies = l.notifies;
    if (GetCapture() == hwnd) ReleaseCapture();
    if (notifies) hostwin::notifyParent(hwnd, LBN_SELCHANGE);
    return 0;
}

LRESULT CALLBACK listBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT fontReply;
    if (hostwin::fontMessage(hwnd, message, wParam, fontReply)) return fontReply;
    if (message == WM_NCCREATE) {
        const auto& cs = *reinterpret_cast<const CREATESTRUCTA*>(lParam);
        auto* l = new (std::nothrow) List;
        if (!l) return FALSE;
        l->sorted = (cs.style & LBS_SORT) != 0;
        l->wantsScrollBar = (cs.style & WS_VSCROLL) != 0;
        l->keepsScrollBars = (cs.style & LBS_DISABLENOSCROLL) != 0;
        l->wholeLines = !(cs.style & LBS_NOINTEGRALHEIGHT);
        l->notifies = (cs.style & LBS_NOTIFY) != 0;
        if (cs.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
            l->mode = cs.style & LBS_EXTENDEDSEL ? Mode::Extended : Mode::Multiple;
            l->selected = 0; // the reference's LB_GETCURSEL before any move
        }
        SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(l));
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    List* l = listOf(hwnd);
    if (!l) return DefWindowProcA(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE: {
        RECT client = {};
        GetClientRect(hwnd, &client);
        l->clientHeight = client.bottom - client.top;
        l->scrollBars =
            static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)) & (WS_VSCROLL | WS_HSCROLL);
        reshape(hwnd, *l);
        return 0;
    }
    case WM_SIZE:
        l->clientHeight = HIWORD(lParam);
        reshape(hwnd, *l);
        return 0;
    case WM_STYLECHANGED:
        if (static_cast<int>(wParam) == GWL_STYLE)
            l->scrollBars =
                reinterpret_cast<const STYLESTRUCT*>(lParam)->styleNew & (WS_VSCROLL | WS_HSCROLL);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_NCDESTROY:
        SetWindowLongPtrA(hwnd, 0, 0);
        delete l;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_ADDSTRING: {
        const char* text = hostwin::textOrEmpty(lParam);
        return insertLine(hwnd, *l, l->sorted ? sortedPosition(*l, text) : l->count(), text);
    }
    case LB_INSERTSTRING: {
        int at = static_cast<int>(wParam);
        if (at == -1) at = l->count();
        if (at < 0 || at > l->count()) return LB_ERR;
        return insertLine(hwnd, *l, at, hostwin::textOrEmpty(lParam));
    }
    case LB_DELETESTRING:
        return deleteLine(hwnd, *l, wParam);
    case LB_RESETCONTENT:
        return resetContent(hwnd, *l);
    case LB_GETCOUNT:
        return l->count();
    case LB_GETTEXT:
        return getText(*l, wParam, lParam);
    case LB_GETTEXTLEN:
        return l->has(wParam) ? static_cast<LRESULT>(l->line(wParam).text.size()) : LB_ERR;
    case LB_FINDSTRING:
        return find(*l, wParam, hostwin::textOrEmpty(lParam), false);
    case LB_FINDSTRINGEXACT:
        return find(*l, wParam, hostwin::textOrEmpty(lParam), true);
    case LB_GETITEMDATA:
        return l->has(wParam) ? l->line(wParam).data : LB_ERR;
    case LB_SETITEMDATA:
        if (!l->has(wParam)) return LB_ERR;
        l->line(wParam).data = lParam;
        return TRUE;
    case LB_GETITEMHEIGHT:
        return kLineHeight;
    case LB_SELECTSTRING:
        return selectString(*l, wParam, hostwin::textOrEmpty(lParam));
    case LB_SETTOPINDEX:
        return setTop(*l, wParam);
    case LB_GETTOPINDEX:
        return l->top;
    case LB_GETITEMRECT:
        return itemRect(hwnd, *l, wParam, lParam);
    case LB_ITEMFROMPOINT:
        return itemFromPoint(hwnd, *l, lParam);
    case WM_LBUTTONDOWN:
        return buttonDown(hwnd, wParam, lParam);
    case WM_MOUSEMOVE:
        return mouseMove(hwnd, *l, lParam);
    case WM_LBUTTONUP:
        return buttonUp(hwnd, *l);
    case WM_KEYDOWN:
        return keyDown(hwnd, *l, wParam);
    case WM_CHAR:
        return typed(hwnd, *l, wParam);
    case WM_LBUTTONDBLCLK:
        if (l->notifies) hostwin::notifyParent(hwnd, LBN_DBLCLK);
        return 0;
    case WM_SETFOCUS:
        hostwin::notifyParent(hwnd, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        hostwin::notifyParent(hwnd, LBN_KILLFOCUS);
        return 0;
    case WM_SETREDRAW: // the list's own concern: its style keeps WS_VISIBLE
        return 0;
    default: {
        if (auto reply = selectionMessage(*l, message, wParam, lParam)) return *reply;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    }
}

} // namespace

void hostwin::registerListBoxClass() {
    registerSystemClass("ListBox", CS_DBLCLKS, listBoxProc);
}
