// Where a tree view's items stand: the list as shown (every item whose
// ancestors are all expanded, in order) and each item's place in pixels.
// Plain functions over the model; the window is the caller's.
#ifndef HOSTWIN_COMCTL32_TREELAYOUT_H
#define HOSTWIN_COMCTL32_TREELAYOUT_H

#include "treemodel.h"

namespace hostwin {

// The host's fixed metrics: every item is one line high, each level indents
// by one step, and a label is as wide as its characters plus a margin. The
// height and indent are the platform's defaults; the character width stands
// in for a font.
struct TreeMetrics {
    static constexpr int itemHeight = 16;
    static constexpr int indent = 19;
    static constexpr int charWidth = 6;
    static constexpr int labelMargin = 4; // the label's rectangle is wider than its text
};

bool expanded(const TreeItem* item);
// Children of its own, or claimed (cChildren).
bool hasChildren(const TreeItem* item);
bool isAncestor(const TreeItem* ancestor, const TreeItem* item);
// Whether the item is in the list as shown.
bool isListed(const TreeItem* item);
// The next item in the list as shown, from any item, shown or not.
TreeItem* nextListed(TreeItem* item);
TreeItem* lastListed(TreeItem* item);
TreeItem* previousListed(TreeItem* item);
// How many items show beneath an expanded item.
size_t listedBelow(const TreeItem* item);
// An item's place in the list as shown, or -1; and the item at a place, or
// null. Both walk the list from the top.
long listIndex(const TreeItem* root, const TreeItem* item);
TreeItem* listedAt(TreeItem* root, long index);
// The item some lines (none or more) after a listed one, or null past the
// end: a walk of that many lines.
TreeItem* listedAfter(TreeItem* item, long lines);
int levelOf(const TreeItem* item); // 0 for a top-level item

// The pieces of an item's line from the left, in client coordinates: its
// indent, the button, the state image, the image and the label.
struct ItemPlace {
    int buttonLeft; // the indent ends here
    int stateLeft;  // the button ends here
    int iconLeft;   // the state image ends here
    int labelLeft;  // the image ends here
    int textRight;  // the label's text ends here
    int labelRight; // and its rectangle here
};

// `rootButtons`: top-level items have a button column (TVS_LINESATROOT);
// the widths are 0 for an image the item does not show.
ItemPlace placeOf(const TreeItem* item, bool rootButtons, int stateWidth, int iconWidth);

} // namespace hostwin

#endif
