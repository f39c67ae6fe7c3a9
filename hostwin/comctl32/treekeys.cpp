#include "treekeys.h"

#include "treechecks.h"
#include "treelayout.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace hostwin {

namespace {

void tellKey(TreeView& tv, WPARAM key) {
    NMTVKEYDOWN nm = {};
    nm.wVKey = static_cast<WORD>(key);
    treeNotify(tv, nm.hdr, TVN_KEYDOWN);
}

// As many lines up (negative) or down as asked, stopping at the ends.
TreeItem* linesAway(TreeItem* item, long lines) {
    for (; lines > 0; --lines) {
        TreeItem* next = nextListed(item);
        if (!next) break;
        item = next;
    }
    for (; lines < 0; ++lines) {
        TreeItem* previous = previousListed(item);
        if (!previous) break;
        item = previous;
    }
    return item;
}

// The item, then each item below it with children, in the order shown; the
// owner hears of each, and may change the tree meanwhile.
void expandAll(TreeView& tv, HTREEITEM top) {
    std::vector<HTREEITEM> pending{top};
    while (!pending.empty() && !treeGone(tv)) {
        HTREEITEM h = pending.back();
        pending.pop_back();
        if (!treeItems(tv).find(h)) continue;
        treeExpandByUser(tv, h);
        TreeItem* item = treeGone(tv) ? nullptr : treeItems(tv).find(h);
        if (!item) continue;
        for (TreeItem* c = item->lastChild; c; c = c->prev)
            if (hasChildren(c)) pending.push_back(c->handle);
    }
}

constexpr DWORD searchDelay = 450; // ms between characters of one prefix
constexpr size_t searchLength = 260;

bool searchable(WPARAM c) {
    return c > ' ' && c < 0x7F && !std::strchr("\"':;|", static_cast<int>(c));
}

bool startsWith(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

} // namespace

LRESULT treeChar(TreeView& tv, WPARAM c, LPARAM keyData) {
    if (!keyData || !searchable(c)) return 0;
    TreeSearch& search = treeSearch(tv);
    DWORD now = GetTickCount();
    bool more = now - search.last < searchDelay && !search.typed.empty();
    search.last = now;
    if (!more)
        search.typed.assign(1, static_cast<char>(c));
    else if (search.typed.size() < searchLength)
        search.typed += static_cast<char>(c);
    std::string typed = search.typed;

    TreeItem* first = treeItems(tv).root()->firstChild;
    TreeItem* caret = treeCaret(tv);
    HTREEITEM end = caret ? caret->handle : nullptr;
    TreeItem* item = !caret ? first : typed.size() == 1 ? nextListed(caret) : caret;
    bool wrapped = false;
    while (true) {
        if (!item) {
            if (!end || wrapped) return 0;
            wrapped = true;
            item = treeItems(tv).root()->firstChild;
            if (!item || item->handle == end) return 0;
        }
        HTREEITEM h = item->handle;
        bool match = startsWith(treeText(tv, item), typed);
        if (treeGone(tv) || !(item = treeItems(tv).find(h))) return 0;
        if (match) {
            if (item != treeCaret(tv)) treeSelect(tv, h, TVC_BYKEYBOARD);
            return 0;
        }
        item = nextListed(item);
        if (item && item->handle == end) return 0;
    }
}

LRESULT treeKeyDown(TreeView& tv, WPARAM key) {
    tellKey(tv, key);
    TreeItem* caret = treeGone(tv) ? nullptr : treeCaret(tv);
    if (!caret) return 0;
    TreeItem* root = treeItems(tv).root();
    TreeItem* parent = caret->parent != root ? caret->parent : nullptr;
    TreeItem* to = nullptr;
    switch (key) {
    case VK_UP:
        to = previousListed(caret);
        break;
    case VK_DOWN:
        to = nextListed(caret);
        break;
    case VK_HOME:
        to = root->firstChild;
        break;
    case VK_END:
        to = lastListed(root->lastChild);
        break;
    case VK_PRIOR:
        to = linesAway(caret, -treeViewLines(tv));
        break;
    case VK_NEXT:
        to = linesAway(caret, treeViewLines(tv));
        break;
    case VK_LEFT:
        if (expanded(caret))
            treeCollapseByUser(tv, caret->handle);
        else
            to = parent;
        break;
    case VK_RIGHT:
        if (!hasChildren(caret)) break;
        if (expanded(caret))
            to = caret->firstChild;
        else
            treeExpandByUser(tv, caret->handle);
        break;
    case VK_ADD:
        treeExpandByUser(tv, caret->handle);
        break;
    case VK_SUBTRACT:
        treeCollapseByUser(tv, caret->handle);
        break;
    case VK_MULTIPLY:
        expandAll(tv, caret->handle);
        break;
    case VK_BACK:
        to = parent;
        break;
    case VK_RETURN: {
        NMHDR header = {};
        treeNotify(tv, header, NM_RETURN);
        break;
    }
    case VK_SPACE:
        if (treeCheckBoxes(tv)) toggleCheck(caret);
        break;
    default:
        break;
    }
    if (to && to != caret) treeSelect(tv, to->handle, TVC_BYKEYBOARD);
    return 0;
}

} // namespace hostwin
