// Uses the library, its own copy of the text unit and its own resources;
// prints one line.
#include <ctlkit.h>
#include <windows.h>

#include <cstring>

#include <iostream>
#include <sstream>

int main() {
    BOX source = {1, -2, 2147483647, -2147483647 - 1};
    BOX target = {0, 0, 0, 0};
    CopyBOX(target, source);

    std::istringstream in("client of ctlkit\n");
    apstring line;
    getline(in, line);
    intvector numbers;
    numbers.resize(1);
    numbers[0] = line.length();

    char text[64] = "";
    HMODULE self = GetModuleHandleA(nullptr);
    HRSRC note = FindResourceA(self, "NOTE", RT_RCDATA);
    const char* data = note ? static_cast<const char*>(LockResource(LoadResource(self, note))) : "";
    bool resources = LoadStringA(self, 1, text, sizeof text) == 34 &&
                     std::strcmp(text, "a text from the client's resources") == 0 && note &&
                     SizeofResource(self, note) == 6 && std::memcmp(data, "note!!", 6) == 0;

    bool ok = target.first == 1 && target.fourth == source.fourth && numbers[0] == 16 &&
              line.find(apstring("ctlkit")) == 10 && resources &&
              GetACP() == CP_UTF8; // ctlkit_use_utf8: UTF-8 on Windows as on the host
    std::cout << (ok ? "client ok: " : "client FAILED: ") << line << std::endl;
    return ok ? 0 : 1;
}
