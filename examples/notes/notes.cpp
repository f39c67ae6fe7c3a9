// The notes window: the tree of categories on the left, the chosen
// category's notes in a list, the chosen note's text in an edit field below
// Add and Delete, and a status line. Every change is stored at once.
#include "notes.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

const char NotesKey[] = "Software\\ctlkit-notes";

namespace {

// The tree of categories; the tree sorts siblings by their text.
struct Category {
    const char* name;
    int parent; // an index into this table, before this entry; -1 at the top
};
const Category categories[] = {
    {"Home", -1}, {"Ideas", -1}, {"Work", -1}, {"Meetings", 2}, {"Projects", 2}};
const int categoryCount = sizeof categories / sizeof categories[0];

const char newNoteText[] = "New note";

// The window's records and what its list shows.
struct Notes {
    myTree tree;
    listbox list;
    textedit text;
    myButton add;
    myButton remove;
    myStatic status;
    HTREEITEM items[categoryCount]; // each category's tree item
    int category;                   // the category shown; -1 before the first
    std::vector<int> numbers;       // the note number of each list line
    bool filling;                   // the program, not the user, is changing the text
};
Notes notes;

// "Work\Meetings": the category's place in the tree, and its key below NotesKey.
std::string pathOf(int category) {
    const Category& c = categories[category];
    return c.parent < 0 ? c.name : pathOf(c.parent) + "\\" + c.name;
}

std::string keyOf(int category) {
    return std::string(NotesKey) + "\\" + pathOf(category);
}

std::string valueName(int number) {
    return "Note" + std::to_string(number);
}

struct Note {
    int number;
    std::string text;
};

// The category's notes, in the order they were added. A number with no
// text was deleted; a text too long for the edit field is passed over.
std::vector<Note> storedNotes(int category) {
    CRegistryManager registry;
    std::string key = keyOf(category);
    std::vector<Note> stored;
    int next = std::min(registry.GetInt(key.c_str(), "Next", 1), NotesMaxNumber + 1);
    for (int number = 1; number < next; ++number) {
        char text[NotesMaxText + 1];
        if (registry.GetString(key.c_str(), valueName(number).c_str(), "", text, sizeof text))
            stored.push_back({number, text});
    }
    return stored;
}

void showStatus(const std::string& what) {
    SetWindowText(notes.status.hWnd, (pathOf(notes.category) + ": " + what).c_str());
}

void showCount() {
    size_t count = notes.numbers.size();
    showStatus(std::to_string(count) + (count == 1 ? " note" : " notes"));
}

int chosenLine() {
    return static_cast<int>(SendMessage(notes.list.hWnd, LB_GETCURSEL, 0, 0)); // LB_ERR: none
}

// Shows line `line` in the edit field; for no line (-1), an empty field
// that takes no typing.
void chooseNote(int line) {
    bool any = line >= 0 && line < static_cast<int>(notes.numbers.size());
    SendMessage(notes.list.hWnd, LB_SETCURSEL, any ? line : -1, 0);
    notes.filling = true; // SetContents tells EN_CHANGE too
    notes.text.SetContents(any ? notes.list.EntryText(line) : apstring(""), 0);
    notes.filling = false;
    EnableWindow(notes.text.hWnd, any);
    EnableWindow(notes.remove.hWnd, any);
}

// Fills the list with the category's notes, in the order they were added,
// and chooses line `line`, or the last line when there are fewer.
void showCategory(int category, int line) {
    notes.category = category;
    for (int k = notes.list.entryKeys.length() - 1; k >= 0; --k) notes.list.RemoveEntry(k);
    notes.numbers.clear();
    for (const Note& note : storedNotes(category)) {
        notes.list.Add(static_cast<int>(notes.numbers.size()), note.text.c_str());
        notes.numbers.push_back(note.number);
    }
    CRegistryManager registry;
    registry.WriteString(NotesKey, "Category", pathOf(category).c_str());
    showCount();
    chooseNote(std::min(line, static_cast<int>(notes.numbers.size()) - 1));
}

void chooseCategory(HTREEITEM item) {
    for (int k = 0; k < categoryCount; ++k)
        if (item != nullptr && notes.items[k] == item) showCategory(k, 0);
}

// A new note at the end of the list, its text selected so that typing
// replaces it.
void addNote() {
    if (notes.category < 0) return;
    CRegistryManager registry;
    std::string key = keyOf(notes.category);
    int number = registry.GetInt(key.c_str(), "Next", 1);
    if (number < 1 || number > NotesMaxNumber) {
        showStatus("the note numbers in the store are out of range");
        return;
    }
    // The number is given out before the note is written, so that no later
    // note can be written over this one.
    if (!registry.WriteInt(key.c_str(), "Next", number + 1) ||
        !registry.WriteString(key.c_str(), valueName(number).c_str(), newNoteText)) {
        showStatus("the new note could not be stored");
        return;
    }
    notes.list.Add(static_cast<int>(notes.numbers.size()), newNoteText);
    notes.numbers.push_back(number);
    showCount();
    chooseNote(static_cast<int>(notes.numbers.size()) - 1);
    SetFocus(notes.text.hWnd);
    SendMessage(notes.text.hWnd, EM_SETSEL, 0, -1);
}

// The next note takes the deleted one's place in the list.
void deleteNote() {
    int line = chosenLine();
    if (line < 0) return;
    CRegistryManager registry;
    if (!registry.WriteString(keyOf(notes.category).c_str(), valueName(notes.numbers[line]).c_str(),
                              nullptr)) {
        showStatus("the note could not be deleted");
        return;
    }
    showCategory(notes.category, line);
}

// Stores the edit field's text as the chosen note's, and shows it in the list.
void saveText() {
    int line = chosenLine();
    if (notes.filling || line < 0) return;
    apstring text = notes.text.GetContents();
    CRegistryManager registry;
    if (!registry.WriteString(keyOf(notes.category).c_str(), valueName(notes.numbers[line]).c_str(),
                              text.c_str())) {
        showStatus("the note could not be stored");
        return;
    }
    SendMessage(notes.list.hWnd, LB_DELETESTRING, line, 0);
    SendMessage(notes.list.hWnd, LB_INSERTSTRING, line, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessage(notes.list.hWnd, LB_SETCURSEL, line, 0);
    showCount();
}

LRESULT CALLBACK NotesProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: { // from a control with an identifier: which one, and what happened
        int id = LOWORD(wParam), code = HIWORD(wParam);
        if (id == NotesAddId && code == BN_CLICKED) addNote();
        if (id == NotesDeleteId && code == BN_CLICKED) deleteNote();
        if (id == NotesListId && code == LBN_SELCHANGE) chooseNote(chosenLine());
        if (id == NotesTextId && code == EN_CHANGE) saveText();
        return 0;
    }
    case WM_NOTIFY: { // from the tree, which has no identifier: its window says who
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->hwndFrom == notes.tree.hWnd && header->code == TVN_SELCHANGED)
            chooseCategory(reinterpret_cast<const NMTREEVIEW*>(lParam)->itemNew.hItem);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Every record starts with its geometry, owner and module.
template <class Record>
void place(Record& r, HWND owner, HINSTANCE instance, int x, int y, int width, int height) {
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
    r.ownerHWND = owner;
    r.hInstance = instance;
    r.hWnd = nullptr;
}

// The index of the category at `path`, or -1.
int categoryAt(const std::string& path) {
    for (int k = 0; k < categoryCount; ++k)
        if (pathOf(k) == path) return k;
    return -1;
}

// Every category, open.
void fillTree() {
    for (int k = 0; k < categoryCount; ++k) {
        const Category& c = categories[k];
        bool hasChildren = false;
        for (const Category& other : categories) hasChildren = hasChildren || other.parent == k;
        notes.items[k] = notes.tree.InsertTreeItem(
            nullptr, c.parent < 0 ? TVI_ROOT : notes.items[c.parent], c.name,
            static_cast<int>(std::strlen(c.name)) + 1, 0, hasChildren);
    }
    for (const Category& c : categories)
        if (c.parent >= 0)
            SendMessage(notes.tree.hWnd, TVM_EXPAND, TVE_EXPAND,
                        reinterpret_cast<LPARAM>(notes.items[c.parent]));
}

} // namespace

HWND CreateNotesWindow(HINSTANCE instance) {
    notes = Notes();
    notes.category = -1;

    WNDCLASS wc = {};
    wc.lpfnWndProc = NotesProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "ctlkit notes";
    if (!RegisterClass(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
    HWND window = CreateWindowEx(0, wc.lpszClassName, "Notes", WS_OVERLAPPEDWINDOW, 40, 40, 560,
                                 330, nullptr, nullptr, instance, nullptr);
    if (!window) return nullptr;

    place(notes.tree, window, instance, 10, 10, 150, 270);
    notes.tree.DrawMe();
    place(notes.list, window, instance, 170, 10, 170, 270);
    notes.list.controlId = NotesListId;
    notes.list.DrawMe();
    place(notes.add, window, instance, 350, 10, 90, 26);
    notes.add.controlId = NotesAddId;
    notes.add.caption = "Add";
    notes.add.DrawMe();
    place(notes.remove, window, instance, 450, 10, 90, 26);
    notes.remove.controlId = NotesDeleteId;
    notes.remove.caption = "Delete";
    notes.remove.DrawMe();
    place(notes.text, window, instance, 350, 46, 190, 24);
    notes.text.controlId = NotesTextId;
    notes.text.multiline = false;
    notes.text.disabled = true; // until a note is chosen
    notes.text.DrawMe();
    place(notes.status, window, instance, 10, 286, 530, 20);
    notes.status.controlId = NotesStatusId;
    notes.status.styleBits = SS_LEFT;
    notes.status.DrawMe();
    if (!notes.tree.hWnd || !notes.list.hWnd || !notes.add.hWnd || !notes.remove.hWnd ||
        !notes.text.hWnd || !notes.status.hWnd) {
        DestroyWindow(window); // and whatever was made in it
        return nullptr;
    }
    SendMessage(notes.text.hWnd, EM_LIMITTEXT, NotesMaxText, 0);
    fillTree();

    // Selecting an item tells TVN_SELCHANGED, which shows the category.
    CRegistryManager registry;
    char last[256];
    registry.GetString(NotesKey, "Category", "", last, sizeof last);
    int category = std::max(categoryAt(last), 0);
    SendMessage(notes.tree.hWnd, TVM_SELECTITEM, TVGN_CARET,
                reinterpret_cast<LPARAM>(notes.items[category]));
    return window;
}

int RunMessageLoop() {
    MSG msg = {};
    while (GetMessage(&msg, nullptr, 0, 0) > 0) { // 0 for WM_QUIT, -1 for an error
        TranslateMessage(&msg);                   // key presses give WM_CHAR
        DispatchMessage(&msg);                    // to the window's procedure
    }
    return static_cast<int>(msg.wParam);
}

void PrintNotes(std::FILE* out) {
    for (int k = 0; k < categoryCount; ++k)
        for (const Note& note : storedNotes(k))
            std::fprintf(out, "%s: %s\n", pathOf(k).c_str(), note.text.c_str());
}
