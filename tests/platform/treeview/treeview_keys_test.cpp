// "SysTreeView32" from the keyboard, and its check boxes (TVS_CHECKBOXES) by
// key and by click: the caret, what is shown, and the notices the owner
// receives after each key, as the platform answers.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controls.h"

namespace {

constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES |
                         TVS_LINESATROOT | TVS_SHOWSELALWAYS;

// What the owner saw, one line per notice: "key 40", "changing a>b",
// "changed a>b" (by the keyboard; other causes are named), "expanding +a",
// "expanded -a", "click", "return", and any other as "code N".
struct Owner {
    std::map<HTREEITEM, std::string> names;
    std::vector<std::string> notes;
    bool vetoSelection = false;
    bool vetoExpansion = false;
    UINT destroyOn = 0; // the notice on which the owner destroys the tree
} owner;

std::string nameOf(HTREEITEM item) {
    auto found = owner.names.find(item);
    return found == owner.names.end() ? (item ? "?" : "-") : found->second;
}

std::string cause(UINT action) {
    switch (action) {
    case TVC_BYKEYBOARD:
        return "";
    case TVC_BYMOUSE:
        return " (mouse)";
    default:
        return " (" + std::to_string(action) + ")";
    }
}

LRESULT CALLBACK ownerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_NOTIFY) return DefWindowProcA(hwnd, message, wParam, lParam);
    const NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    const NMTREEVIEWA* nm = reinterpret_cast<const NMTREEVIEWA*>(lParam);
    if (owner.destroyOn && header->code == owner.destroyOn) {
        owner.destroyOn = 0;
        DestroyWindow(header->hwndFrom);
        return 0;
    }
    auto expansion = [nm] {
        return (nm->action == TVE_EXPAND ? "+" : "-") + nameOf(nm->itemNew.hItem);
    };
    switch (header->code) {
    case TVN_KEYDOWN:
        owner.notes.push_back("key " +
                              std::to_string(reinterpret_cast<const NMTVKEYDOWN*>(lParam)->wVKey));
        return 0;
    case TVN_SELCHANGINGA:
    case TVN_SELCHANGEDA: {
        bool changing = header->code == TVN_SELCHANGINGA;
        owner.notes.push_back((changing ? "changing " : "changed ") + nameOf(nm->itemOld.hItem) +
                              ">" + nameOf(nm->itemNew.hItem) + cause(nm->action));
        return changing && owner.vetoSelection;
    }
    case TVN_ITEMEXPANDINGA:
        owner.notes.push_back("expanding " + expansion());
        return owner.vetoExpansion;
    case TVN_ITEMEXPANDEDA:
        owner.notes.push_back("expanded " + expansion());
        return 0;
    case NM_CLICK:
        owner.notes.push_back("click");
        return 0;
    case NM_RETURN:
        owner.notes.push_back("return");
        return 0;
    case NM_CUSTOMDRAW: // painting and the focus are not looked at
    case NM_SETFOCUS:
    case NM_KILLFOCUS:
        return 0;
    default:
        owner.notes.push_back("code " + std::to_string(static_cast<int>(header->code)));
        return 0;
    }
}

OwnerWindow ownerWindow(ownerProc);

// One key and what follows: the notices, the caret, the items shown (every
// item whose ancestors are expanded, in order) and the first visible one.
struct Step {
    WPARAM key;
    std::vector<std::string> notes;
    const char* caret;
    const char* shown; // null: not looked at
    const char* first; // null: not looked at
};

class TreeKeys : public ControlTest {
protected:
    void SetUp() override {
        InitCommonControls();
        owner = Owner();
    }
    void TearDown() override {
        ControlTest::TearDown();
        owner = Owner();
    }
    // `lines` full lines high.
    HWND make(DWORD style = kStyle, int lines = 10) {
        tree = keep(CreateWindowExA(0, WC_TREEVIEWA, "", style, 0, 0, 150, 16 * lines + 2,
                                    ownerWindow.hwnd(), reinterpret_cast<HMENU>(3),
                                    GetModuleHandleA(nullptr), nullptr));
        return tree;
    }
    HTREEITEM insert(HTREEITEM parent, const char* text, int children = 0) {
        TVINSERTSTRUCTA is = {};
        is.hParent = parent;
        is.hInsertAfter = TVI_LAST;
        is.item.mask = TVIF_TEXT | (children ? TVIF_CHILDREN : 0);
        is.item.pszText = const_cast<char*>(text);
        is.item.cChildren = children;
        HTREEITEM item = reinterpret_cast<HTREEITEM>(
            send(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&is)));
        owner.names[item] = text;
        return item;
    }
    // a (a1, a2 (a21)), b, c (claims a child it does not have), d (d1).
    void fill() {
        HTREEITEM a = insert(TVI_ROOT, "a");
        insert(a, "a1");
        insert(insert(a, "a2"), "a21");
        insert(TVI_ROOT, "b");
        insert(TVI_ROOT, "c", 1);
        insert(insert(TVI_ROOT, "d"), "d1");
    }
    HTREEITEM next(UINT code, HTREEITEM from = nullptr) {
        return reinterpret_cast<HTREEITEM>(
            send(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(from)));
    }
    HTREEITEM named(const std::string& name) {
        for (const auto& entry : owner.names)
            if (entry.second == name) return entry.first;
        return nullptr;
    }
    void select(const char* name) {
        send(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(named(name)));
        owner.notes.clear();
    }
    std::string shown() {
        std::string out;
        for (HTREEITEM i = next(TVGN_ROOT); i; i = next(TVGN_NEXTVISIBLE, i))
            out += (out.empty() ? "" : " ") + nameOf(i);
        return out;
    }
    // Presses each key as the keyboard would send it, and looks.
    void run(const std::vector<Step>& steps) {
        int n = 0;
        for (const Step& s : steps) {
            owner.notes.clear();
            std::string where = "step " + std::to_string(n++) + " key " + std::to_string(s.key);
            EXPECT_EQ(send(tree, WM_KEYDOWN, s.key, 1), 0) << where;
            send(tree, WM_KEYUP, s.key, static_cast<LPARAM>(0xC0000001));
            EXPECT_EQ(owner.notes, s.notes) << where;
            EXPECT_EQ(nameOf(next(TVGN_CARET)), s.caret) << where;
            if (s.shown) {
                EXPECT_EQ(shown(), s.shown) << where;
            }
            if (s.first) {
                EXPECT_EQ(nameOf(next(TVGN_FIRSTVISIBLE)), s.first) << where;
            }
        }
    }

    HWND tree = nullptr;
};

// Up and Down walk the items shown, Home and End go to their ends; Right
// expands an item with children and then goes to its first child, Left
// collapses and then goes to the parent; the keypad's +, - and * expand,
// collapse and expand all below. Every key is told first; expanding and
// collapsing by key is told every time.
TEST_F(TreeKeys, ArrowsAndKeypadMoveAndExpand) {
    make();
    fill();
    EXPECT_EQ(send(tree, WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
    run({{VK_DOWN, {"key 40"}, "-", "a b c d", "a"}}); // nothing selected: told, no more
    select("a");
    run({
        {VK_DOWN, {"key 40", "changing a>b", "changed a>b"}, "b", "a b c d", nullptr},
        {VK_UP, {"key 38", "changing b>a", "changed b>a"}, "a", nullptr, nullptr},
        {VK_UP, {"key 38"}, "a", nullptr, nullptr},
        {VK_RIGHT, {"key 39", "expanding +a", "expanded +a"}, "a", "a a1 a2 b c d", nullptr},
        {VK_RIGHT, {"key 39", "changing a>a1", "changed a>a1"}, "a1", nullptr, nullptr},
        {VK_RIGHT, {"key 39"}, "a1", nullptr, nullptr},
        {VK_LEFT, {"key 37", "changing a1>a", "changed a1>a"}, "a", nullptr, nullptr},
        {VK_LEFT, {"key 37", "expanding -a", "expanded -a"}, "a", "a b c d", nullptr},
        {VK_LEFT, {"key 37"}, "a", nullptr, nullptr},
        {VK_MULTIPLY,
         {"key 106", "expanding +a", "expanded +a", "expanding +a2", "expanded +a2"},
         "a",
         "a a1 a2 a21 b c d",
         nullptr},
        {VK_END, {"key 35", "changing a>d", "changed a>d"}, "d", nullptr, nullptr},
        {VK_HOME, {"key 36", "changing d>a", "changed d>a"}, "a", nullptr, nullptr},
        {VK_SUBTRACT, {"key 109", "expanding -a", "expanded -a"}, "a", "a b c d", nullptr},
        {VK_SUBTRACT, {"key 109", "expanding -a"}, "a", nullptr, nullptr}, // told all the same
        {VK_ADD, {"key 107", "expanding +a", "expanded +a"}, "a", "a a1 a2 a21 b c d", nullptr},
        {VK_ADD, {"key 107", "expanding +a", "expanded +a"}, "a", "a a1 a2 a21 b c d", nullptr},
        {VK_END, {"key 35", "changing a>d", "changed a>d"}, "d", nullptr, nullptr},
        {VK_UP, {"key 38", "changing d>c", "changed d>c"}, "c", nullptr, nullptr},
        {VK_RIGHT, {"key 39", "expanding +c"}, "c", "a a1 a2 a21 b c d", nullptr},
        {VK_ADD, {"key 107", "expanding +c"}, "c", nullptr, nullptr},
        {VK_MULTIPLY, {"key 106", "expanding +c"}, "c", nullptr, nullptr},
        {VK_SUBTRACT, {"key 109", "expanding -c"}, "c", nullptr, nullptr},
        {VK_LEFT, {"key 37"}, "c", nullptr, nullptr},
        {VK_DOWN, {"key 40", "changing c>d", "changed c>d"}, "d", nullptr, nullptr},
        {VK_RIGHT, {"key 39", "expanding +d", "expanded +d"}, "d", nullptr, nullptr},
        {VK_RIGHT, {"key 39", "changing d>d1", "changed d>d1"}, "d1", nullptr, nullptr},
        {VK_SUBTRACT, {"key 109"}, "d1", nullptr, nullptr}, // no children: not told
        {VK_ADD, {"key 107"}, "d1", nullptr, nullptr},
        {VK_MULTIPLY, {"key 106"}, "d1", "a a1 a2 a21 b c d d1", nullptr},
    });
}

// Backspace goes to the parent, Return tells NM_RETURN; a key without a
// meaning here is only told.
TEST_F(TreeKeys, BackspaceReturnAndOtherKeys) {
    make();
    fill();
    send(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(named("a")));
    send(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(named("a2")));
    select("a21");
    run({
        {VK_BACK, {"key 8", "changing a21>a2", "changed a21>a2"}, "a2", nullptr, nullptr},
        {VK_BACK, {"key 8", "changing a2>a", "changed a2>a"}, "a", nullptr, nullptr},
        {VK_BACK, {"key 8"}, "a", nullptr, nullptr},
        {VK_RETURN, {"key 13", "return"}, "a", nullptr, nullptr},
        {VK_SPACE, {"key 32"}, "a", nullptr, nullptr},
        {'A', {"key 65"}, "a", nullptr, nullptr},
        {VK_TAB, {"key 9"}, "a", nullptr, nullptr},
    });
}

// The page keys move by as many lines as the view shows, as far as the
// ends, and the view follows the caret.
TEST_F(TreeKeys, PageKeysMoveByAViewAndScroll) {
    make(kStyle, 4);
    for (const char* name : {"i0", "i1", "i2", "i3", "i4", "i5", "i6", "i7", "i8", "i9"})
        insert(TVI_ROOT, name);
    ASSERT_EQ(send(tree, TVM_GETVISIBLECOUNT), 4);
    select("i0");
    run({
        {VK_NEXT, {"key 34", "changing i0>i4", "changed i0>i4"}, "i4", nullptr, "i1"},
        {VK_NEXT, {"key 34", "changing i4>i8", "changed i4>i8"}, "i8", nullptr, "i5"},
        {VK_NEXT, {"key 34", "changing i8>i9", "changed i8>i9"}, "i9", nullptr, "i6"},
        {VK_NEXT, {"key 34"}, "i9", nullptr, "i6"},
        {VK_PRIOR, {"key 33", "changing i9>i5", "changed i9>i5"}, "i5", nullptr, "i5"},
        {VK_UP, {"key 38", "changing i5>i4", "changed i5>i4"}, "i4", nullptr, "i4"},
        {VK_PRIOR, {"key 33", "changing i4>i0", "changed i4>i0"}, "i0", nullptr, "i0"},
        {VK_PRIOR, {"key 33"}, "i0", nullptr, "i0"},
        {VK_END, {"key 35", "changing i0>i9", "changed i0>i9"}, "i9", nullptr, "i6"},
        {VK_HOME, {"key 36", "changing i9>i0", "changed i9>i0"}, "i0", nullptr, "i0"},
    });
}

// The owner may refuse a selection or an expansion the keys ask for, not a
// collapse.
TEST_F(TreeKeys, TheOwnerMayRefuse) {
    make();
    fill();
    select("a");
    owner.vetoSelection = true;
    run({{VK_DOWN, {"key 40", "changing a>b"}, "a", nullptr, nullptr}});
    owner.vetoSelection = false;
    owner.vetoExpansion = true;
    run({
        {VK_RIGHT, {"key 39", "expanding +a"}, "a", "a b c d", nullptr},
        {VK_ADD, {"key 107", "expanding +a"}, "a", "a b c d", nullptr},
    });
    owner.vetoExpansion = false;
    run({{VK_RIGHT, {"key 39", "expanding +a", "expanded +a"}, "a", "a a1 a2 b c d", nullptr}});
    owner.vetoExpansion = true;
    run({{VK_LEFT, {"key 37", "expanding -a", "expanded -a"}, "a", "a b c d", nullptr}});
}

// Typed characters select the next item shown that starts with them, case
// aside, going round the list; characters that follow at once make a longer
// prefix, sought from the selected item itself. A blank, a quote, a colon, a
// semicolon or a bar, and a character without key data, are not sought.
TEST_F(TreeKeys, TypingSelectsByPrefix) {
    make();
    for (const char* name : {"apple", "Banana", "berry", "cherry", "avocado", "b2", ";semi"})
        insert(TVI_ROOT, name);
    insert(named("cherry"), "bhidden");
    struct Typed {
        const char* chars;
        bool pause; // after the search's delay
        const char* caret;
        std::vector<std::string> notes;
    } steps[] = {
        {"b", false, "Banana", {"changing apple>Banana", "changed apple>Banana"}},
        {"e", false, "berry", {"changing Banana>berry", "changed Banana>berry"}},
        {"b", true, "b2", {"changing berry>b2", "changed berry>b2"}}, // not the hidden one
        {"bb", false, "b2", {}},
        {"A", true, "apple", {"changing b2>apple", "changed b2>apple"}},
        {"ch", true, "cherry", {"changing apple>cherry", "changed apple>cherry"}},
        {"a", true, "avocado", {"changing cherry>avocado", "changed cherry>avocado"}},
        {"av",
         true,
         "avocado",
         {"changing avocado>apple", "changed avocado>apple", "changing apple>avocado",
          "changed apple>avocado"}},
        {"x", true, "avocado", {}},
        {";", true, "avocado", {}},
    };
    select("apple");
    for (const Typed& t : steps) {
        SCOPED_TRACE(t.chars);
        if (t.pause) Sleep(600);
        owner.notes.clear();
        for (const char* c = t.chars; *c; ++c)
            EXPECT_EQ(send(tree, WM_CHAR, static_cast<unsigned char>(*c), 1), 0);
        EXPECT_EQ(owner.notes, t.notes);
        EXPECT_EQ(nameOf(next(TVGN_CARET)), t.caret);
    }
    Sleep(600);
    send(tree, WM_CHAR, WPARAM('b'), LPARAM(0));
    EXPECT_EQ(nameOf(next(TVGN_CARET)), "avocado") << "no key data";

    make(); // nothing selected: from the first item on
    insert(TVI_ROOT, "zeta");
    insert(TVI_ROOT, "beta");
    owner.notes.clear();
    send(tree, WM_CHAR, WPARAM('z'), 1);
    EXPECT_EQ(owner.notes, (std::vector<std::string>{"changing ->zeta", "changed ->zeta"}));
}

#ifndef _WIN32
// The owner may destroy the tree while a key's notice is out: the key ends
// there. (Wine's tree would go on in freed memory.)
TEST_F(TreeKeys, TheOwnerMayDestroyTheTreeMeanwhile) {
    struct Case {
        UINT code;
        WPARAM key;
        UINT message;
    } cases[] = {
        {TVN_KEYDOWN, VK_DOWN, WM_KEYDOWN},
        {TVN_SELCHANGINGA, VK_DOWN, WM_KEYDOWN},
        {TVN_SELCHANGEDA, VK_END, WM_KEYDOWN},
        {TVN_ITEMEXPANDINGA, VK_MULTIPLY, WM_KEYDOWN},
        {TVN_ITEMEXPANDEDA, VK_MULTIPLY, WM_KEYDOWN},
        {TVN_ITEMEXPANDINGA, VK_SUBTRACT, WM_KEYDOWN},
        {NM_RETURN, VK_RETURN, WM_KEYDOWN},
        {TVN_GETDISPINFOA, 'b', WM_CHAR},
        {TVN_SELCHANGINGA, 'b', WM_CHAR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " on " << c.key);
        make();
        HTREEITEM a = insert(TVI_ROOT, "a");
        insert(insert(a, "a1"), "a11");
        TVINSERTSTRUCTA is = {};
        is.hParent = TVI_ROOT;
        is.hInsertAfter = TVI_LAST;
        is.item.mask = TVIF_TEXT;
        is.item.pszText = LPSTR_TEXTCALLBACKA; // asked of the owner
        send(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&is));
        insert(TVI_ROOT, "b");
        send(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a));
        if (c.key == VK_SUBTRACT) send(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a));
        owner.destroyOn = c.code;
        send(tree, c.message, c.key, 1);
        EXPECT_FALSE(IsWindow(tree));
        owner.destroyOn = 0;
    }
}
#endif

// --- Check boxes ---------------------------------------------------------------

UINT checkState(HWND tree, HTREEITEM item) {
    return static_cast<UINT>(
        send(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_STATEIMAGEMASK) >> 12);
}

void setCheck(HWND tree, HTREEITEM item, UINT image) {
    TVITEMA it = {};
    it.mask = TVIF_STATE;
    it.hItem = item;
    it.state = INDEXTOSTATEIMAGEMASK(image);
    it.stateMask = TVIS_STATEIMAGEMASK;
    send(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it));
}

// Items of a tree with the style start unchecked. Its own state images, three
// 13 pixels square, come when the style is set after creation, as the
// platform asks programs to do; every item is then unchecked. Taking the
// style away leaves the images and the boxes; new items then have none.
TEST_F(TreeKeys, CheckBoxesGetStateImagesWhenTheStyleIsSet) {
    make(kStyle | TVS_CHECKBOXES);
    EXPECT_EQ(send(tree, TVM_GETIMAGELIST, TVSIL_STATE), 0) << "created with the style";
    EXPECT_EQ(checkState(tree, insert(TVI_ROOT, "a")), 1u);

    make(kStyle);
    HTREEITEM p = insert(TVI_ROOT, "p");
    HTREEITEM q = insert(TVI_ROOT, "q");
    HTREEITEM r = insert(q, "r");
    setCheck(tree, q, 3);
    setCheck(tree, r, 2);
    HIMAGELIST own = ImageList_Create(10, 10, ILC_COLOR, 1, 0);
    send(tree, TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(own));
    SetWindowLongA(tree, GWL_STYLE, kStyle | TVS_CHECKBOXES);
    HIMAGELIST states = reinterpret_cast<HIMAGELIST>(send(tree, TVM_GETIMAGELIST, TVSIL_STATE));
    ASSERT_NE(states, nullptr);
    EXPECT_NE(states, own);
    EXPECT_EQ(ImageList_GetImageCount(states), 3);
    int cx = 0, cy = 0;
    EXPECT_TRUE(ImageList_GetIconSize(states, &cx, &cy));
    EXPECT_EQ(cx, 13);
    EXPECT_EQ(cy, 13);
    for (HTREEITEM item : {p, q, r}) EXPECT_EQ(checkState(tree, item), 1u) << nameOf(item);
    EXPECT_EQ(checkState(tree, insert(TVI_ROOT, "s")), 1u);

    setCheck(tree, p, 2);
    SetWindowLongA(tree, GWL_STYLE, kStyle);
    EXPECT_EQ(send(tree, TVM_GETIMAGELIST, TVSIL_STATE), reinterpret_cast<LRESULT>(states));
    EXPECT_EQ(checkState(tree, p), 2u);
    EXPECT_EQ(checkState(tree, insert(TVI_ROOT, "t")), 0u);
    ImageList_Destroy(own);
}

// Where the hit test finds a line's pieces from the left, one letter per
// pixel: i indent, b button, s state image, l label, r right of it.
std::string pieces(HWND tree, int y, int width) {
    std::string out;
    for (int x = 0; x < width; ++x) {
        TVHITTESTINFO info = {};
        info.pt = POINT{x, y};
        send(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
        UINT f = info.flags;
        out += f & TVHT_ONITEMINDENT      ? 'i'
               : f & TVHT_ONITEMBUTTON    ? 'b'
               : f & TVHT_ONITEMSTATEICON ? 's'
               : f & TVHT_ONITEMICON      ? 'c'
               : f & TVHT_ONITEMLABEL     ? 'l'
               : f & TVHT_ONITEMRIGHT     ? 'r'
                                          : '?';
    }
    return out;
}

// A press on the box toggles it, after NM_CLICK, and selects nothing;
// Space toggles the selected item's box. Unchecked and checked swap;
// no image stays none and other images stay as they are.
TEST_F(TreeKeys, ClickAndSpaceToggleTheBox) {
    make();
    HTREEITEM a = insert(TVI_ROOT, "a");
    HTREEITEM b = insert(TVI_ROOT, "b");
    HTREEITEM c = insert(a, "c");
    send(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a));
    SetWindowLongA(tree, GWL_STYLE, kStyle | TVS_CHECKBOXES);
    // The label's width is the font's: only where it starts is looked at.
    std::string button(19, 'b'), box(13, 's');
    EXPECT_EQ(pieces(tree, 8, 33), button + box + "l");
    EXPECT_EQ(pieces(tree, 24, 52), std::string(19, 'i') + button + box + "l");
    select("b");
    LPARAM at = MAKELPARAM(19 + 6, 8);
    for (UINT expected : {2u, 1u}) {
        owner.notes.clear();
        PostMessageA(tree, WM_LBUTTONUP, 0, at);
        send(tree, WM_LBUTTONDOWN, MK_LBUTTON, at);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        EXPECT_EQ(checkState(tree, a), expected);
        EXPECT_EQ(owner.notes, (std::vector<std::string>{"click"}));
        EXPECT_EQ(next(TVGN_CARET), b);
    }

    run({{VK_SPACE, {"key 32"}, "b", nullptr, nullptr}});
    EXPECT_EQ(checkState(tree, b), 2u);
    struct Case {
        UINT from, to;
    } cases[] = {{2, 1}, {1, 2}, {0, 0}, {3, 3}, {15, 15}};
    for (const Case& k : cases) {
        setCheck(tree, b, k.from);
        run({{VK_SPACE, {"key 32"}, "b", nullptr, nullptr}});
        EXPECT_EQ(checkState(tree, b), k.to) << "from " << k.from;
    }
    EXPECT_EQ(checkState(tree, c), 1u);

    make(kStyle | TVS_CHECKBOXES); // no box to press, but Space toggles
    HTREEITEM d = insert(TVI_ROOT, "d");
    select("d");
    run({{VK_SPACE, {"key 32"}, "d", nullptr, nullptr}});
    EXPECT_EQ(checkState(tree, d), 2u);

    make(kStyle); // without the style, Space changes nothing
    HTREEITEM plain = insert(TVI_ROOT, "p");
    setCheck(tree, plain, 1);
    select("p");
    run({{VK_SPACE, {"key 32"}, "p", nullptr, nullptr}});
    EXPECT_EQ(checkState(tree, plain), 1u);
}

} // namespace
