// "ListBox": a list of text lines with one selected line, answering its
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
// LBN_KILLFOCUS need LBS_NOTIFY. Not modelled: painting, the keyboard,
// owner-drawn lines, several columns and multiple selection.
#include "internal.h"
#include "kernel32/collation.h"
#include "kernel32/utf8.h"
#include "user32/control.h"
#include "user32/text.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int kLineHeight = 16;

struct Line {
    std::string text;
    LPARAM data = 0;
};

struct List {
    std::vector<Line> lines;
    int selected = LB_ERR;
    int top = 0;           // the first line in view
    bool pressed = false;  // a press began on a line and has not ended
    bool notifies = false; // LBS_NOTIFY
    bool sorted = false;
    bool wantsScrollBar = false;  // WS_VSCROLL at creation
    bool keepsScrollBars = false; // LBS_DISABLENOSCROLL
    bool wholeLines = true;       // no LBS_NOINTEGRALHEIGHT
    // The window's scroll bar styles and client height, followed through
    // WM_STYLECHANGED and WM_SIZE, so that adding a line asks the window
    // manager nothing.
    DWORD scrollBars = 0;
    int clientHeight = 0;

    int count() const { return static_cast<int>(lines.size()); }
    int page() const { return clientHeight / kLineHeight; } // whole lines in view
    bool has(WPARAM at) const {
        int i = static_cast<int>(at);
        return i >= 0 && i < count();
    }
};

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
    l.lines.insert(l.lines.begin() + at, Line{hostwin::utf8::clean(text)});
    if (l.selected >= at) ++l.selected;
    updateScrollBars(hwnd, l);
    return at;
}

LRESULT deleteLine(HWND hwnd, List& l, WPARAM at) {
    if (!l.has(at)) return LB_ERR;
    int i = static_cast<int>(at);
    l.lines.erase(l.lines.begin() + i);
    if (l.selected == i)
        l.selected = LB_ERR;
    else if (l.selected > i)
        --l.selected;
    LRESULT left = l.count();
    updateScrollBars(hwnd, l); // last: the window may be gone after it
    return left;
}

LRESULT resetContent(HWND hwnd, List& l) {
    l.lines.clear();
    l.selected = LB_ERR;
    l.top = 0;
    updateScrollBars(hwnd, l);
    return 0;
}

// Copies the line and a NUL; without a buffer only the length is answered.
LRESULT getText(const List& l, WPARAM at, LPARAM lParam) {
    if (!l.has(at)) return LB_ERR;
    const std::string& text = l.lines[at].text;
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

// Scrolls as little as brings the line into view.
void showLine(List& l, int line) {
    if (line < l.top)
        l.top = line;
    else if (line >= l.top + l.page())
        l.top = std::max(0, line - std::max(l.page(), 1) + 1);
}

// -1 clears the selection (and answers LB_ERR); a position without a line
// changes nothing. The selected line comes into view.
LRESULT setSelection(List& l, WPARAM at) {
    if (static_cast<int>(at) == -1) {
        l.selected = LB_ERR;
        return LB_ERR;
    }
    if (!l.has(at)) return LB_ERR;
    l.selected = static_cast<int>(at);
    showLine(l, l.selected);
    return l.selected;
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

LRESULT buttonDown(HWND hwnd, LPARAM lParam) {
    SetFocus(hwnd);
    List* l = listOf(hwnd);
    if (!l) return 0;
    int line = lineAt(hwnd, *l, lParam);
    if (line < 0) return 0;
    setSelection(*l, static_cast<WPARAM>(line));
    l->pressed = true;
    SetCapture(hwnd);
    return 0;
}

// While pressed, the line under the point is selected; above or below the
// view, the line just beyond it, which scrolls into view.
LRESULT mouseMove(HWND hwnd, List& l, LPARAM lParam) {
    if (!l.pressed || l.lines.empty()) return 0;
    RECT client = {};
    GetClientRect(hwnd, &client);
    int y = GET_Y_LPARAM(lParam);
    int line = y < 0 ? l.top - 1 : y >= client.bottom ? l.top + l.page() : l.top + y / kLineHeight;
    setSelection(l, static_cast<WPARAM>(std::clamp(line, 0, l.count() - 1)));
    return 0;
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
    if (message == WM_NCCREATE) {
        const auto& cs = *reinterpret_cast<const CREATESTRUCTA*>(lParam);
        auto* l = new (std::nothrow) List;
        if (!l) return FALSE;
        l->sorted = (cs.style & LBS_SORT) != 0;
        l->wantsScrollBar = (cs.style & WS_VSCROLL) != 0;
        l->keepsScrollBars = (cs.style & LBS_DISABLENOSCROLL) != 0;
        l->wholeLines = !(cs.style & LBS_NOINTEGRALHEIGHT);
        l->notifies = (cs.style & LBS_NOTIFY) != 0;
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
        return l->has(wParam) ? static_cast<LRESULT>(l->lines[wParam].text.size()) : LB_ERR;
    case LB_FINDSTRING:
        return find(*l, wParam, hostwin::textOrEmpty(lParam), false);
    case LB_FINDSTRINGEXACT:
        return find(*l, wParam, hostwin::textOrEmpty(lParam), true);
    case LB_SETCURSEL:
        return setSelection(*l, wParam);
    case LB_GETCURSEL:
        return l->selected;
    case LB_GETITEMDATA:
        return l->has(wParam) ? l->lines[wParam].data : LB_ERR;
    case LB_SETITEMDATA:
        if (!l->has(wParam)) return LB_ERR;
        l->lines[wParam].data = lParam;
        return TRUE;
    case LB_GETITEMHEIGHT:
        return kLineHeight;
    case LB_GETSEL:
        return l->has(wParam) ? l->selected == static_cast<int>(wParam) : LB_ERR;
    case LB_SELECTSTRING: {
        LRESULT found = find(*l, wParam, hostwin::textOrEmpty(lParam), false);
        return found == LB_ERR ? LB_ERR : setSelection(*l, static_cast<WPARAM>(found));
    }
    case LB_SETTOPINDEX:
        return setTop(*l, wParam);
    case LB_GETTOPINDEX:
        return l->top;
    case LB_GETITEMRECT:
        return itemRect(hwnd, *l, wParam, lParam);
    case LB_ITEMFROMPOINT:
        return itemFromPoint(hwnd, *l, lParam);
    case WM_LBUTTONDOWN:
        return buttonDown(hwnd, lParam);
    case WM_MOUSEMOVE:
        return mouseMove(hwnd, *l, lParam);
    case WM_LBUTTONUP:
        return buttonUp(hwnd, *l);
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
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace

void hostwin::registerListBoxClass() {
    registerSystemClass("ListBox", CS_DBLCLKS, listBoxProc);
}
