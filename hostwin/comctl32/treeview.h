// What a tree view's other units (its keyboard, its check boxes) ask of the
// window: its items, the selection, expansion as the user asks for it, and
// its notices. treeview.cpp keeps the state; these take the tree from its
// window procedure, which holds it alive while a notice is out.
#ifndef HOSTWIN_COMCTL32_TREEVIEW_H
#define HOSTWIN_COMCTL32_TREEVIEW_H

#include "treemodel.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace hostwin {

struct TreeView;

TreeModel& treeItems(TreeView& tv);
// The selected item, or null.
TreeItem* treeCaret(TreeView& tv);
// TVS_CHECKBOXES, as the style is now.
bool treeCheckBoxes(const TreeView& tv);
// Full lines in the view (TVM_GETVISIBLECOUNT).
long treeViewLines(const TreeView& tv);
// The window was destroyed while a notice was out: touch nothing more.
bool treeGone(const TreeView& tv);

struct TreeSearch;
TreeSearch& treeSearch(TreeView& tv);
// An item's text, asked of the owner for a callback text.
std::string treeText(TreeView& tv, TreeItem* item);

LRESULT treeNotify(TreeView& tv, NMHDR& header, UINT code);
// Selects an item and scrolls it into view, after TVN_SELCHANGINGA, which
// may refuse, and before TVN_SELCHANGEDA, both with `cause`.
BOOL treeSelect(TreeView& tv, HTREEITEM item, UINT cause);
// Expanding and collapsing as the user asks: told every time
// (TVN_ITEMEXPANDINGA, TVN_ITEMEXPANDEDA); only expanding may be refused.
void treeExpandByUser(TreeView& tv, HTREEITEM item);
void treeCollapseByUser(TreeView& tv, HTREEITEM item);

} // namespace hostwin

#endif
