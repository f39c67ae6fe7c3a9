// The window system's own messages, without the library: the same source
// over hostwin and under Wine. Prints "<case> <items> <seconds per item> <peak MiB>".
#include <windows.h>
#include <commctrl.h>

#include "harness.h"
#include "owner.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

HWND owner;
volatile size_t sink;
const uint32_t kSeed = 88172645u; // of the words every case adds

HWND child(const char* cls, DWORD style) {
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 200, owner,
                           reinterpret_cast<HMENU>(1), GetModuleHandleA(nullptr), nullptr);
}

void listRow(int items, int runs) {
    std::vector<std::string> texts = bench::words(items, kSeed);
    double t = bench::median(runs, [&] {
        HWND list = child("LISTBOX", 0);
        char line[64];
        size_t total = 0;
        for (int i = 0; i < items; ++i)
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts[i].c_str()));
        for (int i = 0; i < items; ++i)
            total += SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line));
        sink = total;
        DestroyWindow(list);
    });
    bench::report("lb_addstring_gettext", items, t);
}

void treeRow(int items, int runs) {
    std::vector<std::string> texts = bench::words(items, kSeed);
    double t = bench::median(runs, [&] {
        HWND tree = child(WC_TREEVIEWA, TVS_HASLINES);
        for (int i = 0; i < items; ++i) {
            TVINSERTSTRUCTA insert = {};
            insert.hParent = TVI_ROOT;
            insert.hInsertAfter = TVI_SORT;
            insert.item.mask = TVIF_TEXT;
            insert.item.pszText = const_cast<char*>(texts[i].c_str());
            SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
        }
        char text[64];
        size_t total = 0;
        for (HTREEITEM item =
                 reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
             item; item = reinterpret_cast<HTREEITEM>(SendMessageA(
                       tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
            TVITEMA get = {};
            get.mask = TVIF_TEXT;
            get.hItem = item;
            get.pszText = text;
            get.cchTextMax = sizeof text;
            SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&get));
            total += text[0];
        }
        sink = total;
        DestroyWindow(tree);
    });
    bench::report("tvm_sorted_insert_walk", items, t);
}

void editRow(int bytes, int runs) {
    // 1 KiB lines, replaced in as one text, then every line read back.
    std::string text;
    while (static_cast<int>(text.size()) < bytes) text += std::string(1022, 'e') + "\r\n";
    text.resize(bytes);
    double t = bench::median(runs, [&] {
        HWND edit = child("EDIT", ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL);
        SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);
        SendMessageA(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.c_str()));
        int lines = static_cast<int>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
        std::vector<char> line(2048);
        size_t total = 0;
        for (int i = 0; i < lines; ++i) {
            *reinterpret_cast<WORD*>(line.data()) = static_cast<WORD>(line.size());
            total += SendMessageA(edit, EM_GETLINE, i, reinterpret_cast<LPARAM>(line.data()));
        }
        sink = total;
        DestroyWindow(edit);
    });
    bench::report("edit_replacesel_getline", bytes, t);
}

} // namespace

// platform_bench <list items> <tree items> <edit bytes> <runs>
int main(int argc, char** argv) {
    const bench::WindowArguments a(argc, argv);

    InitCommonControls();
    owner = bench::makeOwner("platform_bench");
    if (!owner) return 1;
    if (a.listItems > 0) listRow(a.listItems, a.runs);
    if (a.treeItems > 0) treeRow(a.treeItems, a.runs);
    if (a.editBytes > 0) editRow(a.editBytes, a.runs);
    DestroyWindow(owner);
    return 0;
}
