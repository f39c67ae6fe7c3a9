// notes: short notes by category, kept in the settings store.
//
//   notes           the window
//   notes --list    prints every stored note and ends
#include "notes.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        PrintNotes(stdout);
        return 0;
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: notes [--list]\n");
        return 2;
    }
    HWND window = CreateNotesWindow(GetModuleHandle(nullptr));
    if (!window) { // under Wine, is there an X display?
        std::fprintf(stderr, "notes: the window could not be created\n");
        return 1;
    }
    ShowWindow(window, SW_SHOWNORMAL);
    return RunMessageLoop();
}
