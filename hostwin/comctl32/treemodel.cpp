#include "treemodel.h"

#include "kernel32/collation.h"
#include "kernel32/utf8.h"

#include <atomic>

namespace {

// Handles count up across all trees, so a deleted item's handle is not
// given again and a handle of another tree names nothing here. They start
// well above small numbers that a caller might pass by mistake.
std::atomic<uintptr_t> nextHandle{0x100000};

int compare(const std::string& a, const std::string& b) {
    return hostwin::compareText(a, b, hostwin::Case::Matters);
}

} // namespace

namespace hostwin {

bool TextOrder::operator()(const std::string& a, const std::string& b) const {
    return compare(a, b) < 0;
}

TreeModel::TreeModel() = default;

TreeItem* TreeModel::find(HTREEITEM handle) const {
    auto it = items_.find(handle);
    return it == items_.end() ? nullptr : it->second.get();
}

TreeItem* TreeModel::create() {
    auto item = std::make_unique<TreeItem>();
    item->handle = reinterpret_cast<HTREEITEM>(nextHandle.fetch_add(4));
    TreeItem* raw = item.get();
    items_.emplace(raw->handle, std::move(item));
    return raw;
}

void TreeModel::linkAfter(TreeItem* item, TreeItem* parent, TreeItem* after) {
    splice(item, parent, after);
    indexLinked(item);
}

void TreeModel::splice(TreeItem* item, TreeItem* parent, TreeItem* after) {
    item->parent = parent;
    item->prev = after;
    item->next = after ? after->next : parent->firstChild;
    (item->prev ? item->prev->next : parent->firstChild) = item;
    (item->next ? item->next->prev : parent->lastChild) = item;
}

// As the platform does: before the first sibling that compares greater, or
// right after the first that compares equal. In sorted siblings that place
// is found in the index, and the item fits there, so only an item that
// starts a run needs indexing, just before the run the search found.
void TreeModel::linkSorted(TreeItem* item, TreeItem* parent) {
    if (parent->childrenSorted) {
        auto run = parent->runs.lower_bound(item->text);
        if (run != parent->runs.end() && compare(run->first, item->text) == 0) {
            splice(item, parent, run->second);
        } else {
            splice(item, parent, run == parent->runs.end() ? parent->lastChild : run->second->prev);
            parent->runs.emplace_hint(run, item->text, item);
        }
        return;
    }
    TreeItem* sibling = parent->firstChild;
    for (; sibling; sibling = sibling->next) {
        int order = compare(item->text, sibling->text);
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
    // Held as the platform holds it, in UTF-16: a byte sequence that is no
    // character reads as U+FFFD.
    item->text = callback || !text ? "" : hostwin::utf8::clean(text);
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

void TreeModel::reorder(TreeItem* parent, const std::vector<TreeItem*>& children) {
    parent->firstChild = parent->lastChild = nullptr;
    parent->childrenSorted = true;
    parent->runs.clear();
    for (TreeItem* child : children) linkAfter(child, parent, parent->lastChild);
}

// After linking: the parent's children stay sorted if the item fits between
// its neighbours, and the item heads its run unless its predecessor is equal.
void TreeModel::indexLinked(TreeItem* item) {
    TreeItem* parent = item->parent;
    if (!parent->childrenSorted) return;
    if ((item->prev && compare(item->prev->text, item->text) > 0) ||
        (item->next && compare(item->text, item->next->text) > 0)) {
        parent->childrenSorted = false;
        parent->runs.clear();
        return;
    }
    if (!item->prev || compare(item->prev->text, item->text) != 0) parent->runs[item->text] = item;
}

// Only the first of a run is in the index, and the first child is the first
// of the first run.
void TreeModel::unindex(TreeItem* item) {
    TreeItem* parent = item->parent;
    if (!parent->childrenSorted) return;
    if (item->prev && compare(item->prev->text, item->text) == 0) return;
    auto run = item->prev ? parent->runs.find(item->text) : parent->runs.begin();
    if (item->next && compare(item->next->text, item->text) == 0)
        run->second = item->next;
    else
        parent->runs.erase(run);
}

} // namespace hostwin
