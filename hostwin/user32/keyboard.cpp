// Keyboard input, as far as a program's message loop sees it: the WM_CHAR
// that TranslateMessage makes from a key press. The keyboard is taken as a
// US one with no key held down and Caps Lock off.
#include <windows.h>

namespace {

// The character a key gives on that keyboard, or 0 for none.
char characterOf(WPARAM key) {
    if (key >= 'A' && key <= 'Z') return static_cast<char>(key - 'A' + 'a');
    if (key >= '0' && key <= '9') return static_cast<char>(key);
    switch (key) {
    case VK_SPACE:
        return ' ';
    case VK_RETURN:
        return '\r';
    case VK_BACK:
        return '\b';
    case VK_TAB:
        return '\t';
    case VK_ESCAPE:
        return 0x1B;
    default:
        return 0;
    }
}

} // namespace

// As on the platform, any keyboard message answers TRUE, translated or not.
BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (!msg || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return TRUE;
    if (char c = characterOf(msg->wParam))
        PostMessageA(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR,
                     static_cast<unsigned char>(c), msg->lParam);
    return TRUE;
}
