// The single-byte code pages the host knows beside UTF-8: 1252 and 437,
// the Western locale's ANSI and OEM pages, which the clipboard's text
// formats and CompareStringA read whatever the program's own code page is.
// The tables are the pages' published ones; the lower halves are ASCII,
// the control characters as themselves.
#include "kernel32/codepage.h"

#include <algorithm>
#include <array>
#include <utility>

namespace hostwin {

namespace {

// 1252 is Latin-1 but for 0x80-0x9F; the five bytes it leaves undefined
// map to the same code points, as the platform's table maps them.
constexpr char16_t high1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char16_t high437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// 437's control bytes 0x01-0x1F as the symbols the screen draws for them
// (MB_USEGLYPHCHARS); 0x7F is the house.
constexpr char16_t glyphs437[32] = {0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char16_t glyph437Delete = 0x2302;

struct Page {
    std::array<char16_t, 256> chars{};
    // Each character with its byte, by character, for the way back.
    std::array<std::pair<char16_t, unsigned char>, 256> bytes{};

    // The bytes from `first` on are `high`'s, the others their own code points.
    Page(const char16_t* high, size_t first, size_t count) {
        for (size_t b = 0; b < 256; ++b)
            chars[b] = b >= first && b < first + count ? high[b - first] : static_cast<char16_t>(b);
        for (size_t b = 0; b < 256; ++b) bytes[b] = {chars[b], static_cast<unsigned char>(b)};
        std::sort(bytes.begin(), bytes.end());
    }
};

const Page* pageOf(UINT codePage) {
    static const Page cp1252(high1252, 0x80, 32), cp437(high437, 0x80, 128);
    if (codePage == 1252) return &cp1252;
    if (codePage == 437) return &cp437;
    return nullptr;
}

} // namespace

bool isSingleByte(UINT codePage) {
    return pageOf(codePage) != nullptr;
}

std::u16string singleByteToUnits(UINT codePage, std::string_view bytes, bool glyphs) {
    const Page& page = *pageOf(codePage);
    glyphs = glyphs && codePage == 437;
    std::u16string units;
    units.reserve(bytes.size());
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        if (glyphs && b > 0 && b < 0x20)
            units += glyphs437[b];
        else if (glyphs && b == 0x7F)
            units += glyph437Delete;
        else
            units += page.chars[b];
    }
    return units;
}

std::string unitsToSingleByte(UINT codePage, std::u16string_view units, char defaultChar,
                              bool* usedDefault) {
    const Page& page = *pageOf(codePage);
    std::string bytes;
    bytes.reserve(units.size());
    bool used = false;
    for (char16_t u : units) {
        auto at = std::lower_bound(page.bytes.begin(), page.bytes.end(), u,
                                   [](const auto& entry, char16_t c) { return entry.first < c; });
        if (at != page.bytes.end() && at->first == u) {
            bytes += static_cast<char>(at->second);
        } else {
            bytes += defaultChar;
            used = true;
        }
    }
    if (usedDefault) *usedDefault = used;
    return bytes;
}

} // namespace hostwin
