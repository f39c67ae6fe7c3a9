// A program whose entry point is WinMain, built as a WIN32 program: its
// test starts it with arguments that need quoting, and it checks what
// WinMain was given. Prints what differs and fails.
#include <windows.h>

#include <cstdio>
#include <cstring>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    const char* expected = "\"a b\" c\\\"d \"\" e\\ f\\\\\\\\\\\"g plain";
    int failures = 0;
    auto check = [&](bool ok, const char* what) {
        if (!ok) std::printf("winmain: FAILED: %s\n", what), ++failures;
    };
    check(instance == GetModuleHandleA(nullptr), "the instance is the program's module");
    check(previous == nullptr, "no previous instance");
    // Wine starts a 64-bit program with STARTF_USESHOWWINDOW and SW_SHOWNORMAL,
    // a 32-bit one without: the C runtime then gives SW_SHOWDEFAULT.
    const bool wide = sizeof(void*) == 8;
    check(show == (wide ? SW_SHOWNORMAL : SW_SHOWDEFAULT),
          wide ? "SW_SHOWNORMAL" : "SW_SHOWDEFAULT");
    check(std::strcmp(commandLine, expected) == 0, "the command line after the program's name");
    const char* whole = GetCommandLineA();
    size_t length = std::strlen(whole), tail = std::strlen(commandLine);
    check(whole[0] == '"' && length > tail + 1 && whole[length - tail - 1] == ' ' &&
              std::strcmp(whole + length - tail, commandLine) == 0,
          "GetCommandLineA: the program's path in quotes, then the same");
    std::printf("winmain: [%s] show %d%s\n", commandLine, show, failures ? "" : ": ok");
    return failures;
}
