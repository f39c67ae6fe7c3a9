// The entry point of a program built with add_executable(<name> WIN32 ...):
// as the platform's C runtime does, main calls WinMain with the program's
// module, no previous instance, the command line after the program's name,
// and how to show the first window: SW_SHOWNORMAL, as 64-bit Wine starts a
// 64-bit program with STARTF_USESHOWWINDOW and that (a 32-bit program gets
// no STARTF_USESHOWWINDOW, so SW_SHOWDEFAULT). A program that has its own
// main keeps it: this one comes from a static library.
#include <windows.h>

int main() {
    char* line = GetCommandLineA();
    // The program's name: in quotes, or up to the first blank.
    if (*line == '"') {
        ++line;
        while (*line && *line != '"') ++line;
        if (*line == '"') ++line;
    } else {
        while (*line > ' ') ++line;
    }
    while (*line == ' ' || *line == '\t') ++line;
    return WinMain(GetModuleHandleA(nullptr), nullptr, line,
                   sizeof(void*) == 8 ? SW_SHOWNORMAL : SW_SHOWDEFAULT);
}
