// The options dialog: a tree of sections on the left; on the right a name,
// the chosen section's level in a list and, below it, the same level as a
// progress bar. OK stores the name and every section's level; Cancel,
// Escape and the close box store nothing.
#include "options.h"

#include "resource.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

const char OptionsKey[] = "Software\\ctlkit-options";

namespace {

// The tree of sections: each names its text in options.rc and its parent,
// an entry before it in this table (-1 at the top).
struct Section {
    UINT text;
    int parent;
};
const Section sections[] = {
    {IDS_GENERAL, -1}, {IDS_DISPLAY, -1}, {IDS_COLOURS, 1}, {IDS_FONTS, 1}, {IDS_SOUND, -1}};
const int sectionCount = sizeof sections / sizeof sections[0];
const int levelCount = 4;

// The dialog's records and what they show.
struct Options {
    myTree tree;
    textedit name;
    listbox levels;
    myProgress progress;
    HTREEITEM items[sectionCount];
    std::string names[sectionCount]; // the sections' texts, from the resources
    int level[sectionCount];
    int current; // the section shown
};
Options options;

std::string text(HINSTANCE instance, UINT id) {
    char buffer[128] = "";
    int length = LoadString(instance, id, buffer, sizeof buffer);
    return std::string(buffer, length > 0 ? length : 0);
}

// "Display\Colours", its key below OptionsKey.
std::string pathOf(int section) {
    const std::string& name = options.names[section];
    int parent = sections[section].parent;
    return parent < 0 ? name : pathOf(parent) + "\\" + name;
}

std::string keyOf(int section) {
    return std::string(OptionsKey) + "\\" + pathOf(section);
}

bool hasChildren(int section) {
    return std::any_of(std::begin(sections), std::end(sections),
                       [&](const Section& s) { return s.parent == section; });
}

// A record's place, given in dialog units as the template's controls are.
template <class Record>
void place(Record& record, HWND dialog, int x, int y, int width, int height) {
    RECT r = {x, y, x + width, y + height};
    MapDialogRect(dialog, &r); // dialog units to pixels, for the dialog's font
    record.x = r.left;
    record.y = r.top;
    record.width = r.right - r.left;
    record.height = r.bottom - r.top;
    record.ownerHWND = dialog;
    record.hInstance = reinterpret_cast<HINSTANCE>(GetWindowLongPtr(dialog, GWLP_HINSTANCE));
}

// A record's window is made without WS_TABSTOP and after the template's
// controls; this puts it in the tab order just after its label.
void joinTabOrder(HWND control, HWND dialog, int labelId) {
    SetWindowLong(control, GWL_STYLE, GetWindowLong(control, GWL_STYLE) | WS_TABSTOP);
    SetWindowPos(control, GetDlgItem(dialog, labelId), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void showSection(int section) {
    options.current = section;
    SendMessage(options.levels.hWnd, LB_SETCURSEL, options.level[section], 0);
    SendMessage(options.progress.hWnd, PBM_SETPOS, options.level[section], 0);
}

void chooseSection(HTREEITEM item) {
    for (int k = 0; k < sectionCount; ++k)
        if (item && options.items[k] == item) showSection(k);
}

void chooseLevel() {
    int line = static_cast<int>(SendMessage(options.levels.hWnd, LB_GETCURSEL, 0, 0));
    if (line < 0 || line >= levelCount) return;
    options.level[options.current] = line;
    SendMessage(options.progress.hWnd, PBM_SETPOS, line, 0);
}

// The records on the dialog, filled from the resources and the store.
void fillDialog(HWND dialog) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtr(dialog, GWLP_HINSTANCE));
    CRegistryManager registry;
    options = Options(); // a fresh set of records for each dialog

    place(options.tree, dialog, 7, 17, 80, 95);
    options.tree.DrawMe();
    joinTabOrder(options.tree.hWnd, dialog, IDC_SECTIONS_LABEL);
    int closed = -1, open = -1, setting = -1; // the images, from options.rc
    options.tree.SetImage(nullptr, instance, "SECTION", closed, "OPEN", open, "SETTING", setting);
    for (int k = 0; k < sectionCount; ++k) {
        options.names[k] = text(instance, sections[k].text);
        int parent = sections[k].parent;
        options.items[k] = options.tree.InsertTreeItem(
            nullptr, parent < 0 ? TVI_ROOT : options.items[parent], options.names[k].c_str(), 0,
            hasChildren(k) ? closed : setting, hasChildren(k));
        int level = registry.GetInt(keyOf(k).c_str(), "Level", 0);
        options.level[k] = std::min(std::max(level, 0), levelCount - 1);
    }

    place(options.name, dialog, 95, 17, 148, 12);
    options.name.multiline = 0;
    options.name.disabled = 0;
    options.name.controlId = IDC_NAME;
    options.name.DrawMe();
    joinTabOrder(options.name.hWnd, dialog, IDC_NAME_LABEL);
    char name[256];
    registry.GetString(OptionsKey, "Name", "", name, sizeof name);
    options.name.SetContents(name, 0);

    place(options.levels, dialog, 95, 45, 148, 48);
    options.levels.controlId = IDC_LEVEL;
    options.levels.DrawMe();
    joinTabOrder(options.levels.hWnd, dialog, IDC_LEVEL_LABEL);
    for (int k = 0; k < levelCount; ++k)
        options.levels.Add(k, text(instance, IDS_LEVEL_FIRST + k).c_str());

    place(options.progress, dialog, 95, 98, 148, 10);
    options.progress.step = 1;
    options.progress.rangeMax = levelCount - 1;
    options.progress.controlId = IDC_PROGRESS;
    options.progress.DrawMe();

    for (int k = 0; k < sectionCount; ++k)
        if (hasChildren(k)) TreeView_Expand(options.tree.hWnd, options.items[k], TVE_EXPAND);
    TreeView_SelectItem(options.tree.hWnd, options.items[0]); // shows the first section
}

void store() {
    CRegistryManager registry;
    registry.WriteString(OptionsKey, "Name", options.name.GetContents().c_str());
    for (int k = 0; k < sectionCount; ++k)
        registry.WriteInt(keyOf(k).c_str(), "Level", options.level[k]);
}

} // namespace

INT_PTR CALLBACK OptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        fillDialog(dialog);
        return TRUE; // the focus goes to the first tab stop, the tree
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: // the OK button, or Enter
            store();
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL: // the Cancel button, Escape or the close box
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case IDC_LEVEL:
            if (HIWORD(wParam) == LBN_SELCHANGE) chooseLevel();
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY: // the tree lets its images go with Destroy
        options.tree.Destroy();
        options.progress.Destroy();
        return FALSE;
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->hwndFrom == options.tree.hWnd && header->code == TVN_SELCHANGED)
            chooseSection(reinterpret_cast<const NMTREEVIEW*>(lParam)->itemNew.hItem);
        return FALSE;
    }
    }
    return FALSE; // DefDlgProc does the rest
}

INT_PTR ShowOptions(HINSTANCE instance, HWND owner) {
    return DialogBoxParam(instance, MAKEINTRESOURCE(IDD_OPTIONS), owner, OptionsProc, 0);
}
