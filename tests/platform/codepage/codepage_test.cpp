// The active code page of a program that opts in to UTF-8, and the
// conversions between it and UTF-16, invalid input included.
#include "wide.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Converted {
    int result;
    DWORD error;
    std::u16string units;
};

Converted toWide(const char* text, int count, DWORD flags = 0, UINT codePage = CP_UTF8) {
    WCHAR out[32];
    SetLastError(0);
    int n = MultiByteToWideChar(codePage, flags, text, count, out, 32);
    DWORD error = GetLastError();
    return {n, error, units(out, n > 0 ? n : 0)};
}

} // namespace

TEST(CodePage, IsUtf8) {
    EXPECT_EQ(GetACP(), 65001u);
    EXPECT_EQ(GetOEMCP(), 65001u);
    // The Western locale's single-byte pages are there by number.
    const struct {
        UINT codePage, maxCharSize;
    } pages[] = {{CP_ACP, 4}, {CP_OEMCP, 4}, {CP_UTF8, 4}, {1252, 1}, {437, 1}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.codePage);
        CPINFO info;
        std::memset(&info, 0x55, sizeof info);
        ASSERT_TRUE(GetCPInfo(page.codePage, &info));
        EXPECT_EQ(info.MaxCharSize, page.maxCharSize);
        EXPECT_EQ(info.DefaultChar[0], '?');
        EXPECT_EQ(info.DefaultChar[1], 0);
        for (BYTE lead : info.LeadByte) EXPECT_EQ(lead, 0);
    }
    CPINFO info;
    SetLastError(0);
    EXPECT_FALSE(GetCPInfo(12345, &info));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    // No byte leads a double-byte character, so the byte-wise calls step one byte.
    for (int b : {0x41, 0x80, 0xC3, 0xE2, 0xF0, 0xFF}) {
        EXPECT_FALSE(IsDBCSLeadByte(static_cast<BYTE>(b))) << b;
        for (UINT codePage : {UINT(CP_UTF8), 1252u, 437u})
            EXPECT_FALSE(IsDBCSLeadByteEx(codePage, static_cast<BYTE>(b))) << codePage << " " << b;
    }
}

TEST(CodePage, MultiByteToWideCharReadsUtf8AsThePlatformDoes) {
    const struct {
        const char* name;
        const char* text;
        int count;
        DWORD flags;
        int result;
        DWORD error;
        std::u16string units;
    } cases[] = {
        {"accents",
         "gr\xC3\xBC\xC3\x9F"
         "e",
         -1, 0, 6, 0, std::u16string(u"grüße", 6)},
        {"Greek", "\xCE\xB5\xCE\xBB", 4, 0, 2, 0, u"ελ"},
        {"CJK", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 9, 0, 3, 0, u"日本語"},
        {"outside the BMP", "\xF0\x9F\x98\x80", 4, 0, 2, 0, u"\xD83D\xDE00"},
        {"the highest", "\xF4\x8F\xBF\xBF", 4, 0, 2, 0, u"\xDBFF\xDFFF"},
        {"a count without the terminator", "abc", 3, 0, 3, 0, u"abc"},
        {"lone lead byte",
         "a\xC3"
         "b",
         3, 0, 3, 0,
         u"a\xFFFD"
         "b"},
        {"lone lead byte, refused",
         "a\xC3"
         "b",
         3, MB_ERR_INVALID_CHARS, 0, ERROR_NO_UNICODE_TRANSLATION, u""},
        {"overlong pair", "\xC0\x80", 2, 0, 2, 0, u"\xFFFD\xFFFD"},
        {"overlong three", "\xE0\x80\x80", 3, 0, 2, 0, u"\xFFFD\xFFFD"},
        {"overlong four", "\xF0\x80\x80\x80", 4, 0, 3, 0, u"\xFFFD\xFFFD\xFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", 3, 0, 2, 0, u"\xFFFD\xFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 4, 0, 3, 0, u"\xFFFD\xFFFD\xFFFD"},
        {"no lead", "\x80\x80", 2, 0, 2, 0, u"\xFFFD\xFFFD"},
        {"never a lead", "\xF5\x80\x80\x80", 4, 0, 4, 0, u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"cut short by a letter",
         "\xE6\x97"
         "A",
         3, 0, 2, 0,
         u"\xFFFD"
         "A"},
        {"cut short by the end",
         "\xE6"
         "A",
         2, 0, 1, 0, u"\xFFFD"},
        {"four cut short by a letter",
         "\xF0\x9F\x98"
         "A",
         4, 0, 2, 0,
         u"\xFFFD"
         "A"},
        {"flags that UTF-8 ignores", "abc", 3, MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS, 3,
         0, u"abc"},
        {"unknown flag", "abc", 3, 0x100, 0, ERROR_INVALID_FLAGS, u""},
        {"count of 0", "abc", 0, 0, 0, ERROR_INVALID_PARAMETER, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (UINT codePage : {UINT(CP_UTF8), UINT(CP_ACP)}) {
            Converted got = toWide(c.text, c.count, c.flags, codePage);
            EXPECT_EQ(got.result, c.result);
            EXPECT_EQ(got.error, c.error);
            EXPECT_EQ(got.units, c.units);
            // Asking for the size answers the same.
            SetLastError(0);
            EXPECT_EQ(MultiByteToWideChar(codePage, c.flags, c.text, c.count, nullptr, 0),
                      c.result);
            EXPECT_EQ(GetLastError(), c.error);
        }
    }
}

// What fits goes in, even half of a pair, and the call fails.
TEST(CodePage, MultiByteToWideCharIntoTooSmallABuffer) {
    const struct {
        const char* text;
        std::u16string written;
    } cases[] = {
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", u"日本"},
        {"a\xF0\x9F\x98\x80", u"a\xD83D"},
    };
    for (const auto& c : cases) {
        WCHAR out[2] = {};
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, c.text, -1, out, 2), 0);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
        EXPECT_EQ(units(out, 2), c.written);
    }
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, nullptr, 3, nullptr, 0), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(12345, 0, "a", -1, nullptr, 0), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST(CodePage, WideCharToMultiByteWritesUtf8) {
    const struct {
        const char* name;
        std::u16string text;
        DWORD flags;
        int result;
        DWORD error;
        std::string bytes;
    } cases[] = {
        {"accents", u"grüße", 0, 7, 0,
         "gr\xC3\xBC\xC3\x9F"
         "e"},
        {"Cyrillic", u"Русский", 0, 14, 0,
         "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9"},
        {"snowman", u"☃", 0, 3, 0, "\xE2\x98\x83"},
        {"pair", u"\xD83D\xDE00", 0, 4, 0, "\xF0\x9F\x98\x80"},
        {"lone high surrogate",
         u"a\xD83D"
         "b",
         0, 5, 0,
         "a\xEF\xBF\xBD"
         "b"},
        {"lone low surrogate", u"\xDE00", 0, 3, 0, "\xEF\xBF\xBD"},
        {"lone surrogate, refused",
         u"a\xD83D"
         "b",
         WC_ERR_INVALID_CHARS, 0, ERROR_NO_UNICODE_TRANSLATION, ""},
        {"flags that UTF-8 ignores", u"ab", WC_COMPOSITECHECK | WC_NO_BEST_FIT_CHARS, 2, 0, "ab"},
        {"unknown flag", u"ab", 0x1000, 0, ERROR_INVALID_FLAGS, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wstring16 text = wide(c.text);
        char out[32];
        SetLastError(0);
        int n = WideCharToMultiByte(CP_UTF8, c.flags, text.data(), static_cast<int>(text.size()),
                                    out, sizeof out, nullptr, nullptr);
        EXPECT_EQ(n, c.result);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(std::string(out, n > 0 ? n : 0), c.bytes);
    }
    // The default character is no error in UTF-8, and is never used.
    char out[8];
    BOOL used = 7;
    wstring16 text = wide(u"ab");
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out, 8, "?", &used), 3);
    EXPECT_FALSE(used);
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), 0, out, 8, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

// Only whole characters go in, and the call fails.
TEST(CodePage, WideCharToMultiByteIntoTooSmallABuffer) {
    const struct {
        std::u16string text;
        int size;
        std::string written;
    } cases[] = {
        {u"日本語", 5, "\xE6\x97\xA5"},
        {u"a\xD83D\xDE00", 3, "a"},
    };
    for (const auto& c : cases) {
        wstring16 text = wide(c.text);
        char out[8];
        std::memset(out, 0x55, sizeof out);
        SetLastError(0);
        EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out, c.size, nullptr, nullptr),
                  0);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
        EXPECT_EQ(std::string(out, c.written.size()), c.written);
        EXPECT_EQ(static_cast<unsigned char>(out[c.written.size()]), 0x55) << "nothing more";
    }
}

// Texts in several scripts come back as they went, through CP_ACP.
TEST(CodePage, TextsRoundTrip) {
    for (const char* text : {"Caf\xC3\xA9 cr\xC3\xA8me",
                             "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC",
                             "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9",
                             "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "smile \xF0\x9F\x98\x80"}) {
        SCOPED_TRACE(text);
        WCHAR units[32];
        int n = MultiByteToWideChar(CP_ACP, 0, text, -1, units, 32);
        ASSERT_GT(n, 0);
        char back[64];
        ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, units, n, back, sizeof back, nullptr, nullptr),
                  static_cast<int>(std::strlen(text)) + 1);
        EXPECT_STREQ(back, text);
    }
}

// The Western locale's single-byte pages, by number, whatever the program's
// own code page: every byte is a character, and a character a page lacks
// becomes its default. Best-fit replacements are left out on purpose (the
// host does not make them), as are the composite flags.
TEST(CodePage, SingleBytePagesByNumber) {
    const struct {
        const char* name;
        UINT codePage;
        DWORD flags;
        std::string bytes;
        std::u16string units;
    } toUnits[] = {
        {"1252's own 0x80-0x9F, the unassigned as control codes", 1252, MB_ERR_INVALID_CHARS,
         "\x80\x81\x8A\x8D\x8F\x90\x9D\x9F", u"\u20AC\u0081\u0160\u008D\u008F\u0090\u009D\u0178"},
        {"1252's Latin-1 half", 1252, 0, "\xA0\xE9\xFF", u"\u00A0\u00E9\u00FF"},
        {"1252 has no glyphs", 1252, MB_USEGLYPHCHARS, "\x01\x7F", u"\u0001\u007F"},
        {"437's upper half", 437, 0, "\x80\x82\xB0\xC9\xE1\xFF",
         u"\u00C7\u00E9\u2591\u2554\u00DF\u00A0"},
        {"437's control bytes", 437, 0, std::string("\0\x01\x1F\x7F", 4),
         std::u16string(u"\0\u0001\u001F\u007F", 4)},
        {"437's control bytes as glyphs", 437, MB_USEGLYPHCHARS,
         std::string("\0\x01\x0D\x14\x1F\x7F", 6),
         std::u16string(u"\0\u263A\u266A\u00B6\u25BC\u2302", 6)},
    };
    for (const auto& c : toUnits) {
        SCOPED_TRACE(c.name);
        Converted got =
            toWide(c.bytes.data(), static_cast<int>(c.bytes.size()), c.flags, c.codePage);
        EXPECT_EQ(got.result, static_cast<int>(c.units.size()));
        EXPECT_EQ(got.units, c.units);
    }

    const struct {
        const char* name;
        UINT codePage;
        DWORD flags;
        std::u16string units;
        const char* defaultChar;
        std::string bytes;
        BOOL used;
    } toBytes[] = {
        {"all there", 1252, 0, u"\u20AC\u0081\u00E9", nullptr, "\x80\x81\xE9", FALSE},
        {"lacking", 1252, 0, u"\u3042\u20AC \u00E9", nullptr, "?\x80 \xE9", TRUE},
        {"the default given", 1252, 0, u"\u3042a", "*", "*a", TRUE},
        {"C1 code 0x80 is no character of 1252", 1252, WC_NO_BEST_FIT_CHARS, u"\u0080\u009D",
         nullptr, "?\x9D", TRUE},
        {"lone surrogates, even refused", 1252, WC_ERR_INVALID_CHARS,
         u"a\xD800"
         "b\xDC00",
         nullptr, "a?b?", TRUE},
        {"437", 437, 0, u"\u00E9\u2591\u20AC", nullptr, "\x82\xB0?", TRUE},
        {"437 without best fit", 437, WC_NO_BEST_FIT_CHARS, u"\u263A\u00C7", nullptr, "?\x80",
         TRUE},
    };
    for (const auto& c : toBytes) {
        SCOPED_TRACE(c.name);
        wstring16 text = wide(c.units);
        char out[16];
        BOOL used = 7;
        SetLastError(0);
        int n = WideCharToMultiByte(c.codePage, c.flags, text.data(), static_cast<int>(text.size()),
                                    out, sizeof out, c.defaultChar, &used);
        EXPECT_EQ(n, static_cast<int>(c.bytes.size()));
        EXPECT_EQ(std::string(out, n > 0 ? n : 0), c.bytes);
        EXPECT_EQ(used, c.used);
    }

    // What fits goes in, and the call fails.
    wstring16 text = wide(u"\u00E9t\u00E9");
    char out[4];
    std::memset(out, 0x55, sizeof out);
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(1252, 0, text.data(), 3, out, 2, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::string(out, 3), "\xE9t\x55");
    EXPECT_EQ(WideCharToMultiByte(437, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr), 4);
    WCHAR units16[2];
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(437, 0, "abc", 3, units16, 2), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(units(units16, 2), u"ab");
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(1252, 0x100, "a", 1, units16, 2), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FLAGS));
}
