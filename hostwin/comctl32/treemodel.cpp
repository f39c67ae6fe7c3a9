#include "treemodel.h"

#include "collate.h"

#include <atomic>

namespace {

// Handles count up across all trees, so a deleted item's handle is not
// given again and a handle of another tree names nothing here. They start
// well above small numbers that a caller might pass by mistake.
std::atomic<uintptr_t> nextHandle{0x100000};

} // namespace

namespace hostwin {

TreeModel::TreeModel() {
    root_.key = collationKey("");
}

TreeItem* TreeModel::find(HTREEITEM handle) const {
    auto it = items_.find(handle);
    return it == items_.end() ? nullptr : it->second.get();
}

TreeItem* TreeModel::create() {
    auto item = std::make_unique<TreeItem>();
    item->handle = reinterpret_cast<HTREEITEM>(nextHandle.fetch_add(4));
    item->key = collationKey("");
    TreeItem* raw = item.get();
    items_.emplace(raw->handle, std::move(item));
    return raw;
}

void TreeModel::linkAfter(TreeItem* item, TreeItem* parent, TreeItem* after) {
    item->parent = parent;
    item->prev = after;
    item->next = after ? after->next : parent->firstChild;
    (item->prev ? item->prev->next : parent->firstChild) = item;
    (item->next ? item->next->prev : parent->lastChild) = item;
    indexLinked(item);
}

// As the platform does: before the first sibling that compares greater, or
// right after the first that compares equal. In sorted siblings that place
// is found in the index.
void TreeModel::linkSorted(TreeItem* item, TreeItem* parent) {
    if (parent->childrenSorted) {
        auto run = parent->runs.lower_bound(item->key);
        if (run == parent->runs.end()) {
            linkAfter(item, parent, parent->lastChild);
        } else if (run->first == item->key) {
            linkAfter(item, parent, run->second);
        } else {
            linkAfter(item, parent, run->second->prev);
        }
        return;
    }
    TreeItem* sibling = parent->firstChild;
    for (; sibling; sibling = sibling->next) {
        int order = item->key.compare(sibling->key);
        if (order < 0) {
            linkAfter(item, parent, sibling->prev);
            return;
        }
        if (order == 0) {
            linkAfter(item, parent, sibling);
            return;
        }
    }
    linkAfter(item, parent, parent->lastChild);
}

void TreeModel::setText(TreeItem* item, const char* text, bool callback) {
    if (item->parent) unindex(item);
    item->textCallback = callback;
    item->text = callback || !text ? "" : text;
    item->key = collationKey(item->text.c_str());
    if (item->parent) indexLinked(item);
}

void TreeModel::destroyLeaf(TreeItem* item) {
    TreeItem* parent = item->parent;
    unindex(item);
    (item->prev ? item->prev->next : parent->firstChild) = item->next;
    (item->next ? item->next->prev : parent->lastChild) = item->prev;
    if (!parent->firstChild) {
        parent->childrenSorted = true;
        parent->runs.clear();
    }
    items_.erase(item->handle);
}

// After linking: the parent's children stay sorted if the item fits between
// its neighbours, and the item heads its run unless its predecessor is equal.
void TreeModel::indexLinked(TreeItem* item) {
    TreeItem* parent = item->parent;
    if (!parent->childrenSorted) return;
    if ((item->prev && item->prev->key > item->key) ||
        (item->next && item->key > item->next->key)) {
        parent->childrenSorted = false;
        parent->runs.clear();
        return;
    }
    if (!item->prev || item->prev->key != item->key) parent->runs[item->key] = item;
}

void TreeModel::unindex(TreeItem* item) {
    TreeItem* parent = item->parent;
    if (!parent->childrenSorted) return;
    auto run = parent->runs.find(item->key);
    if (run == parent->runs.end() || run->second != item) return;
    if (item->next && item->next->key == item->key)
        run->second = item->next;
    else
        parent->runs.erase(run);
}

} // namespace hostwin
