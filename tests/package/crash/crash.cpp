#include <ctlkit.h>

#include <csignal>

static LRESULT CALLBACK crashing(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE)
        std::raise(SIGSEGV); // the deliberate crash, with hostwin's frames below it
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

int main() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = crashing;
    wc.lpszClassName = "crash";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, "crash", "crash", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    return window ? 0 : 1; // not reached
}
