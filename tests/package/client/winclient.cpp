// A WIN32 program of the client's: it starts at WinMain with the command
// line after its name, on the host as on the platform.
#include <ctlkit.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    bool ok =
        instance == GetModuleHandleA(nullptr) && std::strcmp(commandLine, "one \"two three\"") == 0;
    std::printf("winclient %s: [%s]\n", ok ? "ok" : "FAILED", commandLine);
    return ok ? 0 : 1;
}
