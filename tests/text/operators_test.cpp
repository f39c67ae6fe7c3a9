// The free functions of the text unit: comparisons, concatenation and the
// three stream functions, with the stream states they leave.
#include "apstring.h"

#include <gtest/gtest.h>
#include <iomanip>
#include <sstream>
#include <string>

TEST(ApstringCompare, ByteWiseOnUnsignedBytes) {
    struct Case {
        const char* a;
        const char* b;
    } smaller[] = {{"abc", "abd"}, {"ab", "abc"}, {"", "a"},
                   {"z", "\xE9"},  {"A", "a"},    {"", "\x01"}};
    for (const Case& c : smaller) {
        apstring a(c.a), b(c.b);
        EXPECT_TRUE(a < b) << c.a << " < " << c.b;
        EXPECT_TRUE(a <= b);
        EXPECT_TRUE(b > a);
        EXPECT_TRUE(b >= a);
        EXPECT_TRUE(a != b);
        EXPECT_FALSE(a == b);
        EXPECT_FALSE(b < a);
        EXPECT_FALSE(a >= b);
    }
}

TEST(ApstringCompare, EqualTextsWhateverTheirCapacity) {
    apstring roomy(std::string(50, 'x').c_str());
    roomy = "same";
    apstring tight("same");
    EXPECT_TRUE(roomy == tight);
    EXPECT_FALSE(roomy != tight);
    EXPECT_TRUE(roomy <= tight);
    EXPECT_TRUE(roomy >= tight);
    EXPECT_FALSE(roomy < tight);
    EXPECT_FALSE(roomy > tight);
}

TEST(ApstringConcat, NewValuesOperandsKept) {
    apstring abc("abc"), empty;
    EXPECT_STREQ(('x' + abc).c_str(), "xabc");
    EXPECT_STREQ((abc + 'x').c_str(), "abcx");
    EXPECT_STREQ((abc + empty).c_str(), "abc");
    EXPECT_STREQ((empty + abc).c_str(), "abc");
    EXPECT_STREQ((abc + abc).c_str(), "abcabc");
    EXPECT_STREQ(abc.c_str(), "abc");
    EXPECT_EQ(('x' + abc).capacity, 5);
    EXPECT_EQ((abc + 'x').capacity, 10) << "a one-character append that does not fit doubles";
}

TEST(ApstringStream, InsertionHonoursWidthFillAndAdjustment) {
    std::ostringstream right, left;
    right << std::setw(6) << std::setfill('*') << apstring("abc");
    left << std::left << std::setw(6) << apstring("abc") << '|';
    EXPECT_EQ(right.str(), "***abc");
    EXPECT_EQ(left.str(), "abc   |");
}

TEST(ApstringStream, WordsPutBackTheirEnd) {
    std::istringstream in("  hello world\n");
    apstring w;
    in >> w;
    EXPECT_STREQ(w.c_str(), "hello");
    EXPECT_EQ(in.peek(), ' ');
    in >> w;
    EXPECT_STREQ(w.c_str(), "world");
    EXPECT_TRUE(in.good());
    EXPECT_EQ(in.peek(), '\n');
    in >> w;
    EXPECT_STREQ(w.c_str(), "");
    EXPECT_TRUE(in.fail());
    EXPECT_TRUE(in.eof());
}

TEST(ApstringStream, WordAtTheEndIsStoredAndTheStreamFails) {
    std::istringstream in("hello");
    apstring w("previous");
    in >> w;
    EXPECT_STREQ(w.c_str(), "hello");
    EXPECT_TRUE(in.fail());
    EXPECT_TRUE(in.eof());
    EXPECT_FALSE(in.bad());
}

TEST(ApstringStream, WordEndsAtEachOfTheSixWhitespaceBytes) {
    for (char ws : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        std::istringstream in(std::string("ab") + ws + "cd");
        apstring w;
        in >> w;
        EXPECT_STREQ(w.c_str(), "ab") << int(ws);
        EXPECT_EQ(in.get(), ws) << "put back";
    }
    std::istringstream high("\xA0\xFFx y");
    apstring w;
    high >> w;
    EXPECT_STREQ(w.c_str(), "\xA0\xFFx") << "bytes above 0x7F are never whitespace";
}

TEST(ApstringStream, WordWithoutSkippingWhitespace) {
    std::istringstream in(" a b");
    in >> std::noskipws;
    apstring w;
    in >> w;
    EXPECT_STREQ(w.c_str(), " a");
    EXPECT_EQ(in.get(), ' ');
    EXPECT_EQ(in.get(), 'b');
}

TEST(ApstringStream, OnlyWhitespaceOrNothing) {
    for (const char* text : {"", "   \n\t "}) {
        std::istringstream in(text);
        apstring w("x");
        in >> w;
        EXPECT_STREQ(w.c_str(), "");
        EXPECT_TRUE(in.fail());
    }
}

TEST(ApstringStream, LinesKeepCarriageReturnsAndSpaces) {
    std::istringstream in("abc\r\n def \n");
    apstring line;
    getline(in, line);
    EXPECT_STREQ(line.c_str(), "abc\r");
    EXPECT_EQ(line.length(), 4);
    getline(in, line);
    EXPECT_STREQ(line.c_str(), " def ");
    EXPECT_TRUE(in.good());
    getline(in, line);
    EXPECT_STREQ(line.c_str(), "");
    EXPECT_TRUE(in.fail());
    EXPECT_TRUE(in.eof());
}

TEST(ApstringStream, EmptyLineAndLastLineWithoutNewline) {
    std::istringstream single("\n");
    apstring line("x");
    getline(single, line);
    EXPECT_STREQ(line.c_str(), "");
    EXPECT_TRUE(single.good());
    EXPECT_EQ(single.peek(), EOF);

    std::istringstream last("abc");
    getline(last, line);
    EXPECT_STREQ(line.c_str(), "abc");
    EXPECT_TRUE(last.fail());
    EXPECT_TRUE(last.eof());
}

TEST(ApstringStream, LongLinesGrowTheBufferAsOneByOneAppendsWould) {
    // Lines that end exactly at, just before and just after each growth.
    for (int n : {0, 1, 2, 3, 4, 9, 10, 11, 21, 22, 23, 1000, 70000}) {
        std::string text(n, 'q');
        for (const char* tail : {"\nnext", ""}) {
            std::istringstream in(text + tail);
            apstring line;
            getline(in, line);
            apstring model;
            for (int i = 0; i < n; ++i) model += 'q';
            EXPECT_EQ(line.length(), n);
            EXPECT_EQ(line.capacity, model.capacity) << n;
            EXPECT_EQ(std::string(line.c_str()), text);
            EXPECT_EQ(in.fail(), *tail == '\0') << n;
            if (*tail) {
                EXPECT_EQ(in.peek(), 'n');
            }
        }
    }
    // A target with room keeps its buffer.
    apstring roomy(std::string(99, 'x').c_str());
    std::istringstream in("short\n");
    getline(in, roomy);
    EXPECT_EQ(roomy.capacity, 100);
    EXPECT_STREQ(roomy.c_str(), "short");
}

TEST(ApstringStream, LongWordsGrowTheBufferAsOneByOneAppendsWould) {
    for (int n : {1, 3, 4, 21, 22, 5000}) {
        std::istringstream in(" " + std::string(n, 'w') + " ");
        apstring word;
        in >> word;
        apstring model;
        for (int i = 0; i < n; ++i) model += 'w';
        EXPECT_EQ(word.length(), n);
        EXPECT_EQ(word.capacity, model.capacity) << n;
        EXPECT_TRUE(in.good());
    }
}

TEST(ApstringStream, AFailedStreamReadsNothing) {
    std::istringstream in("abc def\n");
    in.setstate(std::ios::failbit);
    apstring w("old");
    in >> w;
    EXPECT_STREQ(w.c_str(), "");
    apstring line("old");
    getline(in, line);
    EXPECT_STREQ(line.c_str(), "");
    in.clear();
    in >> w;
    EXPECT_STREQ(w.c_str(), "abc") << "nothing was consumed";
}
