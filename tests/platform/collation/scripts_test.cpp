// The order of texts in several scripts, as the platform answers it for a
// program whose code page is UTF-8: scripts in turn (Latin, Greek,
// Cyrillic, a character outside the BMP, Hangul, CJK), and within one the
// levels of letters, accents and case.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

char signOf(int order) {
    return order < 0 ? '<' : order > 0 ? '>' : '=';
}

TEST(CollationScripts, PairsAnswerAsOnThePlatform) {
    struct Case {
        const char* a;
        const char* b;
        const char* signs; // lstrcmpA's, then lstrcmpiA's
    } cases[] = {
        {"stra\xC3\x9F"
         "e",
         "strasse", "=="},                // ß as ss
        {"\xC5\x92uvre", "oeuvre", ">="}, // Œ as OE
        {"\xC5\xA0"
         "ab",
         "Sab", ">>"}, // Š after S
        {"\xC5\xA0"
         "ab",
         "Tab", "<<"}, // ... and before T
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "Lodz", ">>"}, // Łódź
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "gr\xC3\xBCsse", ">="},
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", "<="},
        {"e\xCC\x81", "\xC3\xA9", "=="}, // a combining accent on its letter
        {"e\xCC\x81", "e", ">>"},
        {"\xCE\xB1", "z", ">>"},        // Greek after Latin
        {"\xCE\x91", "\xCE\xB1", ">="}, // Α, α
        {"\xCE\xAC", "\xCE\xB1", ">>"}, // ά after α
        {"\xCE\xAC", "\xCE\xB2", "<<"}, // ... and before β
        {"\xCE\x91\xCE\x92", "\xCE\xB1\xCE\xB2", ">="},
        {"\xD0\xB0", "\xCF\x89", ">>"}, // Cyrillic after Greek
        {"\xD1\x91", "\xD0\xB5", ">>"}, // ё after е
        {"\xD1\x91", "\xD0\xB6", "<<"}, // ... and before ж
        {"\xD0\x96", "\xD0\xB6", ">="}, // Ж, ж
        {"\xD0\xB0\xCC\x81", "\xD0\xB0", ">>"},
        {"\xF0\x9F\x98\x80", "\xD1\x8F", ">>"}, // 😀 after Cyrillic
        {"\xF0\x9F\x98\x80", "\xE6\x97\xA5", "<<"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81", "<<"},
        {"a\xF0\x9F\x98\x80", "a", ">>"},
        {"\xEA\xB0\x80", "\xE6\x97\xA5", "<<"}, // Hangul before CJK
        {"\xE6\x97\xA5", "\xD1\x8F", ">>"},     // 日 after Cyrillic
        {"\xE8\xAA\x9E", "\xE6\x97\xA5", ">>"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5", ">>"},
        {"\xE2\x82\xAC", "$", ">>"}, // €
        {"\xE2\x80\x94", "-", ">>"}, // an em dash is a sign of the first level
        {"\xE2\x80\x9C"
         "a",
         "a", "<<"},
        {"\xEF\xBF\xBD", "a", "<<"}, // U+FFFD
    };
    for (const Case& c : cases) {
        std::string got = {signOf(lstrcmpA(c.a, c.b)), signOf(lstrcmpiA(c.a, c.b))};
        EXPECT_EQ(got, c.signs) << c.a << " : " << c.b;
        std::string swapped = {signOf(lstrcmpA(c.b, c.a)), signOf(lstrcmpiA(c.b, c.a))};
        for (char& s : swapped) s = s == '<' ? '>' : s == '>' ? '<' : '=';
        EXPECT_EQ(swapped, c.signs) << c.b << " : " << c.a;
    }
}

// A byte sequence that is no character reads as U+FFFD, as the platform
// converts it.
TEST(CollationScripts, InvalidBytesWeighAsTheReplacementCharacter) {
    EXPECT_EQ(lstrcmpA("a\xE9", "a\xEF\xBF\xBD"), 0);
    EXPECT_EQ(
        CompareStringA(LOCALE_USER_DEFAULT, LOCALE_USE_CP_ACP, "\xC3", -1, "\xEF\xBF\xBD", -1),
        CSTR_EQUAL);
}

// CompareStringA reads texts in the locale's code page (1252 here), not the
// program's, unless LOCALE_USE_CP_ACP asks for that: "é" in UTF-8 is "Ã©".
TEST(CollationScripts, CompareStringReadsTheLocalesCodePage) {
    const char* e = "\xC3\xA9"; // é
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, LOCALE_USE_CP_ACP, e, -1, "f", -1),
              CSTR_LESS_THAN);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, LOCALE_USE_CP_ACP, e, -1, "\xE9", -1),
              CSTR_GREATER_THAN); // a lone byte reads as U+FFFD, before the letters
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, e, -1, "\xC3\xA9", -1), CSTR_EQUAL);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, e, -1, "a\xA9", -1), CSTR_GREATER_THAN);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, e, -1, "\xC3", -1), CSTR_GREATER_THAN);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, "\xE9", -1, "f", -1), CSTR_LESS_THAN);
}

} // namespace
