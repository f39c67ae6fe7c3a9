// Uses the library and its own copy of the text unit; prints one line.
#include <ctlkit.h>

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

    bool ok = target.first == 1 && target.fourth == source.fourth && numbers[0] == 16 &&
              line.find(apstring("ctlkit")) == 10;
    std::cout << (ok ? "client ok: " : "client FAILED: ") << line << std::endl;
    return ok ? 0 : 1;
}
