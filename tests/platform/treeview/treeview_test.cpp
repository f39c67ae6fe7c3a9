// "SysTreeView32": items in a tree, their order, selection, expansion and the
// notifications the owner receives, as the platform answers them.
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "../codepage/cp1252.h"
#include "controls.h"
#include "trace.h"

#ifndef _WIN32
#include <hostwin/hostwin.h>
#endif

namespace {

const DWORD libraryStyle = 0x50800027; // child, visible, border, buttons, lines, show selection
const UINT libraryMask = 0xF063;       // text, images, children and four bits that name no flag

// What the owner saw of one WM_NOTIFY.
struct Note {
    UINT code;
    UINT action;
    HTREEITEM oldItem;
    LPARAM oldParam;
    HTREEITEM newItem;
    UINT newState;
    LPARAM newParam;
    bool operator==(const Note& o) const {
        return code == o.code && action == o.action && oldItem == o.oldItem &&
               oldParam == o.oldParam && newItem == o.newItem && newState == o.newState &&
               newParam == o.newParam;
    }
};

std::string codeName(UINT code) {
    switch (code) {
    case TVN_SELCHANGINGA:
        return "SELCHANGING";
    case TVN_SELCHANGEDA:
        return "SELCHANGED";
    case TVN_ITEMEXPANDINGA:
        return "ITEMEXPANDING";
    case TVN_ITEMEXPANDEDA:
        return "ITEMEXPANDED";
    case TVN_DELETEITEMA:
        return "DELETEITEM";
    case TVN_GETDISPINFOA:
        return "GETDISPINFO";
    case NM_CLICK:
        return "NM_CLICK";
    case TVN_BEGINDRAGA:
        return "BEGINDRAG";
    case NM_DBLCLK:
        return "NM_DBLCLK";
    case NM_SETFOCUS:
        return "NM_SETFOCUS";
    case NM_KILLFOCUS:
        return "NM_KILLFOCUS";
    default:
        return std::to_string(static_cast<int>(code));
    }
}

void PrintTo(const Note& n, std::ostream* os) {
    *os << codeName(n.code) << " action " << n.action << " old " << n.oldItem << "/" << n.oldParam
        << " new " << n.newItem << " state " << std::hex << n.newState << std::dec << "/"
        << n.newParam;
}

struct Owner {
    std::vector<Note> notes;
    std::vector<NMHDR> headers;
    std::vector<WPARAM> wParams;
    bool vetoSelection = false;
    bool vetoExpansion = false;
    LRESULT clickAnswer = 0;        // to NM_CLICK and NM_DBLCLK
    std::vector<LPARAM> sortParams; // what the sort callback was given
    std::string displayText = "from owner";
} owner;

LRESULT CALLBACK ownerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_NOTIFY) return DefWindowProcA(hwnd, message, wParam, lParam);
    const NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == NM_CUSTOMDRAW) return 0; // the platform's painting
    owner.headers.push_back(*header);
    owner.wParams.push_back(wParam);
    if (header->code == TVN_GETDISPINFOA) {
        NMTVDISPINFOA* info = reinterpret_cast<NMTVDISPINFOA*>(lParam);
        owner.notes.push_back(
            {header->code, 0, info->item.hItem, info->item.lParam, nullptr, info->item.mask, 0});
        if ((info->item.mask & TVIF_TEXT) && info->item.pszText && info->item.cchTextMax > 0) {
            std::strncpy(info->item.pszText, owner.displayText.c_str(), info->item.cchTextMax - 1);
            info->item.pszText[info->item.cchTextMax - 1] = 0;
        }
        if (info->item.mask & TVIF_IMAGE) info->item.iImage = 9;
        if (info->item.mask & TVIF_SELECTEDIMAGE) info->item.iSelectedImage = 10;
        return 0;
    }
    switch (header->code) {
    case NM_CLICK:
    case NM_DBLCLK:
    case NM_SETFOCUS:
    case NM_KILLFOCUS: // a bare header
        owner.notes.push_back({header->code, 0, nullptr, 0, nullptr, 0, 0});
        return header->code == NM_CLICK || header->code == NM_DBLCLK ? owner.clickAnswer : 0;
    default:
        break;
    }
    LPNMTREEVIEW tv = reinterpret_cast<LPNMTREEVIEW>(lParam);
    owner.notes.push_back({header->code, tv->action, tv->itemOld.hItem, tv->itemOld.lParam,
                           tv->itemNew.hItem, tv->itemNew.state, tv->itemNew.lParam});
    if (header->code == TVN_SELCHANGINGA) return owner.vetoSelection;
    if (header->code == TVN_ITEMEXPANDINGA) return owner.vetoExpansion;
    return 0;
}

OwnerWindow ownerWindow(ownerProc);

HWND createTree(DWORD style = libraryStyle, int id = 0) {
    return CreateWindowExA(0, WC_TREEVIEWA, "Tree View", style, 0, 0, 200, 200, ownerWindow.hwnd(),
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
}

const HTREEITEM none = nullptr;
const HTREEITEM stale = reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(0x1234));

class Tree : public testing::Test {
protected:
    void SetUp() override {
        InitCommonControls();
        tree = createTree();
        ASSERT_NE(tree, nullptr);
        owner = Owner();
    }
    void TearDown() override {
        DestroyWindow(tree);
        owner = Owner();
    }

    LRESULT send(UINT message, WPARAM wParam, LPARAM lParam) {
        return SendMessageA(tree, message, wParam, lParam);
    }
    LRESULT send(UINT message, WPARAM wParam, HTREEITEM item) {
        return send(message, wParam, reinterpret_cast<LPARAM>(item));
    }
    HTREEITEM insert(HTREEITEM parent, HTREEITEM after, const char* text, LPARAM param = 0) {
        TVINSERTSTRUCTA is = {};
        is.hParent = parent;
        is.hInsertAfter = after;
        is.item.mask = TVIF_TEXT | TVIF_PARAM;
        is.item.pszText = const_cast<char*>(text);
        is.item.cchTextMax =
            text && text != LPSTR_TEXTCALLBACKA ? static_cast<int>(std::strlen(text)) + 1 : 0;
        is.item.lParam = param;
        return reinterpret_cast<HTREEITEM>(send(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&is)));
    }
    HTREEITEM insertWithChildren(HTREEITEM parent, const char* text, int children) {
        TVINSERTSTRUCTA is = {};
        is.hParent = parent;
        is.hInsertAfter = TVI_LAST;
        is.item.mask = TVIF_TEXT | TVIF_CHILDREN;
        is.item.pszText = const_cast<char*>(text);
        is.item.cChildren = children;
        return reinterpret_cast<HTREEITEM>(send(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&is)));
    }
    HTREEITEM next(UINT code, HTREEITEM item) {
        return reinterpret_cast<HTREEITEM>(send(TVM_GETNEXTITEM, code, item));
    }
    HTREEITEM caret() { return next(TVGN_CARET, nullptr); }
    std::string text(HTREEITEM item) {
        char buffer[300] = {};
        TVITEMA it = {};
        it.mask = TVIF_TEXT;
        it.hItem = item;
        it.pszText = buffer;
        it.cchTextMax = sizeof buffer;
        return send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it)) ? buffer : "<failed>";
    }
    TVITEMA item(HTREEITEM handle) {
        TVITEMA it = {};
        it.mask = TVIF_STATE | TVIF_CHILDREN | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        it.hItem = handle;
        it.stateMask = 0xFFFF;
        EXPECT_TRUE(send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it)));
        return it;
    }
    UINT state(HTREEITEM handle) { return item(handle).state; }
    int children(HTREEITEM handle) { return item(handle).cChildren; }
    BOOL setState(HTREEITEM handle, UINT state, UINT mask) {
        TVITEMA it = {};
        it.mask = TVIF_STATE;
        it.hItem = handle;
        it.state = state;
        it.stateMask = mask;
        return static_cast<BOOL>(send(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it)));
    }
    // The texts of a parent's children, in order, each with its lParam as
    // "#n" when asked.
    std::string order(HTREEITEM parent = nullptr, bool params = false) {
        std::string out;
        for (HTREEITEM i = next(TVGN_CHILD, parent); i; i = next(TVGN_NEXT, i)) {
            if (!out.empty()) out += ' ';
            out += text(i);
            if (params) out += "#" + std::to_string(item(i).lParam);
        }
        return out;
    }
    std::string sorted(std::initializer_list<const char*> words) {
        send(TVM_DELETEITEM, 0, TVI_ROOT);
        LPARAM n = 0;
        for (const char* w : words) insert(TVI_ROOT, TVI_SORT, w, n++);
        return order(nullptr, true);
    }
    static Note select(HTREEITEM oldItem, LPARAM oldParam, HTREEITEM newItem, UINT state,
                       LPARAM newParam, bool changed) {
        return {changed ? TVN_SELCHANGEDA : TVN_SELCHANGINGA,
                TVC_UNKNOWN,
                oldItem,
                oldParam,
                newItem,
                state,
                newParam};
    }
    static Note expand(UINT code, HTREEITEM item, UINT state, LPARAM param) {
        return {code, TVE_EXPAND, nullptr, 0, item, state, param};
    }
    static Note deleted(HTREEITEM item, LPARAM param) {
        return {TVN_DELETEITEMA, 0, item, param, nullptr, 0, 0};
    }

    HWND tree = nullptr;
};

TEST_F(Tree, CreationKeepsTheStyleButTheScrollBarsAndAsksTheNotifyFormat) {
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(tree, GWL_STYLE)), libraryStyle);
    char name[64] = {};
    GetClassNameA(tree, name, sizeof name);
    EXPECT_STREQ(name, "SysTreeView32");
    GetWindowTextA(tree, name, sizeof name);
    EXPECT_STREQ(name, "Tree View");
    WNDCLASSA wc = {};
    ASSERT_TRUE(GetClassInfoA(nullptr, WC_TREEVIEWA, &wc));
    EXPECT_TRUE(wc.style & CS_GLOBALCLASS);

    struct Case {
        DWORD given, kept;
    } cases[] = {
        {WS_CHILD, WS_CHILD},
        {WS_CHILD | 0xFFFF, WS_CHILD | 0xFFFF},
        {WS_CHILD | WS_VSCROLL | WS_HSCROLL, WS_CHILD},
        {WS_CHILD | TVS_NOSCROLL | WS_VSCROLL, WS_CHILD | TVS_NOSCROLL},
    };
    for (const Case& c : cases) {
        Trace trace;
        HWND other = createTree(c.given);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(other, GWL_STYLE)), c.kept)
            << std::hex << c.given;
        std::vector<Sent> formats = trace.sentTo(ownerWindow.hwnd(), WM_NOTIFYFORMAT);
        EXPECT_TRUE(
            Matches(formats, {{WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(other), NF_QUERY}}));
        DestroyWindow(other);
    }
}

TEST_F(Tree, InsertPlacesItemsWhereAsked) {
    EXPECT_EQ(send(TVM_GETCOUNT, 0, LPARAM(0)), 0);
    HTREEITEM a = insert(TVI_ROOT, TVI_LAST, "a");
    insert(nullptr, TVI_LAST, "b");
    insert(TVI_ROOT, TVI_FIRST, "c");
    insert(TVI_ROOT, a, "after-a");
    EXPECT_EQ(order(), "c a after-a b");

    HTREEITEM child = insert(a, TVI_LAST, "child");
    EXPECT_EQ(order(a), "child");
    // An insert-after that is no sibling puts the item last.
    struct Case {
        HTREEITEM after;
        const char* text;
    } cases[] = {
        {child, "after-foreign"},
        {stale, "after-stale"},
        {nullptr, "after-null"},
        {TVI_ROOT, "after-root"},
        {reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(0xFFFF0004)), "after-ffff0004"}};
    for (const Case& c : cases) EXPECT_NE(insert(TVI_ROOT, c.after, c.text), nullptr) << c.text;
    EXPECT_EQ(order(),
              "c a after-a b after-foreign after-stale after-null after-root after-ffff0004");
    EXPECT_EQ(send(TVM_GETCOUNT, 0, LPARAM(0)), 10);

    EXPECT_EQ(insert(stale, TVI_LAST, "x"), nullptr) << "a parent that is no item";
    HTREEITEM gone = insert(TVI_ROOT, TVI_LAST, "gone");
    ASSERT_TRUE(send(TVM_DELETEITEM, 0, gone));
    EXPECT_EQ(insert(gone, TVI_LAST, "x"), nullptr) << "a deleted parent";
    EXPECT_EQ(send(TVM_GETCOUNT, 0, LPARAM(0)), 10);
}

// TVI_SORT places an item by the platform's linguistic order: symbols, then
// digits, then letters, accents and case deciding only between otherwise
// equal texts (lower case first), '-' and '\'' last of all. Among equal
// texts the new item goes right after the first of them.
TEST_F(Tree, SortedInsertFollowsThePlatformsTextOrder) {
    EXPECT_EQ(sorted({"Mu", "Alpha", "Zeta"}), "Alpha#1 Mu#0 Zeta#2");
    EXPECT_EQ(sorted({"A", "a", "B", "b", "a", "A"}), "a#1 a#4 A#0 A#5 b#3 B#2");
    EXPECT_EQ(sorted({"x", "x", "x", "x"}), "x#0 x#3 x#2 x#1");
    EXPECT_EQ(sorted({"Ab", "aB", "AB", "ab"}), "ab#3 aB#1 Ab#0 AB#2");
    EXPECT_EQ(sorted({"ab", "a-b", "a-b", "-ab", "ab-", "a'b", "a_b", "a b", "a.b"}),
              "a b#7 a.b#8 a_b#6 ab#0 ab-#4 a'b#5 a-b#1 a-b#2 -ab#3");
    EXPECT_EQ(sorted({"co-op", "coop", "co-op", "coo-p", "Coop", "co--op"}),
              "coop#1 coo-p#3 co-op#0 co-op#2 co--op#5 Coop#4");
    EXPECT_EQ(sorted({"a1", "a10", "a2", "a9", "a01", "1", "10", "9", "_a", "a_", "Z", "z", "{",
                      "~", "!"}),
              "!#14 _a#8 {#12 ~#13 1#5 10#6 9#7 a_#9 a01#4 a1#0 a10#1 a2#2 a9#3 z#11 Z#10");
    // Ligatures compare as their letters, accents after case-less letters.
    EXPECT_EQ(sorted({"\xC3\xA6on", "aeon", "af", "\xC3\xA9t\xC3\xA9", "ete", "\xC3\x89te",
                      "et\xC3\xA9", "\xC3\x9F", "ss"}),
              "\xC3\xA6on#0 aeon#1 af#2 ete#4 et\xC3\xA9#6 \xC3\x89te#5 \xC3\xA9t\xC3\xA9#3 "
              "\xC3\x9F#7 ss#8");
}

// Every single character of code page 1252, sorted: the order and the ties
// measured on the platform.
TEST_F(Tree, SortedInsertOrdersEverySingleCharacter) {
    for (int c = 1; c < 256; ++c)
        insert(TVI_ROOT, TVI_SORT, utf8Of1252(std::string(1, static_cast<char>(c))).c_str(), c);
    std::string got;
    for (HTREEITEM i = next(TVGN_ROOT, nullptr); i; i = next(TVGN_NEXT, i)) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned>(item(i).lParam));
        got += hex;
    }
    EXPECT_EQ(got,
              "ad01020304050607080e0f101112131415161718191a1b1c1d1e1f7f272d969720a0090a0b0c0d21"
              "222324252628292a2c2e2f3a3b3f405b5c5d5e885f607b7c7d7ea1a6a8afb4b8bf98919282939484"
              "8b9ba2a3a4a5802b3c3d3eb1abbbd7f7a7a9acaeb0b5b6b78586879589818d8f909d30bcbdbe31b9"
              "32b233b33435363738396141aae1c1e0c0e2c2e4c4e3c3e5c5e6c662426343e7c76444f0d06545e9"
              "c9e8c8eacaebcb664683674768486949edcdeccceeceefcf6a4a6b4b6c4c6d4d6e4ef1d16f4fbaf3"
              "d3f2d2f4d4f6d6f5d5f8d89c8c70507151725273539a8adf7454fede997555fadaf9d9fbdbfcdc76"
              "56775778587959fdddff9f7a5a9e8e");
}

TEST_F(Tree, SortedInsertAmongUnsortedSiblingsStopsAtTheFirstGreater) {
    for (const char* t : {"c", "a", "e", "b"}) insert(TVI_ROOT, TVI_LAST, t);
    insert(TVI_ROOT, TVI_SORT, "b");
    EXPECT_EQ(order(), "b c a e b");
    insert(TVI_ROOT, TVI_SORT, "d");
    EXPECT_EQ(order(), "b c a d e b");
    insert(TVI_ROOT, TVI_SORT, "a");
    EXPECT_EQ(order(), "a b c a d e b");
    insert(TVI_ROOT, TVI_SORT, "f");
    EXPECT_EQ(order(), "a b c a d e b f");

    HTREEITEM parent = next(TVGN_ROOT, nullptr);
    for (const char* t : {"y", "x", "z"}) insert(parent, TVI_SORT, t);
    EXPECT_EQ(order(parent), "x y z");
}

// The place of a sorted insert follows the siblings as deletes and new texts
// left them: the first of equal texts gone, one inside them gone, the first
// child gone, and texts changed in place.
TEST_F(Tree, SortedInsertFollowsDeletesAndNewTexts) {
    std::vector<HTREEITEM> items;
    auto add = [&](const char* t) {
        items.push_back(insert(TVI_ROOT, TVI_SORT, t, static_cast<LPARAM>(items.size())));
    };
    auto rename = [&](int i, const char* t) {
        TVITEMA it = {};
        it.mask = TVIF_TEXT;
        it.hItem = items[i];
        it.pszText = const_cast<char*>(t);
        EXPECT_TRUE(send(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it)));
    };
    for (const char* t : {"b", "d", "d", "d", "f"}) add(t);
    ASSERT_EQ(order(nullptr, true), "b#0 d#1 d#3 d#2 f#4");

    send(TVM_DELETEITEM, 0, items[1]);
    add("d");
    EXPECT_EQ(order(nullptr, true), "b#0 d#3 d#5 d#2 f#4");
    send(TVM_DELETEITEM, 0, items[5]);
    add("d");
    EXPECT_EQ(order(nullptr, true), "b#0 d#3 d#6 d#2 f#4");
    send(TVM_DELETEITEM, 0, items[0]);
    add("b");
    add("c");
    EXPECT_EQ(order(nullptr, true), "b#7 c#8 d#3 d#6 d#2 f#4");

    rename(4, "e");
    rename(3, "c");
    add("e");
    add("f");
    add("d");
    add("c");
    EXPECT_EQ(order(nullptr, true), "b#7 c#8 c#12 c#3 d#6 d#11 d#2 e#4 e#9 f#10");
}

// The library inserts with mask 0xF063: the bits that name no flag are
// accepted, and state and lParam, not named, are not taken.
TEST_F(Tree, InsertTakesTheLibrarysMaskAndReadsTheWholeText) {
    TVINSERTSTRUCTA is = {};
    is.hParent = TVI_ROOT;
    is.hInsertAfter = TVI_SORT;
    is.item.mask = libraryMask;
    is.item.hItem = stale;
    is.item.state = 0xFF;
    is.item.stateMask = 0xFF;
    is.item.pszText = const_cast<char*>("F063");
    is.item.cchTextMax = 5;
    is.item.iImage = 4;
    is.item.iSelectedImage = 5;
    is.item.cChildren = 1;
    is.item.lParam = 77;
    HTREEITEM h =
        reinterpret_cast<HTREEITEM>(send(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&is)));
    ASSERT_NE(h, nullptr);
    TVITEMA it = item(h);
    EXPECT_EQ(it.state, 0u);
    EXPECT_EQ(it.lParam, 0);
    EXPECT_EQ(it.iImage, 4);
    EXPECT_EQ(it.iSelectedImage, 5);
    EXPECT_EQ(it.cChildren, 1);
    EXPECT_EQ(text(h), "F063");

    // cchTextMax does not limit the text taken at insertion.
    is.item.mask = TVIF_TEXT;
    is.item.pszText = const_cast<char*>("longtext");
    for (int size : {3, 0, -5}) {
        is.item.cchTextMax = size;
        h = reinterpret_cast<HTREEITEM>(send(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&is)));
        EXPECT_EQ(text(h), "longtext") << "cchTextMax " << size;
    }
    is.item.pszText = nullptr;
    owner.displayText = "asked";
    EXPECT_EQ(
        text(reinterpret_cast<HTREEITEM>(send(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&is)))),
        "asked")
        << "no text is a text to ask the owner for";
    is.item.mask = 0;
    is.item.pszText = const_cast<char*>("zz");
    EXPECT_EQ(
        text(reinterpret_cast<HTREEITEM>(send(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&is)))),
        "");
}

// TVM_GETITEMA copies at most cchTextMax bytes: a text that does not fit
// fills them all and gets no terminator.
TEST_F(Tree, GetItemTextFillsTheBufferWithoutTerminatorWhenTooLong) {
    HTREEITEM h = insert(TVI_ROOT, TVI_LAST, "abcdefghij");
    struct Case {
        int size;
        const char* buffer; // '#' untouched, '0' a NUL
    } cases[] = {{-1, "################"}, {0, "################"}, {1, "a###############"},
                 {2, "ab##############"},  {5, "abcde###########"}, {10, "abcdefghij######"},
                 {11, "abcdefghij0#####"}, {12, "abcdefghij0#####"}};
    for (const Case& c : cases) {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        TVITEMA it = {};
        it.mask = TVIF_TEXT;
        it.hItem = h;
        it.pszText = buffer;
        it.cchTextMax = c.size;
        EXPECT_TRUE(send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it)));
        std::string got;
        for (char ch : buffer) got += ch ? ch : '0';
        EXPECT_EQ(got, c.buffer) << "cchTextMax " << c.size;
        EXPECT_EQ(it.pszText, buffer);
    }

    std::string longText(1500, 'x');
    HTREEITEM big = insert(TVI_ROOT, TVI_LAST, longText.c_str());
    std::vector<char> buffer(2048, '#');
    TVITEMA it = {};
    it.mask = TVIF_TEXT;
    it.hItem = big;
    it.pszText = buffer.data();
    it.cchTextMax = 1024;
    EXPECT_TRUE(send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it)));
    EXPECT_EQ(std::string(buffer.data(), 1025), std::string(1024, 'x') + "#");

    it.pszText = nullptr;
    it.cchTextMax = 10;
    EXPECT_TRUE(send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it))) << "no buffer, no crash";
}

TEST_F(Tree, ItemMessagesFailOnNoItem) {
    HTREEITEM gone = insert(TVI_ROOT, TVI_LAST, "gone");
    ASSERT_TRUE(send(TVM_DELETEITEM, 0, gone));
    owner.notes.clear();
    for (HTREEITEM h : {none, TVI_ROOT, stale, gone}) {
        char buffer[8] = "Q";
        TVITEMA it = {};
        it.mask = TVIF_TEXT | TVIF_PARAM;
        it.hItem = h;
        it.pszText = buffer;
        it.cchTextMax = sizeof buffer;
        EXPECT_FALSE(send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it))) << h;
        EXPECT_STREQ(buffer, "Q");
        EXPECT_FALSE(send(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it))) << h;
        EXPECT_EQ(send(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(h), 0xFFFF), 0);
        EXPECT_FALSE(send(TVM_DELETEITEM, 0, h == none || h == TVI_ROOT ? stale : h));
        EXPECT_FALSE(send(TVM_EXPAND, TVE_EXPAND, h));
        EXPECT_FALSE(send(TVM_SELECTITEM, TVGN_CARET, h == none ? stale : h));
    }
    EXPECT_TRUE(owner.notes.empty());
}

TEST_F(Tree, SetItemChangesWhatItsMaskNames) {
    HTREEITEM a = insert(TVI_ROOT, TVI_LAST, "a", 1);
    HTREEITEM b = insert(TVI_ROOT, TVI_LAST, "b", 2);
    TVITEMA it = {};
    it.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    it.hItem = a;
    it.pszText = const_cast<char*>("zzz");
    it.cchTextMax = 1; // not a limit when setting
    it.iImage = 7;
    it.iSelectedImage = 8;
    it.lParam = 99;
    EXPECT_TRUE(send(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it)));
    TVITEMA got = item(a);
    EXPECT_EQ(text(a), "zzz");
    EXPECT_EQ(got.iImage, 7);
    EXPECT_EQ(got.iSelectedImage, 8);
    EXPECT_EQ(got.lParam, 99);
    EXPECT_EQ(order(), "zzz b") << "a new text does not move the item";

    it.mask = libraryMask | TVIF_HANDLE;
    it.pszText = const_cast<char*>("a");
    EXPECT_TRUE(send(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it)));
    EXPECT_EQ(text(a), "a");
    EXPECT_EQ(item(a).lParam, 99);
    it.mask = TVIF_PARAM;
    it.lParam = static_cast<LPARAM>(static_cast<ULONG_PTR>(0x123456789ull));
    EXPECT_TRUE(send(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it)));
    EXPECT_EQ(item(a).lParam, it.lParam) << "pointer-wide";

    // State: only the bits of stateMask change, all 32 bits are kept, and
    // TVM_GETITEMA answers the whole state whatever stateMask it is given.
    EXPECT_TRUE(setState(b, 0xFFFF, 0x00F0));
    EXPECT_EQ(state(b), 0xF0u);
    EXPECT_TRUE(setState(b, 0x1234, 0xFFFF));
    EXPECT_EQ(state(b), 0x1234u);
    EXPECT_TRUE(setState(b, 0xFFFFFFFF, 0xFFFFFFFF));
    TVITEMA partial = {};
    partial.mask = TVIF_STATE;
    partial.hItem = b;
    partial.stateMask = 0x0F;
    EXPECT_TRUE(send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&partial)));
    EXPECT_EQ(partial.state, 0xFFFFFFFFu);
    EXPECT_EQ(partial.stateMask, 0x0Fu);
    EXPECT_EQ(send(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(b), 0x2), 0x2);
    EXPECT_EQ(send(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(b), 0xFFFF), 0xFFFF);
    EXPECT_EQ(send(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(b), 0xFFFFFFFF),
              unsignedReply(0xFFFFFFFFu))
        << "a UINT";
    EXPECT_TRUE(setState(b, 0, 0xFFFFFFFF));

    // Setting the selected or expanded bit is no selection and no expansion.
    EXPECT_TRUE(setState(b, TVIS_SELECTED, TVIS_SELECTED));
    EXPECT_EQ(caret(), nullptr);
    EXPECT_EQ(state(b), UINT(TVIS_SELECTED));
    HTREEITEM child = insert(a, TVI_LAST, "child");
    EXPECT_EQ(next(TVGN_NEXTVISIBLE, a), b);
    EXPECT_TRUE(setState(a, TVIS_EXPANDED, TVIS_EXPANDED));
    EXPECT_EQ(next(TVGN_NEXTVISIBLE, a), child);
    EXPECT_TRUE(owner.notes.empty());

    TVITEMA bare = {};
    bare.hItem = a;
    EXPECT_TRUE(send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&bare))) << "mask 0";
}

// The children indicator follows the real children while it is 0 or a
// count, but a callback or "auto" value stays.
TEST_F(Tree, ChildrenIndicatorFollowsInsertsAndDeletes) {
    HTREEITEM plain = insert(TVI_ROOT, TVI_LAST, "plain");
    EXPECT_EQ(children(plain), 0);
    HTREEITEM kid = insert(plain, TVI_LAST, "kid");
    EXPECT_EQ(children(plain), 1);
    send(TVM_DELETEITEM, 0, kid);
    EXPECT_EQ(children(plain), 0);

    HTREEITEM five = insertWithChildren(TVI_ROOT, "five", 5);
    kid = insert(five, TVI_LAST, "kid");
    EXPECT_EQ(children(five), 5);
    send(TVM_DELETEITEM, 0, kid);
    EXPECT_EQ(children(five), 0);

    HTREEITEM two = insertWithChildren(TVI_ROOT, "two", 1);
    HTREEITEM k1 = insert(two, TVI_LAST, "k1");
    HTREEITEM k2 = insert(two, TVI_LAST, "k2");
    send(TVM_DELETEITEM, 0, k1);
    EXPECT_EQ(children(two), 1);
    send(TVM_DELETEITEM, 0, k2);
    EXPECT_EQ(children(two), 0);

    HTREEITEM autoValue = insertWithChildren(TVI_ROOT, "auto", -2);
    kid = insert(autoValue, TVI_LAST, "kid");
    EXPECT_EQ(children(autoValue), -2);
    send(TVM_DELETEITEM, 0, kid);
    EXPECT_EQ(children(autoValue), -2);

    TVITEMA it = {};
    it.mask = TVIF_CHILDREN;
    it.hItem = plain;
    it.cChildren = 3;
    EXPECT_TRUE(send(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it)));
    EXPECT_EQ(children(plain), 3);
}

// TVGN_NEXTVISIBLE and TVGN_PREVIOUSVISIBLE walk the list as shown, from any
// item, shown or not; the root handle stands for the invisible root.
TEST_F(Tree, GetNextItemAnswersEveryRelation) {
    HTREEITEM c = insert(TVI_ROOT, TVI_LAST, "c");
    HTREEITEM a = insert(TVI_ROOT, TVI_LAST, "a");
    HTREEITEM d = insert(TVI_ROOT, TVI_LAST, "d");
    HTREEITEM b = insert(TVI_ROOT, TVI_LAST, "b");
    HTREEITEM a1 = insert(a, TVI_LAST, "a1");
    HTREEITEM a2 = insert(a, TVI_LAST, "a2");
    HTREEITEM a11 = insert(a1, TVI_LAST, "a11");
    HTREEITEM gone = insert(TVI_ROOT, TVI_LAST, "gone");
    send(TVM_DELETEITEM, 0, gone);

    const HTREEITEM from[] = {none, TVI_ROOT, a, a1, a11, c, b, stale, gone};
    struct Case {
        UINT code;
        HTREEITEM answers[9];
    } cases[] = {
        {TVGN_ROOT, {c, c, c, c, c, c, c, c, c}},
        {TVGN_NEXT, {none, none, d, a2, none, a, none, none, none}},
        {TVGN_PREVIOUS, {none, none, c, none, none, none, d, none, none}},
        {TVGN_PARENT, {none, none, none, a, a1, none, none, none, none}},
        {TVGN_CHILD, {c, c, a1, a11, none, none, none, none, none}},
        {TVGN_FIRSTVISIBLE, {c, c, c, c, c, c, c, c, c}},
        {TVGN_NEXTVISIBLE, {none, c, d, a2, a2, a, none, none, none}},
        {TVGN_PREVIOUSVISIBLE, {none, none, c, a, a1, none, d, none, none}},
        {TVGN_DROPHILITE, {none, none, none, none, none, none, none, none, none}},
        {TVGN_CARET, {none, none, none, none, none, none, none, none, none}},
        {TVGN_LASTVISIBLE, {b, b, b, b, b, b, b, b, b}},
        {11, {none, none, none, none, none, none, none, none, none}},
        {0x8000, {none, none, none, none, none, none, none, none, none}},
    };
    for (const Case& k : cases)
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(next(k.code, from[i]), k.answers[i]) << "code " << k.code << " from #" << i;

    setState(a, TVIS_EXPANDED, TVIS_EXPANDED);
    EXPECT_EQ(next(TVGN_NEXTVISIBLE, a), a1);
    EXPECT_EQ(next(TVGN_PREVIOUSVISIBLE, d), a2);
    setState(a1, TVIS_EXPANDED, TVIS_EXPANDED);
    EXPECT_EQ(next(TVGN_PREVIOUSVISIBLE, a2), a11);
    EXPECT_EQ(next(TVGN_NEXTVISIBLE, a1), a11);
    setState(b, TVIS_EXPANDED, TVIS_EXPANDED);
    EXPECT_EQ(next(TVGN_LASTVISIBLE, nullptr), b) << "expanded without children";
}

// Selecting shows the item first: its collapsed ancestors expand, nearest
// first, between TVN_SELCHANGING and TVN_SELCHANGED.
TEST_F(Tree, SelectItemNotifiesAndExpandsTheWayToTheItem) {
    HTREEITEM a = insert(TVI_ROOT, TVI_LAST, "a", 1);
    HTREEITEM b = insert(TVI_ROOT, TVI_LAST, "b", 2);
    HTREEITEM a1 = insert(a, TVI_LAST, "a1", 11);
    HTREEITEM a11 = insert(a1, TVI_LAST, "a11", 111);
    EXPECT_EQ(caret(), nullptr);

    EXPECT_TRUE(send(TVM_SELECTITEM, TVGN_CARET, a11));
    EXPECT_EQ(owner.notes, (std::vector<Note>{
                               select(none, 0, a11, 0, 111, false),
                               expand(TVN_ITEMEXPANDINGA, a1, 0, 11),
                               expand(TVN_ITEMEXPANDEDA, a1, TVIS_EXPANDED, 11),
                               expand(TVN_ITEMEXPANDINGA, a, 0, 1),
                               expand(TVN_ITEMEXPANDEDA, a, TVIS_EXPANDED, 1),
                               select(none, 0, a11, TVIS_SELECTED, 111, true),
                           }));
    EXPECT_EQ(caret(), a11);
    EXPECT_EQ(state(a), UINT(TVIS_EXPANDED | TVIS_EXPANDEDONCE));
    EXPECT_EQ(state(a11), UINT(TVIS_SELECTED));
    // The code is a UINT: the upper half of a 64-bit wParam means nothing.
    EXPECT_TRUE(send(TVM_SELECTITEM, upperHalfOnly() | TVGN_CARET, b));
    EXPECT_EQ(caret(), b);
    EXPECT_TRUE(send(TVM_SELECTITEM, TVGN_CARET, a11));

    owner.notes.clear();
    EXPECT_TRUE(send(TVM_SELECTITEM, TVGN_CARET, a11));
    EXPECT_TRUE(owner.notes.empty()) << "selecting the selected item";

    EXPECT_TRUE(send(TVM_SELECTITEM, TVGN_CARET | TVSI_NOSINGLEEXPAND, b));
    EXPECT_EQ(owner.notes, (std::vector<Note>{select(a11, 111, b, 0, 2, false),
                                              select(a11, 111, b, TVIS_SELECTED, 2, true)}));
    EXPECT_EQ(state(a11), 0u);

    owner.notes.clear();
    owner.vetoSelection = true;
    EXPECT_FALSE(send(TVM_SELECTITEM, TVGN_CARET, a));
    EXPECT_EQ(owner.notes,
              (std::vector<Note>{select(b, 2, a, TVIS_EXPANDED | TVIS_EXPANDEDONCE, 1, false)}));
    EXPECT_EQ(caret(), b);
    owner.vetoSelection = false;

    owner.notes.clear();
    EXPECT_TRUE(send(TVM_SELECTITEM, TVGN_CARET, none));
    EXPECT_EQ(owner.notes,
              (std::vector<Note>{select(b, 2, none, 0, 0, false), select(b, 2, none, 0, 0, true)}));
    EXPECT_EQ(caret(), nullptr);
    EXPECT_EQ(state(b), 0u);
    owner.notes.clear();
    EXPECT_TRUE(send(TVM_SELECTITEM, TVGN_CARET, none));
    EXPECT_FALSE(send(TVM_SELECTITEM, TVGN_CARET, TVI_ROOT));
    EXPECT_FALSE(send(TVM_SELECTITEM, TVGN_CARET, stale));
    EXPECT_TRUE(owner.notes.empty());
}

TEST_F(Tree, NotificationsNameTheTreeAndItsId) {
    HWND other = createTree(WS_CHILD, 42);
    TVINSERTSTRUCTA is = {};
    is.hParent = TVI_ROOT;
    is.hInsertAfter = TVI_LAST;
    is.item.mask = TVIF_TEXT;
    is.item.pszText = const_cast<char*>("q");
    LPARAM q = SendMessageA(other, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&is));
    owner.headers.clear();
    SendMessageA(other, TVM_SELECTITEM, TVGN_CARET, q);
    // A new id (SetWindowLongPtrA) names the notices from then on.
    SetWindowLongPtrA(other, GWLP_ID, 43);
    SendMessageA(other, TVM_SELECTITEM, TVGN_CARET, 0);
    ASSERT_EQ(owner.headers.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        UINT_PTR id = i < 2 ? 42u : 43u;
        EXPECT_EQ(owner.headers[i].hwndFrom, other);
        EXPECT_EQ(owner.headers[i].idFrom, id);
        EXPECT_EQ(owner.wParams[i], id);
    }
    DestroyWindow(other);
}

TEST_F(Tree, SelectionSurvivesAVetoedExpansion) {
    HTREEITEM v = insert(TVI_ROOT, TVI_LAST, "v", 6);
    HTREEITEM vk = insert(v, TVI_LAST, "vk", 7);
    owner.vetoExpansion = true;
    EXPECT_FALSE(send(TVM_EXPAND, TVE_EXPAND, v));
    EXPECT_EQ(state(v), 0u);
    EXPECT_TRUE(send(TVM_SELECTITEM, TVGN_CARET, vk));
    EXPECT_EQ(caret(), vk);
    EXPECT_EQ(state(v), 0u);
}

TEST_F(Tree, CollapsingMovesTheSelectionSilentlyToTheCollapsedItem) {
    HTREEITEM f = insert(TVI_ROOT, TVI_LAST, "f", 6);
    HTREEITEM f1 = insert(f, TVI_LAST, "f1", 61);
    ASSERT_TRUE(send(TVM_SELECTITEM, TVGN_CARET, f1));
    owner.notes.clear();
    EXPECT_TRUE(send(TVM_EXPAND, TVE_COLLAPSE, f));
    EXPECT_EQ(caret(), f);
    EXPECT_EQ(state(f), UINT(TVIS_SELECTED | TVIS_EXPANDEDONCE));
    EXPECT_EQ(state(f1), 0u);
    EXPECT_TRUE(owner.notes.empty());
}

// TVM_EXPAND notifies only while the item has never been expanded.
TEST_F(Tree, ExpandNotifiesTheFirstTimeOnly) {
    HTREEITEM p = insert(TVI_ROOT, TVI_LAST, "p", 1);
    HTREEITEM q = insert(p, TVI_LAST, "q", 2);
    HTREEITEM r = insert(p, TVI_LAST, "r", 3);
    EXPECT_TRUE(send(TVM_EXPAND, TVE_EXPAND, p));
    EXPECT_EQ(owner.notes, (std::vector<Note>{expand(TVN_ITEMEXPANDINGA, p, 0, 1),
                                              expand(TVN_ITEMEXPANDEDA, p, TVIS_EXPANDED, 1)}));
    EXPECT_EQ(state(p), UINT(TVIS_EXPANDED | TVIS_EXPANDEDONCE));
    owner.notes.clear();

    struct Step {
        UINT action;
        BOOL reply;
        UINT state;
    } steps[] = {
        {TVE_EXPAND, TRUE, TVIS_EXPANDED | TVIS_EXPANDEDONCE},
        {TVE_COLLAPSE, TRUE, TVIS_EXPANDEDONCE},
        {TVE_COLLAPSE, FALSE, TVIS_EXPANDEDONCE},
        {TVE_TOGGLE, TRUE, TVIS_EXPANDED | TVIS_EXPANDEDONCE},
        {TVE_TOGGLE, TRUE, TVIS_EXPANDEDONCE},
        {0, FALSE, TVIS_EXPANDEDONCE},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(send(TVM_EXPAND, s.action, p), s.reply) << "action " << s.action;
        EXPECT_EQ(state(p), s.state) << "action " << s.action;
    }
    EXPECT_TRUE(owner.notes.empty());

    // Collapse-reset deletes the children and forgets the first expansion.
    EXPECT_FALSE(send(TVM_EXPAND, TVE_COLLAPSE | TVE_COLLAPSERESET, p)) << "was not expanded";
    EXPECT_EQ(owner.notes, (std::vector<Note>{deleted(q, 2), deleted(r, 3)}));
    EXPECT_EQ(state(p), 0u);
    EXPECT_EQ(next(TVGN_CHILD, p), nullptr);
    EXPECT_EQ(children(p), 1);
    owner.notes.clear();
    EXPECT_FALSE(send(TVM_EXPAND, TVE_TOGGLE, p)) << "no children to show";
    EXPECT_EQ(owner.notes, (std::vector<Note>{expand(TVN_ITEMEXPANDINGA, p, 0, 1)}));

    owner.notes.clear();
    HTREEITEM childless = insert(TVI_ROOT, TVI_LAST, "childless", 4);
    EXPECT_FALSE(send(TVM_EXPAND, TVE_EXPAND, childless));
    EXPECT_TRUE(owner.notes.empty()) << "no children and an indicator of 0";

    // Expanded by TVM_SETITEMA: collapsing is silent, expanding is a first.
    HTREEITEM w = insert(TVI_ROOT, TVI_LAST, "w", 8);
    insert(w, TVI_LAST, "wk", 9);
    setState(w, TVIS_EXPANDED, TVIS_EXPANDED);
    EXPECT_TRUE(send(TVM_EXPAND, TVE_EXPAND, w));
    EXPECT_EQ(owner.notes, (std::vector<Note>{expand(TVN_ITEMEXPANDINGA, w, TVIS_EXPANDED, 8),
                                              expand(TVN_ITEMEXPANDEDA, w, TVIS_EXPANDED, 8)}));
    setState(w, 0, TVIS_EXPANDED | TVIS_EXPANDEDONCE);
    setState(w, TVIS_EXPANDED, TVIS_EXPANDED);
    owner.notes.clear();
    EXPECT_TRUE(send(TVM_EXPAND, TVE_COLLAPSE, w));
    EXPECT_EQ(state(w), 0u);
    EXPECT_TRUE(owner.notes.empty());
}

// An item goes with its subtree, children before their parent.
TEST_F(Tree, DeleteItemTakesTheSubtreeChildrenFirst) {
    HTREEITEM a = insert(TVI_ROOT, TVI_LAST, "a", 1);
    HTREEITEM b = insert(TVI_ROOT, TVI_LAST, "b", 2);
    HTREEITEM a1 = insert(a, TVI_LAST, "a1", 11);
    HTREEITEM a2 = insert(a, TVI_LAST, "a2", 12);
    HTREEITEM a11 = insert(a1, TVI_LAST, "a11", 111);
    EXPECT_TRUE(send(TVM_DELETEITEM, 0, a));
    EXPECT_EQ(owner.notes, (std::vector<Note>{deleted(a11, 111), deleted(a1, 11), deleted(a2, 12),
                                              deleted(a, 1)}));
    EXPECT_EQ(send(TVM_GETCOUNT, 0, LPARAM(0)), 1);
    EXPECT_EQ(order(), "b");
    EXPECT_FALSE(send(TVM_DELETEITEM, 0, a));
    EXPECT_FALSE(send(TVM_DELETEITEM, 0, a11));
    EXPECT_EQ(text(a1), "<failed>");
    EXPECT_EQ(next(TVGN_NEXT, a2), nullptr);
    (void)b;
}

TEST_F(Tree, DeleteAllTakesEveryRootInTurn) {
    for (LPARAM all : {reinterpret_cast<LPARAM>(TVI_ROOT), LPARAM(0)}) {
        HTREEITEM y1 = insert(TVI_ROOT, TVI_LAST, "y1", 31);
        HTREEITEM y2 = insert(y1, TVI_LAST, "y2", 32);
        HTREEITEM y3 = insert(y2, TVI_LAST, "y3", 33);
        HTREEITEM y4 = insert(y1, TVI_LAST, "y4", 34);
        HTREEITEM y5 = insert(TVI_ROOT, TVI_LAST, "y5", 35);
        send(TVM_SELECTITEM, TVGN_CARET, y5);
        owner.notes.clear();
        EXPECT_TRUE(send(TVM_DELETEITEM, 0, all));
        EXPECT_EQ(owner.notes, (std::vector<Note>{deleted(y3, 33), deleted(y2, 32), deleted(y4, 34),
                                                  deleted(y1, 31), deleted(y5, 35)}))
            << "no new selection when all go";
        EXPECT_EQ(send(TVM_GETCOUNT, 0, LPARAM(0)), 0);
        EXPECT_EQ(caret(), nullptr);
        EXPECT_TRUE(send(TVM_DELETEITEM, 0, all)) << "already empty";
    }
}

// Deleting the selected item, or its ancestor, selects the next sibling of
// what went, else its parent, else its previous sibling.
TEST_F(Tree, DeletingTheSelectionSelectsANeighbour) {
    HTREEITEM a = insert(TVI_ROOT, TVI_LAST, "a", 1);
    HTREEITEM b = insert(TVI_ROOT, TVI_LAST, "b", 2);
    HTREEITEM c = insert(TVI_ROOT, TVI_LAST, "c", 3);
    struct Case {
        const char* what;
        HTREEITEM selected, deleted, then;
        LPARAM thenParam;
    };
    auto check = [&](const Case& k) {
        ASSERT_TRUE(send(TVM_SELECTITEM, TVGN_CARET, k.selected)) << k.what;
        LPARAM selectedParam = item(k.selected).lParam;
        owner.notes.clear();
        EXPECT_TRUE(send(TVM_DELETEITEM, 0, k.deleted)) << k.what;
        EXPECT_EQ(caret(), k.then) << k.what;
        ASSERT_GE(owner.notes.size(), 1u) << k.what;
        EXPECT_EQ(owner.notes.front(), deleted(k.selected, selectedParam)) << k.what;
        if (k.then) {
            UINT thenState = state(k.then);
            EXPECT_EQ(owner.notes.size(), 3u) << k.what;
            EXPECT_EQ(owner.notes[owner.notes.size() - 2],
                      select(none, 0, k.then, thenState & ~TVIS_SELECTED, k.thenParam, false))
                << k.what;
            EXPECT_EQ(owner.notes.back(), select(none, 0, k.then, thenState, k.thenParam, true))
                << k.what;
        }
    };
    check({"middle root", b, b, c, 3});
    check({"last root", c, c, a, 1});
    HTREEITEM a1 = insert(a, TVI_LAST, "a1", 11);
    check({"only child", a1, a1, a, 1});
    insert(a, TVI_LAST, "a2", 12);
    HTREEITEM a3 = insert(a, TVI_LAST, "a3", 13);
    check({"last child", a3, a3, a, 1});

    HTREEITEM d = insert(TVI_ROOT, TVI_LAST, "d", 4);
    HTREEITEM d1 = insert(d, TVI_LAST, "d1", 41);
    HTREEITEM e = insert(TVI_ROOT, TVI_LAST, "e", 5);
    ASSERT_TRUE(send(TVM_SELECTITEM, TVGN_CARET, d1));
    owner.notes.clear();
    EXPECT_TRUE(send(TVM_DELETEITEM, 0, d));
    EXPECT_EQ(caret(), e) << "the deleted ancestor's next sibling";
    EXPECT_EQ(owner.notes.size(), 4u);

    owner.vetoSelection = true;
    ASSERT_TRUE(send(TVM_DELETEITEM, 0, e)) << "selected, with a vetoed successor";
    EXPECT_EQ(caret(), nullptr);
    owner.vetoSelection = false;

    ASSERT_TRUE(send(TVM_SELECTITEM, TVGN_CARET, a));
    owner.notes.clear();
    EXPECT_TRUE(send(TVM_DELETEITEM, 0, a)) << "the last root";
    EXPECT_EQ(caret(), nullptr);
    EXPECT_EQ(owner.notes.size(), 2u) << "its child and itself, no selection";
}

TEST_F(Tree, ImageListsAreHeldNotOwned) {
    HIMAGELIST first = ImageList_Create(16, 16, ILC_MASK, 3, 0);
    HIMAGELIST second = ImageList_Create(16, 16, ILC_MASK, 3, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto set = [&](WPARAM which, HIMAGELIST list) {
        return reinterpret_cast<HIMAGELIST>(
            send(TVM_SETIMAGELIST, which, reinterpret_cast<LPARAM>(list)));
    };
    auto get = [&](WPARAM which) {
        return reinterpret_cast<HIMAGELIST>(send(TVM_GETIMAGELIST, which, LPARAM(0)));
    };
    EXPECT_EQ(get(TVSIL_NORMAL), nullptr);
    EXPECT_EQ(get(TVSIL_STATE), nullptr);
    EXPECT_EQ(set(TVSIL_NORMAL, first), nullptr);
    EXPECT_EQ(set(TVSIL_STATE, first), nullptr);
    EXPECT_EQ(get(TVSIL_NORMAL), first);
    EXPECT_EQ(get(TVSIL_STATE), first);
    EXPECT_EQ(set(TVSIL_NORMAL, second), first);
    EXPECT_EQ(set(TVSIL_STATE, second), first);
    for (WPARAM other : {WPARAM(1), WPARAM(3)}) {
        EXPECT_EQ(set(other, first), nullptr);
        EXPECT_EQ(get(other), nullptr);
    }
    EXPECT_EQ(set(TVSIL_NORMAL, nullptr), second);
    EXPECT_EQ(get(TVSIL_NORMAL), nullptr);
    EXPECT_EQ(get(TVSIL_STATE), second);
    EXPECT_TRUE(owner.notes.empty());

    DestroyWindow(tree);
    tree = nullptr;
    EXPECT_EQ(ImageList_GetImageCount(first), 0) << "still alive after the tree";
    EXPECT_EQ(ImageList_GetImageCount(second), 0);
    EXPECT_TRUE(ImageList_Destroy(first));
    EXPECT_TRUE(ImageList_Destroy(second));
}

TEST_F(Tree, CheckBoxItemsStartUnchecked) {
    HWND boxes = createTree(libraryStyle | TVS_CHECKBOXES);
    TVINSERTSTRUCTA is = {};
    is.hParent = TVI_ROOT;
    is.hInsertAfter = TVI_LAST;
    is.item.mask = TVIF_TEXT;
    is.item.pszText = const_cast<char*>("c");
    LPARAM h = SendMessageA(boxes, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&is));
    EXPECT_EQ(SendMessageA(boxes, TVM_GETITEMSTATE, static_cast<WPARAM>(h), TVIS_STATEIMAGEMASK),
              0x1000);
    DestroyWindow(boxes);
}

TEST_F(Tree, CallbackTextIsAskedOfTheOwner) {
    HTREEITEM h = insert(TVI_ROOT, TVI_LAST, LPSTR_TEXTCALLBACKA, 55);
    ASSERT_NE(h, nullptr);
    owner.notes.clear();
    EXPECT_EQ(text(h), "from owner");
    ASSERT_EQ(owner.notes.size(), 1u);
    EXPECT_EQ(owner.notes[0].code, TVN_GETDISPINFOA);
    EXPECT_EQ(owner.notes[0].oldItem, h);
    EXPECT_EQ(owner.notes[0].oldParam, 55);
    EXPECT_EQ(owner.notes[0].newState, UINT(TVIF_TEXT)) << "the mask asked for";

    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    TVITEMA it = {};
    it.mask = TVIF_TEXT;
    it.hItem = h;
    it.pszText = buffer;
    it.cchTextMax = 5;
    owner.displayText = "zzzzzzzzzz";
    EXPECT_TRUE(send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it)));
    EXPECT_EQ(std::string(buffer, 8), "zzzzz###");
    EXPECT_EQ(it.pszText, buffer);
}

// An image of I_IMAGECALLBACK is asked of the owner whenever TVM_GETITEMA
// wants it, in one TVN_GETDISPINFOA with the callback fields asked for; the
// answer is not kept.
TEST_F(Tree, CallbackImagesAreAskedOfTheOwner) {
    TVINSERTSTRUCTA is = {};
    is.hParent = TVI_ROOT;
    is.hInsertAfter = TVI_LAST;
    is.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    is.item.pszText = LPSTR_TEXTCALLBACKA;
    is.item.iImage = I_IMAGECALLBACK;
    is.item.iSelectedImage = 4;
    HTREEITEM h =
        reinterpret_cast<HTREEITEM>(send(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&is)));
    ASSERT_NE(h, nullptr);
    struct Case {
        UINT mask;
        UINT asked; // 0: the owner is not asked
    };
    const Case cases[] = {
        {TVIF_IMAGE, TVIF_IMAGE},
        {TVIF_IMAGE | TVIF_SELECTEDIMAGE, TVIF_IMAGE},
        {TVIF_SELECTEDIMAGE | TVIF_PARAM, 0},
        {TVIF_IMAGE | TVIF_TEXT, TVIF_IMAGE | TVIF_TEXT},
    };
    for (const Case& c : cases) {
        owner.notes.clear();
        char buffer[32] = {};
        TVITEMA it = {};
        it.mask = c.mask;
        it.hItem = h;
        it.pszText = buffer;
        it.cchTextMax = sizeof buffer;
        it.iImage = it.iSelectedImage = 77;
        EXPECT_TRUE(send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it)));
        if (!c.asked) {
            EXPECT_TRUE(owner.notes.empty()) << c.mask;
        } else {
            ASSERT_EQ(owner.notes.size(), 1u) << c.mask;
            EXPECT_EQ(owner.notes[0].code, UINT(TVN_GETDISPINFOA));
            EXPECT_EQ(owner.notes[0].newState, c.asked) << "the mask asked for";
            EXPECT_EQ(it.iImage, 9) << "the owner's answer";
        }
        if (c.mask & TVIF_SELECTEDIMAGE) {
            EXPECT_EQ(it.iSelectedImage, 4) << c.mask;
        }
    }
}

// --- Sorting -----------------------------------------------------------------

// TVM_SORTCHILDREN orders a parent's children by text, case aside and ties
// in their order; the grandchildren stay as they are even when asked to
// recurse, as Wine does. A parent with fewer than two children, or none at
// all, answers FALSE.
TEST_F(Tree, SortChildrenOrdersByTextCaseAside) {
    const char* words[] = {"mu", "Zeta", "alpha", "Alpha", "beta", "ALPHA", "_x", "a-b", "ab"};
    LPARAM n = 0;
    HTREEITEM mu = nullptr;
    for (const char* w : words) {
        HTREEITEM h = insert(TVI_ROOT, TVI_LAST, w, n++);
        if (!mu) mu = h;
    }
    insert(mu, TVI_LAST, "z");
    insert(mu, TVI_LAST, "b");
    HTREEITEM a = insert(mu, TVI_LAST, "a");
    HTREEITEM y = insert(a, TVI_LAST, "y");
    insert(a, TVI_LAST, "x");
    EXPECT_TRUE(send(TVM_SORTCHILDREN, 0, TVI_ROOT));
    EXPECT_EQ(order(nullptr, true), "_x#6 ab#8 a-b#7 alpha#2 Alpha#3 ALPHA#5 beta#4 mu#0 Zeta#1");
    EXPECT_TRUE(send(TVM_SORTCHILDREN, TRUE, mu));
    EXPECT_EQ(order(mu), "a b z");
    EXPECT_EQ(order(a), "y x");
    EXPECT_TRUE(send(TVM_SORTCHILDREN, 0, none)) << "no parent: the top level";
    EXPECT_FALSE(send(TVM_SORTCHILDREN, 0, y)) << "no children";
    EXPECT_FALSE(send(TVM_SORTCHILDREN, 0, stale));
    HTREEITEM only = insert(TVI_ROOT, TVI_LAST, "only");
    insert(only, TVI_LAST, "child");
    EXPECT_FALSE(send(TVM_SORTCHILDREN, 0, only));
    // A sorted insert afterwards finds its place among the sorted children.
    insert(mu, TVI_SORT, "c");
    EXPECT_EQ(order(mu), "a b c z");
}

int CALLBACK byParamDescending(LPARAM a, LPARAM b, LPARAM sort) {
    owner.sortParams.push_back(sort);
    return a < b ? 1 : a > b ? -1 : 0;
}

// TVM_SORTCHILDRENCB orders by the program's function of the items'
// lParams, stably, handing it the structure's lParam each time.
TEST_F(Tree, SortChildrenCallbackUsesTheProgramsOrder) {
    for (LPARAM n : {3, 1, 4, 1, 5, 9, 2, 6})
        insert(TVI_ROOT, TVI_LAST, std::to_string(n).c_str(), n);
    HTREEITEM first = next(TVGN_CHILD, none);
    TVSORTCB sort = {TVI_ROOT, byParamDescending, 77};
    EXPECT_TRUE(send(TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort)));
    EXPECT_EQ(order(), "9 6 5 4 3 2 1 1");
    ASSERT_FALSE(owner.sortParams.empty());
    for (LPARAM p : owner.sortParams) EXPECT_EQ(p, 77);
    sort.hParent = nullptr;
    EXPECT_TRUE(send(TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort)));
    sort.hParent = first;
    EXPECT_FALSE(send(TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort))) << "no children";
#ifndef _WIN32
    // Without a function the host refuses; the platform calls through null.
    sort = {TVI_ROOT, nullptr, 0};
    EXPECT_FALSE(send(TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort)));
    EXPECT_FALSE(send(TVM_SORTCHILDRENCB, 0, LPARAM(0)));
#endif
}

// --- The drop target ------------------------------------------------------------

// TVGN_DROPHILITE marks one item TVIS_DROPHILITED, hidden or not, telling
// no one; the state set by TVM_SETITEM makes no drop target. As on the
// platform, TVM_SELECTITEM with the selected item, or with none while none
// is selected, changes nothing whatever it asks for.
TEST_F(Tree, DropTargetIsMarkedAndAnswered) {
    HTREEITEM a = insert(TVI_ROOT, TVI_LAST, "a");
    HTREEITEM b = insert(TVI_ROOT, TVI_LAST, "b");
    HTREEITEM b1 = insert(b, TVI_LAST, "b1");
    EXPECT_EQ(next(TVGN_DROPHILITE, none), none);
    struct Step {
        HTREEITEM caret;
        HTREEITEM target;
        BOOL reply;
        HTREEITEM marked;
    } steps[] = {
        {none, a, TRUE, a}, {none, b1, TRUE, b1},  {none, stale, FALSE, b1}, {none, none, TRUE, b1},
        {a, a, TRUE, b1},   {a, none, TRUE, none}, {a, b, TRUE, b},
    };
    for (const Step& s : steps) {
        if (s.caret) send(TVM_SELECTITEM, TVGN_CARET, s.caret);
        EXPECT_EQ(send(TVM_SELECTITEM, TVGN_DROPHILITE, s.target), s.reply);
        EXPECT_EQ(next(TVGN_DROPHILITE, none), s.marked);
        for (HTREEITEM h : {a, b, b1})
            EXPECT_EQ(state(h) & TVIS_DROPHILITED, h == s.marked ? UINT(TVIS_DROPHILITED) : 0u);
    }
    EXPECT_EQ(state(b) & TVIS_EXPANDED, 0u) << "a hidden target stays hidden";
    send(TVM_DELETEITEM, 0, b);
    EXPECT_EQ(next(TVGN_DROPHILITE, none), none);
    setState(a, TVIS_DROPHILITED, TVIS_DROPHILITED);
    EXPECT_EQ(next(TVGN_DROPHILITE, none), none);
}

// --- Lines, rectangles and hit testing -----------------------------------------

RECT rectOf(HWND tree, HTREEITEM item, BOOL textOnly, LRESULT* reply = nullptr) {
    RECT r = {};
    std::memcpy(&r, &item, sizeof item);
    LRESULT got = SendMessageA(tree, TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(&r));
    if (reply) *reply = got;
    return r;
}

LPARAM middleOf(const RECT& r) {
    return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Each listed item has a line of TVM_GETITEMHEIGHT pixels, whose rectangle
// ends one pixel short of the next; the label starts one indent further in
// per level (top-level items have a button column too) and after the image
// once there is an image list. An item whose parent is collapsed has none.
TEST_F(Tree, ItemRectanglesFollowTheList) {
    const int height = static_cast<int>(send(TVM_GETITEMHEIGHT, 0, LPARAM(0)));
    const int indent = static_cast<int>(send(TVM_GETINDENT, 0, LPARAM(0)));
    EXPECT_EQ(height, 16);
    EXPECT_EQ(indent, 19);
    RECT client = {};
    GetClientRect(tree, &client);
    EXPECT_EQ(send(TVM_GETVISIBLECOUNT, 0, LPARAM(0)), client.bottom / height);
    HTREEITEM a = insert(TVI_ROOT, TVI_LAST, "Alpha");
    HTREEITEM a1 = insert(a, TVI_LAST, "a1");
    HTREEITEM b = insert(TVI_ROOT, TVI_LAST, "Beta");
    LRESULT reply = -1;
    RECT line = rectOf(tree, b, FALSE, &reply);
    EXPECT_EQ(reply, TRUE);
    EXPECT_EQ(line.left, 0);
    EXPECT_EQ(line.top, height);
    EXPECT_EQ(line.right, client.right);
    EXPECT_EQ(line.bottom, 2 * height - 1);
    RECT label = rectOf(tree, a, TRUE);
    EXPECT_EQ(label.left, indent);
    EXPECT_EQ(label.top, 0);
    EXPECT_GT(label.right, label.left);
    EXPECT_EQ(label.bottom, height - 1);
    rectOf(tree, a1, FALSE, &reply);
    EXPECT_EQ(reply, FALSE);
    EXPECT_EQ(rectOf(tree, stale, FALSE, &reply).top, 0);
    EXPECT_EQ(reply, FALSE);

    send(TVM_EXPAND, TVE_EXPAND, a);
    RECT child = rectOf(tree, a1, TRUE, &reply);
    EXPECT_EQ(reply, TRUE);
    EXPECT_EQ(child.left, 2 * indent);
    EXPECT_EQ(child.top, height);
    EXPECT_EQ(rectOf(tree, b, FALSE).top, 2 * height);

    HIMAGELIST images = ImageList_Create(16, 16, ILC_MASK, 1, 0);
    send(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    EXPECT_EQ(rectOf(tree, a1, TRUE).left, 2 * indent + 16) << "after the image";
    EXPECT_EQ(rectOf(tree, a1, TRUE).right - rectOf(tree, a1, TRUE).left, child.right - child.left);
    send(TVM_SETIMAGELIST, TVSIL_NORMAL, LPARAM(0));
    ImageList_Destroy(images);
}

UINT hitFlags(HWND tree, int x, int y, HTREEITEM* item = nullptr) {
    TVHITTESTINFO info = {};
    info.pt = {x, y};
    info.hItem = stale;
    LRESULT reply = SendMessageA(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(reply), info.hItem);
    if (item) *item = info.hItem;
    return info.flags;
}

// TVM_HITTEST names the item on a line and the part of it at the point:
// the indent, the button column, the image, the label or the space after
// it; below the last line nothing, and outside the client area the sides.
TEST_F(Tree, HitTestNamesThePartOfTheLine) {
    const int indent = static_cast<int>(send(TVM_GETINDENT, 0, LPARAM(0)));
    HTREEITEM a = insert(TVI_ROOT, TVI_LAST, "Alpha");
    HTREEITEM a1 = insert(a, TVI_LAST, "a1");
    send(TVM_EXPAND, TVE_EXPAND, a);
    RECT label = rectOf(tree, a, TRUE), childLabel = rectOf(tree, a1, TRUE);
    int row0 = 5, row1 = childLabel.top + 5;
    struct Case {
        int x, y;
        UINT flags;
        HTREEITEM item;
    } cases[] = {
        {indent / 2, row0, TVHT_ONITEMBUTTON, a},
        {label.left + 1, row0, TVHT_ONITEMLABEL, a},
        {150, row0, TVHT_ONITEMRIGHT, a},
        {indent / 2, row1, TVHT_ONITEMINDENT, a1},
        {indent + indent / 2, row1, TVHT_ONITEMBUTTON, a1},
        {childLabel.left + 1, row1, TVHT_ONITEMLABEL, a1},
        {20, 150, TVHT_NOWHERE, none},
        {-5, 5, TVHT_TOLEFT, none},
        {300, 5, TVHT_TORIGHT, none},
        {5, -5, TVHT_ABOVE, none},
        {5, 300, TVHT_BELOW, none},
        {-5, -5, TVHT_TOLEFT | TVHT_ABOVE, none},
        {300, 300, TVHT_TORIGHT | TVHT_BELOW, none},
    };
    for (const Case& c : cases) {
        HTREEITEM hit = stale;
        EXPECT_EQ(hitFlags(tree, c.x, c.y, &hit), c.flags) << "at " << c.x << ", " << c.y;
        EXPECT_EQ(hit, c.item) << "at " << c.x << ", " << c.y;
    }
    HIMAGELIST images = ImageList_Create(16, 16, ILC_MASK, 1, 0);
    send(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    EXPECT_EQ(hitFlags(tree, indent + 8, row0), UINT(TVHT_ONITEMICON));
    EXPECT_EQ(hitFlags(tree, rectOf(tree, a, TRUE).left + 1, row0), UINT(TVHT_ONITEMLABEL));
    send(TVM_SETIMAGELIST, TVSIL_NORMAL, LPARAM(0));
    ImageList_Destroy(images);
}

// --- Scrolling --------------------------------------------------------------------

class ShortTree : public Tree {
protected:
    void SetUp() override {
        Tree::SetUp();
        DestroyWindow(tree);
        tree = CreateWindowExA(0, WC_TREEVIEWA, "Tree View", libraryStyle, 0, 0, 200, 100,
                               ownerWindow.hwnd(), nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(tree, nullptr);
    }
    // Roots 0 to 9; 20 to 27 under root 2.
    void fill() {
        for (int i = 0; i < 10; ++i) items[i] = insert(TVI_ROOT, TVI_LAST, "i", i);
        for (int i = 20; i < 28; ++i) items[i] = insert(items[2], TVI_LAST, "k", i);
    }
    LPARAM firstVisible() {
        HTREEITEM first = next(TVGN_FIRSTVISIBLE, none);
        return first ? item(first).lParam : -1;
    }
    HTREEITEM items[28] = {};
};

// Six lines show. The scroll bar comes while more are listed, and the first
// visible item goes no further down than leaves the view full.
TEST_F(ShortTree, FirstVisibleKeepsTheViewFull) {
    EXPECT_EQ(send(TVM_GETVISIBLECOUNT, 0, LPARAM(0)), 6);
    EXPECT_EQ(next(TVGN_FIRSTVISIBLE, none), none);
    for (int i = 0; i < 6; ++i) items[i] = insert(TVI_ROOT, TVI_LAST, "i", i);
    EXPECT_EQ(GetWindowLongA(tree, GWL_STYLE) & WS_VSCROLL, 0);
    fill();
    EXPECT_EQ(GetWindowLongA(tree, GWL_STYLE) & WS_VSCROLL, WS_VSCROLL);
    RECT client = {};
    GetClientRect(tree, &client);
    EXPECT_EQ(rectOf(tree, items[0], FALSE).right, client.right) << "narrower by the scroll bar";
    struct Step {
        int item;
        LPARAM first;
    } steps[] = {{9, 4}, {5, 4}, {3, 3}, {0, 0}};
    for (const Step& s : steps) {
        EXPECT_TRUE(send(TVM_SELECTITEM, TVGN_FIRSTVISIBLE, items[s.item]));
        EXPECT_EQ(firstVisible(), s.first) << "item " << s.item;
    }
    send(TVM_SELECTITEM, TVGN_FIRSTVISIBLE, items[3]);
    EXPECT_EQ(rectOf(tree, items[0], FALSE).top, -3 * 16) << "lines above the view have places";
    EXPECT_EQ(rectOf(tree, items[4], TRUE).top, 16);
    HTREEITEM hit = none;
    hitFlags(tree, 30, 5, &hit);
    EXPECT_EQ(hit, items[3]);
    EXPECT_EQ(next(TVGN_PREVIOUSVISIBLE, items[3]), items[2]);
    EXPECT_TRUE(send(TVM_SELECTITEM, TVGN_FIRSTVISIBLE, none));
    EXPECT_EQ(firstVisible(), 3);
    // A hidden item's parent expands, telling the owner, and the item goes to the top.
    owner.notes.clear();
    EXPECT_TRUE(send(TVM_SELECTITEM, TVGN_FIRSTVISIBLE, items[25]));
    EXPECT_EQ(firstVisible(), 25);
    EXPECT_EQ(owner.notes.size(), 2u);
}

// TVM_ENSUREVISIBLE expands the item's ancestors, scrolls as little as shows
// it and says whether that last scroll was needed. Expanding an item
// scrolls its children into view as far as the item stays, and collapsing
// brings the first visible item up to the collapsed one.
TEST_F(ShortTree, EnsureVisibleAndExpandingScroll) {
    fill();
    struct Step {
        UINT message;
        WPARAM wParam;
        int item;
        LRESULT reply;
        LPARAM first;
    } steps[] = {
        {TVM_ENSUREVISIBLE, 0, 8, TRUE, 3},
        {TVM_ENSUREVISIBLE, 0, 4, FALSE, 3},
        {TVM_ENSUREVISIBLE, 0, 1, TRUE, 1},
        {TVM_ENSUREVISIBLE, 0, 1, FALSE, 1},
        {TVM_EXPAND, TVE_EXPAND, 2, TRUE, 2}, // one line down keeps 2 in view
        {TVM_EXPAND, TVE_COLLAPSE, 2, TRUE, 2},
        {TVM_SELECTITEM, TVGN_FIRSTVISIBLE, 0, TRUE, 0},
        {TVM_EXPAND, TVE_EXPAND, 2, TRUE, 2}, // two lines down
        {TVM_SELECTITEM, TVGN_FIRSTVISIBLE, 24, TRUE, 24},
        {TVM_EXPAND, TVE_COLLAPSE, 2, TRUE, 2}, // the first visible item was inside
        {TVM_SELECTITEM, TVGN_FIRSTVISIBLE, 0, TRUE, 0},
        {TVM_ENSUREVISIBLE, 0, 26, TRUE, 21},     // expanding 2 scrolls two lines, then two more
        {TVM_SELECTITEM, TVGN_CARET, 1, TRUE, 1}, // selecting scrolls too
        {TVM_SELECTITEM, TVGN_CARET, 7, TRUE, 27},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(send(s.message, s.wParam, items[s.item]), s.reply)
            << MessageName(s.message) << " " << s.item;
        EXPECT_EQ(firstVisible(), s.first) << MessageName(s.message) << " " << s.item;
    }
    EXPECT_FALSE(send(TVM_ENSUREVISIBLE, 0, stale));
    EXPECT_FALSE(send(TVM_ENSUREVISIBLE, 0, none));
}

// Deleting the first visible item starts the view at the line after it; a
// view at the top stays there when an item comes in before it.
TEST_F(ShortTree, FirstVisibleFollowsDeletesAndInserts) {
    fill();
    send(TVM_EXPAND, TVE_EXPAND, items[2]);
    send(TVM_SELECTITEM, TVGN_FIRSTVISIBLE, items[26]);
    send(TVM_DELETEITEM, 0, items[26]);
    EXPECT_EQ(firstVisible(), 27);
    send(TVM_DELETEITEM, 0, items[0]);
    EXPECT_EQ(firstVisible(), 27);
    send(TVM_SELECTITEM, TVGN_FIRSTVISIBLE, items[1]);
    HTREEITEM front = insert(TVI_ROOT, TVI_FIRST, "front", 99);
    EXPECT_EQ(next(TVGN_FIRSTVISIBLE, none), front);
    send(TVM_DELETEITEM, 0, TVI_ROOT);
    EXPECT_EQ(next(TVGN_FIRSTVISIBLE, none), none);
    EXPECT_EQ(GetWindowLongA(tree, GWL_STYLE) & WS_VSCROLL, 0);
}

// --- The mouse and the focus --------------------------------------------------------

// A press at a point, with the release waiting in the queue as the mouse
// would leave it; answers whether the release was still there afterwards.
bool press(HWND tree, LPARAM at, UINT message = WM_LBUTTONDOWN) {
    PostMessageA(tree, WM_LBUTTONUP, 0, at);
    SendMessageA(tree, message, MK_LBUTTON, at);
    MSG msg;
    bool left = PeekMessageA(&msg, tree, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE);
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    return left;
}

Note simple(UINT code) {
    return {code, 0, nullptr, 0, nullptr, 0, 0};
}

Note byMouse(HTREEITEM oldItem, HTREEITEM newItem, UINT state, bool changed) {
    return {
        changed ? TVN_SELCHANGEDA : TVN_SELCHANGINGA, TVC_BYMOUSE, oldItem, 0, newItem, state, 0};
}

Note expansion(UINT code, UINT action, HTREEITEM item, UINT state) {
    return {code, action, nullptr, 0, item, state, 0};
}

// A press on a label tells NM_CLICK, selects the item by mouse and takes
// the focus; it takes the waiting release too. NM_CLICK answering nonzero
// keeps the selection; a press beside the label only tells and focuses.
TEST_F(Tree, PressOnALabelSelectsTheItem) {
    HTREEITEM a = insert(TVI_ROOT, TVI_LAST, "Alpha");
    HTREEITEM b = insert(TVI_ROOT, TVI_LAST, "Beta");
    HWND other = createTree();
    SetFocus(other);
    owner.notes.clear();
    EXPECT_FALSE(press(tree, middleOf(rectOf(tree, b, TRUE))));
    EXPECT_EQ(caret(), b);
    EXPECT_EQ(GetFocus(), tree);
    EXPECT_EQ(owner.notes, (std::vector<Note>{simple(NM_CLICK), byMouse(none, b, 0, false),
                                              byMouse(none, b, TVIS_SELECTED, true),
                                              simple(NM_KILLFOCUS), simple(NM_SETFOCUS)}));
    owner.notes.clear();
    owner.clickAnswer = 1;
    EXPECT_FALSE(press(tree, middleOf(rectOf(tree, a, TRUE))));
    EXPECT_EQ(caret(), b);
    owner.clickAnswer = 0;
    EXPECT_TRUE(press(tree, MAKELPARAM(150, 5))) << "beside the label: no tracking";
    EXPECT_TRUE(press(tree, MAKELPARAM(30, 150))) << "below the lines";
    EXPECT_EQ(caret(), b);
    EXPECT_EQ(owner.notes,
              (std::vector<Note>{simple(NM_CLICK), simple(NM_CLICK), simple(NM_CLICK)}));
    DestroyWindow(other);
}

// A press on a label waits, as the platform's drag detection does, for what
// comes through the thread's queue: any mouse button message (to any
// window) makes it a click, a move out of the drag rectangle a drag, and
// other messages are dispatched meanwhile. So a test posts the release
// before it sends the press; a release posted later by a timer or another
// thread works too, and a press with nothing to come waits for ever on both
// platforms.
UINT_PTR releaseTimer = 0;
HWND releaseTo = nullptr;
void CALLBACK postRelease(HWND, UINT, UINT_PTR, DWORD) {
    KillTimer(nullptr, releaseTimer);
    PostMessageA(releaseTo, WM_LBUTTONUP, 0, 0);
}

TEST_F(Tree, PressOnALabelWaitsForWhatTheQueueBrings) {
    HTREEITEM a = insert(TVI_ROOT, TVI_LAST, "Alpha");
    SetFocus(tree);
    LPARAM at = middleOf(rectOf(tree, a, TRUE));
    POINT p = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    struct Case {
        const char* queued;
        void (*post)(HWND tree, POINT at);
        bool clicked; // else dragged
    };
    const Case cases[] = {
        {"the release", [](HWND t, POINT) { PostMessageA(t, WM_LBUTTONUP, 0, 0); }, true},
        {"the release, to the owner",
         [](HWND, POINT) { PostMessageA(ownerWindow.hwnd(), WM_LBUTTONUP, 0, 0); }, true},
        {"another button", [](HWND t, POINT) { PostMessageA(t, WM_RBUTTONDOWN, 0, 0); }, true},
        {"a small move, then the release",
         [](HWND t, POINT at) {
             PostMessageA(t, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + 3, at.y - 3));
             PostMessageA(t, WM_LBUTTONUP, 0, 0);
         },
         true},
        {"a timer that posts the release",
         [](HWND t, POINT) {
             releaseTo = t;
             releaseTimer = SetTimer(nullptr, 0, 10, postRelease);
         },
         true},
        {"a move out of the drag rectangle",
         [](HWND t, POINT at) {
             PostMessageA(t, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + 4, at.y));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queued);
        send(TVM_SELECTITEM, TVGN_CARET, none);
        owner.notes.clear();
        c.post(tree, p);
        SendMessageA(tree, WM_LBUTTONDOWN, MK_LBUTTON, at);
        MSG msg;
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "what ended it was taken";
        EXPECT_EQ(GetCapture(), nullptr);
        ASSERT_FALSE(owner.notes.empty());
        if (c.clicked) {
            EXPECT_EQ(caret(), a);
            EXPECT_EQ(owner.notes.front(), simple(NM_CLICK));
        } else {
            EXPECT_EQ(caret(), none);
            ASSERT_EQ(owner.notes.size(), 1u);
            EXPECT_EQ(owner.notes[0].code, UINT(TVN_BEGINDRAGA));
            EXPECT_EQ(owner.notes[0].newItem, a);
        }
    }
    // Another thread's release ends the wait too.
    send(TVM_SELECTITEM, TVGN_CARET, none);
    std::thread later([this] {
        Sleep(50);
        PostMessageA(tree, WM_LBUTTONUP, 0, 0);
    });
    SendMessageA(tree, WM_LBUTTONDOWN, MK_LBUTTON, at);
    later.join();
    EXPECT_EQ(caret(), a);
}

// A press on the button expands or collapses the item, telling the owner
// each time; then the tree takes the focus, which with nothing selected
// selects the first visible item.
TEST_F(Tree, PressOnTheButtonTogglesTheItem) {
    HTREEITEM a = insert(TVI_ROOT, TVI_LAST, "Alpha");
    insert(a, TVI_LAST, "a1");
    HTREEITEM b = insert(TVI_ROOT, TVI_LAST, "Beta");
    HWND other = createTree();
    SetFocus(other);
    const int indent = static_cast<int>(send(TVM_GETINDENT, 0, LPARAM(0)));
    owner.notes.clear();
    EXPECT_TRUE(press(tree, MAKELPARAM(indent / 2, 5)));
    EXPECT_EQ(owner.notes,
              (std::vector<Note>{
                  simple(NM_CLICK), expansion(TVN_ITEMEXPANDINGA, TVE_EXPAND, a, 0),
                  expansion(TVN_ITEMEXPANDEDA, TVE_EXPAND, a, TVIS_EXPANDED), simple(NM_KILLFOCUS),
                  select(none, 0, a, TVIS_EXPANDED | TVIS_EXPANDEDONCE, 0, false),
                  select(none, 0, a, TVIS_EXPANDED | TVIS_EXPANDEDONCE | TVIS_SELECTED, 0, true),
                  simple(NM_SETFOCUS)}));
    owner.notes.clear();
    press(tree, MAKELPARAM(indent / 2, 5));
    UINT was = TVIS_EXPANDED | TVIS_EXPANDEDONCE | TVIS_SELECTED;
    EXPECT_EQ(
        owner.notes,
        (std::vector<Note>{simple(NM_CLICK), expansion(TVN_ITEMEXPANDINGA, TVE_COLLAPSE, a, was),
                           expansion(TVN_ITEMEXPANDEDA, TVE_COLLAPSE, a, was & ~TVIS_EXPANDED)}));
    owner.notes.clear();
    press(tree,
          middleOf(RECT{0, rectOf(tree, b, FALSE).top, indent, rectOf(tree, b, FALSE).bottom}));
    EXPECT_EQ(owner.notes, (std::vector<Note>{simple(NM_CLICK)})) << "no children, no button";
    DestroyWindow(other);
}

// A double click tells NM_DBLCLK and, on the label or the button, expands
// or collapses the item; in a child's indent, the ancestor whose column it
// is. Beside the label it only tells, below the lines it does nothing.
TEST_F(Tree, DoubleClickToggles) {
    HTREEITEM a = insert(TVI_ROOT, TVI_LAST, "Alpha");
    HTREEITEM a1 = insert(a, TVI_LAST, "a1");
    insert(a1, TVI_LAST, "a11");
    SetFocus(tree);
    const int indent = static_cast<int>(send(TVM_GETINDENT, 0, LPARAM(0)));
    owner.notes.clear();
    EXPECT_EQ(SendMessageA(tree, WM_LBUTTONDBLCLK, MK_LBUTTON, middleOf(rectOf(tree, a, TRUE))),
              TRUE);
    EXPECT_EQ(state(a) & TVIS_EXPANDED, UINT(TVIS_EXPANDED));
    EXPECT_EQ(owner.notes.size(), 3u);
    EXPECT_EQ(owner.notes[0], simple(NM_DBLCLK));
    EXPECT_EQ(SendMessageA(tree, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(150, 5)), TRUE);
    EXPECT_EQ(state(a) & TVIS_EXPANDED, UINT(TVIS_EXPANDED)) << "beside the label";
    RECT child = rectOf(tree, a1, FALSE);
    EXPECT_EQ(
        SendMessageA(tree, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(indent / 2, child.top + 5)),
        TRUE);
    EXPECT_EQ(state(a) & TVIS_EXPANDED, 0u) << "the indent's ancestor collapsed";
    EXPECT_EQ(state(a1) & TVIS_EXPANDED, 0u);
    owner.notes.clear();
    EXPECT_EQ(SendMessageA(tree, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 150)), 0);
    EXPECT_TRUE(owner.notes.empty());
    owner.clickAnswer = 1;
    EXPECT_EQ(SendMessageA(tree, WM_LBUTTONDBLCLK, MK_LBUTTON, middleOf(rectOf(tree, a, TRUE))),
              TRUE);
    EXPECT_EQ(state(a) & TVIS_EXPANDED, 0u) << "refused";
    owner.clickAnswer = 0;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// --- The names a program uses --------------------------------------------------

static_assert(TVN_SELCHANGED == TVN_SELCHANGEDA && TVN_ITEMEXPANDED == TVN_ITEMEXPANDEDA &&
                  TVN_DELETEITEM == TVN_DELETEITEMA && TVM_INSERTITEM == TVM_INSERTITEMA,
              "without UNICODE the generic names are the ANSI ones");
static_assert(sizeof(NMTREEVIEW) == sizeof(NMTREEVIEWA) && sizeof(TVITEM) == sizeof(TVITEMA) &&
                  sizeof(TVINSERTSTRUCT) == sizeof(TVINSERTSTRUCTA),
              "and so are the structures");

int CALLBACK byParam(LPARAM a, LPARAM b, LPARAM) {
    return static_cast<int>(a - b);
}

// A program written with the generic names and the TreeView_ macros drives
// the tree as the messages do.
TEST_F(Tree, MacrosSendTheirMessages) {
    TVINSERTSTRUCT is = {};
    is.hParent = TVI_ROOT;
    is.hInsertAfter = TVI_LAST;
    is.item.mask = TVIF_TEXT | TVIF_PARAM;
    is.item.pszText = const_cast<char*>("b");
    is.item.lParam = 2;
    HTREEITEM b = TreeView_InsertItem(tree, &is);
    is.item.pszText = const_cast<char*>("a");
    is.item.lParam = 1;
    HTREEITEM a = TreeView_InsertItem(tree, &is);
    is.hParent = a;
    HTREEITEM a1 = TreeView_InsertItem(tree, &is);
    EXPECT_EQ(TreeView_GetCount(tree), 3u);
    EXPECT_EQ(TreeView_GetRoot(tree), b);
    EXPECT_EQ(TreeView_GetNextSibling(tree, b), a);
    EXPECT_EQ(TreeView_GetPrevSibling(tree, a), b);
    EXPECT_EQ(TreeView_GetChild(tree, a), a1);
    EXPECT_EQ(TreeView_GetParent(tree, a1), a);
    EXPECT_TRUE(TreeView_SortChildren(tree, TVI_ROOT, FALSE));
    EXPECT_EQ(TreeView_GetRoot(tree), a);
    TVSORTCB sort = {TVI_ROOT, byParam, 0};
    EXPECT_TRUE(TreeView_SortChildrenCB(tree, &sort, FALSE));
    EXPECT_EQ(TreeView_GetRoot(tree), a);

    EXPECT_TRUE(TreeView_Expand(tree, a, TVE_EXPAND));
    EXPECT_EQ(TreeView_GetItemState(tree, a, TVIS_EXPANDED), UINT(TVIS_EXPANDED));
    EXPECT_EQ(TreeView_GetFirstVisible(tree), a);
    EXPECT_EQ(TreeView_GetNextVisible(tree, a), a1);
    EXPECT_EQ(TreeView_GetPrevVisible(tree, b), a1);
    EXPECT_EQ(TreeView_GetLastVisible(tree), b);
    EXPECT_GT(TreeView_GetVisibleCount(tree), 0u);
    EXPECT_EQ(TreeView_GetItemHeight(tree), 16);
    EXPECT_EQ(TreeView_GetIndent(tree), 19u);
    RECT r;
    ASSERT_TRUE(TreeView_GetItemRect(tree, b, &r, TRUE));
    TVHITTESTINFO hit = {};
    hit.pt.x = (r.left + r.right) / 2;
    hit.pt.y = (r.top + r.bottom) / 2;
    EXPECT_EQ(TreeView_HitTest(tree, &hit), b);
    EXPECT_EQ(hit.flags, UINT(TVHT_ONITEMLABEL));
    EXPECT_FALSE(TreeView_EnsureVisible(tree, b));

    EXPECT_TRUE(TreeView_SelectItem(tree, a1));
    EXPECT_EQ(TreeView_GetSelection(tree), a1);
    ASSERT_GE(owner.notes.size(), 2u);
    EXPECT_EQ(owner.notes.back().code, TVN_SELCHANGED);
    EXPECT_TRUE(TreeView_SelectDropTarget(tree, b));
    EXPECT_EQ(TreeView_GetDropHilight(tree), b);
    EXPECT_TRUE(TreeView_SelectSetFirstVisible(tree, a));
    EXPECT_TRUE(TreeView_Select(tree, b, TVGN_CARET));

    char buffer[8] = {};
    TVITEM item = {};
    item.mask = TVIF_TEXT;
    item.hItem = b;
    item.pszText = const_cast<char*>("bee");
    EXPECT_TRUE(TreeView_SetItem(tree, &item));
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    EXPECT_TRUE(TreeView_GetItem(tree, &item));
    EXPECT_STREQ(buffer, "bee");
    TreeView_SetItemState(tree, b, TVIS_BOLD, TVIS_BOLD);
    EXPECT_EQ(TreeView_GetItemState(tree, b, TVIS_BOLD), UINT(TVIS_BOLD));

    HIMAGELIST images = ImageList_Create(16, 16, ILC_MASK, 1, 0);
    EXPECT_EQ(TreeView_SetImageList(tree, images, TVSIL_NORMAL), nullptr);
    EXPECT_EQ(TreeView_GetImageList(tree, TVSIL_NORMAL), images);
    EXPECT_EQ(TreeView_SetImageList(tree, nullptr, TVSIL_NORMAL), images);
    ImageList_Destroy(images);

    EXPECT_TRUE(TreeView_DeleteItem(tree, a1));
    EXPECT_TRUE(TreeView_DeleteAllItems(tree));
    EXPECT_EQ(TreeView_GetCount(tree), 0u);

    HWND boxes = createTree(libraryStyle | TVS_CHECKBOXES);
    is.hParent = TVI_ROOT;
    HTREEITEM box = reinterpret_cast<HTREEITEM>(
        SendMessageA(boxes, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&is)));
    EXPECT_EQ(static_cast<int>(TreeView_GetCheckState(boxes, box)), 0);
    TreeView_SetCheckState(boxes, box, TRUE);
    EXPECT_EQ(static_cast<int>(TreeView_GetCheckState(boxes, box)), 1);
    DestroyWindow(boxes);
}

TEST_F(Tree, DestroyingTheTreeDeletesItsItems) {
    HTREEITEM z1 = insert(TVI_ROOT, TVI_LAST, "z1", 41);
    HTREEITEM z2 = insert(z1, TVI_LAST, "z2", 42);
    owner.notes.clear();
    DestroyWindow(tree);
    EXPECT_EQ(owner.notes, (std::vector<Note>{deleted(z2, 42), deleted(z1, 41)}));
    EXPECT_EQ(SendMessageA(tree, TVM_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0), 0);
    tree = nullptr;
}

#ifndef _WIN32
TEST_F(Tree, DeletedHandlesAreNotReusedAndWindowsAreReleased) {
    size_t windows = hostwin_live_windows();
    HTREEITEM first = insert(TVI_ROOT, TVI_LAST, "first");
    send(TVM_DELETEITEM, 0, first);
    for (int i = 0; i < 100; ++i) EXPECT_NE(insert(TVI_ROOT, TVI_LAST, "again"), first);
    EXPECT_EQ(text(first), "<failed>");
    HWND other = createTree();
    insert(TVI_ROOT, TVI_LAST, "x");
    DestroyWindow(other);
    EXPECT_EQ(hostwin_live_windows(), windows);
}
#endif

} // namespace
