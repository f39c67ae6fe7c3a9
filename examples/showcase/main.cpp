// The ctlkit showcase: one window holding every control of the library,
// each drawn from a filled-in record, and the program's own settings kept
// in the registry with CRegistryManager. Every run counts itself.
//
//   showcase [--show MILLISECONDS]
#include <ctlkit.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifndef _WIN32
#include <hostwin/hostwin.h> // the host's picture of a window tree
#endif

namespace {

const char* const settingsKey = "Software\\ctlkit\\showcase";

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "showcase: %s\n", what.c_str());
    std::exit(1);
}

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Every control record starts with its geometry, owner and module.
template <class Record> void place(Record& r, HWND owner, int x, int y, int width, int height) {
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
    r.ownerHWND = owner;
    r.hInstance = GetModuleHandleA(nullptr);
    r.hWnd = nullptr;
}

void showFor(DWORD milliseconds) {
    for (DWORD waited = 0; waited < milliseconds; waited += 20) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(20);
    }
}

} // namespace

int main(int argc, char** argv) {
    DWORD showMs = 0;
    if (argc == 3 && std::strcmp(argv[1], "--show") == 0)
        showMs = std::strtoul(argv[2], nullptr, 10);
    else if (argc != 1)
        fail("usage: showcase [--show MILLISECONDS]");

    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = MainWindowProc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "ctlkit showcase";
    if (!RegisterClassA(&wc)) fail("cannot register the main window class");
    HWND main =
        CreateWindowExA(0, wc.lpszClassName, "ctlkit showcase", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        40, 40, 670, 340, nullptr, nullptr, instance, nullptr);
    if (!main) fail("cannot create the main window");

    myStatic title;
    place(title, main, 10, 10, 630, 24);
    title.caption = "Every control of ctlkit, drawn from a filled-in record";
    title.controlId = 100;
    title.styleBits = SS_CENTER | WS_BORDER;
    title.DrawMe();

    myButton button;
    place(button, main, 10, 44, 140, 28);
    button.caption = "A push button";
    button.controlId = 101;
    button.DrawMe();

    textedit single;
    place(single, main, 160, 44, 220, 24);
    single.multiline = false;
    single.disabled = false;
    single.controlId = 102;
    single.DrawMe();
    single.SetContents("Hello from ctlkit", 0);

    textedit notes;
    place(notes, main, 160, 76, 220, 48);
    notes.multiline = true;
    notes.disabled = true;
    notes.controlId = 103;
    notes.DrawMe();
    notes.SetContents("A multi-line field,\r\ncreated disabled.", 0);

    listbox list;
    place(list, main, 10, 134, 170, 120);
    list.caption = "(no such entry)";
    list.reserved = 0;
    list.controlId = 104;
    list.DrawMe();
    const char* fruits[] = {"Apple", "Banana", "Cherry", "Damson", "Elderberry", "Fig"};
    for (int i = 0; i < 6; ++i) list.Add(i, apstring(fruits[i]));
    list.RemoveEntry(5); // the last line, so the others keep their positions

    myProgress progress;
    place(progress, main, 10, 264, 370, 20);
    progress.controlId = 105;
    progress.rangeMax = 100;
    progress.step = 10;
    progress.DrawMe();
    progress.DoMultipleInc(10); // ten steps of ten: the whole range

    myTree tree;
    place(tree, main, 390, 44, 250, 250);
    tree.DrawMe();
    HINSTANCE images = GetModuleHandleA(nullptr); // the program's own resources
    int folder = -1, page = -1, gear = -1;
    if (!tree.SetImage(nullptr, images, "FOLDER", folder, "PAGE", page, "GEAR", gear))
        fail("cannot create the tree's image list");
    if (folder < 0 || page < 0 || gear < 0)
        fail("a tree image is missing from the program's resources");

    HTREEITEM controls = tree.InsertTreeItem(nullptr, TVI_ROOT, "Controls", 9, folder, 1);
    const char* classes[] = {"Push button", "Static label", "Edit field", "List box",
                             "Progress bar"};
    for (const char* name : classes) tree.InsertTreeItem(nullptr, controls, name, 32, page, 0);
    HTREEITEM treeView = tree.InsertTreeItem(nullptr, controls, "Tree view", 10, folder, 1);
    tree.InsertTreeItem(nullptr, treeView, "Siblings sorted by text", 24, gear, 0);
    tree.InsertTreeItem(nullptr, treeView, "Images from a module", 21, gear, 0);
    HTREEITEM settings = tree.InsertTreeItem(nullptr, TVI_ROOT, "Settings", 9, folder, 1);
    tree.InsertTreeItem(nullptr, settings, "Run counter", 12, gear, 0);
    tree.InsertTreeItem(nullptr, settings, "Last text", 10, gear, 0);
    tree.InsertTreeItem(nullptr, settings, "Entry numbers", 14, gear, 0);
    // Texts are UTF-8 on both platforms (ctlkit_use_utf8 in CMakeLists.txt).
    HTREEITEM scripts =
        tree.InsertTreeItem(nullptr, TVI_ROOT, "Text in any language", 21, folder, 1);
    for (const char* text :
         {"Gr\xC3\xBC\xC3\x9F"
          "e, caf\xC3\xA9 cr\xC3\xA8me",
          "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84",
          "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9"})
        tree.InsertTreeItem(nullptr, scripts, text, 64, page, 0);
    for (HTREEITEM open : {controls, treeView, settings, scripts}) // the platform's own message
        SendMessageA(tree.hWnd, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(open));

    // The program's own settings.
    apstring typed = single.GetContents();
    CRegistryManager registry;
    int run = registry.GetInt(settingsKey, "Runs", 0) + 1;
    if (!registry.WriteInt(settingsKey, "Runs", run) ||
        !registry.WriteString(settingsKey, "LastText", typed.c_str()) ||
        !registry.WriteByte(settingsKey, "EntryNumbers", list.entryKeys.length() * sizeof(int),
                            reinterpret_cast<char*>(list.entryKeys.items)))
        fail(std::string("cannot store the settings under HKEY_LOCAL_MACHINE\\") + settingsKey);

    UpdateWindow(main);
    showFor(showMs);

#ifndef _WIN32
    hostwin_print_window_tree(main, stdout);
#endif
    std::printf("showcase: run %d: %d controls drawn, %d list entries, progress %d of %d, "
                "last text \"%s\" stored under HKEY_LOCAL_MACHINE\\%s\n",
                run, 7, list.entryKeys.length(), progress.position, progress.rangeMax,
                typed.c_str(), settingsKey);

    progress.Destroy();
    tree.Destroy();
    button.Destroy();
    DestroyWindow(main);
    return 0;
}
