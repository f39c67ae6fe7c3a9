// The kernel's string and arithmetic helpers, wsprintfA and the process
// heap, as Wine answers them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(Strings, LengthAndBoundedCopy) {
    EXPECT_EQ(lstrlenA(nullptr), 0);
    EXPECT_EQ(lstrlenA("abc"), 3);
    struct Case {
        int size;
        const char* expected; // nullptr: the buffer untouched
    } cases[] = {{4, "abc"}, {7, "abcdef"}, {100, "abcdef"}, {1, ""}, {0, nullptr}, {-1, "abcdef"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[8];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(lstrcpynA(buffer, "abcdef", c.size), buffer);
        if (c.expected) {
            EXPECT_STREQ(buffer, c.expected);
            EXPECT_EQ(buffer[std::strlen(c.expected) + 1], '#');
        } else {
            EXPECT_EQ(buffer[0], '#');
        }
    }
    char buffer[8] = "x";
    EXPECT_EQ(lstrcpynA(buffer, nullptr, 4), nullptr);
    EXPECT_EQ(lstrcpyA(buffer, "ab"), buffer);
    EXPECT_EQ(lstrcatA(buffer, "cd"), buffer);
    EXPECT_STREQ(buffer, "abcd");
}

TEST(Strings, MulDivRoundsHalfAwayFromZero) {
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        {10, 20, 3, 67},
        {-10, 20, 3, -67},
        {10, -20, 3, -67},
        {10, 20, -3, -67},
        {-10, -20, -3, -67},
        {1, 1, 2, 1},
        {-1, 1, 2, -1},
        {3, 1, 2, 2},
        {-3, 1, 2, -2},
        {5, 1, -2, -3},
        {7, 1, -2, -4},
        {2147483647, 2, 2, 2147483647},
        {2147483647, 2, 1, -1},
        {-2147483647 - 1, 1, 1, -1},
        {-2147483647, 1, 1, -2147483647},
        {1, 2, 0, -1},
        {0, 0, 0, -1},
        {65536, 65536, 65536, 65536},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

std::string print(const char* format, ...) {
    char buffer[1100];
    va_list arguments;
    va_start(arguments, format);
    int length = wvsprintfA(buffer, format, arguments);
    va_end(arguments);
    EXPECT_EQ(length, int(std::strlen(buffer))) << format;
    return buffer;
}

TEST(Strings, WsprintfConversions) {
    EXPECT_EQ(print("%d|%5d|%-5d|%05d|%u|%x|%X|%#x|%c|%s|%.2s|%5s|%-5s|%ld|%lu|%lx|%%|%i", -42, 42,
                    42, 42, 3000000000u, 255, 255, 255, 'z', "str", "str", "ab", "ab", -7L, 7UL,
                    0xabcL, 9),
              "-42|   42|42   |00042|3000000000|ff|FF|0xff|z|str|st|   ab|ab   |-7|7|abc|%|9");
    EXPECT_EQ(print("%d %u %i %x", -2147483647 - 1, -1, 0, 0), "-2147483648 4294967295 0 0");
    EXPECT_EQ(print("%08X|%.3d|%08.3d|%05.2d|%-05d|", 0xBEEF, 5, 7, -3, 3),
              "0000BEEF|005|00000007|-0003|3    |");
    EXPECT_EQ(print("%-#8x|%#08x|%#X|%#x|%010x", 0xab, 0xab, 0xab, 0, 0xab),
              "0xab      |0x000000ab|0XAB|0x0|00000000ab");
    EXPECT_EQ(print("%.0s|%.s|%5.1s|%03s|%05s|%-3c|%5c", "gone", "g", "xy", "s", "ab", 'b', 'a'),
              "gone|g|    x|  s|   ab|b  |    a");
    EXPECT_EQ(print("%s|%10.2s|%I64d|%I64x|%I32d|%hs|%hc", static_cast<char*>(nullptr), "hello",
                    -5LL, 0x1234567890LL, 5, "hs", 'h'),
              "(null)|        he|-5|1234567890|5|hs|h");
    // What it does not know it writes out, taking no argument.
    EXPECT_EQ(print("%o|%e|%+d|% d|%*d|%Lx|%hhd|abc%", 8), "o|e|+d| d|*d|Lx|hd|abc");
    EXPECT_EQ(print("%hd|%hu", 70000, 70000), "70000|70000");
}

TEST(Strings, WsprintfPointersAndLimits) {
    char buffer[2048];
    EXPECT_EQ(wsprintfA(buffer, "%p", reinterpret_cast<void*>(0xabcdef)), int(2 * sizeof(void*)));
    EXPECT_EQ(std::string(buffer), std::string(2 * sizeof(void*) - 6, '0') + "ABCDEF");

    std::string big(1999, 'x');
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(wsprintfA(buffer, "%s", big.c_str()), 1024) << "what the platform answers when cut";
    EXPECT_EQ(std::strlen(buffer), 1023u);
    EXPECT_EQ(buffer[1024], '#');
    // A NUL character is written and counted.
    EXPECT_EQ(wsprintfA(buffer, "%-5c|", 0), 6);
    EXPECT_EQ(std::memcmp(buffer, "\0    |", 7), 0);
}

TEST(Heap, BlocksOfTheProcessHeap) {
    HANDLE heap = GetProcessHeap();
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(GetProcessHeap(), heap);
    auto* zeroed = static_cast<unsigned char*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 100));
    ASSERT_NE(zeroed, nullptr);
    EXPECT_EQ(HeapSize(heap, 0, zeroed), SIZE_T(100));
    for (int i = 0; i < 100; ++i) ASSERT_EQ(zeroed[i], 0) << i;
    std::memset(zeroed, 7, 100);
    auto* grown = static_cast<unsigned char*>(HeapReAlloc(heap, HEAP_ZERO_MEMORY, zeroed, 200));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(HeapSize(heap, 0, grown), SIZE_T(200));
    EXPECT_EQ(grown[99], 7);
    EXPECT_EQ(grown[100], 0);
    EXPECT_EQ(grown[199], 0);
    EXPECT_EQ(HeapReAlloc(heap, HEAP_REALLOC_IN_PLACE_ONLY, grown, 100), grown);
    EXPECT_EQ(HeapSize(heap, 0, grown), SIZE_T(100));
    EXPECT_TRUE(HeapFree(heap, 0, grown));
    void* empty = HeapAlloc(heap, 0, 0);
    EXPECT_NE(empty, nullptr);
    EXPECT_EQ(HeapSize(heap, 0, empty), SIZE_T(0));
    EXPECT_TRUE(HeapFree(heap, 0, empty));
    EXPECT_TRUE(HeapFree(heap, 0, nullptr));
}

TEST(Memory, ZeroFillCopyMove) {
    char bytes[8] = "abcdefg";
    ZeroMemory(bytes, 2);
    FillMemory(bytes + 6, 1, 'z');
    CopyMemory(bytes + 2, "XY", 2);
    MoveMemory(bytes + 3, bytes + 2, 3);
    EXPECT_EQ(std::memcmp(bytes, "\0\0XXYez", 8), 0);
}

} // namespace
