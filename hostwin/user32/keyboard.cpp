// Keyboard translation: the WM_CHAR that TranslateMessage makes from a key
// press, as a US keyboard gives it for the thread's key state (Shift, Caps
// Lock and Control), with Num Lock off.
#include <windows.h>

namespace {

bool held(int key) {
    return GetKeyState(key) < 0;
}

// The keys whose character is not their own code: unshifted and shifted.
struct Printed {
    WPARAM key;
    char plain, shifted;
};
constexpr Printed kPrinted[] = {
    {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},
    {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},
    {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},     {VK_SPACE, ' ', ' '},
    {VK_MULTIPLY, '*', '*'},  {VK_ADD, '+', '+'},        {VK_SUBTRACT, '-', '-'},
    {VK_DIVIDE, '/', '/'},
};

char printedOf(WPARAM key, bool shift) {
    if (key >= '0' && key <= '9') return shift ? ")!@#$%^&*("[key - '0'] : static_cast<char>(key);
    for (const Printed& p : kPrinted)
        if (p.key == key) return shift ? p.shifted : p.plain;
    return 0;
}

// The character a key gives, or 0 for none. Control with a letter gives its
// control code, with Return a line feed; it takes the character from keys
// that give printed ones but space, as the reference does.
char characterOf(WPARAM key) {
    bool shift = held(VK_SHIFT), control = held(VK_CONTROL);
    switch (key) {
    case VK_RETURN:
        return control ? '\n' : '\r';
    case VK_BACK:
        return '\b';
    case VK_TAB:
        return control ? 0 : '\t';
    case VK_ESCAPE:
        return 0x1B;
    default:
        break;
    }
    if (key >= 'A' && key <= 'Z') {
        if (control) return static_cast<char>(key - 'A' + 1);
        bool capital = shift != ((GetKeyState(VK_CAPITAL) & 1) != 0);
        return static_cast<char>(capital ? key : key - 'A' + 'a');
    }
    if (control) return key == VK_SPACE ? ' ' : 0;
    return printedOf(key, shift);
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
