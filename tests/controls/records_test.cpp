// Creation arguments of every class, myStatic's style bits, the owner
// change and Destroy of the classes that have it.
#include "fixture.h"

#include <functional>

namespace {

// Every record gets place()'s geometry, so only the class, text, style and
// identifier differ between rows.
struct CreationCase {
    const char* name;
    std::function<HWND(HWND owner, HINSTANCE instance)> draw;
    const char* className;
    const char* text;
    DWORD style;
    int controlId;
};

// A row's draw: a Record placed, filled in by fill, then drawn.
template <class Record> std::function<HWND(HWND, HINSTANCE)> drawn(void (*fill)(Record&)) {
    return [fill](HWND o, HINSTANCE i) {
        Record r;
        place(r, o, i);
        fill(r);
        r.DrawMe();
        return r.hWnd;
    };
}

} // namespace

TEST_F(ControlTest, EveryClassIsCreatedWithItsClassTextStyleAndIdentifier) {
    const CreationCase cases[] = {
        {"myButton", drawn<myButton>([](myButton& r) {
             r.caption = "Press";
             r.controlId = 101;
         }),
         "BUTTON", "Press", 0x50000000, 101},
        {"myButton, empty caption", drawn<myButton>([](myButton& r) { r.controlId = 102; }),
         "BUTTON", "", 0x50000000, 102},
        {"myStatic", drawn<myStatic>([](myStatic& r) {
             r.caption = "Label";
             r.controlId = 103;
             r.styleBits = 0;
         }),
         "STATIC", "Label", 0x50000000, 103},
        {"textedit", drawn<textedit>([](textedit& r) {
             r.multiline = false;
             r.disabled = false;
             r.controlId = 104;
         }),
         "EDIT", "", 0x50800080, 104},
        {"myProgress", drawn<myProgress>([](myProgress& r) {
             r.step = 1;
             r.position = 0;
             r.rangeMax = 100;
             r.controlId = 105;
         }),
         "msctls_progress32", "", 0x50000000, 105},
        {"listbox", drawn<listbox>([](listbox& r) { r.controlId = 106; }), "LISTBOX", "",
         0x50200001, 106},
        {"myTree", drawn<myTree>([](myTree&) {}), "SysTreeView32", "Tree View", 0x50800027, 0},
    };
    for (const CreationCase& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        HWND hwnd = c.draw(owner, instance);
        ASSERT_NE(hwnd, nullptr);
        // The control first; anything after it is its own (a tree's tooltip).
        ASSERT_FALSE(trace.creations().empty());
        const Creation& made = trace.creations()[0];
        for (size_t k = 1; k < trace.creations().size(); ++k)
            EXPECT_EQ(trace.creations()[k].parent, hwnd);
        EXPECT_EQ(made.hwnd, hwnd);
        EXPECT_EQ(made.className, c.className);
        EXPECT_EQ(made.windowName, c.text);
        EXPECT_EQ(made.style, c.style);
        EXPECT_EQ(made.exStyle, 0u);
        EXPECT_EQ(made.x, 11);
        EXPECT_EQ(made.y, 12);
        EXPECT_EQ(made.cx, 130);
        EXPECT_EQ(made.cy, 40);
        EXPECT_EQ(made.parent, owner);
        EXPECT_EQ(made.menu, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.controlId)));
        EXPECT_EQ(made.instance, instance);
        EXPECT_EQ(made.param, nullptr);
        // What the window itself holds.
        EXPECT_EQ(GetParent(hwnd), owner);
        EXPECT_EQ(GetDlgCtrlID(hwnd), c.controlId);
        EXPECT_TRUE(GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD);
        // Nothing is sent to the new window but what DrawMe sends (the
        // progress bar's range and position, tested with it).
        if (std::string(c.className) != "msctls_progress32") {
            EXPECT_TRUE(Matches(controlMessages(hwnd), {}));
        }
    }
}

TEST_F(ControlTest, TreeIsCreatedWithTheExportedClassAndCaption) {
    EXPECT_STREQ(TreeViewClass, "SysTreeView32");
    EXPECT_STREQ(TreeViewCaption, "Tree View");
    myTree tree;
    place(tree, owner, instance);
    tree.DrawMe();
    EXPECT_EQ(windowText(tree.hWnd), "Tree View");
    tree.Destroy();
}

TEST_F(ControlTest, StaticOrsItsStyleBitsIntoTheBase) {
    const struct {
        DWORD styleBits;
        DWORD style;
    } cases[] = {
        {0, 0x50000000},
        {0x50000000, 0x50000000},
        {WS_BORDER, 0x50800000},
        {SS_CENTER, 0x50000001},
        {SS_RIGHT | WS_BORDER | WS_DISABLED, 0x58800002},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.styleBits);
        trace.clear();
        myStatic label;
        place(label, owner, instance);
        label.caption = "text";
        label.controlId = 7;
        label.styleBits = c.styleBits;
        label.DrawMe();
        ASSERT_NE(label.hWnd, nullptr);
        EXPECT_EQ(creationOf(label.hWnd).style, c.style);
        EXPECT_EQ(windowText(label.hWnd), "text");
    }
}

TEST_F(ControlTest, CaptionChangedAfterDrawMeLeavesTheWindowText) {
    myButton button;
    place(button, owner, instance);
    button.caption = "Before";
    button.controlId = 1;
    button.DrawMe();
    button.caption = "After";
    EXPECT_EQ(windowText(button.hWnd), "Before");
    button.Destroy();
}

TEST_F(ControlTest, NewOwnerTakesEffectAtTheNextDrawMe) {
    HWND second = makeOwner();
    myButton button;
    place(button, owner, instance);
    button.controlId = 5;
    button.DrawMe();
    HWND first = button.hWnd;

    button.NewOwnerHWND(second);
    EXPECT_EQ(button.ownerHWND, second);
    EXPECT_EQ(button.hWnd, first);
    EXPECT_EQ(GetParent(first), owner) << "the existing button keeps its owner";

    button.DrawMe();
    EXPECT_NE(button.hWnd, first);
    EXPECT_EQ(GetParent(button.hWnd), second);
    EXPECT_TRUE(IsWindow(first)) << "the first button stays until its owner goes";

    myTree tree;
    place(tree, owner, instance);
    tree.DrawMe();
    HWND firstTree = tree.hWnd;
    tree.NewOwnerHWND(second);
    EXPECT_EQ(tree.hWnd, firstTree);
    EXPECT_EQ(GetParent(firstTree), owner);
    tree.DrawMe();
    EXPECT_EQ(GetParent(tree.hWnd), second);
    tree.Destroy();
}

TEST_F(ControlTest, DestroyEndsTheWindowAndTwiceLeavesHandleZero) {
    myButton button;
    place(button, owner, instance);
    button.controlId = 1;
    button.DrawMe();
    myProgress bar;
    place(bar, owner, instance);
    bar.step = 1;
    bar.rangeMax = 10;
    bar.controlId = 2;
    bar.DrawMe();
    myTree tree;
    place(tree, owner, instance);
    tree.DrawMe();

    const std::function<void()> destroys[] = {[&] { button.Destroy(); }, [&] { bar.Destroy(); },
                                              [&] { tree.Destroy(); }};
    HWND* handles[] = {&button.hWnd, &bar.hWnd, &tree.hWnd};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        HWND hwnd = *handles[k];
        ASSERT_TRUE(IsWindow(hwnd));
        trace.clear();
        destroys[k]();
        EXPECT_EQ(*handles[k], nullptr);
        EXPECT_FALSE(IsWindow(hwnd));
        ASSERT_FALSE(trace.destructions().empty());
        EXPECT_EQ(trace.destructions()[0], hwnd) << "the control first, then what it owns";

        trace.clear();
        destroys[k]();
        EXPECT_EQ(*handles[k], nullptr);
        EXPECT_TRUE(trace.destructions().empty());
    }
}

TEST_F(ControlTest, NullOwnerIsPassedThroughAndTheChildFails) {
    myButton button;
    place(button, nullptr, instance);
    button.controlId = 1;
    button.hWnd = owner; // overwritten untested
    button.DrawMe();
    EXPECT_EQ(button.hWnd, nullptr);
    button.Destroy();
    EXPECT_EQ(button.hWnd, nullptr);
}

TEST_F(ControlTest, SecondDrawMeMakesASecondWindow) {
    myStatic label;
    place(label, owner, instance);
    label.controlId = 3;
    label.styleBits = 0;
    label.DrawMe();
    HWND first = label.hWnd;
    label.DrawMe();
    EXPECT_NE(label.hWnd, first);
    EXPECT_TRUE(IsWindow(first));
    EXPECT_EQ(trace.creations().size(), 2u);
}
