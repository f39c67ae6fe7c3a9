// Built with UNICODE (or _UNICODE) defined, this must not compile over
// hostwin, which has only the A calls: its headers stop it with one clear
// message instead of failing on some wide name further on.
#include <windows.h>

int main() {
    return 0;
}
