// Random use of the library's listbox and myTree, checked against models:
// the entry numbers and lines of the list box, and the items of the tree
// with their texts, images, children indicators, sibling order and the
// selection. Texts come in every length around the sizes of fixed buffers.
#include "ctlkit.h"
#include "fuzz_input.h"

#include <hostwin/hostwin.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

std::string str(const apstring& s) {
    return std::string(s.c_str(), static_cast<size_t>(s.length()));
}

// A text as the list box and the tree keep it, in UTF-16 as the platform does: a byte
// sequence that is no character comes back as U+FFFD.
std::string stored(const std::string& text) {
    if (text.empty()) return text;
    // With its terminator, as the platform converts a control's text.
    int n = static_cast<int>(text.size()) + 1;
    std::vector<WCHAR> wide(text.size() + 1);
    int units = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), n, wide.data(), n);
    if (units > 0 && wide[units - 1] == 0) --units; // a sequence cut short takes the NUL in
    std::string bytes(text.size() * 3, '\0');
    bytes.resize(
        static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, &bytes[0],
                                                static_cast<int>(bytes.size()), nullptr, nullptr)));
    return bytes;
}

// --- the list box ------------------------------------------------------------

struct ListModel {
    std::vector<int> keys;
    std::vector<std::string> lines;
    std::string caption;

    bool holds(int entry) const { return std::find(keys.begin(), keys.end(), entry) != keys.end(); }
    bool hasLine(int entry) const { return entry >= 0 && entry < static_cast<int>(lines.size()); }
};

// A number that often collides with one held, sometimes is negative or huge.
int entryNumber(FuzzInput& input, const ListModel& m) {
    uint8_t kind = input.byte();
    if (kind % 4 == 0 && !m.keys.empty()) return m.keys[input.byte() % m.keys.size()];
    return input.number();
}

void checkList(listbox& lb, const ListModel& m, bool lines) {
    require(lb.entryKeys.length() == static_cast<int>(m.keys.size()));
    for (int k = 0; k < lb.entryKeys.length(); ++k) require(lb.entryKeys[k] == m.keys[k]);
    require(SendMessageA(lb.hWnd, LB_GETCOUNT, 0, 0) == static_cast<LRESULT>(m.lines.size()));
    if (!lines) return;
    for (size_t i = 0; i < m.lines.size(); ++i) {
        require(SendMessageA(lb.hWnd, LB_GETTEXTLEN, i, 0) ==
                static_cast<LRESULT>(m.lines[i].size()));
        std::string line(m.lines[i].size() + 1, '#');
        SendMessageA(lb.hWnd, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&line[0]));
        require(line == m.lines[i] + '\0');
    }
}

void listStep(FuzzInput& input, listbox& lb, ListModel& m) {
    switch (input.byte() % 5) {
    case 0:
    case 1: {
        int entry = entryNumber(input, m);
        std::string text = input.text(300);
        lb.Add(entry, text.c_str());
        m.keys.push_back(entry);
        m.lines.push_back(stored(text));
        break;
    }
    case 2: {
        // The last number takes the removed one's place; the line at the
        // position the number names goes, if there is one.
        int entry = entryNumber(input, m);
        lb.RemoveEntry(entry);
        auto held = std::find(m.keys.begin(), m.keys.end(), entry);
        if (held == m.keys.end()) break;
        *held = m.keys.back();
        m.keys.pop_back();
        if (m.hasLine(entry)) m.lines.erase(m.lines.begin() + entry);
        break;
    }
    case 3: {
        int entry = entryNumber(input, m);
        std::string expected = !m.holds(entry)    ? m.caption
                               : m.hasLine(entry) ? m.lines[entry]
                                                  : std::string();
        require(str(lb.EntryText(entry)) == expected);
        break;
    }
    case 4:
        if (input.byte() % 8 == 0) {
            // A new window for the same record: the numbers stay, the lines go.
            DestroyWindow(lb.hWnd);
            lb.DrawMe();
            require(lb.hWnd != nullptr);
            m.lines.clear();
        } else {
            checkList(lb, m, true);
        }
        break;
    }
    checkList(lb, m, false);
}

// --- the tree ----------------------------------------------------------------

struct Item {
    HTREEITEM parent; // null for a top-level item
    std::string text;
    int image;
    int children; // the indicator
};

struct TreeModel {
    std::map<HTREEITEM, Item> items;
    std::map<HTREEITEM, std::vector<HTREEITEM>> order; // children, null for the top level
    std::vector<HTREEITEM> stale;
    HTREEITEM caret = nullptr;

    HTREEITEM pick(FuzzInput& input) const {
        if (items.empty()) return nullptr;
        auto it = items.begin();
        std::advance(it, input.byte() % items.size());
        return it->first;
    }
    HTREEITEM pickStale(FuzzInput& input) const {
        return stale.empty() ? nullptr : stale[input.byte() % stale.size()];
    }
    bool within(HTREEITEM top, HTREEITEM item) const {
        for (HTREEITEM p = item; p; p = items.at(p).parent)
            if (p == top) return true;
        return false;
    }
    void forget(HTREEITEM top) {
        for (HTREEITEM child : order[top]) forget(child);
        order.erase(top);
        items.erase(top);
        stale.push_back(top);
    }
    // Deletes an item and all beneath it; a selection inside passes to the
    // next sibling, else the parent, else the previous sibling.
    void remove(HTREEITEM top) {
        HTREEITEM parent = items.at(top).parent;
        std::vector<HTREEITEM>& siblings = order[parent];
        auto at = std::find(siblings.begin(), siblings.end(), top);
        if (caret && within(top, caret)) {
            caret = at + 1 != siblings.end() ? *(at + 1)
                    : parent                 ? parent
                    : at != siblings.begin() ? *(at - 1)
                                             : nullptr;
        }
        siblings.erase(at);
        forget(top);
        if (parent && siblings.empty() && items.at(parent).children > 0)
            items.at(parent).children = 0;
    }
    void clear() {
        for (HTREEITEM top : std::vector<HTREEITEM>(order[nullptr])) forget(top);
        order.clear();
        caret = nullptr;
    }
};

HTREEITEM next(HWND tree, UINT code, HTREEITEM from) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(from)));
}

std::vector<HTREEITEM> childrenOf(HWND tree, HTREEITEM parent) {
    std::vector<HTREEITEM> found;
    for (HTREEITEM h = next(tree, TVGN_CHILD, parent); h; h = next(tree, TVGN_NEXT, h)) {
        found.push_back(h);
        require(found.size() <= 100000);
    }
    return found;
}

// What GetTreeText gives of a stored text: the whole characters of its first
// 1023 bytes.
std::string shown(const std::string& text) {
    size_t end = std::min<size_t>(text.size(), 1023);
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// The item as the tree holds it, against the model.
void checkItem(myTree& tree, const TreeModel& m, HTREEITEM h) {
    const Item& item = m.items.at(h);
    require(str(tree.GetTreeText(nullptr, h)) == shown(item.text));
    TVITEMA out = {};
    out.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
    out.hItem = h;
    require(SendMessageA(tree.hWnd, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&out)) == TRUE);
    // An image of I_IMAGECALLBACK is asked of the owner, which leaves it at 0.
    int image = item.image == I_IMAGECALLBACK ? 0 : item.image;
    require(out.iImage == image && out.iSelectedImage == image);
    // A callback indicator is asked of the owner, which leaves it at 0.
    require(out.cChildren == (item.children == I_CHILDRENCALLBACK ? 0 : item.children));
    require(next(tree.hWnd, TVGN_PARENT, h) == item.parent);
}

void checkTree(myTree& tree, const TreeModel& m, bool whole) {
    require(SendMessageA(tree.hWnd, TVM_GETCOUNT, 0, 0) == static_cast<LRESULT>(m.items.size()));
    require(tree.GetSel() == m.caret);
    if (!whole) return;
    auto top = m.order.find(nullptr);
    require(childrenOf(tree.hWnd, TVI_ROOT) ==
            (top == m.order.end() ? std::vector<HTREEITEM>() : top->second));
    for (const auto& entry : m.items) {
        checkItem(tree, m, entry.first);
        auto children = m.order.find(entry.first);
        require(childrenOf(tree.hWnd, entry.first) ==
                (children == m.order.end() ? std::vector<HTREEITEM>() : children->second));
    }
}

// Anything a client might pass where an item is wanted.
HTREEITEM anyHandle(FuzzInput& input, const TreeModel& m) {
    switch (input.byte() % 6) {
    case 0:
        return nullptr;
    case 1:
        return TVI_ROOT;
    case 2:
        if (HTREEITEM h = m.pickStale(input)) return h;
        [[fallthrough]];
    default:
        return m.pick(input);
    }
}

// Often a short text of letters that sort close together or the same
// (case, accents, expansions, ignored marks), so that siblings tie; else
// a text of any length.
std::string treeText(FuzzInput& input) {
    static const char* const close[] = {"a",        "A",        "b",        "-", "'", " ",
                                        "\xC3\xA9", "\xC3\x89", "\xC3\xA6", "e", "E"};
    uint8_t kind = input.byte();
    if (kind % 2) return input.text(300);
    std::string s;
    for (int n = kind / 2 % 5; n > 0; --n)
        s += close[input.byte() % (sizeof close / sizeof *close)];
    return s;
}

int insertSize(FuzzInput& input, const std::string& text) {
    int length = static_cast<int>(text.size());
    switch (input.byte() % 4) {
    case 0:
        return input.size();
    case 1:
        return length + input.byte() % 5 - 2; // around the text: too small by one, exact, ...
    case 2:
        return input.number();
    default:
        return length + 1;
    }
}

// A click on an item's label, where the tree reports it once the item is in
// view, selects the item.
void clickItem(myTree& tree, TreeModel& m, HTREEITEM h) {
    if (!h || m.items.at(h).text.empty()) return;
    SendMessageA(tree.hWnd, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(h));
    RECT label = {}, client = {};
    std::memcpy(&label, &h, sizeof h);
    require(SendMessageA(tree.hWnd, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label)));
    GetClientRect(tree.hWnd, &client);
    require(label.top >= 0 && label.bottom < client.bottom);
    if (label.left + 1 >= client.right) return; // deep enough to start beyond the view
    TVHITTESTINFO hit = {};
    hit.pt = {label.left + 1, label.top + 1};
    require(reinterpret_cast<HTREEITEM>(
                SendMessageA(tree.hWnd, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))) == h);
    require(hit.flags == TVHT_ONITEMLABEL);
    LPARAM at = MAKELPARAM(hit.pt.x, hit.pt.y);
    PostMessageA(tree.hWnd, WM_LBUTTONUP, 0, at);
    SendMessageA(tree.hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    MSG msg;
    require(!PeekMessageA(&msg, tree.hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE));
    m.caret = h;
}

// TVM_SORTCHILDREN leaves the same children, in text order but for case.
void sortChildren(myTree& tree, TreeModel& m, HTREEITEM h) {
    HTREEITEM key = h == TVI_ROOT ? nullptr : h;
    if (key && !m.items.count(key)) return;
    SendMessageA(tree.hWnd, TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(h));
    std::vector<HTREEITEM> now = childrenOf(tree.hWnd, key ? key : TVI_ROOT);
    std::vector<HTREEITEM> before = m.order[key], after = now;
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    require(before == after);
    for (size_t i = 1; i < now.size(); ++i)
        require(lstrcmpiA(m.items.at(now[i - 1]).text.c_str(), m.items.at(now[i]).text.c_str()) <=
                0);
    m.order[key] = now;
}

void treeStep(FuzzInput& input, myTree& tree, TreeModel& m) {
    switch (input.byte() % 10) {
    case 0:
    case 1:
    case 2: {
        HTREEITEM parent = anyHandle(input, m);
        uint8_t kind = input.byte();
        std::string given = kind % 16 == 0 ? std::string() : treeText(input);
        int size = insertSize(input, given), image = input.number(), children = input.number();
        HTREEITEM made = tree.InsertTreeItem(
            nullptr, parent, kind % 16 == 0 ? nullptr : given.c_str(), size, image, children);
        std::string text = stored(given);
        bool real = parent && parent != TVI_ROOT;
        if (real && !m.items.count(parent)) {
            require(made == nullptr); // a deleted parent takes no children
            break;
        }
        require(made && !m.items.count(made) &&
                std::find(m.stale.begin(), m.stale.end(), made) == m.stale.end());
        HTREEITEM key = real ? parent : nullptr;
        // Where the tree put it; the other siblings keep their order.
        std::vector<HTREEITEM> now = childrenOf(tree.hWnd, real ? parent : TVI_ROOT);
        std::vector<HTREEITEM> without = now;
        without.erase(std::remove(without.begin(), without.end(), made), without.end());
        require(without.size() + 1 == now.size() && without == m.order[key]);
        // Before the first sibling whose text sorts after, or right after the
        // first whose text sorts the same (the platform's order, as lstrcmpA).
        size_t at = without.size();
        for (size_t i = 0; i < without.size(); ++i) {
            int order = lstrcmpA(text.c_str(), m.items.at(without[i]).text.c_str());
            if (order <= 0) {
                at = order < 0 ? i : i + 1;
                break;
            }
        }
        require(now[at] == made);
        m.order[key] = now;
        m.items[made] = Item{key, text, image, children};
        if (real && m.items.at(parent).children == 0) m.items.at(parent).children = 1;
        checkItem(tree, m, made);
        break;
    }
    case 3: {
        HTREEITEM h = anyHandle(input, m);
        tree.DeleteEntry(h);
        if (!h || h == TVI_ROOT)
            m.clear();
        else if (m.items.count(h))
            m.remove(h);
        break;
    }
    case 4: {
        HTREEITEM h = anyHandle(input, m);
        std::string expected = h && h != TVI_ROOT && m.items.count(h) ? m.items.at(h).text : "";
        require(str(tree.GetTreeText(nullptr, h)) == shown(expected));
        break;
    }
    case 5: {
        // The library never selects; a client does, through the window.
        HTREEITEM h = anyHandle(input, m);
        if (h == TVI_ROOT) h = nullptr;
        bool live = !h || m.items.count(h);
        require(SendMessageA(tree.hWnd, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(h)) ==
                (live ? TRUE : FALSE));
        if (live) m.caret = h;
        break;
    }
    case 6:
        if (input.byte() % 4 == 0) {
            tree.Reset();
            m.clear();
        } else {
            checkTree(tree, m, true);
        }
        break;
    case 7:
        require(tree.GetSel() == m.caret);
        break;
    case 8:
        clickItem(tree, m, m.pick(input));
        break;
    case 9:
        sortChildren(tree, m, anyHandle(input, m));
        break;
    }
    checkTree(tree, m, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    size_t windowsBefore = hostwin_live_windows();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "ctlkit.fuzz.listtree.owner";
    RegisterClassA(&wc); // fails harmlessly from the second input on
    HWND owner = CreateWindowExA(0, wc.lpszClassName, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400,
                                 nullptr, nullptr, nullptr, nullptr);
    require(owner != nullptr);

    ListModel list;
    list.caption = input.text(20);
    listbox lb{};
    lb.caption = list.caption.c_str();
    lb.width = lb.height = 200;
    lb.ownerHWND = owner;
    lb.controlId = 5;
    lb.DrawMe();
    require(lb.hWnd != nullptr);

    myTree tree{};
    tree.x = 200;
    tree.width = tree.height = 200;
    tree.ownerHWND = owner;
    tree.DrawMe();
    require(tree.hWnd != nullptr);
    TreeModel items;

    while (!input.empty()) {
        if (input.byte() & 1)
            listStep(input, lb, list);
        else
            treeStep(input, tree, items);
    }
    checkList(lb, list, true);
    checkTree(tree, items, true);

    tree.Destroy();
    require(tree.hWnd == nullptr);
    DestroyWindow(owner);
    require(hostwin_live_windows() == windowsBefore);
    require(hostwin_live_image_lists() == 0);
    return 0;
}
