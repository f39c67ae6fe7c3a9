// "SysTreeView32": items in a tree, a selection, expansion, image lists, and
// the notifications the owner window receives. Nothing is painted.
//
// The view: the items whose ancestors are all expanded make a list, one
// line (16 pixels, TreeMetrics) each, shown from the first visible item
// down. Lines are placed and hit tested as treelayout.h lays them out, so a
// program clicks an item where TVM_GETITEMRECT reports it. The view scrolls
// as the platform's does: selecting or TVM_ENSUREVISIBLE brings an item into
// it with the least scrolling, expanding an item scrolls its children into
// it as far as the item itself stays, and the first visible item goes no
// further down than leaves the view full. The scroll bar styles, taken away
// at creation, come back as WS_VSCROLL while the list is longer than the
// view; there is no horizontal scrolling.
//
// The mouse: a press on an item's button expands or collapses it, on its
// label or images selects it (TVC_BYMOUSE), after NM_CLICK, which can refuse
// the selection; any press takes the focus, and the focus with no selection
// selects the first visible item. A press on an item first waits, as the
// platform's drag detection does (treedrag.h), for a button message in the
// queue; a move away begins a drag (TVN_BEGINDRAGA) instead of the click.
// A double click sends NM_DBLCLK and expands or collapses the item, or in its
// indent the ancestor there.
//
// The keyboard is treekeys.h's and the check boxes are treechecks.h's; both
// work through treeview.h.
#include "internal.h"
#include "treechecks.h"
#include "treedrag.h"
#include "treekeys.h"
#include "treelayout.h"
#include "treemodel.h"
#include "treeview.h"
#include "kernel32/collation.h"
#include "kernel32/utf8.h"
#include "user32/control_font.h"

#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace hostwin {

struct TreeView {
    HWND hwnd = nullptr;
    HWND owner = nullptr;
    bool checkBoxes = false;
    bool rootButtons = false; // TVS_LINESATROOT: top-level items have a button column
    bool noScroll = false;    // TVS_NOSCROLL
    TreeModel model;
    HTREEITEM caret = nullptr;
    HTREEITEM dropTarget = nullptr;
    HTREEITEM firstVisible = nullptr;
    size_t listed = 0; // items in the list as shown
    int clientHeight = 0;
    bool scrollBar = false; // WS_VSCROLL is shown
    HIMAGELIST normalImages = nullptr;
    HIMAGELIST stateImages = nullptr;
    HIMAGELIST checkImages = nullptr; // made for TVS_CHECKBOXES, destroyed with the tree
    TreeSearch search;                // what was typed
    // The owner may destroy the window while a notification is out: the
    // state then outlives the window until the outermost message returns.
    int busy = 0;
    bool dead = false;
};

namespace {

bool realItem(HTREEITEM h) {
    return h && h != TVI_ROOT;
}

TreeItem* lookup(TreeView& tv, HTREEITEM h) {
    return realItem(h) ? tv.model.find(h) : nullptr;
}

bool isRoot(TreeView& tv, const TreeItem* item) {
    return item == tv.model.root();
}

// --- notifications -------------------------------------------------------

// The id is the window's as it is now: SetWindowLongPtrA(GWLP_ID) renames
// the notices, as on the platform.
LRESULT notify(TreeView& tv, NMHDR& header, UINT code) {
    UINT_PTR id = static_cast<UINT_PTR>(GetWindowLongPtrA(tv.hwnd, GWLP_ID));
    header.hwndFrom = tv.hwnd;
    header.idFrom = id;
    header.code = code;
    return SendMessageA(tv.owner, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
}

// NM_CLICK and the like carry the header alone.
LRESULT notifySimple(TreeView& tv, UINT code) {
    NMHDR header = {};
    return notify(tv, header, code);
}

// The item as notifications describe it; the text stays valid while the
// notification is out.
void describe(TVITEMA& out, UINT mask, TreeItem* item, std::string& text) {
    out = TVITEMA();
    if (!item) return;
    out.mask = mask;
    out.hItem = item->handle;
    out.state = item->state;
    out.lParam = item->param;
    out.iImage = item->image;
    out.iSelectedImage = item->selectedImage;
    out.cChildren = item->children;
    if (mask & TVIF_TEXT) {
        text = item->text;
        out.pszText = &text[0];
        out.cchTextMax = static_cast<int>(text.size()) + 1;
    }
}

const UINT selectionMask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE | TVIF_HANDLE;
const UINT expansionMask = TVIF_IMAGE | TVIF_PARAM | TVIF_STATE | TVIF_HANDLE | TVIF_SELECTEDIMAGE;

LRESULT notifyItems(TreeView& tv, UINT code, UINT action, TreeItem* oldItem, UINT oldMask,
                    TreeItem* newItem, UINT newMask) {
    NMTREEVIEWA nm = {};
    std::string oldText, newText;
    nm.action = action;
    describe(nm.itemOld, oldMask, oldItem, oldText);
    describe(nm.itemNew, newMask, newItem, newText);
    return notify(tv, nm.hdr, code);
}

// The fields of an item that its owner gives when asked.
UINT callbackFields(const TreeItem* item) {
    return (item->textCallback ? TVIF_TEXT : 0) |
           (item->image == I_IMAGECALLBACK ? TVIF_IMAGE : 0) |
           (item->selectedImage == I_IMAGECALLBACK ? TVIF_SELECTEDIMAGE : 0) |
           (item->children == I_CHILDRENCALLBACK ? TVIF_CHILDREN : 0);
}

struct OwnerAnswer {
    std::string text;
    int image = 0;
    int selectedImage = 0;
    int children = 0;
};

// Asks the owner, in one TVN_GETDISPINFOA as the platform does, for the
// fields of `mask` that the item leaves to it; the answer is not kept.
void askOwner(TreeView& tv, TreeItem* item, UINT mask, OwnerAnswer& answer) {
    NMTVDISPINFOA info = {};
    char buffer[260] = {};
    info.item.mask = mask;
    info.item.hItem = item->handle;
    info.item.state = item->state;
    info.item.lParam = item->param;
    info.item.pszText = buffer;
    info.item.cchTextMax = sizeof buffer;
    notify(tv, info.hdr, TVN_GETDISPINFOA);
    const char* text = info.item.pszText ? info.item.pszText : "";
    size_t limit = text == buffer ? sizeof buffer - 1 : static_cast<size_t>(-1);
    if (mask & TVIF_TEXT) answer.text = std::string(text, strnlen(text, limit));
    answer.image = info.item.iImage;
    answer.selectedImage = info.item.iSelectedImage;
    answer.children = info.item.cChildren;
}

// --- the view ----------------------------------------------------------------

long visibleCount(const TreeView& tv) {
    return tv.clientHeight / TreeMetrics::itemHeight;
}

// The first visible item, which is always listed: null only for an empty tree.
TreeItem* firstShown(TreeView& tv) {
    TreeItem* first = tv.model.find(tv.firstVisible);
    return first && isListed(first) ? first : tv.model.root()->firstChild;
}

long firstIndex(TreeView& tv) {
    TreeItem* first = firstShown(tv);
    return first ? listIndex(tv.model.root(), first) : 0;
}

void setFirst(TreeView& tv, TreeItem* item) {
    tv.firstVisible = item ? item->handle : nullptr;
}

// The first visible item goes no further down than leaves the view full,
// counting `going` items more: the platform reckons so while deleting.
void clampFirst(TreeView& tv, size_t going = 0) {
    long most = std::max(0L, static_cast<long>(tv.listed + going) - visibleCount(tv));
    if (firstIndex(tv) > most) setFirst(tv, listedAt(tv.model.root(), most));
}

// A listed item's line counted from the first visible one, negative above
// it: a walk from the first visible item both ways, as far as the item.
long rowOf(TreeView& tv, const TreeItem* item) {
    TreeItem* down = firstShown(tv);
    TreeItem* up = down;
    for (long row = 0; down || up; ++row) {
        if (down == item) return row;
        if (up == item) return -row;
        if (down) down = nextListed(down);
        if (up) up = previousListed(up);
    }
    return 0; // not listed
}

// Scrolls as little as brings an item into view, if it is listed; says
// whether it did.
bool showItem(TreeView& tv, TreeItem* item) {
    if (!isListed(item)) return false;
    long row = rowOf(tv, item), page = std::max(visibleCount(tv), 1L);
    if (row >= 0 && row < page) return false;
    setFirst(tv, row < 0 ? item : listedAfter(firstShown(tv), row - page + 1));
    return true;
}

// After a listed item expands: as many of its children come into view as
// can while the item itself stays in it.
void showChildren(TreeView& tv, TreeItem* item) {
    long row = rowOf(tv, item);
    if (row <= 0) return;
    long room = visibleCount(tv) - row - 1;
    long children = static_cast<long>(listedBelow(item));
    if (children <= room) return;
    setFirst(tv, listedAfter(firstShown(tv), std::min(children - room, row)));
}

// WS_VSCROLL while the list is longer than the view.
void updateScrollBar(TreeView& tv) {
    bool wanted = !tv.noScroll && tv.listed > static_cast<size_t>(visibleCount(tv));
    if (wanted == tv.scrollBar) return;
    tv.scrollBar = wanted;
    changeStyleQuietly(tv.hwnd, WS_VSCROLL, wanted ? WS_VSCROLL : 0);
    SetWindowPos(tv.hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Gives an item a new state; where TVIS_EXPANDED changes on a listed item,
// what shows beneath it joins or leaves the list.
void setState(TreeView& tv, TreeItem* item, UINT state) {
    if (((item->state ^ state) & TVIS_EXPANDED) && isListed(item)) {
        size_t below = listedBelow(item);
        tv.listed = state & TVIS_EXPANDED ? tv.listed + below : tv.listed - below;
    }
    item->state = state;
}

int imageWidth(HIMAGELIST list) {
    int cx = 0, cy = 0;
    return list && ImageList_GetIconSize(list, &cx, &cy) ? cx : 0;
}

// A state image shows for an item with a state image index, an image for
// every item once there is a normal image list.
ItemPlace place(const TreeView& tv, const TreeItem* item) {
    int state = item->state & TVIS_STATEIMAGEMASK ? imageWidth(tv.stateImages) : 0;
    return placeOf(item, tv.rootButtons, state, imageWidth(tv.normalImages));
}

struct Hit {
    TreeItem* item;
    UINT flags;
};

Hit hitTest(TreeView& tv, POINT at) {
    RECT client = {};
    GetClientRect(tv.hwnd, &client);
    UINT outside = 0;
    if (at.x < 0) outside |= TVHT_TOLEFT;
    if (at.x > client.right) outside |= TVHT_TORIGHT;
    if (at.y < 0) outside |= TVHT_ABOVE;
    if (at.y > client.bottom) outside |= TVHT_BELOW;
    if (outside) return {nullptr, outside};
    TreeItem* item = listedAfter(firstShown(tv), at.y / TreeMetrics::itemHeight);
    if (!item) return {nullptr, TVHT_NOWHERE};
    ItemPlace p = place(tv, item);
    UINT flags = at.x < p.buttonLeft  ? TVHT_ONITEMINDENT
                 : at.x < p.stateLeft ? TVHT_ONITEMBUTTON
                 : at.x < p.iconLeft  ? TVHT_ONITEMSTATEICON
                 : at.x < p.labelLeft ? TVHT_ONITEMICON
                 : at.x < p.textRight ? TVHT_ONITEMLABEL
                                      : TVHT_ONITEMRIGHT;
    return {item, flags};
}

LRESULT hitTestMessage(TreeView& tv, TVHITTESTINFO* info) {
    if (!info) return 0;
    Hit hit = hitTest(tv, info->pt);
    info->flags = hit.flags;
    info->hItem = hit.item ? hit.item->handle : nullptr;
    return reinterpret_cast<LRESULT>(info->hItem);
}

// The item to measure comes in the rectangle's first bytes. An item whose
// line is not in the list fails; one scrolled out of view has its place
// all the same. The bottom is one pixel short of the next line, as on the
// platform.
LRESULT itemRect(TreeView& tv, WPARAM textOnly, RECT* rect) {
    if (!rect) return FALSE;
    HTREEITEM h;
    std::memcpy(&h, rect, sizeof h);
    TreeItem* item = lookup(tv, h);
    if (!item || !isListed(item)) return FALSE;
    int top = static_cast<int>(rowOf(tv, item)) * TreeMetrics::itemHeight;
    int bottom = top + TreeMetrics::itemHeight - 1;
    if (textOnly) {
        ItemPlace p = place(tv, item);
        *rect = RECT{p.labelLeft, top, p.labelRight, bottom};
    } else {
        RECT client = {};
        GetClientRect(tv.hwnd, &client);
        *rect = RECT{0, top, client.right, bottom};
    }
    return TRUE;
}

// --- relations -------------------------------------------------------------

TreeItem* nextItem(TreeView& tv, UINT code, HTREEITEM from) {
    TreeItem* root = tv.model.root();
    TreeItem* item = lookup(tv, from);
    switch (code) {
    case TVGN_ROOT:
        return root->firstChild;
    case TVGN_FIRSTVISIBLE:
        return firstShown(tv);
    case TVGN_NEXT:
        return item ? item->next : nullptr;
    case TVGN_PREVIOUS:
        return item ? item->prev : nullptr;
    case TVGN_PARENT:
        return item && !isRoot(tv, item->parent) ? item->parent : nullptr;
    case TVGN_CHILD:
        if (!realItem(from)) return root->firstChild;
        return item ? item->firstChild : nullptr;
    case TVGN_NEXTVISIBLE:
        if (from == TVI_ROOT) return root->firstChild;
        return item ? nextListed(item) : nullptr;
    case TVGN_PREVIOUSVISIBLE:
        return item ? previousListed(item) : nullptr;
    case TVGN_CARET:
        return tv.model.find(tv.caret);
    case TVGN_DROPHILITE:
        return tv.model.find(tv.dropTarget);
    case TVGN_LASTVISIBLE:
        return lastListed(root->lastChild);
    default:
        return nullptr;
    }
}

// --- expansion -------------------------------------------------------------

void moveCaretSilently(TreeView& tv, TreeItem* to) {
    if (TreeItem* old = tv.model.find(tv.caret)) old->state &= ~TVIS_SELECTED;
    to->state |= TVIS_SELECTED;
    tv.caret = to->handle;
}

void deleteSubtree(TreeView& tv, TreeItem* top, bool keepIndicator = false);

// Shows an item's children, which it has, and scrolls them into view.
void open(TreeView& tv, TreeItem* item) {
    setState(tv, item, item->state | TVIS_EXPANDED);
    if (isListed(item)) showChildren(tv, item);
    updateScrollBar(tv);
}

// Hides an item's children; a selection or first visible item among them
// moves up to the item.
void close(TreeView& tv, TreeItem* item) {
    setState(tv, item, item->state & ~TVIS_EXPANDED);
    TreeItem* selected = tv.model.find(tv.caret);
    if (selected && selected != item && isAncestor(item, selected)) moveCaretSilently(tv, item);
    TreeItem* first = tv.model.find(tv.firstVisible);
    if (first && first != item && isAncestor(item, first)) setFirst(tv, item);
    clampFirst(tv);
    updateScrollBar(tv);
}

// Only an item never expanded before tells the owner, who may refuse.
BOOL expandItem(TreeView& tv, TreeItem* item) {
    HTREEITEM handle = item->handle;
    if (!item->children && !item->firstChild) return FALSE;
    bool first = !(item->state & TVIS_EXPANDEDONCE);
    if (first) {
        if (notifyItems(tv, TVN_ITEMEXPANDINGA, TVE_EXPAND, nullptr, 0, item, expansionMask))
            return FALSE;
        if (tv.dead || !(item = tv.model.find(handle))) return FALSE;
    }
    if (!item->firstChild) return FALSE;
    open(tv, item);
    if (first) {
        notifyItems(tv, TVN_ITEMEXPANDEDA, TVE_EXPAND, nullptr, 0, item, expansionMask);
        if (tv.dead || !(item = tv.model.find(handle))) return TRUE;
    }
    item->state |= TVIS_EXPANDEDONCE;
    return TRUE;
}

// Collapsing tells no one.
BOOL collapseItem(TreeView& tv, TreeItem* item, bool reset) {
    BOOL wasExpanded = expanded(item);
    if (!wasExpanded && !reset) return FALSE;
    close(tv, item);
    if (reset) {
        HTREEITEM handle = item->handle;
        while (item && item->firstChild && !tv.dead) {
            deleteSubtree(tv, item->firstChild, true);
            item = tv.model.find(handle);
        }
        if (item) item->state &= ~TVIS_EXPANDEDONCE;
    }
    return wasExpanded;
}

// Expanding or collapsing as the user asks tells the owner every time an
// item has or claims children: expanding may be refused, and an item that
// only claims children gets no further; collapsing is told even of a
// collapsed item, and goes ahead whatever the owner answers, as in Wine.
void expandByUser(TreeView& tv, TreeItem* item) {
    if (!hasChildren(item)) return;
    HTREEITEM handle = item->handle;
    if (notifyItems(tv, TVN_ITEMEXPANDINGA, TVE_EXPAND, nullptr, 0, item, expansionMask)) return;
    if (tv.dead || !(item = tv.model.find(handle)) || !item->firstChild) return;
    open(tv, item);
    notifyItems(tv, TVN_ITEMEXPANDEDA, TVE_EXPAND, nullptr, 0, item, expansionMask);
    if (!tv.dead && (item = tv.model.find(handle))) item->state |= TVIS_EXPANDEDONCE;
}

void collapseByUser(TreeView& tv, TreeItem* item) {
    if (!hasChildren(item)) return;
    HTREEITEM handle = item->handle;
    notifyItems(tv, TVN_ITEMEXPANDINGA, TVE_COLLAPSE, nullptr, 0, item, expansionMask);
    if (tv.dead || !(item = tv.model.find(handle)) || !expanded(item) || !item->firstChild) return;
    close(tv, item);
    notifyItems(tv, TVN_ITEMEXPANDEDA, TVE_COLLAPSE, nullptr, 0, item, expansionMask);
}

// The mouse toggles an item that has or claims children.
void toggleByUser(TreeView& tv, TreeItem* item) {
    if (!hasChildren(item)) return;
    if (expanded(item))
        collapseByUser(tv, item);
    else
        expandByUser(tv, item);
}

LRESULT expand(TreeView& tv, WPARAM code, HTREEITEM h) {
    TreeItem* item = lookup(tv, h);
    if (!item) return FALSE;
    UINT action = code & TVE_TOGGLE;
    if (action == TVE_TOGGLE) action = expanded(item) ? TVE_COLLAPSE : TVE_EXPAND;
    if (action == TVE_COLLAPSE) return collapseItem(tv, item, code & TVE_COLLAPSERESET);
    if (action == TVE_EXPAND) return expandItem(tv, item);
    return FALSE;
}

// --- selection -------------------------------------------------------------

// Expands an item's collapsed ancestors, nearest first, as TVM_EXPAND
// would; false when the tree or the item went meanwhile.
bool openAncestors(TreeView& tv, HTREEITEM h) {
    TreeItem* item = tv.model.find(h);
    if (!item) return false;
    std::vector<HTREEITEM> ancestors;
    for (TreeItem* p = item->parent; p && !isRoot(tv, p); p = p->parent)
        if (!expanded(p)) ancestors.push_back(p->handle);
    for (HTREEITEM a : ancestors) {
        if (TreeItem* p = tv.model.find(a)) expandItem(tv, p);
        if (tv.dead) return false;
    }
    return tv.model.find(h) != nullptr;
}

// Selecting shows the item: its collapsed ancestors expand, nearest first,
// and the view scrolls to it.
BOOL selectCaret(TreeView& tv, HTREEITEM h, UINT cause = TVC_UNKNOWN) {
    TreeItem* item = nullptr;
    if (h) {
        item = lookup(tv, h);
        if (!item) return FALSE;
    }
    HTREEITEM oldHandle = tv.caret;
    TreeItem* old = tv.model.find(oldHandle);
    if (old == item) return TRUE;
    if (notifyItems(tv, TVN_SELCHANGINGA, cause, old, selectionMask, item, selectionMask))
        return FALSE;
    if (tv.dead || (h && !(item = tv.model.find(h)))) return FALSE;
    if (item && !openAncestors(tv, h)) return FALSE;
    item = tv.model.find(h);
    old = tv.model.find(tv.caret);
    if (old) old->state &= ~TVIS_SELECTED;
    tv.caret = item ? item->handle : nullptr;
    if (item) {
        item->state |= TVIS_SELECTED;
        showItem(tv, item);
    }
    notifyItems(tv, TVN_SELCHANGEDA, cause, tv.model.find(oldHandle), selectionMask, item,
                selectionMask);
    return TRUE;
}

// The drop target is marked TVIS_DROPHILITED; no one is told.
BOOL selectDropTarget(TreeView& tv, HTREEITEM h) {
    TreeItem* item = nullptr;
    if (h && !(item = lookup(tv, h))) return FALSE;
    if (TreeItem* old = tv.model.find(tv.dropTarget)) old->state &= ~TVIS_DROPHILITED;
    tv.dropTarget = item ? item->handle : nullptr;
    if (item) item->state |= TVIS_DROPHILITED;
    return TRUE;
}

// Scrolls the item to the top, as far as the view stays full; a hidden
// item's ancestors expand first. No item changes nothing.
BOOL selectFirstVisible(TreeView& tv, HTREEITEM h) {
    if (!h) return TRUE;
    if (!lookup(tv, h)) return FALSE;
    if (!openAncestors(tv, h)) return FALSE;
    setFirst(tv, tv.model.find(h));
    clampFirst(tv);
    return TRUE;
}

// TRUE when the view had to scroll to the item once its ancestors were
// expanded (which may scroll it by themselves).
LRESULT ensureVisible(TreeView& tv, HTREEITEM h) {
    if (!lookup(tv, h) || !openAncestors(tv, h)) return FALSE;
    return showItem(tv, tv.model.find(h));
}

// --- deletion --------------------------------------------------------------

// A parent left without children shows no expand button any more, unless
// its children were reset by collapsing.
void removeNow(TreeView& tv, TreeItem* item, bool keepIndicator) {
    while (TreeItem* child = item->lastChild) {
        while (child->lastChild) child = child->lastChild;
        removeNow(tv, child, false);
    }
    TreeItem* parent = item->parent;
    if (tv.caret == item->handle) tv.caret = nullptr;
    if (isListed(item)) --tv.listed;
    tv.model.destroyLeaf(item);
    if (!keepIndicator && !parent->firstChild && !isRoot(tv, parent) && parent->children > 0)
        parent->children = 0;
}

// Children before their parent, each told to the owner just before it goes.
void deleteSubtree(TreeView& tv, TreeItem* top, bool keepIndicator) {
    std::vector<HTREEITEM> order;
    std::vector<std::pair<TreeItem*, bool>> stack{{top, false}};
    while (!stack.empty()) {
        auto [item, visited] = stack.back();
        stack.pop_back();
        if (visited) {
            order.push_back(item->handle);
            continue;
        }
        stack.push_back({item, true});
        for (TreeItem* c = item->lastChild; c; c = c->prev) stack.push_back({c, false});
    }
    for (HTREEITEM h : order) {
        TreeItem* item = tv.model.find(h);
        if (!item) continue;
        NMTREEVIEWA nm = {};
        nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
        nm.itemOld.hItem = h;
        nm.itemOld.state = item->state;
        nm.itemOld.lParam = item->param;
        notify(tv, nm.hdr, TVN_DELETEITEMA);
        if (tv.dead) return;
        if ((item = tv.model.find(h))) removeNow(tv, item, keepIndicator);
    }
}

void deleteAll(TreeView& tv) {
    TreeItem* root = tv.model.root();
    while (root->firstChild && !tv.dead) deleteSubtree(tv, root->firstChild);
    tv.caret = nullptr;
    tv.firstVisible = nullptr;
    if (!tv.dead) updateScrollBar(tv);
}

// Where the view starts once an item holding the first visible one goes:
// the next line after the item's own, else the one before it.
HTREEITEM firstAfterDeleting(TreeView& tv, TreeItem* item) {
    TreeItem* first = tv.model.find(tv.firstVisible);
    if (!first || !isAncestor(item, first)) return tv.firstVisible;
    for (TreeItem* p = item; p && p->parent; p = p->parent)
        if (p->next) return p->next->handle;
    TreeItem* before = previousListed(item);
    return before ? before->handle : nullptr;
}

// A selection inside what goes passes to the next sibling, else the parent,
// else the previous sibling of the deleted item.
LRESULT deleteItem(TreeView& tv, HTREEITEM h) {
    if (!realItem(h)) {
        deleteAll(tv);
        return TRUE;
    }
    TreeItem* item = tv.model.find(h);
    if (!item) return FALSE;
    HTREEITEM successor = nullptr;
    TreeItem* selected = tv.model.find(tv.caret);
    if (selected && isAncestor(item, selected)) {
        if (item->next)
            successor = item->next->handle;
        else if (!isRoot(tv, item->parent))
            successor = item->parent->handle;
        else if (item->prev)
            successor = item->prev->handle;
    }
    size_t listedBefore = tv.listed;
    tv.firstVisible = firstAfterDeleting(tv, item);
    deleteSubtree(tv, item);
    if (tv.dead) return TRUE;
    clampFirst(tv, listedBefore > tv.listed ? 1 : 0);
    updateScrollBar(tv);
    if (!tv.dead && successor && tv.model.find(successor) && !tv.model.find(tv.caret))
        selectCaret(tv, successor);
    return TRUE;
}

// --- items -----------------------------------------------------------------

bool callbackText(const char* text) {
    return !text || text == LPSTR_TEXTCALLBACKA;
}

void copyText(const std::string& text, char* out, int size) {
    if (!out || size <= 0) return;
    size_t n = text.size();
    if (n < static_cast<size_t>(size)) {
        std::memcpy(out, text.c_str(), n + 1);
    } else {
        // The platform fills the buffer with the whole characters that fit
        // and writes no terminator.
        std::memcpy(out, text.data(), hostwin::utf8::fit(text, static_cast<size_t>(size)));
    }
}

LRESULT insertItem(TreeView& tv, const TVINSERTSTRUCTA* is) {
    if (!is) return 0;
    TreeItem* parent = realItem(is->hParent) ? tv.model.find(is->hParent) : tv.model.root();
    if (!parent) return 0;
    const TVITEMA& in = is->item;
    TreeItem* item = tv.model.create();
    if (in.mask & TVIF_IMAGE) item->image = in.iImage;
    if (in.mask & TVIF_SELECTEDIMAGE) item->selectedImage = in.iSelectedImage;
    if (in.mask & TVIF_CHILDREN) item->children = in.cChildren;
    if (in.mask & TVIF_PARAM) item->param = in.lParam;
    if (in.mask & TVIF_STATE) item->state = in.state & in.stateMask;
    if (tv.checkBoxes && !(item->state & TVIS_STATEIMAGEMASK)) item->state |= 0x1000;
    if (in.mask & TVIF_TEXT) tv.model.setText(item, in.pszText, callbackText(in.pszText));

    TreeItem* top = tv.model.root()->firstChild;
    HTREEITEM after = is->hInsertAfter;
    if (after == TVI_SORT) {
        tv.model.linkSorted(item, parent);
    } else if (after == TVI_FIRST) {
        tv.model.linkAfter(item, parent, nullptr);
    } else {
        TreeItem* sibling = lookup(tv, after);
        tv.model.linkAfter(item, parent,
                           sibling && sibling->parent == parent ? sibling : parent->lastChild);
    }
    if (!isRoot(tv, parent) && parent->children == 0) parent->children = 1;
    // A view at the top stays at the top.
    if (!tv.model.find(tv.firstVisible) ||
        (top && tv.firstVisible == top->handle && !item->prev && isRoot(tv, parent)))
        setFirst(tv, tv.model.root()->firstChild);
    if (isListed(item)) ++tv.listed;
    HTREEITEM handle = item->handle;
    updateScrollBar(tv);
    return reinterpret_cast<LRESULT>(handle);
}

LRESULT getItem(TreeView& tv, TVITEMA* out) {
    if (!out) return FALSE;
    TreeItem* item = lookup(tv, out->hItem);
    if (!item) return FALSE;
    UINT mask = out->mask;
    UINT asked = mask & callbackFields(item);
    OwnerAnswer answer;
    if (asked) {
        askOwner(tv, item, asked, answer);
        if (tv.dead || !(item = tv.model.find(out->hItem))) return FALSE;
    }
    auto field = [asked](UINT bit, int own, int owners) { return asked & bit ? owners : own; };
    if (mask & TVIF_IMAGE) out->iImage = field(TVIF_IMAGE, item->image, answer.image);
    if (mask & TVIF_SELECTEDIMAGE)
        out->iSelectedImage = field(TVIF_SELECTEDIMAGE, item->selectedImage, answer.selectedImage);
    if (mask & TVIF_PARAM) out->lParam = item->param;
    if (mask & TVIF_STATE) out->state = item->state;
    if (mask & TVIF_CHILDREN)
        out->cChildren = field(TVIF_CHILDREN, item->children, answer.children);
    if (mask & TVIF_TEXT)
        copyText(asked & TVIF_TEXT ? answer.text : item->text, out->pszText, out->cchTextMax);
    return TRUE;
}

LRESULT setItem(TreeView& tv, const TVITEMA* in) {
    TreeItem* item = in ? lookup(tv, in->hItem) : nullptr;
    if (!item) return FALSE;
    if (in->mask & TVIF_TEXT) tv.model.setText(item, in->pszText, callbackText(in->pszText));
    if (in->mask & TVIF_IMAGE) item->image = in->iImage;
    if (in->mask & TVIF_SELECTEDIMAGE) item->selectedImage = in->iSelectedImage;
    if (in->mask & TVIF_CHILDREN) item->children = in->cChildren;
    if (in->mask & TVIF_PARAM) item->param = in->lParam;
    if (in->mask & TVIF_STATE) {
        UINT was = item->state;
        setState(tv, item, (item->state & ~in->stateMask) | (in->state & in->stateMask));
        if ((was ^ item->state) & TVIS_EXPANDED) updateScrollBar(tv);
    }
    return TRUE;
}

HIMAGELIST* imageList(TreeView& tv, WPARAM which) {
    if (which == TVSIL_NORMAL) return &tv.normalImages;
    if (which == TVSIL_STATE) return &tv.stateImages;
    return nullptr;
}

// --- sorting ---------------------------------------------------------------

// Orders a parent's children stably by `before`, which sees only their
// lParams or texts, copied out: should it change the tree, the tree is left
// as it is then and the sort fails.
template <class Key, class Before>
LRESULT sortChildren(TreeView& tv, HTREEITEM h, Key keyOf, Before before) {
    TreeItem* parent = realItem(h) ? tv.model.find(h) : tv.model.root();
    if (!parent || !parent->firstChild || !parent->firstChild->next) return FALSE;
    struct Entry {
        HTREEITEM handle;
        decltype(keyOf(parent)) key;
    };
    std::vector<Entry> entries;
    for (TreeItem* c = parent->firstChild; c; c = c->next) entries.push_back({c->handle, keyOf(c)});
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Entry& a, const Entry& b) { return before(a.key, b.key); });
    if (tv.dead || !(parent = realItem(h) ? tv.model.find(h) : tv.model.root())) return FALSE;
    std::vector<TreeItem*> order;
    for (const Entry& e : entries) {
        TreeItem* c = tv.model.find(e.handle);
        if (!c || c->parent != parent) return FALSE;
        order.push_back(c);
    }
    size_t count = 0;
    for (TreeItem* c = parent->firstChild; c; c = c->next) ++count;
    if (count != order.size()) return FALSE;
    tv.model.reorder(parent, order);
    clampFirst(tv); // the first visible item keeps the view full where it went
    return TRUE;
}

// By text, case aside, as the platform's sort does; the children only, as
// Wine does whatever the recursion flag says.
LRESULT sortByText(TreeView& tv, HTREEITEM h) {
    return sortChildren(
        tv, h, [](const TreeItem* c) { return c->text; },
        [](const std::string& a, const std::string& b) {
            return compareText(a, b, Case::Ignored) < 0;
        });
}

// By the program's function of two lParams; a missing function fails here
// (the platform calls it all the same).
LRESULT sortByCallback(TreeView& tv, const TVSORTCB* sort) {
    if (!sort || !sort->lpfnCompare) return FALSE;
    return sortChildren(
        tv, sort->hParent, [](const TreeItem* c) { return c->param; },
        [sort](LPARAM a, LPARAM b) { return sort->lpfnCompare(a, b, sort->lParam) < 0; });
}

// --- the mouse and the focus -------------------------------------------------

POINT pointOf(LPARAM lParam) {
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// TVN_BEGINDRAGA for an item still there; the owner takes the drag from here.
void beginDrag(TreeView& tv, HTREEITEM h, POINT at) {
    TreeItem* item = tv.model.find(h);
    if (!item) return;
    NMTREEVIEWA nm = {};
    std::string text;
    describe(nm.itemNew, TVIF_STATE | TVIF_PARAM | TVIF_HANDLE, item, text);
    nm.ptDrag = at;
    notify(tv, nm.hdr, TVN_BEGINDRAGA);
}

LRESULT buttonDown(TreeView& tv, LPARAM lParam) {
    Hit hit = hitTest(tv, pointOf(lParam));
    HTREEITEM h = hit.item ? hit.item->handle : nullptr;
    if (hit.item && (hit.flags & TVHT_ONITEMBUTTON) && hasChildren(hit.item)) {
        notifySimple(tv, NM_CLICK);
        if (TreeItem* item = tv.dead ? nullptr : tv.model.find(h)) toggleByUser(tv, item);
    } else if (hit.item && (hit.flags & TVHT_ONITEM)) {
        bool track = !(GetWindowLongA(tv.hwnd, GWL_STYLE) & TVS_DISABLEDRAGDROP);
        if (track && trackPress(tv.hwnd, pointOf(lParam)) == Press::Dragged) {
            if (!tv.dead) beginDrag(tv, h, pointOf(lParam));
        } else if (!tv.dead && !notifySimple(tv, NM_CLICK) && !tv.dead) {
            if (!(hit.flags & TVHT_ONITEMSTATEICON))
                selectCaret(tv, h, TVC_BYMOUSE);
            else if (tv.checkBoxes)
                if (TreeItem* item = tv.model.find(h)) toggleCheck(item);
        }
    } else {
        notifySimple(tv, NM_CLICK);
    }
    if (!tv.dead) SetFocus(tv.hwnd);
    return 0;
}

// In the indent, the ancestor whose button column the point is in.
LRESULT doubleClick(TreeView& tv, LPARAM lParam) {
    SetFocus(tv.hwnd);
    if (tv.dead) return 0;
    POINT at = pointOf(lParam);
    Hit hit = hitTest(tv, at);
    if (!hit.item) return 0;
    HTREEITEM h = hit.item->handle;
    if (notifySimple(tv, NM_DBLCLK) || tv.dead) return TRUE;
    TreeItem* item = tv.model.find(h);
    if (!item) return TRUE;
    if (hit.flags & TVHT_ONITEMINDENT) {
        int level = at.x / TreeMetrics::indent + (tv.rootButtons ? 0 : 1);
        while (levelOf(item) > level) item = item->parent;
    }
    if (hit.flags & (TVHT_ONITEMINDENT | TVHT_ONITEMBUTTON | TVHT_ONITEMICON | TVHT_ONITEMLABEL))
        toggleByUser(tv, item);
    return TRUE;
}

// The focus with nothing selected selects the first visible item.
LRESULT gainFocus(TreeView& tv) {
    if (!tv.model.find(tv.caret))
        if (TreeItem* first = firstShown(tv)) selectCaret(tv, first->handle);
    if (!tv.dead) notifySimple(tv, NM_SETFOCUS);
    return 0;
}

// --- window ----------------------------------------------------------------

// TVS_CHECKBOXES set anew brings the tree's own state images and unchecks
// every item; taken away, it leaves both.
void checkBoxesStyle(TreeView& tv, DWORD style) {
    bool wanted = style & TVS_CHECKBOXES;
    if (wanted && !tv.checkBoxes) {
        if (tv.checkImages) ImageList_Destroy(tv.checkImages);
        tv.stateImages = tv.checkImages = createCheckImages();
        uncheckAll(tv.model);
    }
    tv.checkBoxes = wanted;
}

LRESULT handle(TreeView& tv, UINT message, WPARAM wParam, LPARAM lParam) {
    HTREEITEM item = reinterpret_cast<HTREEITEM>(lParam);
    switch (message) {
    case WM_CREATE: {
        LONG style = GetWindowLongA(tv.hwnd, GWL_STYLE);
        tv.rootButtons = style & TVS_LINESATROOT;
        tv.noScroll = style & TVS_NOSCROLL;
        if (style & (WS_VSCROLL | WS_HSCROLL))
            SetWindowLongA(tv.hwnd, GWL_STYLE, style & ~(WS_VSCROLL | WS_HSCROLL));
        RECT client = {};
        GetClientRect(tv.hwnd, &client);
        tv.clientHeight = client.bottom;
        SendMessageA(tv.owner, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(tv.hwnd), NF_QUERY);
        return 0;
    }
    case WM_DESTROY:
        deleteAll(tv);
        if (tv.checkImages) ImageList_Destroy(tv.checkImages);
        tv.checkImages = nullptr;
        return 0;
    case WM_SIZE:
        tv.clientHeight = HIWORD(lParam);
        updateScrollBar(tv);
        return 0;
    case WM_LBUTTONDOWN:
        return buttonDown(tv, lParam);
    case WM_LBUTTONDBLCLK:
        return doubleClick(tv, lParam);
    case WM_SETFOCUS:
        return gainFocus(tv);
    case WM_STYLECHANGED:
        if (wParam == static_cast<WPARAM>(GWL_STYLE))
            checkBoxesStyle(tv, reinterpret_cast<const STYLESTRUCT*>(lParam)->styleNew);
        return 0;
    case WM_KEYDOWN:
        return treeKeyDown(tv, wParam);
    case WM_CHAR:
        return treeChar(tv, wParam, lParam);
    case WM_KILLFOCUS:
        notifySimple(tv, NM_KILLFOCUS);
        return 0;
    case WM_SETREDRAW: // the tree's own concern: its style keeps WS_VISIBLE
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case TVM_GETITEMRECT:
        return itemRect(tv, wParam, reinterpret_cast<RECT*>(lParam));
    case TVM_HITTEST:
        return hitTestMessage(tv, reinterpret_cast<TVHITTESTINFO*>(lParam));
    case TVM_GETVISIBLECOUNT:
        return visibleCount(tv);
    case TVM_GETITEMHEIGHT:
        return TreeMetrics::itemHeight;
    case TVM_GETINDENT:
        return TreeMetrics::indent;
    case TVM_ENSUREVISIBLE:
        return ensureVisible(tv, item);
    case TVM_SORTCHILDREN:
        return sortByText(tv, item);
    case TVM_SORTCHILDRENCB:
        return sortByCallback(tv, reinterpret_cast<const TVSORTCB*>(lParam));
    case TVM_INSERTITEMA:
        return insertItem(tv, reinterpret_cast<const TVINSERTSTRUCTA*>(lParam));
    case TVM_DELETEITEM:
        return deleteItem(tv, item);
    case TVM_EXPAND:
        return expand(tv, wParam, item);
    case TVM_GETCOUNT:
        return static_cast<LRESULT>(tv.model.count());
    case TVM_GETNEXTITEM:
        if (TreeItem* found = nextItem(tv, static_cast<UINT>(wParam), item))
            return reinterpret_cast<LRESULT>(found->handle);
        return 0;
    case TVM_SELECTITEM: {
        // As Wine does: the selected item, or none while none is selected,
        // changes nothing whatever the code.
        if (item && !lookup(tv, item)) return FALSE;
        if (item == (tv.model.find(tv.caret) ? tv.caret : nullptr)) return TRUE;
        // The code is a UINT: the upper half of a 64-bit wParam means nothing.
        switch (static_cast<UINT>(wParam) & ~TVSI_NOSINGLEEXPAND) {
        case TVGN_CARET:
            return selectCaret(tv, item);
        case TVGN_DROPHILITE:
            return selectDropTarget(tv, item);
        case TVGN_FIRSTVISIBLE:
            return selectFirstVisible(tv, item);
        default:
            return TRUE;
        }
    }
    case TVM_GETITEMA:
        return getItem(tv, reinterpret_cast<TVITEMA*>(lParam));
    case TVM_SETITEMA:
        return setItem(tv, reinterpret_cast<const TVITEMA*>(lParam));
    case TVM_GETITEMSTATE: {
        TreeItem* found = lookup(tv, reinterpret_cast<HTREEITEM>(wParam));
        return found ? static_cast<LRESULT>(found->state & static_cast<UINT>(lParam)) : 0;
    }
    case TVM_SETIMAGELIST: {
        HIMAGELIST* slot = imageList(tv, wParam);
        if (!slot) return 0;
        HIMAGELIST previous = *slot;
        *slot = reinterpret_cast<HIMAGELIST>(lParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    case TVM_GETIMAGELIST: {
        HIMAGELIST* slot = imageList(tv, wParam);
        return slot ? reinterpret_cast<LRESULT>(*slot) : 0;
    }
    default:
        return DefWindowProcA(tv.hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK treeViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TreeView* tv = reinterpret_cast<TreeView*>(GetWindowLongPtrA(hwnd, 0));
    if (message == WM_NCCREATE) {
        const CREATESTRUCTA* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        tv = new TreeView;
        tv->hwnd = hwnd;
        tv->owner = cs->hwndParent;
        tv->checkBoxes = cs->style & TVS_CHECKBOXES;
        SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(tv));
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    if (!tv) return DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, 0, 0);
        tv->dead = true;
        if (tv->busy == 0) delete tv;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    // Without a font of its own the tree answers the one it draws with.
    if (message == WM_GETFONT && !hostwin::keptFont(hwnd))
        return reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT));
    LRESULT fontReply;
    if (hostwin::fontMessage(hwnd, message, wParam, fontReply)) return fontReply;
    ++tv->busy;
    LRESULT result = handle(*tv, message, wParam, lParam);
    if (--tv->busy == 0 && tv->dead) delete tv;
    return result;
}

} // namespace
} // namespace hostwin

// --- what the tree's other units ask of it ----------------------------------------

bool hostwin::treeCheckBoxes(const TreeView& tv) {
    return tv.checkBoxes;
}

hostwin::TreeModel& hostwin::treeItems(TreeView& tv) {
    return tv.model;
}

hostwin::TreeItem* hostwin::treeCaret(TreeView& tv) {
    return tv.model.find(tv.caret);
}

long hostwin::treeViewLines(const TreeView& tv) {
    return visibleCount(tv);
}

bool hostwin::treeGone(const TreeView& tv) {
    return tv.dead;
}

hostwin::TreeSearch& hostwin::treeSearch(TreeView& tv) {
    return tv.search;
}

std::string hostwin::treeText(TreeView& tv, TreeItem* item) {
    if (!item->textCallback) return item->text;
    OwnerAnswer answer;
    askOwner(tv, item, TVIF_TEXT, answer);
    return answer.text;
}

LRESULT hostwin::treeNotify(TreeView& tv, NMHDR& header, UINT code) {
    return notify(tv, header, code);
}

BOOL hostwin::treeSelect(TreeView& tv, HTREEITEM item, UINT cause) {
    return selectCaret(tv, item, cause);
}

void hostwin::treeExpandByUser(TreeView& tv, HTREEITEM item) {
    if (TreeItem* found = tv.model.find(item)) expandByUser(tv, found);
}

void hostwin::treeCollapseByUser(TreeView& tv, HTREEITEM item) {
    if (TreeItem* found = tv.model.find(item)) collapseByUser(tv, found);
}

void hostwin::registerTreeViewClass() {
    registerSystemClass(WC_TREEVIEWA, CS_DBLCLKS, treeViewProc);
}
