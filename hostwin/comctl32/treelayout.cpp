#include "treelayout.h"

#include <vector>

namespace hostwin {

bool expanded(const TreeItem* item) {
    return item->state & TVIS_EXPANDED;
}

bool hasChildren(const TreeItem* item) {
    return item->firstChild || item->children != 0;
}

bool isAncestor(const TreeItem* ancestor, const TreeItem* item) {
    for (const TreeItem* p = item; p; p = p->parent)
        if (p == ancestor) return true;
    return false;
}

// The root, which has no parent, is always expanded.
bool isListed(const TreeItem* item) {
    for (const TreeItem* p = item->parent; p && p->parent; p = p->parent)
        if (!expanded(p)) return false;
    return true;
}

TreeItem* nextListed(TreeItem* item) {
    if (expanded(item) && item->firstChild) return item->firstChild;
    for (; item && item->parent; item = item->parent)
        if (item->next) return item->next;
    return nullptr;
}

TreeItem* lastListed(TreeItem* item) {
    while (item && expanded(item) && item->lastChild) item = item->lastChild;
    return item;
}

TreeItem* previousListed(TreeItem* item) {
    if (item->prev) return lastListed(item->prev);
    return item->parent && item->parent->parent ? item->parent : nullptr;
}

size_t listedBelow(const TreeItem* item) {
    size_t n = 0;
    std::vector<const TreeItem*> pending{item};
    while (!pending.empty()) {
        const TreeItem* p = pending.back();
        pending.pop_back();
        for (const TreeItem* c = p->firstChild; c; c = c->next) {
            ++n;
            if (expanded(c)) pending.push_back(c);
        }
    }
    return n;
}

long listIndex(const TreeItem* root, const TreeItem* item) {
    long i = 0;
    for (TreeItem* p = root->firstChild; p; p = nextListed(p), ++i)
        if (p == item) return i;
    return -1;
}

TreeItem* listedAfter(TreeItem* item, long lines) {
    for (; item && lines > 0; --lines) item = nextListed(item);
    return item;
}

TreeItem* listedAt(TreeItem* root, long index) {
    return index < 0 ? nullptr : listedAfter(root->firstChild, index);
}

int levelOf(const TreeItem* item) {
    int level = 0;
    for (const TreeItem* p = item->parent; p && p->parent; p = p->parent) ++level;
    return level;
}

ItemPlace placeOf(const TreeItem* item, bool rootButtons, int stateWidth, int iconWidth) {
    ItemPlace at;
    at.stateLeft = TreeMetrics::indent * (levelOf(item) + (rootButtons ? 1 : 0));
    at.buttonLeft = at.stateLeft > 0 ? at.stateLeft - TreeMetrics::indent : 0;
    at.iconLeft = at.stateLeft + stateWidth;
    at.labelLeft = at.iconLeft + iconWidth;
    at.textRight = at.labelLeft + TreeMetrics::charWidth * static_cast<int>(item->text.size());
    at.labelRight = at.textRight + TreeMetrics::labelMargin;
    return at;
}

} // namespace hostwin
