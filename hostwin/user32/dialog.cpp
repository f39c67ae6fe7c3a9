// The dialog-item helpers: a control found by its id among its parent's
// children, then the text, number or check call on it. A missing control
// sets no error, as on the platform.
#include "user32/wm.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Reads a decimal number as the platform's C library reads a long (32 bits
// there) or an unsigned long: spaces, a sign, digits; the rest is ignored.
// `magnitude` stops growing once past 2^32-1; false when there is no digit.
bool readNumber(const char* s, bool& negative, uint64_t& magnitude) {
    while (std::isspace(static_cast<unsigned char>(*s))) ++s;
    negative = *s == '-';
    if (*s == '-' || *s == '+') ++s;
    if (!std::isdigit(static_cast<unsigned char>(*s))) return false;
    magnitude = 0;
    for (; std::isdigit(static_cast<unsigned char>(*s)); ++s)
        if (magnitude <= UINT32_MAX) magnitude = magnitude * 10 + static_cast<unsigned>(*s - '0');
    return true;
}

// The platform refuses what overflows and, as it takes the clamped value of
// an overflow for a failure, -2^31 and 2^32-1 (also -1 read as unsigned)
// too; an unsigned value with a minus sign is negated modulo 2^32.
bool toNumber(const char* text, bool isSigned, UINT& value) {
    bool negative;
    uint64_t magnitude;
    if (!readNumber(text, negative, magnitude)) return false;
    if (isSigned) {
        int64_t v = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
        if (v <= INT32_MIN || v > INT32_MAX) return false;
        value = static_cast<UINT>(static_cast<int32_t>(v));
        return true;
    }
    if (magnitude > UINT32_MAX) return false;
    value = negative ? static_cast<UINT>(0 - magnitude) : static_cast<UINT>(magnitude);
    return value != UINT32_MAX;
}

} // namespace

using namespace hostwin;

int WINAPI GetDlgCtrlID(HWND hwnd) {
    return withWindow(hwnd, 0, [](Window& w) { return static_cast<int>(w.id); });
}

// The whole id against the int widened with its sign: in a 64-bit process an
// id given as 0x80000001 is not found as -2147483647.
HWND WINAPI GetDlgItem(HWND parent, int id) {
    return ifWindow<HWND>(parent, nullptr, [&](Window& p) -> HWND {
        for (HWND child : p.children)
            if (findWindow(child)->id == static_cast<LONG_PTR>(id)) return child;
        return nullptr;
    });
}

LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam,
                                   LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageA(item, message, wParam, lParam) : 0;
}

UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
    if (HWND item = GetDlgItem(dialog, id))
        return static_cast<UINT>(GetWindowTextA(item, buffer, size));
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
}

BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    return static_cast<BOOL>(
        SendDlgItemMessageA(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    HWND item = GetDlgItem(dialog, id);
    if (!item) return 0;
    std::string text(static_cast<size_t>(GetWindowTextLengthA(item)) + 1, '\0');
    GetWindowTextA(item, text.data(), static_cast<int>(text.size()));
    UINT value = 0;
    if (!toNumber(text.c_str(), isSigned, value)) return 0;
    if (translated) *translated = TRUE;
    return value;
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char text[16];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof text, "%u", value);
    SetDlgItemTextA(dialog, id, text);
    return TRUE;
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
    SendDlgItemMessageA(dialog, id, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
}
