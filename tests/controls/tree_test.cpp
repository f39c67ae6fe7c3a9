// myTree: what InsertTreeItem and GetTreeText hand the control, sorted
// siblings, deletion, the selection, Reset, MoveMe and Destroy.
#include "fixture.h"

namespace {

// Copies the item structures the control is given, while the call is on.
class ItemSpy {
public:
    struct Insert {
        HTREEITEM parent, after;
        TVITEMA item;
        std::string text;
    };
    ItemSpy() {
        current = this;
        hook_ = SetWindowsHookExA(WH_CALLWNDPROC, hook, nullptr, GetCurrentThreadId());
    }
    ~ItemSpy() {
        UnhookWindowsHookEx(hook_);
        current = nullptr;
    }
    std::vector<Insert> inserts;
    std::vector<TVITEMA> gets;

private:
    static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam) {
        const CWPSTRUCT* m = reinterpret_cast<CWPSTRUCT*>(lParam);
        if (current && code == HC_ACTION && m->message == TVM_INSERTITEMA) {
            const TVINSERTSTRUCTA* in = reinterpret_cast<const TVINSERTSTRUCTA*>(m->lParam);
            current->inserts.push_back(
                Insert{in->hParent, in->hInsertAfter, in->item, in->item.pszText});
        } else if (current && code == HC_ACTION && m->message == TVM_GETITEMA) {
            current->gets.push_back(*reinterpret_cast<const TVITEMA*>(m->lParam));
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static thread_local ItemSpy* current;
    HHOOK hook_;
};
thread_local ItemSpy* ItemSpy::current = nullptr;

class TreeTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        place(tree, owner, instance, 10, 20, 200, 150);
        tree.DrawMe();
        ASSERT_NE(tree.hWnd, nullptr);
        trace.clear();
    }
    void TearDown() override {
        tree.Destroy();
        ControlTest::TearDown();
    }
    HTREEITEM insert(HTREEITEM parent, const char* text, int image = 0, int children = 0) {
        return tree.InsertTreeItem(nullptr, parent, text, static_cast<int>(strlen(text)) + 1, image,
                                   children);
    }
    HTREEITEM next(HTREEITEM item, UINT relation) {
        return reinterpret_cast<HTREEITEM>(
            SendMessageA(tree.hWnd, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
    }
    int count() { return static_cast<int>(SendMessageA(tree.hWnd, TVM_GETCOUNT, 0, 0)); }
    std::string text(HTREEITEM item) {
        std::vector<char> buffer(4096, '\0');
        TVITEMA request = {};
        request.mask = TVIF_TEXT;
        request.hItem = item;
        request.pszText = buffer.data();
        request.cchTextMax = static_cast<int>(buffer.size()) - 1;
        SendMessageA(tree.hWnd, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&request));
        return buffer.data();
    }
    // The texts of the children of parent (TVI_ROOT: the top level), in order.
    std::vector<std::string> children(HTREEITEM parent) {
        std::vector<std::string> texts;
        HTREEITEM item = parent == TVI_ROOT ? next(nullptr, TVGN_ROOT) : next(parent, TVGN_CHILD);
        for (; item; item = next(item, TVGN_NEXT)) texts.push_back(text(item));
        return texts;
    }

    myTree tree;
};

using Texts = std::vector<std::string>;

LPARAM asL(HTREEITEM item) {
    return reinterpret_cast<LPARAM>(item);
}

} // namespace

TEST_F(TreeTest, InsertTreeItemHandsTheControlTheFixedItem) {
    ItemSpy spy;
    HTREEITEM top = tree.InsertTreeItem(owner, TVI_ROOT, "Top", 4, 2, 1);
    ASSERT_NE(top, nullptr);
    HTREEITEM leaf = tree.InsertTreeItem(owner, top, "Leaf", 40, 7, 0);
    ASSERT_NE(leaf, nullptr);

    EXPECT_TRUE(
        Matches(controlMessages(tree.hWnd), {AnyL(TVM_INSERTITEMA, 0), AnyL(TVM_INSERTITEMA, 0)}));
    EXPECT_TRUE(controlMessages(owner).empty()) << "the HWND argument is not used";
    ASSERT_EQ(spy.inserts.size(), 2u);
    const struct {
        HTREEITEM parent;
        const char* text;
        int size, image, children;
    } want[] = {{TVI_ROOT, "Top", 4, 2, 1}, {top, "Leaf", 40, 7, 0}};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const ItemSpy::Insert& in = spy.inserts[k];
        EXPECT_EQ(in.parent, want[k].parent);
        EXPECT_EQ(in.after, TVI_SORT);
        EXPECT_EQ(in.item.mask, 0xF063u);
        EXPECT_EQ(in.item.hItem, nullptr);
        EXPECT_EQ(in.item.state, 0u);
        EXPECT_EQ(in.item.stateMask, 0u);
        EXPECT_EQ(in.text, want[k].text);
        EXPECT_EQ(in.item.cchTextMax, want[k].size);
        EXPECT_EQ(in.item.iImage, want[k].image);
        EXPECT_EQ(in.item.iSelectedImage, want[k].image);
        EXPECT_EQ(in.item.cChildren, want[k].children);
        EXPECT_EQ(in.item.lParam, 0);
    }

    // What the control keeps of it.
    TVITEMA stored = {};
    stored.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
    stored.hItem = top;
    ASSERT_TRUE(SendMessageA(tree.hWnd, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&stored)));
    EXPECT_EQ(stored.iImage, 2);
    EXPECT_EQ(stored.iSelectedImage, 2);
    EXPECT_EQ(stored.cChildren, 1);
    EXPECT_EQ(next(top, TVGN_CHILD), leaf);
    EXPECT_EQ(next(leaf, TVGN_PARENT), top);
}

// A size too small for the text is raised to what the text needs, so the
// copy neither overruns nor cuts it; a larger size is passed as given.
TEST_F(TreeTest, InsertTreeItemCopiesTheWholeTextWhateverTheSize) {
    const std::string longText(2000, 'q');
    const struct {
        std::string text;
        int size;
        int passed;
    } cases[] = {
        {"Hello world", 12, 12},
        {"Hello world", 100, 100},
        {"Hello world", 2, 12},
        {"Hello world", 11, 12},
        {"Hello world", 0, 12},
        {"Hello world", -5, 12},
        {"", 0, 1},
        {longText, 1, 2001},
    };
    ItemSpy spy;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text.size() << " characters, size " << c.size);
        spy.inserts.clear();
        HTREEITEM item = tree.InsertTreeItem(nullptr, TVI_ROOT, c.text.c_str(), c.size, 0, 0);
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(spy.inserts.size(), 1u);
        EXPECT_EQ(spy.inserts[0].text, c.text);
        EXPECT_EQ(spy.inserts[0].item.cchTextMax, c.passed);
        EXPECT_EQ(text(item), c.text);
    }
}

#ifdef _WIN32
// The largest size an int names: too large to allocate in a 32-bit process,
// so the text's own is used; a 64-bit one allocates it, and it stands.
TEST_F(TreeTest, InsertTreeItemWithTheLargestSize) {
    ItemSpy spy;
    HTREEITEM item = tree.InsertTreeItem(nullptr, TVI_ROOT, "Hello world", 0x7FFFFFFF, 0, 0);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(spy.inserts.size(), 1u);
    EXPECT_EQ(spy.inserts[0].item.cchTextMax, sizeof(void*) == 4 ? 12 : 0x7FFFFFFF);
    EXPECT_EQ(text(item), "Hello world");
}
#endif

TEST_F(TreeTest, NullTextInsertsAnEmptyItem) {
    HTREEITEM item = tree.InsertTreeItem(nullptr, TVI_ROOT, nullptr, 0, 0, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(text(item), "");
}

TEST_F(TreeTest, SiblingsAreSortedByText) {
    insert(TVI_ROOT, "Mu");
    insert(TVI_ROOT, "Alpha");
    HTREEITEM zeta = insert(nullptr, "Zeta"); // a null parent is the top level too
    EXPECT_EQ(children(TVI_ROOT), (Texts{"Alpha", "Mu", "Zeta"}));
    insert(zeta, "b");
    insert(zeta, "a");
    EXPECT_EQ(children(zeta), (Texts{"a", "b"}));
}

TEST_F(TreeTest, DeleteEntryTakesTheItemsBeneathAlong) {
    HTREEITEM top = insert(TVI_ROOT, "Top", 0, 1);
    HTREEITEM child = insert(top, "Child");
    insert(child, "Grandchild");
    insert(TVI_ROOT, "Other");
    ASSERT_EQ(count(), 4);
    trace.clear();
    tree.DeleteEntry(top);
    EXPECT_TRUE(Matches(controlMessages(tree.hWnd), {{TVM_DELETEITEM, 0, asL(top)}}));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(children(TVI_ROOT), Texts{"Other"});
    tree.DeleteEntry(TVI_ROOT);
    EXPECT_EQ(count(), 0);
}

TEST_F(TreeTest, GetTreeTextReadsAtMost1023Characters) {
    const std::string upTo1023(1023, 'x');
    const std::string longer = std::string(1023, 'y') + std::string(477, 'z');
    const struct {
        const char* name;
        std::string text;
        std::string read;
    } cases[] = {
        {"short", "Alpha", "Alpha"},
        {"empty", "", ""},
        {"1022", std::string(1022, 'w'), std::string(1022, 'w')},
        {"1023", upTo1023, upTo1023},
        {"1024", upTo1023 + "!", upTo1023},
        {"1500", longer, std::string(1023, 'y')},
    };
    ItemSpy spy;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HTREEITEM item = insert(TVI_ROOT, c.text.c_str());
        ASSERT_EQ(text(item), c.text) << "the control holds the whole text";
        spy.gets.clear();
        trace.clear();
        EXPECT_EQ(str(tree.GetTreeText(owner, item)), c.read);
        EXPECT_TRUE(Matches(controlMessages(tree.hWnd), {AnyL(TVM_GETITEMA, 0)}));
        EXPECT_TRUE(controlMessages(owner).empty()) << "the HWND argument is not used";
        ASSERT_EQ(spy.gets.size(), 1u);
        EXPECT_EQ(spy.gets[0].mask, static_cast<UINT>(TVIF_TEXT));
        EXPECT_EQ(spy.gets[0].hItem, item);
        EXPECT_EQ(spy.gets[0].cchTextMax, 1024);
        tree.DeleteEntry(item);
    }
}

TEST_F(TreeTest, GetTreeTextOfNoItemIsEmpty) {
    insert(TVI_ROOT, "Alpha");
    EXPECT_EQ(str(tree.GetTreeText(nullptr, nullptr)), "");
}

TEST_F(TreeTest, GetSelAnswersTheCaret) {
    HTREEITEM a = insert(TVI_ROOT, "Alpha");
    HTREEITEM b = insert(TVI_ROOT, "Beta");
    trace.clear();
    EXPECT_EQ(tree.GetSel(), nullptr) << "nothing selected yet";
    EXPECT_TRUE(Matches(controlMessages(tree.hWnd), {{TVM_GETNEXTITEM, TVGN_CARET, 0}}));
    SendMessageA(tree.hWnd, TVM_SELECTITEM, TVGN_CARET, asL(b));
    EXPECT_EQ(tree.GetSel(), b);
    SendMessageA(tree.hWnd, TVM_SELECTITEM, TVGN_CARET, asL(a));
    EXPECT_EQ(tree.GetSel(), a);
}

TEST_F(TreeTest, ResetEmptiesTheTreeAndKeepsTheWindow) {
    tree.Reset();
    EXPECT_TRUE(Matches(controlMessages(tree.hWnd), {{TVM_DELETEITEM, 0, asL(TVI_ROOT)}}));
    EXPECT_EQ(count(), 0);
    HTREEITEM top = insert(TVI_ROOT, "Top", 0, 1);
    insert(top, "Child");
    insert(TVI_ROOT, "Second");
    tree.Reset();
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(IsWindow(tree.hWnd));
    ASSERT_NE(insert(TVI_ROOT, "Again"), nullptr);
    EXPECT_EQ(children(TVI_ROOT), Texts{"Again"});
}

// Destroy deletes the items, asks for the image list it releases after
// the window, and destroys the window.
TEST_F(TreeTest, DestroySendsItsSequenceAndEndsTheWindow) {
    insert(TVI_ROOT, "Alpha");
    HWND hwnd = tree.hWnd;
    trace.clear();
    tree.Destroy();
    EXPECT_TRUE(Matches(controlMessages(hwnd),
                        {{TVM_DELETEITEM, 0, asL(TVI_ROOT)}, {TVM_GETIMAGELIST, TVSIL_NORMAL, 0}}));
    ASSERT_FALSE(trace.destructions().empty());
    EXPECT_EQ(trace.destructions()[0], hwnd);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(tree.hWnd, nullptr);
    trace.clear();
    tree.Destroy();
    EXPECT_EQ(tree.hWnd, nullptr);
    EXPECT_TRUE(trace.sent().empty());
}

TEST_F(TreeTest, MoveMeMovesTheWindowNotTheRecord) {
    tree.MoveMe(30, 40, 120, 80);
    EXPECT_EQ(tree.x, 10);
    EXPECT_EQ(tree.y, 20);
    EXPECT_EQ(tree.width, 200);
    EXPECT_EQ(tree.height, 150);
    EXPECT_EQ(placement(tree.hWnd, owner), (Placement{30, 40, 120, 80}));
}

TEST_F(TreeTest, WithoutAWindowEveryAnswerIsEmpty) {
    myTree none = {};
    EXPECT_EQ(none.InsertTreeItem(nullptr, TVI_ROOT, "lost", 5, 0, 0), nullptr);
    EXPECT_EQ(none.GetSel(), nullptr);
    EXPECT_EQ(str(none.GetTreeText(nullptr, nullptr)), "");
    none.Reset();
    none.DeleteEntry(TVI_ROOT);
    none.MoveMe(1, 2, 3, 4);
    none.Destroy();
    EXPECT_EQ(none.hWnd, nullptr);
    EXPECT_TRUE(trace.sent().empty());
}

namespace {

// The bitmap fixtures: "RED", "GREEN" and "BLUE", 16 by 16 each.
class TreeImageTest : public TreeTest {
protected:
    void SetUp() override {
        TreeTest::SetUp();
        module = LoadLibraryExA(FIXTURE_MODULE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr) << FIXTURE_MODULE;
    }
    void TearDown() override {
        TreeTest::TearDown(); // Destroy releases the list
        if (module) FreeLibrary(module);
    }
    HIMAGELIST list(WPARAM which) {
        return reinterpret_cast<HIMAGELIST>(SendMessageA(tree.hWnd, TVM_GETIMAGELIST, which, 0));
    }

    HMODULE module = nullptr;
};

} // namespace

TEST_F(TreeImageTest, ThreeBitmapsMakeOneListForBothRoles) {
    int red = 7, green = 7, blue = 7;
    tree.hInstance = nullptr; // the bitmaps come from the module argument
    trace.clear();
    ASSERT_TRUE(tree.SetImage(owner, module, "RED", red, "GREEN", green, "BLUE", blue));
    EXPECT_EQ(red, 0);
    EXPECT_EQ(green, 1);
    EXPECT_EQ(blue, 2);
    std::vector<Sent> sent = controlMessages(tree.hWnd);
    HIMAGELIST images = list(TVSIL_NORMAL);
    ASSERT_NE(images, nullptr);
    LPARAM l = reinterpret_cast<LPARAM>(images);
    EXPECT_TRUE(Matches(sent, {{TVM_SETIMAGELIST, TVSIL_NORMAL, l},
                               {TVM_SETIMAGELIST, TVSIL_STATE, l},
                               {TVM_GETIMAGELIST, TVSIL_NORMAL, 0}}));
    EXPECT_TRUE(controlMessages(owner).empty()) << "the HWND argument is not used";
    EXPECT_EQ(list(TVSIL_STATE), images);
    EXPECT_EQ(ImageList_GetImageCount(images), 3);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(images, &cx, &cy));
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);

    // Items take their images from it.
    HTREEITEM item = tree.InsertTreeItem(nullptr, TVI_ROOT, "Blue", 5, blue, 0);
    TVITEMA stored = {};
    stored.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    stored.hItem = item;
    SendMessageA(tree.hWnd, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&stored));
    EXPECT_EQ(stored.iImage, 2);
    EXPECT_EQ(stored.iSelectedImage, 2);
}

// The pairs go on past a name the module lacks; only that index is -1.
TEST_F(TreeImageTest, MissingNameGivesMinusOneAndTheOthersGoOn) {
    const struct {
        const char *first, *second, *third;
        int a, b, c, count;
    } cases[] = {
        {"RED", "NO SUCH BITMAP", "BLUE", 0, -1, 1, 2},
        {"NOPE", "GREEN", "BLUE", -1, 0, 1, 2},
        {"X", "Y", "Z", -1, -1, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ", " << c.second << ", " << c.third);
        int a = 7, b = 7, cc = 7;
        EXPECT_TRUE(tree.SetImage(nullptr, module, c.first, a, c.second, b, c.third, cc));
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
        EXPECT_EQ(cc, c.c);
        EXPECT_EQ(ImageList_GetImageCount(list(TVSIL_NORMAL)), c.count);
    }
}

// Without a window the list is still built and the indices written, but
// nothing would hold the list: it is released at once.
TEST_F(TreeImageTest, WithoutAWindowTheListIsBuiltAndReleased) {
    myTree none = {};
#ifndef _WIN32
    size_t lists = hostwin_live_image_lists();
#endif
    int a = 7, b = 7, c = 7;
    EXPECT_TRUE(none.SetImage(nullptr, module, "RED", a, "GREEN", b, "BLUE", c));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 2);
#ifndef _WIN32
    EXPECT_EQ(hostwin_live_image_lists(), lists);
#endif
}

// A further SetImage installs a new list in both roles and releases the
// one it replaces, once.
TEST_F(TreeImageTest, NewListReplacesTheOld) {
    int a, b, c;
    ASSERT_TRUE(tree.SetImage(nullptr, module, "RED", a, "GREEN", b, "BLUE", c));
    HIMAGELIST first = list(TVSIL_NORMAL);
#ifndef _WIN32
    size_t lists = hostwin_live_image_lists();
#endif
    ASSERT_TRUE(tree.SetImage(nullptr, module, "BLUE", a, "RED", b, "GREEN", c));
    HIMAGELIST second = list(TVSIL_NORMAL);
    EXPECT_NE(second, first);
    EXPECT_EQ(list(TVSIL_STATE), second);
    EXPECT_EQ(ImageList_GetImageCount(second), 3);
#ifndef _WIN32
    EXPECT_EQ(hostwin_live_image_lists(), lists) << "the first list is released";
    tree.Destroy();
    EXPECT_EQ(hostwin_live_image_lists(), lists - 1) << "Destroy releases the second";
#endif
}
