// Code page 1252: Latin-1, but for 0x80-0x9F, where it has its own
// characters (the five unassigned bytes map to the same control codes, as
// the platform's table maps them).
#include "kernel32/codepage.h"

#include <windows.h>

#include <algorithm>

namespace {

constexpr uint16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char narrow(uint16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return char(unit);
    const uint16_t* at = std::find(std::begin(high), std::end(high), unit);
    return at != std::end(high) ? char(0x80 + (at - high)) : '?';
}

} // namespace

std::string hostwin::narrowText(const uint8_t* units, size_t count) {
    std::string text;
    text.reserve(count);
    for (size_t i = 0; i < count; ++i)
        text += narrow(uint16_t(units[2 * i] | units[2 * i + 1] << 8));
    return text;
}

// ASCII, the Latin-1 letters but the two signs among them, and the four
// pairs in 0x80-0x9F. 0xDF and 0xB5 have no capital here.
unsigned char hostwin::upperChar(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    switch (c) {
    case 0x9A:
    case 0x9C:
    case 0x9E:
        return c - 0x10;
    case 0xFF:
        return 0x9F;
    default:
        return c;
    }
}

unsigned char hostwin::lowerChar(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    switch (c) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
        return c + 0x10;
    case 0x9F:
        return 0xFF;
    default:
        return c;
    }
}
