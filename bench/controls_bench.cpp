// The control classes as a client uses them, timed inside the program after
// a warm-up; the same source runs over hostwin and under Wine. Prints one
// line per case: "<case> <items> <seconds per item> <peak MiB>".
#include <ctlkit.h>

#include "harness.h"
#include "owner.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

HWND owner;
volatile size_t sink;
const uint32_t kSeed = 2463534242u; // of the words every case adds

void listRow(int items, int runs) {
    std::vector<std::string> texts = bench::words(items, kSeed);
    double t = bench::median(runs, [&] {
        listbox list;
        list.x = 0, list.y = 0, list.width = 200, list.height = 200;
        list.ownerHWND = owner, list.hInstance = GetModuleHandleA(nullptr), list.controlId = 7;
        list.reserved = 0;
        list.DrawMe();
        for (int i = 0; i < items; ++i) list.Add(i, apstring(texts[i].c_str()));
        size_t total = 0;
        for (int i = 0; i < items; ++i) total += list.EntryText(i).length();
        sink = total;
        DestroyWindow(list.hWnd);
    });
    bench::report("list_add_entrytext", items, t);
}

void treeRow(int items, int runs) {
    std::vector<std::string> texts = bench::words(items, kSeed);
    double t = bench::median(runs, [&] {
        myTree tree;
        tree.x = 0, tree.y = 0, tree.width = 200, tree.height = 200;
        tree.ownerHWND = owner, tree.hInstance = GetModuleHandleA(nullptr);
        tree.DrawMe();
        size_t total = 0;
        for (int i = 0; i < items; ++i) {
            HTREEITEM item = tree.InsertTreeItem(nullptr, TVI_ROOT, texts[i].c_str(), 9, 0, 0);
            total += tree.GetTreeText(nullptr, item).length();
        }
        sink = total;
        tree.Destroy();
    });
    bench::report("tree_sorted_insert_gettext", items, t);
}

void editRow(int bytes, int runs) {
    std::string text(bytes, 'x');
    for (int i = 79; i < bytes; i += 80) text[i] = ' ';
    apstring contents(text.c_str());
    double t = bench::median(runs, [&] {
        textedit edit;
        edit.multiline = false,
        edit.disabled = false; // a multi-line field wraps: slow on the platform
        edit.x = 0, edit.y = 0, edit.width = 200, edit.height = 200;
        edit.ownerHWND = owner, edit.hInstance = GetModuleHandleA(nullptr), edit.controlId = 9;
        edit.DrawMe();
        SendMessageA(edit.hWnd, EM_SETLIMITTEXT, 0, 0); // the default limit is far below 1 MiB
        edit.SetContents(contents, 0);
        sink = edit.GetContents().length();
        DestroyWindow(edit.hWnd);
    });
    bench::report("edit_set_get_contents", bytes, t);
}

} // namespace

// controls_bench <list items> <tree items> <edit bytes> <runs>
int main(int argc, char** argv) {
    const bench::WindowArguments a(argc, argv);

    owner = bench::makeOwner("controls_bench");
    if (!owner) return 1;
    if (a.listItems > 0) listRow(a.listItems, a.runs);
    if (a.treeItems > 0) treeRow(a.treeItems, a.runs);
    if (a.editBytes > 0) editRow(a.editBytes, a.runs);
    DestroyWindow(owner);
    return 0;
}
