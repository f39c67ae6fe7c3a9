// The notes window driven as its user drives it: clicks on the buttons, on
// list lines and tree items at the places their controls report, characters
// typed into the edit field. Then what it shows, what it stored, and what
// the next run of the program finds. The same file runs over hostwin and,
// as a Windows program, under Wine.
#include "notes.h"
#include "registry_support.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

std::string textOf(HWND hwnd) {
    std::vector<char> text(GetWindowTextLength(hwnd) + 1, '\0');
    GetWindowText(hwnd, text.data(), static_cast<int>(text.size()));
    return text.data();
}

LPARAM middleOf(const RECT& r) {
    return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

BOOL CALLBACK findTree(HWND child, LPARAM found) {
    char name[32] = "";
    GetClassName(child, name, sizeof name);
    if (std::strcmp(name, TreeViewClass) != 0) return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

// Every note stored in a category, read back through the library.
Lines stored(const std::string& category) {
    CRegistryManager registry;
    std::string key = std::string(NotesKey) + "\\" + category;
    Lines notes;
    int next = std::min(registry.GetInt(key.c_str(), "Next", 1), NotesMaxNumber + 1);
    for (int n = 1; n < next; ++n) {
        char text[NotesMaxText + 1];
        if (registry.GetString(key.c_str(), ("Note" + std::to_string(n)).c_str(), "", text,
                               sizeof text))
            notes.push_back(text);
    }
    return notes;
}

std::string storedCategory() {
    char text[256];
    CRegistryManager().GetString(NotesKey, "Category", "(none)", text, sizeof text);
    return text;
}

class Notes : public testing::Test {
protected:
    void SetUp() override {
        regtest::deleteTree(HKEY_LOCAL_MACHINE, NotesKey);
        open();
    }
    void TearDown() override {
        close();
        regtest::deleteTree(HKEY_LOCAL_MACHINE, NotesKey);
    }

    // A run of the program, on what the store holds now.
    void open() {
        window = CreateNotesWindow(GetModuleHandle(nullptr));
        ASSERT_NE(window, nullptr);
        list = GetDlgItem(window, NotesListId);
        text = GetDlgItem(window, NotesTextId);
        add = GetDlgItem(window, NotesAddId);
        remove = GetDlgItem(window, NotesDeleteId);
        status = GetDlgItem(window, NotesStatusId);
        tree = nullptr;
        EnumChildWindows(window, findTree, reinterpret_cast<LPARAM>(&tree));
        ASSERT_TRUE(list && text && add && remove && status && tree);
    }
    // Its end; the WM_QUIT it leaves goes with the queue's other messages.
    void close() {
        if (IsWindow(window)) DestroyWindow(window);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    }

    void type(const std::string& characters) {
        for (char c : characters) SendMessage(text, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    void clickLine(int line) {
        RECT r = {};
        ASSERT_NE(SendMessage(list, LB_GETITEMRECT, line, reinterpret_cast<LPARAM>(&r)), LB_ERR);
        SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, middleOf(r));
        SendMessage(list, WM_LBUTTONUP, 0, middleOf(r));
    }
    // The tree waits for the release in its queue, as the mouse leaves it.
    void clickCategory(const char* name) {
        HTREEITEM item = itemNamed(TreeView_GetRoot(tree), name);
        ASSERT_NE(item, nullptr) << name;
        RECT r = {};
        std::memcpy(&r, &item, sizeof item); // the item goes in the rectangle
        ASSERT_TRUE(SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r))) << name;
        PostMessage(tree, WM_LBUTTONUP, 0, middleOf(r));
        SendMessage(tree, WM_LBUTTONDOWN, MK_LBUTTON, middleOf(r));
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    }
    HTREEITEM itemNamed(HTREEITEM item, const std::string& name) {
        for (; item; item = TreeView_GetNextSibling(tree, item)) {
            if (itemText(item) == name) return item;
            if (HTREEITEM found = itemNamed(TreeView_GetChild(tree, item), name)) return found;
        }
        return nullptr;
    }
    std::string itemText(HTREEITEM item) {
        char name[64] = "";
        TVITEM request = {};
        request.mask = TVIF_TEXT;
        request.hItem = item;
        request.pszText = name;
        request.cchTextMax = sizeof name;
        SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&request));
        return name;
    }

    Lines lines() {
        Lines shown;
        for (int k = 0; k < SendMessage(list, LB_GETCOUNT, 0, 0); ++k) {
            std::vector<char> line(SendMessage(list, LB_GETTEXTLEN, k, 0) + 1, '\0');
            SendMessage(list, LB_GETTEXT, k, reinterpret_cast<LPARAM>(line.data()));
            shown.push_back(line.data());
        }
        return shown;
    }
    int chosenLine() { return static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0)); }
    std::string chosenCategory() { return itemText(TreeView_GetSelection(tree)); }

    // What the window shows: status line, list, chosen line and the text.
    void expectShown(const std::string& statusLine, const Lines& shown, int line,
                     const std::string& note) {
        EXPECT_EQ(textOf(status), statusLine);
        EXPECT_EQ(lines(), shown);
        EXPECT_EQ(chosenLine(), line);
        EXPECT_EQ(textOf(text), note);
        EXPECT_EQ(IsWindowEnabled(text) != FALSE, line >= 0) << "the edit field";
        EXPECT_EQ(IsWindowEnabled(remove) != FALSE, line >= 0) << "Delete";
    }

    HWND window = nullptr, list = nullptr, text = nullptr, add = nullptr, remove = nullptr,
         status = nullptr, tree = nullptr;
};

// Add gives a note whose placeholder the typing replaces; the list line
// follows the text; each category has notes of its own, and choosing a line
// shows that note, whose text the typing then goes on.
TEST_F(Notes, AddTypeAndChooseNotesInTwoCategories) {
    EXPECT_EQ(chosenCategory(), "Home");
    expectShown("Home: 0 notes", {}, -1, "");

    SendMessage(add, BM_CLICK, 0, 0);
    expectShown("Home: 1 note", {"New note"}, 0, "New note");
    type("Buy milk");
    expectShown("Home: 1 note", {"Buy milk"}, 0, "Buy milk");
    SendMessage(add, BM_CLICK, 0, 0);
    type("Call Ann");
    expectShown("Home: 2 notes", {"Buy milk", "Call Ann"}, 1, "Call Ann");

    clickCategory("Meetings");
    EXPECT_EQ(chosenCategory(), "Meetings");
    expectShown("Work\\Meetings: 0 notes", {}, -1, "");
    SendMessage(add, BM_CLICK, 0, 0);
    type("Agendx\ba");
    expectShown("Work\\Meetings: 1 note", {"Agenda"}, 0, "Agenda");

    clickCategory("Home");
    expectShown("Home: 2 notes", {"Buy milk", "Call Ann"}, 0, "Buy milk");
    clickLine(1);
    expectShown("Home: 2 notes", {"Buy milk", "Call Ann"}, 1, "Call Ann");
    type("!");
    expectShown("Home: 2 notes", {"Buy milk", "Call Ann!"}, 1, "Call Ann!");

    EXPECT_EQ(stored("Home"), (Lines{"Buy milk", "Call Ann!"}));
    EXPECT_EQ(stored("Work\\Meetings"), Lines{"Agenda"});
    EXPECT_EQ(stored("Work"), Lines{});
    EXPECT_EQ(storedCategory(), "Home");
}

// The program's texts are UTF-8: a note in several scripts, typed as UTF-16
// units (as the platform gives a window what a user types), is shown, listed
// and stored whole.
TEST_F(Notes, NotesInSeveralScripts) {
    const std::string note = "Gr\xC3\xBC\xC3\x9F"
                             "e \xCE\xB1\xCE\xB2 \xD0\xB6 \xE6\x97\xA5 \xF0\x9F\x98\x80";
    SendMessage(add, BM_CLICK, 0, 0);
    SendMessage(text, EM_SETSEL, 0, -1);
    for (char16_t unit : u"Grüße αβ ж 日 😀") {
        if (unit) SendMessageW(text, WM_CHAR, unit, 1);
    }
    expectShown("Home: 1 note", {note}, 0, note);
    EXPECT_EQ(stored("Home"), Lines{note});
}

// The note after a deleted one takes its line; after the last, the one before.
TEST_F(Notes, DeleteTakesTheNoteFromTheListAndTheStore) {
    for (const char* note : {"one", "two", "three"}) {
        SendMessage(add, BM_CLICK, 0, 0);
        type(note);
    }
    clickLine(1);
    SendMessage(remove, BM_CLICK, 0, 0);
    expectShown("Home: 2 notes", {"one", "three"}, 1, "three");
    EXPECT_EQ(stored("Home"), (Lines{"one", "three"}));

    SendMessage(remove, BM_CLICK, 0, 0);
    expectShown("Home: 1 note", {"one"}, 0, "one");
    SendMessage(remove, BM_CLICK, 0, 0);
    expectShown("Home: 0 notes", {}, -1, "");
    EXPECT_EQ(stored("Home"), Lines{});

    // Numbers are not given out again: a new note is stored after the deleted ones.
    SendMessage(add, BM_CLICK, 0, 0);
    EXPECT_EQ(CRegistryManager().GetInt((std::string(NotesKey) + "\\Home").c_str(), "Next", 0), 5);
    EXPECT_EQ(stored("Home"), Lines{"New note"});
}

// Input as the user's arrives: posted, through the program's own loop, which
// ends when the window is closed.
TEST_F(Notes, TheMessageLoopRunsTheWindowUntilItCloses) {
    PostMessage(add, BM_CLICK, 0, 0);
    for (char c : std::string("Posted")) PostMessage(text, WM_CHAR, c, 1);
    PostMessage(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(stored("Home"), Lines{"Posted"});
}

// The next run opens at the category shown last, with its notes; the
// program itself, run again, lists everything stored.
TEST_F(Notes, TheNextRunFindsTheNotes) {
    SendMessage(add, BM_CLICK, 0, 0);
    type("at home");
    clickCategory("Projects");
    SendMessage(add, BM_CLICK, 0, 0);
    type("first");
    SendMessage(add, BM_CLICK, 0, 0);
    type("second");
    close();

    open();
    EXPECT_EQ(chosenCategory(), "Projects");
    expectShown("Work\\Projects: 2 notes", {"first", "second"}, 0, "first");

#ifdef _WIN32
    char here[MAX_PATH];
    GetModuleFileName(nullptr, here, sizeof here);
    std::string program = here;
    program = "\"" + program.substr(0, program.rfind('\\') + 1) + "notes.exe\" --list";
    std::FILE* run = _popen(program.c_str(), "r");
#else
    std::FILE* run = popen("'" NOTES_PROGRAM "' --list", "r"); // on the test's own store
#endif
    ASSERT_NE(run, nullptr);
    std::string printed;
    char line[256];
    while (std::fgets(line, sizeof line, run)) printed += line;
#ifdef _WIN32
    EXPECT_EQ(_pclose(run), 0);
#else
    EXPECT_EQ(pclose(run), 0);
#endif
    printed.erase(std::remove(printed.begin(), printed.end(), '\r'), printed.end());
    EXPECT_EQ(printed, "Home: at home\nWork\\Projects: first\nWork\\Projects: second\n");
}

// A text longer than the field takes, as another program may store it, is
// neither shown nor changed, and deleting its neighbour leaves it.
TEST_F(Notes, ANoteTooLongToEditIsLeftAlone) {
    close();
    std::string key = std::string(NotesKey) + "\\Home";
    std::string longNote(NotesMaxText + 1, 'x');
    CRegistryManager registry;
    ASSERT_TRUE(registry.WriteString(key.c_str(), "Note1", longNote.c_str()));
    ASSERT_TRUE(registry.WriteString(key.c_str(), "Note2", "short"));
    ASSERT_TRUE(registry.WriteInt(key.c_str(), "Next", 3));

    open();
    expectShown("Home: 1 note", {"short"}, 0, "short");
    SendMessage(remove, BM_CLICK, 0, 0);
    expectShown("Home: 0 notes", {}, -1, "");
    std::vector<char> kept(longNote.size() + 2, '\0');
    EXPECT_EQ(registry.GetString(key.c_str(), "Note1", "", kept.data(),
                                 static_cast<unsigned long>(kept.size())),
              1);
    EXPECT_EQ(kept.data(), longNote);
}

// A "Next" out of range, as another program may store it, gives no new
// note and changes nothing; the window still opens at once.
TEST_F(Notes, AddRefusesANextOutOfRange) {
    const struct {
        int next;
        Lines shown; // the notes below Next
    } cases[] = {{0, {}}, {-1, {}}, {NotesMaxNumber + 1, {"kept"}}, {INT_MAX, {"kept"}}};
    std::string key = std::string(NotesKey) + "\\Home";
    CRegistryManager registry;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        close();
        ASSERT_TRUE(registry.WriteString(key.c_str(), "Note1", "kept"));
        ASSERT_TRUE(registry.WriteInt(key.c_str(), "Next", c.next));
        open();
        SendMessage(add, BM_CLICK, 0, 0);
        EXPECT_EQ(textOf(status), "Home: the note numbers in the store are out of range");
        EXPECT_EQ(lines(), c.shown);
        EXPECT_EQ(registry.GetInt(key.c_str(), "Next", 0), c.next);
        EXPECT_EQ(stored("Home"), c.shown);
    }
}

} // namespace
