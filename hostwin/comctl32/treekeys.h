// A tree view's keyboard: what each key pressed does to the selection and
// the expansion, as the platform's tree does it.
#ifndef HOSTWIN_COMCTL32_TREEKEYS_H
#define HOSTWIN_COMCTL32_TREEKEYS_H

#include "treeview.h"

namespace hostwin {

// WM_KEYDOWN: tells TVN_KEYDOWN, then, with an item selected, Up, Down,
// Home, End and the page keys move the selection over the items shown
// (TVC_BYKEYBOARD); Right expands or goes to the first child, Left
// collapses or goes to the parent, Backspace goes to the parent; the
// keypad's + and - expand and collapse, * expands everything below; Return
// tells NM_RETURN and Space toggles a check box.
LRESULT treeKeyDown(TreeView& tv, WPARAM key);

} // namespace hostwin

#endif
