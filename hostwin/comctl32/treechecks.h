// A tree view's check boxes (TVS_CHECKBOXES), as Wine's tree has them: the
// state images the tree makes for itself when the style is set after
// creation (a tree created with it has none), and what a click on the box
// or Space does to an item.
#ifndef HOSTWIN_COMCTL32_TREECHECKS_H
#define HOSTWIN_COMCTL32_TREECHECKS_H

#include "treemodel.h"

namespace hostwin {

// The tree's own state image list: a blank, an unchecked and a checked
// box, 13 pixels square. The tree destroys it with itself.
HIMAGELIST createCheckImages();
// The style set anew: every item gets the unchecked box.
void uncheckAll(TreeModel& items);
// Unchecked (state image 1) and checked (2) swap; an item without a state
// image, or with another one, keeps it.
void toggleCheck(TreeItem* item);

} // namespace hostwin

#endif
