// DrawTextA as the platform measures: the height it answers and the
// rectangle DT_CALCRECT gives, for one line and several, with prefixes,
// tabs and word breaks, in the default GUI font. (Control characters drawn
// as glyphs on one line are left out: the host's font table does not
// measure them.)
#include <windows.h>

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* text;
    int count;
    UINT format;
    RECT in;
    int height;
    RECT out; // the rectangle after the call
};

TEST(DrawText, HeightsAndCalculatedRectangles) {
    const Case cases[] = {
        {"Hello", -1, DT_SINGLELINE | DT_CALCRECT, {0, 0, 100, 100}, 13, {0, 0, 27, 13}},
        {"Hello", -1, DT_SINGLELINE, {0, 0, 100, 100}, 13, {0, 0, 100, 100}},
        {"Hello", -1, DT_SINGLELINE | DT_VCENTER, {0, 0, 100, 100}, 57, {0, 0, 100, 100}},
        {"Hello", -1, DT_SINGLELINE | DT_BOTTOM, {0, 0, 100, 100}, 100, {0, 0, 100, 100}},
        {"Hello",
         -1,
         DT_SINGLELINE | DT_CENTER | DT_CALCRECT,
         {10, 20, 110, 120},
         13,
         {10, 20, 37, 33}},
        {"Hello", 3, DT_CALCRECT, {5, 5, 5, 5}, 13, {5, 5, 23, 18}},
        {"", -1, DT_CALCRECT, {0, 0, 100, 100}, 13, {0, 0, 0, 0}},
        {"", -1, DT_SINGLELINE, {0, 0, 100, 100}, 13, {0, 0, 100, 100}},
        {"&File", -1, DT_SINGLELINE | DT_CALCRECT, {0, 0, 100, 100}, 13, {0, 0, 19, 13}},
        {"&File",
         -1,
         DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX,
         {0, 0, 100, 100},
         13,
         {0, 0, 27, 13}},
        {"a&&b", -1, DT_SINGLELINE | DT_CALCRECT, {0, 0, 100, 100}, 13, {0, 0, 21, 13}},
        {"one\ntwo\r\nthree", -1, DT_CALCRECT, {0, 0, 100, 100}, 39, {0, 0, 29, 39}},
        {"one\ntwo\r\nthree", -1, 0, {0, 0, 100, 100}, 39, {0, 0, 100, 100}},
        {"line\n", -1, DT_CALCRECT, {0, 0, 100, 100}, 13, {0, 0, 20, 13}},
        {"a\tb",
         -1,
         DT_SINGLELINE | DT_CALCRECT | DT_EXPANDTABS,
         {0, 0, 100, 100},
         13,
         {0, 0, 62, 13}},
        {"The quick brown fox jumps over the lazy dog",
         -1,
         DT_WORDBREAK | DT_CALCRECT,
         {0, 0, 60, 0},
         65,
         {0, 0, 58, 65}},
        {"The quick brown fox jumps over the lazy dog",
         -1,
         DT_WORDBREAK,
         {0, 0, 60, 200},
         65,
         {0, 0, 60, 200}},
        {"Supercalifragilistic word",
         -1,
         DT_WORDBREAK | DT_CALCRECT,
         {0, 0, 40, 0},
         26,
         {0, 0, 98, 26}},
        {"The quick brown fox", -1, DT_CALCRECT, {0, 0, 20, 0}, 13, {0, 0, 105, 13}},
    };
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    for (const Case& c : cases) {
        RECT r = c.in;
        int height = DrawTextA(dc, c.text, c.count, &r, c.format);
        EXPECT_EQ(height, c.height) << c.text << " " << std::hex << c.format;
        EXPECT_EQ(r.left, c.out.left) << c.text;
        EXPECT_EQ(r.top, c.out.top) << c.text;
        EXPECT_EQ(r.right, c.out.right) << c.text << " " << std::hex << c.format;
        EXPECT_EQ(r.bottom, c.out.bottom) << c.text << " " << std::hex << c.format;
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
}

} // namespace
