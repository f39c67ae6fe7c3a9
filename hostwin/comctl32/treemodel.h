// The items of one tree view: a tree of siblings in linked order, a handle
// table, and for each parent whose children are in text order an index that
// finds a sorted item's place without walking its siblings.
#ifndef HOSTWIN_COMCTL32_TREEMODEL_H
#define HOSTWIN_COMCTL32_TREEMODEL_H

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace hostwin {

// TVI_SORT's order of item texts: the platform's, case counting.
struct TextOrder {
    bool operator()(const std::string& a, const std::string& b) const;
};

struct TreeItem {
    HTREEITEM handle = nullptr;
    TreeItem* parent = nullptr;
    TreeItem* firstChild = nullptr;
    TreeItem* lastChild = nullptr;
    TreeItem* prev = nullptr;
    TreeItem* next = nullptr;

    std::string text;
    bool textCallback = false;
    int image = 0;
    int selectedImage = 0;
    int children = 0;
    UINT state = 0;
    LPARAM param = 0;

    // Kept on each parent: while its children are in text order, the first
    // child of each run of equal texts.
    bool childrenSorted = true;
    std::map<std::string, TreeItem*, TextOrder> runs;
};

class TreeModel {
public:
    TreeModel();
    TreeModel(const TreeModel&) = delete;
    TreeModel& operator=(const TreeModel&) = delete;

    TreeItem* root() { return &root_; }
    size_t count() const { return items_.size(); }
    // The live item a handle names, or null: never dereferences the handle.
    TreeItem* find(HTREEITEM handle) const;

    // A new item, not yet linked.
    TreeItem* create();
    // Links an item as its parent's child after `after` (null: first), or
    // where TVI_SORT puts it.
    void linkAfter(TreeItem* item, TreeItem* parent, TreeItem* after);
    void linkSorted(TreeItem* item, TreeItem* parent);
    // Gives an item a new text, keeping its parent's index right.
    void setText(TreeItem* item, const char* text, bool callback);
    // Unlinks and frees one item that has no children.
    void destroyLeaf(TreeItem* item);
    // Links a parent's children anew in the given order, which holds each of
    // them once.
    void reorder(TreeItem* parent, const std::vector<TreeItem*>& children);

private:
    void splice(TreeItem* item, TreeItem* parent, TreeItem* after);
    void indexLinked(TreeItem* item);
    void unindex(TreeItem* item);

    TreeItem root_;
    std::unordered_map<HTREEITEM, std::unique_ptr<TreeItem>> items_;
};

} // namespace hostwin

#endif
