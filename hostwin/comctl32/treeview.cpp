// "SysTreeView32": items in a tree, a selection, expansion, image lists, and
// the notifications the owner window receives. Nothing is painted and the
// view never scrolls: the first visible item is always the first root, and
// the scroll bar styles, taken away at creation, are not given back.
#include "internal.h"
#include "treemodel.h"

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <vector>

namespace hostwin {
namespace {

struct TreeView {
    HWND hwnd = nullptr;
    HWND owner = nullptr;
    UINT_PTR id = 0;
    bool checkBoxes = false;
    TreeModel model;
    HTREEITEM caret = nullptr;
    HIMAGELIST normalImages = nullptr;
    HIMAGELIST stateImages = nullptr;
    // The owner may destroy the window while a notification is out: the
    // state then outlives the window until the outermost message returns.
    int busy = 0;
    bool dead = false;
};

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

LRESULT notify(TreeView& tv, NMHDR& header, UINT code) {
    header.hwndFrom = tv.hwnd;
    header.idFrom = tv.id;
    header.code = code;
    return SendMessageA(tv.owner, WM_NOTIFY, tv.id, reinterpret_cast<LPARAM>(&header));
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

// Asks the owner for what the item leaves to it; the answer is not kept.
void askOwner(TreeView& tv, TreeItem* item, UINT mask, std::string* text, int* children) {
    NMTVDISPINFOA info = {};
    char buffer[260] = {};
    info.item.mask = mask;
    info.item.hItem = item->handle;
    info.item.state = item->state;
    info.item.lParam = item->param;
    info.item.pszText = buffer;
    info.item.cchTextMax = sizeof buffer;
    notify(tv, info.hdr, TVN_GETDISPINFOA);
    if (text) {
        const char* answer = info.item.pszText ? info.item.pszText : "";
        size_t limit = answer == buffer ? sizeof buffer - 1 : static_cast<size_t>(-1);
        *text = std::string(answer, strnlen(answer, limit));
    }
    if (children) *children = info.item.cChildren;
}

// --- relations -------------------------------------------------------------

bool expanded(const TreeItem* item) {
    return item->state & TVIS_EXPANDED;
}

bool isAncestor(const TreeItem* ancestor, const TreeItem* item) {
    for (const TreeItem* p = item; p; p = p->parent)
        if (p == ancestor) return true;
    return false;
}

// The next item in the list as shown, from any item, shown or not.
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

TreeItem* previousListed(TreeView& tv, TreeItem* item) {
    if (item->prev) return lastListed(item->prev);
    return isRoot(tv, item->parent) ? nullptr : item->parent;
}

TreeItem* nextItem(TreeView& tv, UINT code, HTREEITEM from) {
    TreeItem* root = tv.model.root();
    TreeItem* item = lookup(tv, from);
    switch (code) {
    case TVGN_ROOT:
    case TVGN_FIRSTVISIBLE:
        return root->firstChild;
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
        return item ? previousListed(tv, item) : nullptr;
    case TVGN_CARET:
        return tv.model.find(tv.caret);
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
    item->state |= TVIS_EXPANDED;
    if (first) {
        notifyItems(tv, TVN_ITEMEXPANDEDA, TVE_EXPAND, nullptr, 0, item, expansionMask);
        if (tv.dead || !(item = tv.model.find(handle))) return TRUE;
    }
    item->state |= TVIS_EXPANDEDONCE;
    return TRUE;
}

// Collapsing tells no one; a selection inside moves up to the item.
BOOL collapseItem(TreeView& tv, TreeItem* item, bool reset) {
    BOOL wasExpanded = expanded(item);
    if (!wasExpanded && !reset) return FALSE;
    item->state &= ~TVIS_EXPANDED;
    TreeItem* selected = tv.model.find(tv.caret);
    if (selected && selected != item && isAncestor(item, selected)) moveCaretSilently(tv, item);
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

// Selecting shows the item: its collapsed ancestors expand, nearest first.
BOOL selectCaret(TreeView& tv, HTREEITEM h) {
    TreeItem* item = nullptr;
    if (h) {
        item = lookup(tv, h);
        if (!item) return FALSE;
    }
    HTREEITEM oldHandle = tv.caret;
    TreeItem* old = tv.model.find(oldHandle);
    if (old == item) return TRUE;
    if (notifyItems(tv, TVN_SELCHANGINGA, TVC_UNKNOWN, old, selectionMask, item, selectionMask))
        return FALSE;
    if (tv.dead || (h && !(item = tv.model.find(h)))) return FALSE;
    if (item) {
        std::vector<HTREEITEM> ancestors;
        for (TreeItem* p = item->parent; p && !isRoot(tv, p); p = p->parent)
            if (!expanded(p)) ancestors.push_back(p->handle);
        for (HTREEITEM a : ancestors) {
            if (TreeItem* p = tv.model.find(a)) expandItem(tv, p);
            if (tv.dead) return FALSE;
        }
        if (!(item = tv.model.find(h))) return FALSE;
    }
    old = tv.model.find(tv.caret);
    if (old) old->state &= ~TVIS_SELECTED;
    tv.caret = item ? item->handle : nullptr;
    if (item) item->state |= TVIS_SELECTED;
    notifyItems(tv, TVN_SELCHANGEDA, TVC_UNKNOWN, tv.model.find(oldHandle), selectionMask, item,
                selectionMask);
    return TRUE;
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
    deleteSubtree(tv, item);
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
        // The platform fills the whole buffer and writes no terminator.
        std::memcpy(out, text.data(), static_cast<size_t>(size));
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
    return reinterpret_cast<LRESULT>(item->handle);
}

LRESULT getItem(TreeView& tv, TVITEMA* out) {
    if (!out) return FALSE;
    HTREEITEM h = out->hItem;
    TreeItem* item = lookup(tv, h);
    if (!item) return FALSE;
    UINT mask = out->mask;
    if (mask & TVIF_IMAGE) out->iImage = item->image;
    if (mask & TVIF_SELECTEDIMAGE) out->iSelectedImage = item->selectedImage;
    if (mask & TVIF_PARAM) out->lParam = item->param;
    if (mask & TVIF_STATE) out->state = item->state;
    if (mask & TVIF_CHILDREN) {
        if (item->children == I_CHILDRENCALLBACK) {
            askOwner(tv, item, TVIF_CHILDREN, nullptr, &out->cChildren);
            if (tv.dead || !(item = tv.model.find(h))) return FALSE;
        } else {
            out->cChildren = item->children;
        }
    }
    if (mask & TVIF_TEXT) {
        if (item->textCallback) {
            std::string answer;
            askOwner(tv, item, TVIF_TEXT, &answer, nullptr);
            if (tv.dead) return FALSE;
            copyText(answer, out->pszText, out->cchTextMax);
        } else {
            copyText(item->text, out->pszText, out->cchTextMax);
        }
    }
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
    if (in->mask & TVIF_STATE)
        item->state = (item->state & ~in->stateMask) | (in->state & in->stateMask);
    return TRUE;
}

HIMAGELIST* imageList(TreeView& tv, WPARAM which) {
    if (which == TVSIL_NORMAL) return &tv.normalImages;
    if (which == TVSIL_STATE) return &tv.stateImages;
    return nullptr;
}

// --- window ----------------------------------------------------------------

LRESULT handle(TreeView& tv, UINT message, WPARAM wParam, LPARAM lParam) {
    HTREEITEM item = reinterpret_cast<HTREEITEM>(lParam);
    switch (message) {
    case WM_CREATE: {
        LONG style = GetWindowLongA(tv.hwnd, GWL_STYLE);
        if (style & (WS_VSCROLL | WS_HSCROLL))
            SetWindowLongA(tv.hwnd, GWL_STYLE, style & ~(WS_VSCROLL | WS_HSCROLL));
        SendMessageA(tv.owner, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(tv.hwnd), NF_QUERY);
        return 0;
    }
    case WM_DESTROY:
        deleteAll(tv);
        return 0;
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
    case TVM_SELECTITEM:
        if ((wParam & ~TVSI_NOSINGLEEXPAND) == TVGN_CARET) return selectCaret(tv, item);
        return !item || lookup(tv, item) ? TRUE : FALSE;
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
        tv->id = reinterpret_cast<UINT_PTR>(cs->hMenu);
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
    ++tv->busy;
    LRESULT result = handle(*tv, message, wParam, lParam);
    if (--tv->busy == 0 && tv->dead) delete tv;
    return result;
}

} // namespace
} // namespace hostwin

void hostwin::registerTreeViewClass() {
    registerSystemClass(WC_TREEVIEWA, CS_DBLCLKS, treeViewProc);
}
