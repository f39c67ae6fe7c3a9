// The list box's selection: one line, or several (LBS_MULTIPLESEL,
// LBS_EXTENDEDSEL) with a caret and an anchor, as the reference answers its
// messages.
#include "user32/listbox.h"

#include <algorithm>
#include <optional>

namespace hostwin::listbox {
namespace {

// Sets or clears the lines first to last, as far as the list goes.
void choose(List& l, int first, int last, bool chosen) {
    first = std::max(first, 0);
    last = std::min(last, l.count() - 1);
    for (int i = first; i <= last; ++i) l.lines[i].chosen = chosen;
}

// LB_SETSEL: one line (-1: all of them; selecting all forgets the anchor). Selecting
// a line makes it the caret and the anchor.
LRESULT setSel(List& l, bool chosen, LPARAM at) {
    int line = static_cast<int>(at);
    if (line == -1) {
        choose(l, 0, l.count() - 1, chosen);
        if (chosen) l.anchor = LB_ERR;
        return LB_OKAY;
    }
    if (!l.has(static_cast<WPARAM>(line))) return LB_ERR;
    l.lines[line].chosen = chosen;
    if (chosen) l.selected = l.caret = l.anchor = line;
    return LB_OKAY;
}

// A single-selection list takes LB_SETSEL as the reference does: -1 clears
// its line, TRUE selects the line as LB_SETCURSEL does and makes it the
// anchor, FALSE selects it too but moves neither caret nor view.
LRESULT setSingleSel(List& l, bool chosen, LPARAM at) {
    int line = static_cast<int>(at);
    if (line == -1) {
        l.selected = LB_ERR;
        return LB_OKAY;
    }
    if (!l.has(static_cast<WPARAM>(line))) return LB_ERR;
    if (!chosen) {
        l.selected = line;
        return LB_OKAY;
    }
    setSelection(l, static_cast<WPARAM>(line));
    l.anchor = line;
    return LB_OKAY;
}

// A single-selection list moves its caret only while it has no selection.
LRESULT setSingleCaret(List& l, WPARAM at) {
    if (!l.has(at) || l.selected != LB_ERR) return LB_ERR;
    l.caret = static_cast<int>(at);
    return LB_OKAY;
}

LRESULT selCount(const List& l) {
    return std::count_if(l.lines.begin(), l.lines.end(), [](const Line& x) { return x.chosen; });
}

LRESULT selItems(const List& l, WPARAM room, LPARAM lParam) {
    auto* out = reinterpret_cast<int*>(lParam);
    if (!out) return LB_ERR;
    LRESULT n = 0;
    for (int i = 0; i < l.count() && n < static_cast<LRESULT>(room); ++i)
        if (l.lines[i].chosen) out[n++] = i;
    return n;
}

// LB_SELITEMRANGEEX: first to last selects, last to first clears.
LRESULT selRangeEx(List& l, WPARAM first, LPARAM last) {
    int a = static_cast<int>(first), b = static_cast<int>(last);
    if (a <= b)
        choose(l, a, b, true);
    else
        choose(l, b, a, false);
    return LB_OKAY;
}

LRESULT setCaret(List& l, WPARAM at) {
    if (!l.has(at)) return LB_ERR;
    l.selected = l.caret = static_cast<int>(at);
    showLine(l, l.caret);
    return LB_OKAY;
}

LRESULT setAnchor(List& l, WPARAM at) {
    if (!l.has(at)) return LB_ERR;
    l.anchor = static_cast<int>(at);
    return LB_OKAY;
}

std::optional<LRESULT> severalMessage(List& l, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LB_SETSEL:
        return setSel(l, wParam != 0, lParam);
    case LB_GETSEL:
        return l.has(wParam) ? l.line(wParam).chosen : LB_ERR;
    case LB_GETSELCOUNT:
        return selCount(l);
    case LB_GETSELITEMS:
        return selItems(l, wParam, lParam);
    case LB_SELITEMRANGE: {
        int a = LOWORD(lParam), b = HIWORD(lParam);
        choose(l, std::min(a, b), std::max(a, b), wParam != 0);
        return LB_OKAY;
    }
    case LB_SELITEMRANGEEX:
        return selRangeEx(l, wParam, lParam);
    case LB_SETCARETINDEX:
        return setCaret(l, wParam);
    case LB_SETCURSEL: // for single selection only
        return LB_ERR;
    default:
        return std::nullopt;
    }
}

std::optional<LRESULT> singleMessage(List& l, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LB_SETSEL:
        return setSingleSel(l, wParam != 0, lParam);
    case LB_GETSEL:
        return l.has(wParam) ? l.selected == static_cast<int>(wParam) : LB_ERR;
    case LB_GETSELCOUNT: // for several selected lines only
    case LB_GETSELITEMS:
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX:
        return LB_ERR;
    case LB_SETCARETINDEX:
        return setSingleCaret(l, wParam);
    case LB_SETCURSEL:
        return setSelection(l, wParam);
    default:
        return std::nullopt;
    }
}

} // namespace

void showLine(List& l, int line) {
    if (line < l.top)
        l.top = line;
    else if (line >= l.top + l.page())
        l.top = std::max(0, line - std::max(l.page(), 1) + 1);
}

LRESULT setSelection(List& l, WPARAM at) {
    if (static_cast<int>(at) == -1) {
        l.selected = LB_ERR;
        return LB_ERR;
    }
    if (!l.has(at)) return LB_ERR;
    l.selected = l.caret = static_cast<int>(at);
    showLine(l, l.selected);
    return l.selected;
}

void selectRange(List& l, int line) {
    int from = l.anchor == LB_ERR ? line : l.anchor;
    for (int i = 0; i < l.count(); ++i)
        l.lines[i].chosen = i >= std::min(from, line) && i <= std::max(from, line);
}

void selectOnly(List& l, int line) {
    for (int i = 0; i < l.count(); ++i) l.lines[i].chosen = i == line;
}

std::optional<LRESULT> selectionMessage(List& l, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LB_GETCURSEL:
        return l.selected;
    case LB_GETCARETINDEX:
        return l.caret;
    case LB_SETANCHORINDEX:
        return setAnchor(l, wParam);
    case LB_GETANCHORINDEX:
        return l.anchor;
    default:
        return l.several() ? severalMessage(l, message, wParam, lParam)
                           : singleMessage(l, message, wParam, lParam);
    }
}

} // namespace hostwin::listbox
