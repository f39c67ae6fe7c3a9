// SendMessageW and PostMessageW over the A windows of the host: texts in
// UTF-16 units become UTF-8 and back; a character goes to a window in the
// form it takes.
#include "kernel32/utf8.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::u16string_view unitsAt(LPARAM lParam) {
    auto* text = reinterpret_cast<const char16_t*>(lParam);
    if (!text) return {};
    size_t n = 0;
    while (text[n]) ++n;
    return {text, n};
}

// The window's whole text, as an A window gives it.
std::string textOf(HWND hwnd) {
    auto length = static_cast<size_t>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
    std::vector<char> buffer(length + 1, '\0');
    SendMessageA(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return buffer.data();
}

// What an A window gets for a unit: itself below 0x100, else '?'.
WPARAM narrowChar(WPARAM unit) {
    return (unit & 0xFFFF) < 0x100 ? unit & 0xFFFF : '?';
}

LRESULT sendText(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!lParam) return SendMessageA(hwnd, message, wParam, 0);
    std::string text = hostwin::utf8::fromUtf16(unitsAt(lParam));
    return SendMessageA(hwnd, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
}

// Up to size - 1 units and a terminator; answers the units copied.
LRESULT getText(HWND hwnd, WPARAM size, LPARAM lParam) {
    auto* out = reinterpret_cast<WCHAR*>(lParam);
    if (!out || size == 0) return 0;
    std::u16string units = hostwin::utf8::toUtf16(textOf(hwnd));
    size_t n = std::min<size_t>(units.size(), size - 1);
    std::copy_n(units.begin(), n, out);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

} // namespace

LRESULT WINAPI SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT:
    case EM_REPLACESEL:
    case LB_ADDSTRING:
        return sendText(hwnd, message, wParam, lParam);
    case WM_GETTEXT:
        return getText(hwnd, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(hostwin::utf8::toUtf16(textOf(hwnd)).size());
    case WM_CHAR:
        if (SendMessageA(hwnd, WM_UNICHAR, UNICODE_NOCHAR, 0))
            return SendMessageA(hwnd, WM_UNICHAR, wParam & 0xFFFF, lParam);
        return SendMessageA(hwnd, WM_CHAR, narrowChar(wParam), lParam);
    default:
        return SendMessageA(hwnd, message, wParam, lParam);
    }
}

BOOL WINAPI PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) wParam = narrowChar(wParam);
    return PostMessageA(hwnd, message, wParam, lParam);
}
