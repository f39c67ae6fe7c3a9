// lstrcmpA, lstrcmpiA and CompareStringA in the default locale, in a program
// whose code page is UTF-8, as the platform answers them: the order sorted
// list boxes and tree views keep.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../codepage/cp1252.h"

namespace {

char signOf(int order) {
    return order < 0 ? '<' : order > 0 ? '>' : '=';
}

// "a\xE9" for a text with bytes outside printable ASCII.
std::string escaped(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// The tables' texts are written a byte a character, in code page 1252, so
// that the random texts can trade one character for another; the calls get
// them in UTF-8.
std::string utf8(const std::string& text) {
    return utf8Of1252(text);
}

// What lstrcmpA and lstrcmpiA answer for a pair, as two signs: "<=" is
// "before, and equal when case is ignored".
std::string signs(const std::string& a, const std::string& b) {
    std::string x = utf8(a), y = utf8(b);
    return {signOf(lstrcmpA(x.c_str(), y.c_str())), signOf(lstrcmpiA(x.c_str(), y.c_str()))};
}

// Each level of the order, and where case-ignoring and case-respecting
// comparisons part.
TEST(Collation, LevelsDecideInTurn) {
    struct Case {
        const char* a;
        const char* b;
        const char* signs;
    } cases[] = {
        {"a", "b", "<<"},
        {"a", "A", "<="},
        {"B", "a", ">>"},
        {"Ab", "aB", ">="},
        {" ", "!", "<<"},                 // spaces before the other signs
        {"~", "0", "<<"},                 // signs before digits
        {"9", "a", "<<"},                 // digits before letters
        {"10", "9", "<<"},                // digit by digit
        {"e", "\xE9", "<<"},              // the accent comes second
        {"\xE9", "E", ">>"},              // ... before case
        {"\xC9t\xE9", "\xE9t\xE9", ">="}, // case left to right, where accents tie
        {"2", "\xB2", "<<"},              // a superscript digit after its digit
        {"\xB2", "3", "<<"},              // ... but before the next
        // Case and the superscript weigh at one level, in order along the
        // text; the accent level comes before both.
        {"A2", "a\xB2", "><"},
        {"\xB2g", "2G", ">>"},
        {"\xB2o", "2\xF3", "<<"},
        {"\xE6", "ae", "=="}, // ligatures as their letters
        {"\xC6", "AE", "=="},
        {"\xC6", "ae", ">="},
        {"\xDF", "ss", "=="},
        {"\x9C", "oe", "=="},
        {"\xDE", "th", ">="},
        {"ab", "a-b", "<<"}, // hyphens and apostrophes count last
        {"a-b", "a'b", ">>"},
        {"co-op", "coop", ">>"},
        {"coop", "Coop", "<="}, // ... after case
        {"a-b", "-ab", "<<"},   // one further right first
        {"ab-", "a-b", "<<"},
        {"", "\x01", "<<"},     // a control character counts last too
        {"n\xADo", "no", "=="}, // a soft hyphen counts nothing
        {"", "", "=="},
    };
    for (const Case& c : cases)
        EXPECT_EQ(signs(c.a, c.b), c.signs) << escaped(c.a) << " : " << escaped(c.b);
}

TEST(Collation, NullTextsSortFirstAndSetNoError) {
    SetLastError(0xDEAD);
    EXPECT_EQ(lstrcmpA(nullptr, "a"), -1);
    EXPECT_EQ(lstrcmpA("a", nullptr), 1);
    EXPECT_EQ(lstrcmpA(nullptr, nullptr), 0);
    EXPECT_EQ(lstrcmpiA(nullptr, ""), -1);
    EXPECT_EQ(lstrcmpiA("", nullptr), 1);
    EXPECT_EQ(lstrcmpiA(nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), 0xDEADu);
}

// CompareStringA answers 1, 2 or 3; its counts may stop short of the NUL or
// take in NULs, which weigh nothing.
TEST(Collation, CompareStringTakesCountsAndAnswersOneTwoOrThree) {
    struct Case {
        LCID locale;
        DWORD flags;
        const char* a;
        int countA;
        const char* b;
        int countB;
        int answer;
    } cases[] = {
        {LOCALE_USER_DEFAULT, 0, "a", -1, "b", -1, CSTR_LESS_THAN},
        {LOCALE_USER_DEFAULT, 0, "b", -1, "a", -1, CSTR_GREATER_THAN},
        {LOCALE_USER_DEFAULT, 0, "a", -1, "A", -1, CSTR_LESS_THAN},
        {LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, "a", -1, "A", -1, CSTR_EQUAL},
        {LOCALE_USER_DEFAULT, NORM_IGNORECASE, "ab", 1, "A", -1, CSTR_EQUAL},
        {LOCALE_USER_DEFAULT, 0, "ab", -2, "ab", -1, CSTR_EQUAL}, // any count below zero
        {LOCALE_USER_DEFAULT, 0, "a\0b", 3, "ab", -1, CSTR_EQUAL},
        {LOCALE_USER_DEFAULT, 0, "a\0c", 3, "ab", -1, CSTR_GREATER_THAN},
        {LOCALE_USER_DEFAULT, 0, "a", 2, "a", -1, CSTR_EQUAL},
        {LOCALE_USER_DEFAULT, 0, "a", 0, "b", 0, CSTR_EQUAL},
        {LOCALE_USER_DEFAULT, 0, "a", 0, "b", -1, CSTR_LESS_THAN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareStringA(c.locale, c.flags, c.a, c.countA, c.b, c.countB), c.answer)
            << escaped(std::string(c.a, c.countA < 0 ? std::strlen(c.a) : c.countA)) << " : "
            << escaped(c.b) << " flags " << c.flags;
}

TEST(Collation, CompareStringRefusesNullTextsAndUnknownFlags) {
    struct Case {
        DWORD flags;
        const char* a;
        int countA;
        const char* b;
        DWORD error;
    } cases[] = {
        {0, nullptr, -1, "b", ERROR_INVALID_PARAMETER},
        {0, "a", -1, nullptr, ERROR_INVALID_PARAMETER},
        {0, nullptr, 0, "b", ERROR_INVALID_PARAMETER}, // even when nothing is to be read
        {0x80000000, "a", -1, "b", ERROR_INVALID_FLAGS},
    };
    for (const Case& c : cases) {
        SetLastError(0xDEAD);
        EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, c.flags, c.a, c.countA, c.b, -1), 0);
        EXPECT_EQ(GetLastError(), c.error) << "flags " << c.flags;
    }
    SetLastError(0xDEAD);
    EXPECT_EQ(CompareStringA(0x12345, 0, "a", -1, "b", -1), 0) << "a locale that does not exist";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

// The host knows only the two default locales and the case flag; the
// platform knows every locale and more flags.
TEST(Collation, OtherLocalesAndFlagsAreUnknownToTheHost) {
    struct Case {
        LCID locale;
        DWORD flags;
        DWORD hostError;
    } cases[] = {
        {0x0409, 0, ERROR_INVALID_PARAMETER},
        {LOCALE_USER_DEFAULT, 0x00000002 /* NORM_IGNORENONSPACE */, ERROR_INVALID_FLAGS},
    };
    for (const Case& c : cases) {
        SetLastError(0xDEAD);
        int answer = CompareStringA(c.locale, c.flags, "\xC3\xA9", -1, "f", -1);
#ifdef _WIN32
        EXPECT_EQ(answer, CSTR_LESS_THAN) << c.locale << " flags " << c.flags;
#else
        EXPECT_EQ(answer, 0) << "a known divergence: " << c.locale << " flags " << c.flags;
        EXPECT_EQ(GetLastError(), c.hostError);
#endif
    }
}

// Bytes in groups that tie at the first level (the last group has no first-
// level weight at all): letters in their cases and accents, ligatures,
// digits and their superscripts, and the signs that count only last.
const char* const kGroups[] = {
    "aA\xE0\xC0\xE1\xAA", "eE\xE9\xC9", "oO\xF3\xD3\xBA", "sS",    "tT",    "\xE6\xC6",
    "\x9C\x8C",           "\xDE\xFE",   "\xDF",           "1\xB9", "2\xB2", "3\xB3",
    "-'\x01\x7F\x96\xAD"};
const size_t kGroupCount = sizeof kGroups / sizeof kGroups[0];

// Pseudo-random texts, the same on every platform.
class Texts {
public:
    uint32_t next(size_t n) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ % static_cast<uint32_t>(n);
    }
    char member(const char* group) { return group[next(std::strlen(group))]; }

    // Mostly bytes of the groups, now and then any byte of the code page.
    std::string text() {
        std::string s;
        for (size_t length = 1 + next(6); length > 0; --length)
            s += next(8) ? member(kGroups[next(kGroupCount)]) : static_cast<char>(1 + next(255));
        return s;
    }
    // A near twin, for the later levels to decide: one or two bytes traded
    // for others of their group, or signs of the last group put in or taken out.
    std::string twin(std::string s) {
        for (size_t edits = 1 + next(2); edits > 0; --edits) {
            size_t at = next(s.size() + 1);
            uint32_t how = next(4);
            if (how < 2 && at < s.size()) {
                for (const char* group : kGroups)
                    if (std::strchr(group, s[at])) s[at] = member(group);
            } else if (how == 2) {
                s.insert(s.begin() + at, member(kGroups[kGroupCount - 1]));
            } else if (at < s.size()) {
                s.erase(at, 1);
            }
        }
        return s;
    }

private:
    uint32_t state_ = 20240601u;
};

struct Pair {
    std::string a, b;
};

std::vector<Pair> randomPairs() {
    Texts texts;
    std::vector<Pair> pairs;
    for (int i = 0; i < 2000; ++i) {
        std::string a = texts.text();
        pairs.push_back({a, i % 4 == 3 ? texts.text() : texts.twin(a)});
    }
    return pairs;
}

char flipped(char sign) {
    return sign == '<' ? '>' : sign == '>' ? '<' : '=';
}

// The signs lstrcmpA and lstrcmpiA answered on the platform for the pairs
// above, two per pair.
const char kExpected[] =
    ">><<>><<<<==>=<<>><<==>>>>==>>>><<>><<>>>>>>>>>>====<<>>==<<<<<<==>>>>>>==<<==>><<>><<>>>><<<<"
    "<<<<====>>====<=<<<<>><>>><<==>><<==<<<<<<<<>><<>>==<<==<<<<<<<<<<<<<<==<<<<>>>>>>====>>>><<>>"
    ">>>><<==>>>>>><<==>>>>==<<>>>><<<<>><<<<<<>>======>><<>><<>>>>>><<>>>><<<<<<<<<<>>>>>>==>>>><<"
    "<<<<<<==>===<<<<<<>><<<<==>><<====<<<<==<<<<<<<<<<<<>>==<<>>>>>>>>==<<====>><<<<>>==>><<<<>><<"
    ">>==>><<==<<==<<<<====>>>><<==<<==<<<<>>>>>>==<<<<<<>>>>==<<<<>>==<<<<>>==<<<<<<<<==>><<======"
    "<<====<<<<<<>>==>>==>><<<<<<>><<>><<>>>>>>====<<>>==>>>>>>>=<<>>>><<====<<<<>===<<<<====<<>==="
    ">><<====>><<==<<==<<<<==<<>>==>><<>><<>><<<<<<====>>>>==<<>><<==>=<<>=<<==<<==>>>=>><<==<<<<=="
    "==>><><<<<<<>>>>==>>>><=>><<>>>>==>><<<<>>==>>>>>>>>>>>>==>>>>>>>><<>>>>>>==<<<<<<<<>><<==<<>>"
    "==<<<<<<======>><<>>==<<<<>><=>>==<<==>>==<<==<<<<==<<<<>>>>>>>>>><<<<>>>===>><<==<<<<>><<><=="
    ">>====>><<>>====<<<<==<=>><<>>>><<<<==<<<<<<====>>==<<<<<<==<<==<<<===<<>>==>>>>>><<<<<<<<<<=="
    "==<<==>>>><<==>>==<<==>===>>==<=<<<<>><<>><<>>==<<>>==<<>>>>====>=>><<<<<<>>====<<>>====<<>><<"
    ">>==>><<<<==<<>>>>==>><<>>==<<>><<==<<==>>==<<==>>==<<<<==<<<<>><<<<>><<====<<==<<<<<<<<==<<>>"
    "==>><<>>>>====>>>><<<<<<==<<>><<<<====<<>>==<<<<<<>><<>><=<<<=<<>>>><<<<<<====<<<>====<<<<===="
    "<<==>===>>======>><<><==>>>><<==>>====<<<<>>==<<<<>===>=<<==<<<<>>==><>>>><>==<<<<<<<<<<<<<<=="
    "==<<>>====>>>><=<<<<<<====>>>=>><<<<<<>><<>><<==>>>>>>==<<<<<<<=<=>>>>>>==>>>><<==>>>=>>==<<=="
    "====>>==<<==>>==>><=>>>>==<<>><<>><<>><<<<==>>==>><<>><<>>>>>>==>=<=>>==>><<<<>><<>><<<<>><<<<"
    "==<<==>>======>>>>>=>>>>==>===>>==>>>=>><<<=<<>><<==<<>>====>>>>====<<>>==<<<<>>======>><<<<>>"
    ">>====<<<<>><<<<<<>>>=>>>><<>>==>><<<<<<>>====<<>><<<<==<<<<==<<<<====<<>>>>==<=>><<<<>><<==<<"
    "==>>>><<>><<<<>>==<<<<<<<<<<==>><<<<==<<<<<<==<<<=<<<<==>>>><<>=<<>>==<<><<<>>>===<<>><<==<<<<"
    ">><<>>==>>==<<>>>>>><<<<<=<=>>>><<==>>==<<>>>><<==<<>>>><=<<<<<<<<>><<<<====>>======<<>>>>>><<"
    "==><==>><<>>>=<<<<==>>>><<<<<<<<>>>===<<>>==<=<<<<<<<<>>>><<==>><<>><<>><<==>><<>=>><<<<>>>>>>"
    ">>==<<>=<<>>==<<>>==<<<<<<>>>><<<<==>>>><<>><<<<<<>=<<==>>==>><<>>======>>==>===>>====<<<<<<<<"
    "==>><<====<<>>>>==<<>>====<<==<<<<>><<<<==>>>><<<<<<==>>==<<>><<<<<<>>>><<<<<<<<<<<<>><=<<>>>>"
    "==<<>><<==<<>>>><<<<<<<<<<<<<<====>=>>>>>><<>>>>>><<<<==<<==>><<>>>>>><<>><<>><<====<<<<><<<>>"
    ">>>>>>>>==<<==>><<====>>==<<<<>>>>==<<>>>>>>==>>>>>><<<<======>><<>><<<<====>><<<=====>><<>>>>"
    ">><=====<<====>>>>==<<<<>><<==<<>><<<<<<<<<<>><<>><<>>>><<<===<<>>==<<<<<<>>====<<====<<<<<<>>"
    "<<<<>>>>==<<====>>>><<<<>><<<<==>><<<=>><<<<<<==<<<<==>>==<<==<<<<<<>><<>=<<==>>==<<>=====>>=="
    ">><<<<==<<<<<<>><=><<<==<<>><<====<<>>>>==>><<====><<<>><<<<>>>>>=<<>><<<<<<<<<<==<<>><<====<<"
    "==<<<<<<>><<>><<<<<<<<>><<<<==>><<==<<<<<<==<<<<<<>>==>>==<<<<>>>><<==>>>><<<<<<<===>>>><<===="
    ">><<<<==>><<<<>><<>=====>>>>==>><<<<<<>>>><<>>>>>><<==<<>>>>==>>>><<>><<>>>>>><<<<>><<<<<<==<<"
    ">>>>>>==>><<>>>=<<>>====<<>><<<<==<<>=<<<<<<<<>=<<<<==<<>=<<<<==<<<<==>>>><<>>>><<>><<==<<>><<"
    ">><<>>>><<>><<====<<<<==<<==>>>>==>>>><<==<<<<<<<<>>>>>><<==<<>>==>=>><=====<<==>>>>>>==<<<<<<"
    ">><<==<<<<<<==<<<<>>>><<<<>><<>>====<<>>>><<==<<<<<<<<<<==>>==>>==<<<<<<>><<>=>>==<<<<>>>><<>>"
    "<<<<<<==<<<=>><<>><<<<>>>><<>>==<<<<==<<>>>><<>><<<<==<<>><<>><<<<>>>>>=<<<<>>>><<====<<>>==>="
    ">><<<=<<<<>><<>>>>>><<>>>><<======<<>><<<<>>>><<==<<<<====>>>>==>>>>>><<>>>><<<<<<>>======>>>>"
    "<<==<<<<<<<<>>>><<==<<==>=<<<<<=<<==<<<<>>>><<<<<<<<>><===>><<====<<<<==>>==<<>>>>==>><<>><<<<"
    "<<<<==<<>><<<<<<<===<<>><<==<<>>====<<<<==<<==>>==>>>>>><<<<>>>>==<<==>>==<=>><<====><>>==<<<<"
    "<<>>>=>><<==>>>><<==>>>>>><<==<<>><<==>><<>><<==<<<<==>>>>==<<>><<==>>==<<>>====<<>===><<<>><<"
    "<<<<==<<<<>><<==<<>>====<<>>==<<<=<<<<<<==<<<<====<<==<<<<<<======>><<>>==<<<<<<<<<<>===<<>><<"
    "==>><<==<<<<>>>><<==<<>>>>==<<<===>>>><<====<<>>>=<<>>======>>==>>==<<<<====<<><====<<<=<<<<<<"
    ">>==>>>>>=>><<>>====<<<<<<==<<<<>>>>>><<==>><<<<>><<==>><<<<<=<<>>==>>>><<==<=>><<<<==>><<<<<<"
    ">>>=<<<<>>==<<>><<<<<<==<<<<>>>=<<======<<====>=>>==>>==>>==>>==<<<<<<>>>>==>>==>>>>==>=>>>>=="
    "==<<<<<<<<<<<<<<<<<<>>>>==<<>>==>><<<<>>==<<>>====>>";

TEST(Collation, RandomPairsAnswerAsOnThePlatform) {
    std::vector<Pair> pairs = randomPairs();
    std::string got;
    for (const Pair& p : pairs) {
        std::string s = signs(p.a, p.b);
        got += s;
        // CompareStringA reads the locale's code page, 1252, unless told to
        // read the program's.
        std::string a = utf8(p.a), b = utf8(p.b);
        int plain =
            CompareStringA(LOCALE_USER_DEFAULT, LOCALE_USE_CP_ACP, a.c_str(), -1, b.c_str(), -1);
        int caseless = CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE | LOCALE_USE_CP_ACP,
                                      a.c_str(), static_cast<int>(a.size()), b.c_str(), -1);
        int in1252 = CompareStringA(LOCALE_USER_DEFAULT, 0, p.a.c_str(), -1, p.b.c_str(), -1);
        EXPECT_EQ(signOf(in1252 - CSTR_EQUAL), s[0]) << escaped(p.a) << " : " << escaped(p.b);
        std::string swapped = signs(p.b, p.a);
        EXPECT_EQ(std::string({signOf(plain - CSTR_EQUAL), signOf(caseless - CSTR_EQUAL)}), s)
            << escaped(p.a) << " : " << escaped(p.b);
        EXPECT_EQ(std::string({flipped(swapped[0]), flipped(swapped[1])}), s)
            << escaped(p.a) << " : " << escaped(p.b);
    }
    std::string want = kExpected;
    if (got == want) return;
    size_t at = std::mismatch(got.begin(), got.end(), want.begin(), want.end()).first - got.begin();
    const Pair& p = pairs[std::min(at / 2, pairs.size() - 1)];
    ADD_FAILURE() << "pair " << at / 2 << ", " << escaped(p.a) << " : " << escaped(p.b)
                  << ", answers " << got.substr(at / 2 * 2, 2) << ", the platform's "
                  << want.substr(std::min(at / 2 * 2, want.size()), 2) << "\nall answers: " << got;
}

} // namespace
