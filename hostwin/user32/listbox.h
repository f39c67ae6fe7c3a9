// The list box's state, shared by its window procedure (listbox.cpp) and its
// selection (listbox_select.cpp).
#ifndef HOSTWIN_USER32_LISTBOX_H
#define HOSTWIN_USER32_LISTBOX_H

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace hostwin::listbox {

constexpr int kLineHeight = 16;

struct Line {
    std::string text;
    LPARAM data = 0;
    bool chosen = false; // selected, in a list of several selected lines
};

enum class Mode { Single, Multiple, Extended };

struct List {
    std::vector<Line> lines;
    Mode mode = Mode::Single;
    // The selected line of a single-selection list; with several, what
    // LB_GETCURSEL answers: the line the keyboard or the messages last
    // moved the caret to (a click does not), as the reference keeps it.
    int selected = LB_ERR;
    int caret = 0;         // the line with the focus rectangle
    int anchor = LB_ERR;   // where a range selection starts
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
    // A line number is an int: the upper half of a 64-bit wParam means nothing.
    bool has(WPARAM at) const {
        int i = static_cast<int>(at);
        return i >= 0 && i < count();
    }
    Line& line(WPARAM at) { return lines[static_cast<size_t>(static_cast<int>(at))]; }
    const Line& line(WPARAM at) const { return lines[static_cast<size_t>(static_cast<int>(at))]; }
    bool several() const { return mode != Mode::Single; }
};

// Scrolls as little as brings the line into view.
void showLine(List& l, int line);
// Single selection: -1 clears it (and answers LB_ERR); a position without a
// line changes nothing. The selected line becomes the caret and comes into
// view.
LRESULT setSelection(List& l, WPARAM at);
// Selects exactly the lines from the anchor to `line` (just `line` without
// an anchor), as a Shift press or drag does.
void selectRange(List& l, int line);
// Selects `line` alone.
void selectOnly(List& l, int line);
// The selection messages (LB_SETSEL, LB_GETSEL, LB_GETSELCOUNT,
// LB_GETSELITEMS, LB_SELITEMRANGE, LB_SELITEMRANGEEX, LB_SETCARETINDEX,
// LB_GETCARETINDEX, LB_SETANCHORINDEX, LB_GETANCHORINDEX, LB_SETCURSEL,
// LB_GETCURSEL); nothing for any other message.
std::optional<LRESULT> selectionMessage(List& l, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace hostwin::listbox

#endif
