// The system's colours: Wine's default scheme, as data, and a brush of each.
#include "gdi32/gdi.h"

#include <windows.h>

namespace {

// COLORREFs (0x00BBGGRR) of indexes 0 (COLOR_SCROLLBAR) to 30 (COLOR_MENUBAR).
constexpr COLORREF colors[] = {0xffffff, 0x956f25, 0xfa9632, 0x808080, 0xffffff, 0xffffff, 0x9e9e9e,
                               0x000000, 0x000000, 0x000000, 0xffffff, 0xffffff, 0x808080, 0xfa9630,
                               0xffffff, 0xf5f5f5, 0xa6a6a6, 0xa6a6a6, 0x000000, 0xc8c8c8, 0xffffff,
                               0x6a6a6a, 0xe3e3e3, 0x000000, 0xffffff, 0xffffff, 0xe0e0e0, 0xfa9632,
                               0x808080, 0xfa9630, 0xffffff};
constexpr int count = sizeof colors / sizeof *colors;

} // namespace

DWORD WINAPI GetSysColor(int index) {
    return index >= 0 && index < count ? colors[index] : 0;
}

HBRUSH WINAPI GetSysColorBrush(int index) {
    return index >= 0 && index < count ? hostwin::systemBrush(index) : nullptr;
}
