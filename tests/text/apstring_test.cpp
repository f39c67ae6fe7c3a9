// The counted string: construction, assignment, capacity rules, append,
// indexing, substr and find.
#include "apstring.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace {

// A string with exactly this capacity: assigned short text into a big buffer.
apstring withCapacity(int capacity, const char* text) {
    apstring s(std::string(capacity - 1, 'x').c_str());
    s = text;
    return s;
}

// Strings of gigabytes are left out under valgrind, which would take minutes
// over them.
bool underValgrind() {
    const char* preload = std::getenv("LD_PRELOAD");
    return preload && std::strstr(preload, "vgpreload");
}

// A text of `length` letters a, or null where the memory cannot be had (a
// 32-bit process).
std::unique_ptr<char[]> letters(size_t length) {
    try {
        std::unique_ptr<char[]> text(new char[length + 1]);
        std::memset(text.get(), 'a', length);
        text[length] = '\0';
        return text;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

TEST(ApstringConstruct, EmptyForms) {
    apstring fromDefault;
    apstring fromEmptyText("");
    for (const apstring* s : {&fromDefault, &fromEmptyText}) {
        EXPECT_EQ(s->length(), 0);
        EXPECT_EQ(s->capacity, 1);
        EXPECT_STREQ(s->c_str(), "");
    }
}

TEST(ApstringConstruct, CopiesOwnTheirBufferAndFitExactly) {
    apstring a("hello");
    EXPECT_EQ(a.length(), 5);
    EXPECT_EQ(a.capacity, 6);
    apstring big = withCapacity(40, "abc");
    apstring copy(big);
    EXPECT_EQ(copy.capacity, 4) << "the source's spare room is not carried over";
    EXPECT_NE(copy.c_str(), big.c_str());
    copy[0] = 'X';
    EXPECT_STREQ(big.c_str(), "abc");
}

TEST(ApstringAssign, ReusesABufferThatFitsAndReplacesOneThatDoesNot) {
    apstring s = withCapacity(20, "");
    const char* buffer = s.c_str();
    s = apstring("abc");
    EXPECT_EQ(s.capacity, 20);
    EXPECT_EQ(s.c_str(), buffer);
    s = apstring(std::string(30, 'y').c_str());
    EXPECT_EQ(s.capacity, 31);
    EXPECT_EQ(s.length(), 30);

    apstring t = withCapacity(20, "");
    t = "short";
    EXPECT_EQ(t.capacity, 20);
    t = std::string(25, 'z').c_str();
    EXPECT_EQ(t.capacity, 26);
}

TEST(ApstringAssign, SelfAssignmentChangesNothing) {
    apstring s = withCapacity(9, "abc");
    const char* buffer = s.c_str();
    apstring& same = s;
    s = same;
    EXPECT_STREQ(s.c_str(), "abc");
    EXPECT_EQ(s.capacity, 9);
    EXPECT_EQ(s.c_str(), buffer);
}

TEST(ApstringAssign, OwnTailKeepsTheBuffer) {
    apstring s("abcdef");
    const char* buffer = s.c_str();
    s = s.c_str() + 2;
    EXPECT_STREQ(s.c_str(), "cdef");
    EXPECT_EQ(s.length(), 4);
    EXPECT_EQ(s.capacity, 7);
    EXPECT_EQ(s.c_str(), buffer);
}

TEST(ApstringAssign, OneCharacter) {
    apstring s;
    s = 'q';
    EXPECT_STREQ(s.c_str(), "q");
    EXPECT_EQ(s.capacity, 2);
    apstring big = withCapacity(10, "long");
    big = 'z';
    EXPECT_STREQ(big.c_str(), "z");
    EXPECT_EQ(big.length(), 1);
    EXPECT_EQ(big.capacity, 10);
}

TEST(ApstringAppend, OneCharacterAtATimeDoublesTheBuffer) {
    // capacity after each of the first 23 appends, starting empty
    apstring s;
    std::string model;
    const int growsAt[] = {1, 4, 10, 22};
    const int capacities[] = {4, 10, 22, 46};
    int next = 0;
    for (int n = 1; n <= 23; ++n) {
        int before = s.capacity;
        s += static_cast<char>('a' + n % 26);
        model += static_cast<char>('a' + n % 26);
        if (next < 4 && n == growsAt[next])
            EXPECT_EQ(s.capacity, capacities[next++]) << n;
        else
            EXPECT_EQ(s.capacity, before) << n;
    }
    EXPECT_EQ(s.c_str(), model);
    EXPECT_EQ(s.length(), 23);
}

TEST(ApstringAppend, OneCharacterStringGrowsLikeACharacter) {
    apstring byChar("abc"); // full: capacity 4
    apstring byString("abc");
    byChar += 'd';
    byString += apstring("d");
    EXPECT_EQ(byChar.capacity, 10);
    EXPECT_EQ(byString.capacity, 10);
    EXPECT_STREQ(byString.c_str(), "abcd");
}

TEST(ApstringAppend, LongerAppendsAllocateExactly) {
    apstring s("abc");
    s += apstring("defg");
    EXPECT_STREQ(s.c_str(), "abcdefg");
    EXPECT_EQ(s.capacity, 8);
    apstring roomy = withCapacity(30, "ab");
    roomy += apstring("cde");
    EXPECT_EQ(roomy.capacity, 30);
    EXPECT_STREQ(roomy.c_str(), "abcde");
}

TEST(ApstringAppend, EmptyNeverChangesTheBuffer) {
    apstring s("abc");
    const char* buffer = s.c_str();
    s += apstring();
    EXPECT_EQ(s.capacity, 4);
    EXPECT_EQ(s.c_str(), buffer);
    EXPECT_STREQ(s.c_str(), "abc");
}

TEST(ApstringAppend, ToItself) {
    apstring s("abc");
    s += s;
    EXPECT_STREQ(s.c_str(), "abcabc");
    EXPECT_EQ(s.length(), 6);
    apstring one("x"); // a one-character self-append takes the doubling path
    one += one;
    EXPECT_STREQ(one.c_str(), "xx");
    EXPECT_EQ(one.capacity, 6);
    apstring roomy = withCapacity(20, "ab");
    roomy += roomy;
    EXPECT_STREQ(roomy.c_str(), "abab");
}

TEST(ApstringIndex, ReadsAndWritesInRange) {
    apstring s("abc");
    const apstring& view = s;
    EXPECT_EQ(view[0], 'a');
    EXPECT_EQ(view[2], 'c');
    s[1] = 'B';
    EXPECT_STREQ(s.c_str(), "aBc");
}

TEST(ApstringSubstr, Cases) {
    const apstring s("abcdef");
    struct Case {
        int position, length;
        const char* expected;
    } cases[] = {
        {2, 3, "cde"}, {4, 100, "ef"},   {-3, 2, "ab"}, {6, 1, ""},   {2, 0, ""},
        {2, -1, ""},   {0, 6, "abcdef"}, {5, 1, "f"},   {100, 5, ""}, {-1, 2147483647, "abcdef"},
    };
    for (const Case& c : cases) {
        apstring r = s.substr(c.position, c.length);
        EXPECT_STREQ(r.c_str(), c.expected) << c.position << "," << c.length;
        EXPECT_EQ(r.length(), static_cast<int>(std::string(c.expected).size()));
        EXPECT_EQ(r.capacity, r.length() + 1);
    }
    EXPECT_STREQ(s.c_str(), "abcdef");
}

TEST(ApstringFind, StringsAndCharacters) {
    struct Case {
        const char* text;
        const char* pattern;
        int expected;
    } cases[] = {
        {"abc", "", 0},      {"", "", 0},        {"abc", "abcd", -1}, {"abcbc", "bc", 1},
        {"abcbc", "cbc", 2}, {"aaab", "aab", 1}, {"abc", "abc", 0},   {"abc", "c", 2},
        {"", "a", -1},       {"abc", "x", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(apstring(c.text).find(apstring(c.pattern)), c.expected)
            << c.text << "/" << c.pattern;
    apstring s("abcbc");
    EXPECT_EQ(s.find('b'), 1);
    EXPECT_EQ(s.find('c'), 2);
    EXPECT_EQ(s.find('z'), -1);
    EXPECT_EQ(s.find('\0'), -1);
    EXPECT_EQ(apstring().find('a'), -1);
}

// The longest string holds INT_MAX - 1 characters. A longer result fails
// as an allocation does, before anything changes; it never wraps around.
TEST(ApstringLimits, TextLongerThanTheClassCountsFailsAsAnAllocation) {
    if (underValgrind()) GTEST_SKIP() << "gigabytes under valgrind";
    auto text = letters(size_t(INT_MAX));
    if (!text) GTEST_SKIP() << "no room for a 2 GiB text in this process";
    EXPECT_THROW(apstring s(text.get()), std::bad_alloc);
    apstring kept("kept");
    EXPECT_THROW(kept = text.get(), std::bad_alloc);
    EXPECT_STREQ("kept", kept.c_str());
    EXPECT_EQ(4, kept.length());
    EXPECT_EQ(5, kept.capacity);
}

TEST(ApstringLimits, AppendPastTheLongestFailsAndKeepsTheString) {
    if (underValgrind()) GTEST_SKIP() << "gigabytes under valgrind";
    const int half = 1100000000;
    std::unique_ptr<apstring> s;
    try {
        auto text = letters(half);
        if (!text) throw std::bad_alloc();
        s.reset(new apstring(text.get()));
    } catch (const std::bad_alloc&) {
        return; // a 32-bit process: even building it fails, as it should
    }
    char* buffer = s->chars;
    EXPECT_THROW(*s += *s, std::bad_alloc);
    EXPECT_THROW(*s + *s, std::bad_alloc);
    EXPECT_EQ(half, s->length());
    EXPECT_EQ(buffer, s->chars);
    EXPECT_EQ('a', s->chars[half - 1]);
    EXPECT_EQ('\0', s->chars[half]);
    // One character more still fits: the doubling stops at INT_MAX bytes.
    try {
        *s += 'b';
    } catch (const std::bad_alloc&) {
        return; // no 2 GiB buffer to be had here
    }
    EXPECT_EQ(half + 1, s->length());
    EXPECT_EQ(INT_MAX, s->capacity);
    EXPECT_EQ('b', (*s)[half]);
    EXPECT_EQ('\0', s->chars[half + 1]);
}

TEST(ApstringFatal, IndexOutsideTheStringEndsTheProcess) {
    apstring abc("abc");
    const apstring& view = abc;
    EXPECT_EXIT(abc[3], testing::ExitedWithCode(1),
                testing::HasSubstr("index out of range: 3 string: abc\n"));
    EXPECT_EXIT(abc[-1], testing::ExitedWithCode(1),
                testing::HasSubstr("index out of range: -1 string: abc\n"));
    EXPECT_EXIT(view[3], testing::ExitedWithCode(1),
                testing::HasSubstr("index out of range: 3 string: abc\n"));
    apstring empty;
    EXPECT_EXIT(empty[0], testing::ExitedWithCode(1),
                testing::HasSubstr("index out of range: 0 string: \n"));
}

TEST(ApstringFatal, NullTextFailsTheAssertion) {
    const char* null = nullptr;
    EXPECT_DEATH(apstring s(null), "s != 0");
    apstring target("kept");
    EXPECT_DEATH(target = null, "s != 0");
}
