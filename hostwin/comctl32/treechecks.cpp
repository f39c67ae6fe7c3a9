#include "treechecks.h"

#include "gdi32/gdi.h"

#include <vector>

namespace hostwin {

// Blank white images: the host paints nothing, so only their number and
// size matter.
HIMAGELIST createCheckImages() {
    constexpr int side = 13, images = 3;
    HIMAGELIST list = ImageList_Create(side, side, ILC_COLOR | ILC_MASK, images, 0);
    Bitmap boxes;
    boxes.width = side * images;
    boxes.height = side;
    boxes.pixels.assign(static_cast<size_t>(boxes.width) * side, 0x00FFFFFF);
    HBITMAP bitmap = addBitmap(std::move(boxes));
    ImageList_Add(list, bitmap, nullptr);
    DeleteObject(bitmap);
    return list;
}

void uncheckAll(TreeModel& items) {
    std::vector<TreeItem*> pending{items.root()};
    while (!pending.empty()) {
        TreeItem* item = pending.back();
        pending.pop_back();
        for (TreeItem* c = item->firstChild; c; c = c->next) {
            c->state = (c->state & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(1);
            pending.push_back(c);
        }
    }
}

void toggleCheck(TreeItem* item) {
    UINT image = (item->state & TVIS_STATEIMAGEMASK) >> 12;
    if (image != 1 && image != 2) return;
    item->state = (item->state & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(3 - image);
}

} // namespace hostwin
