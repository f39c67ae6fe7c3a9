// A tree view's keyboard: what each key pressed does to the selection and
// the expansion, as the platform's tree does it.
#ifndef HOSTWIN_COMCTL32_TREEKEYS_H
#define HOSTWIN_COMCTL32_TREEKEYS_H

#include "treeview.h"

#include <string>

namespace hostwin {

// WM_KEYDOWN: tells TVN_KEYDOWN, then, with an item selected, Up, Down,
// Home, End and the page keys move the selection over the items shown
// (TVC_BYKEYBOARD); Right expands or goes to the first child, Left
// collapses or goes to the parent, Backspace goes to the parent; the
// keypad's + and - expand and collapse, * expands everything below; Return
// tells NM_RETURN and Space toggles a check box.
LRESULT treeKeyDown(TreeView& tv, WPARAM key);

// What has been typed for the search, and when the last of it came.
struct TreeSearch {
    std::string typed;
    DWORD last = 0;
};

// WM_CHAR: a letter, digit or sign (not a blank, quote, colon, semicolon or
// bar; nothing above 0x7F) selects by keyboard the next item shown whose text
// starts with what was typed, case aside. Characters that come within
// 450 ms of each other make one prefix, sought from the selected item on;
// one alone is sought from the item after it. The search goes round the
// list once. A character whose key data is 0 is not taken.
LRESULT treeChar(TreeView& tv, WPARAM c, LPARAM keyData);

} // namespace hostwin

#endif
