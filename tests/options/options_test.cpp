// The options dialog driven as its user drives it: keys and clicks posted to
// the focus and to the points the controls report, taken by the modal loop
// through the dialog manager. Each step runs when the loop has nothing else
// to do, looks at what the dialog shows and gives the next input; then the
// test reads what was stored. The same file runs over hostwin and, as a
// Windows program, under Wine.
#include "options.h"
#include "registry_support.h"
#include "resource.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The dialog's controls, found once it is up.
struct Shown {
    HWND dialog, tree, name, levels, progress;
};

BOOL CALLBACK findTree(HWND child, LPARAM found) {
    char name[32] = "";
    GetClassName(child, name, sizeof name);
    if (std::strcmp(name, TreeViewClass) != 0) return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

Shown controlsOf(HWND dialog) {
    Shown s = {dialog, nullptr, GetDlgItem(dialog, IDC_NAME), GetDlgItem(dialog, IDC_LEVEL),
               GetDlgItem(dialog, IDC_PROGRESS)};
    EnumChildWindows(dialog, findTree, reinterpret_cast<LPARAM>(&s.tree));
    return s;
}

std::string textOf(HWND hwnd) {
    char text[256] = "";
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

LPARAM middleOf(const RECT& r) {
    return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void click(HWND hwnd, const RECT& r) {
    PostMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, middleOf(r));
    PostMessage(hwnd, WM_LBUTTONUP, 0, middleOf(r));
}

void press(HWND hwnd, WPARAM key) {
    PostMessage(hwnd, WM_KEYDOWN, key, 1);
    PostMessage(hwnd, WM_KEYUP, key, 0xC0000001);
}

void type(HWND hwnd, const std::string& characters) {
    for (char c : characters) PostMessage(hwnd, WM_CHAR, static_cast<unsigned char>(c), 1);
}

struct Item {
    std::string text;
    int image;
    HTREEITEM handle;
};

Item itemOf(HWND tree, HTREEITEM handle) {
    char text[64] = "";
    TVITEM request = {};
    request.mask = TVIF_TEXT | TVIF_IMAGE;
    request.hItem = handle;
    request.pszText = text;
    request.cchTextMax = sizeof text;
    SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&request));
    return {text, request.iImage, handle};
}

// The tree's items in the order shown, each level's in order, depth first.
std::vector<Item> itemsOf(HWND tree, HTREEITEM first) {
    std::vector<Item> out;
    for (HTREEITEM h = first; h; h = TreeView_GetNextSibling(tree, h)) {
        out.push_back(itemOf(tree, h));
        for (const Item& child : itemsOf(tree, TreeView_GetChild(tree, h))) out.push_back(child);
    }
    return out;
}

void clickSection(HWND tree, const std::string& name) {
    for (const Item& item : itemsOf(tree, TreeView_GetRoot(tree))) {
        if (item.text != name) continue;
        RECT r = {};
        std::memcpy(&r, &item.handle, sizeof item.handle); // the item goes in the rectangle
        ASSERT_TRUE(SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)));
        click(tree, r);
        return;
    }
    FAIL() << "no section " << name;
}

void clickLevel(HWND levels, int line) {
    RECT r = {};
    ASSERT_NE(SendMessage(levels, LB_GETITEMRECT, line, reinterpret_cast<LPARAM>(&r)), LB_ERR);
    click(levels, r);
}

int chosenLevel(const Shown& s) {
    return static_cast<int>(SendMessage(s.levels, LB_GETCURSEL, 0, 0));
}

int barPosition(const Shown& s) {
    return static_cast<int>(SendMessage(s.progress, PBM_GETPOS, 0, 0));
}

// The steps a test gives: each runs when the modal loop is idle, from a
// thread timer the loop dispatches, with the dialog's controls.
using Step = std::function<void(const Shown&)>;
std::vector<Step> steps;
size_t nextStep = 0;

void CALLBACK runStep(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindow("#32770", "Options");
    if (!dialog || !IsWindowVisible(dialog)) return; // not up yet
    if (nextStep >= steps.size()) {
        KillTimer(nullptr, timer);
        return;
    }
    steps[nextStep++](controlsOf(dialog));
}

std::string storedName() {
    char name[256];
    CRegistryManager().GetString(OptionsKey, "Name", "(none)", name, sizeof name);
    return name;
}

int storedLevel(const std::string& section) {
    return CRegistryManager().GetInt((std::string(OptionsKey) + "\\" + section).c_str(), "Level",
                                     -1);
}

class Options : public testing::Test {
protected:
    void SetUp() override {
        regtest::deleteTree(HKEY_LOCAL_MACHINE, OptionsKey);
        InitCommonControls();
        owner = CreateWindowEx(0, "STATIC", "Owner", WS_OVERLAPPED, 0, 0, 200, 100, nullptr,
                               nullptr, GetModuleHandle(nullptr), nullptr);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override {
        DestroyWindow(owner);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
        regtest::deleteTree(HKEY_LOCAL_MACHINE, OptionsKey);
    }
    // Shows the dialog (by default as the owner's) and runs it through the
    // given steps; answers what `show` answered.
    INT_PTR run(std::vector<Step> given, const std::function<INT_PTR()>& show = {}) {
        steps = std::move(given);
        nextStep = 0;
        UINT_PTR timer = SetTimer(nullptr, 0, 20, runStep);
        INT_PTR result = show ? show() : ShowOptions(GetModuleHandle(nullptr), owner);
        KillTimer(nullptr, timer);
        EXPECT_EQ(nextStep, steps.size()) << "steps left undone";
        return result;
    }
    HWND owner = nullptr;
};

// What the dialog shows from its resources and the store, then a new name
// typed, a section and a level chosen with the mouse, and Enter for OK.
TEST_F(Options, TypeChooseAndStoreWithEnter) {
    CRegistryManager registry;
    registry.WriteString(OptionsKey, "Name", "Ada");
    registry.WriteInt((std::string(OptionsKey) + "\\General").c_str(), "Level", 1);
    registry.WriteInt((std::string(OptionsKey) + "\\Display\\Fonts").c_str(), "Level", 2);

    INT_PTR result = run({
        [&](const Shown& s) {
            EXPECT_FALSE(IsWindowEnabled(owner));
            // The texts and images come from options.rc; siblings are sorted.
            std::vector<Item> items = itemsOf(s.tree, TreeView_GetRoot(s.tree));
            std::vector<std::pair<std::string, int>> seen;
            for (const Item& item : items) seen.push_back({item.text, item.image});
            EXPECT_EQ(
                seen,
                (std::vector<std::pair<std::string, int>>{
                    {"Display", 0}, {"Colours", 2}, {"Fonts", 2}, {"General", 2}, {"Sound", 2}}));
            EXPECT_EQ(GetFocus(), s.tree); // the first tab stop
            EXPECT_EQ(textOf(s.name), "Ada");
            EXPECT_EQ(SendMessage(s.levels, LB_GETCOUNT, 0, 0), 4);
            EXPECT_EQ(chosenLevel(s), 1); // General's
            EXPECT_EQ(barPosition(s), 1);
            press(s.tree, VK_TAB); // to the name, its text selected
            type(s.name, "Bo");
        },
        [&](const Shown& s) {
            EXPECT_EQ(GetFocus(), s.name);
            EXPECT_EQ(textOf(s.name), "Bo");
            clickSection(s.tree, "Fonts");
        },
        [&](const Shown& s) {
            EXPECT_EQ(chosenLevel(s), 2);
            EXPECT_EQ(barPosition(s), 2);
            clickSection(s.tree, "Sound");
        },
        [&](const Shown& s) {
            EXPECT_EQ(chosenLevel(s), 0);
            clickLevel(s.levels, 3);
        },
        [&](const Shown& s) {
            EXPECT_EQ(chosenLevel(s), 3);
            EXPECT_EQ(barPosition(s), 3);
            EXPECT_EQ(GetFocus(), s.levels);
            press(s.levels, VK_RETURN); // the default button's id, IDOK
        },
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(storedName(), "Bo");
    EXPECT_EQ(storedLevel("Sound"), 3);
    EXPECT_EQ(storedLevel("Display\\Fonts"), 2);
    EXPECT_EQ(storedLevel("General"), 1);
    EXPECT_EQ(storedLevel("Display\\Colours"), 0);
}

// Escape is Cancel, wherever the focus is: nothing is stored.
TEST_F(Options, EscapeStoresNothing) {
    INT_PTR result = run({
        [](const Shown& s) {
            press(s.tree, VK_TAB);
            type(s.name, "Eve");
            clickLevel(s.levels, 2);
        },
        [](const Shown& s) {
            EXPECT_EQ(chosenLevel(s), 2);
            press(s.levels, VK_ESCAPE);
        },
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(storedName(), "(none)");
    EXPECT_FALSE(regtest::keyExists(OptionsKey));
}

// The arrow keys, which the tree takes for itself, choose the section shown.
TEST_F(Options, TheArrowKeysInTheTreeChooseTheSection) {
    CRegistryManager registry;
    registry.WriteInt((std::string(OptionsKey) + "\\General").c_str(), "Level", 1);
    registry.WriteInt((std::string(OptionsKey) + "\\Sound").c_str(), "Level", 3);
    registry.WriteInt((std::string(OptionsKey) + "\\Display\\Fonts").c_str(), "Level", 2);
    INT_PTR result = run({
        [](const Shown& s) {
            EXPECT_EQ(GetFocus(), s.tree);
            EXPECT_EQ(chosenLevel(s), 1); // General
            press(s.tree, VK_DOWN);
        },
        [](const Shown& s) {
            EXPECT_EQ(GetFocus(), s.tree);
            EXPECT_EQ(chosenLevel(s), 3); // Sound
            EXPECT_EQ(barPosition(s), 3);
            press(s.tree, VK_UP);
            press(s.tree, VK_UP);
        },
        [](const Shown& s) {
            EXPECT_EQ(chosenLevel(s), 2); // Fonts, in the open Display
            press(s.tree, VK_ESCAPE);
        },
    });
    EXPECT_EQ(result, IDCANCEL);
}

// Tab goes round the records and the template's buttons in the order the
// dialog puts them: tree, name, levels, OK, Cancel; Shift+Tab back.
TEST_F(Options, TabOrderJoinsTheRecordsToTheTemplatesControls) {
    std::vector<int> order;
    auto note = [&](const Shown& s) {
        HWND focus = GetFocus();
        order.push_back(focus == s.tree ? 0 : GetDlgCtrlID(focus));
        press(focus, VK_TAB);
    };
    INT_PTR result = run(
        {note, note, note, note, note, note, [](const Shown&) { press(GetFocus(), VK_ESCAPE); }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(order, (std::vector<int>{0, IDC_NAME, IDC_LEVEL, IDOK, IDCANCEL, 0}));
}

// The program itself, from its entry point: the exit status says whether
// the settings were stored. A click on OK stores them as they were read.
TEST_F(Options, TheProgramExitsWithZeroOnlyWhenOkStored) {
    auto program = [] {
        return static_cast<INT_PTR>(
            WinMain(GetModuleHandle(nullptr), nullptr, const_cast<char*>(""), SW_SHOWDEFAULT));
    };
    auto clickButton = [](int id) {
        return [id](const Shown& s) {
            HWND button = GetDlgItem(s.dialog, id);
            RECT r;
            GetClientRect(button, &r);
            click(button, r);
        };
    };
    EXPECT_EQ(run({clickButton(IDCANCEL)}, program), 1);
    EXPECT_FALSE(regtest::keyExists(OptionsKey));
    EXPECT_EQ(run({clickButton(IDOK)}, program), 0);
    EXPECT_EQ(storedName(), "");
    EXPECT_EQ(storedLevel("Display\\Colours"), 0);
}

} // namespace
