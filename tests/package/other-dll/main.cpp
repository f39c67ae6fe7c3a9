#include <ctlkit.h>

#include <cstdio>
#include <stdexcept>
#include <string>

extern "C" __declspec(dllimport) const char* greet(void);

int main() {
    BOX source = {1, 2, 3, 4}, target = {};
    CopyBOX(target, source);
    apstring text(greet());
    text += " from another DLL";
    try { // the compiler's runtime, inside the program: exceptions and std::string
        throw std::runtime_error(std::to_string(target.fourth));
    } catch (const std::exception& e) {
        std::printf("%s, box %s\n", text.c_str(), e.what());
    }
}
