// Fonts and text measures: the stock fonts and made ones measure text as
// Wine's own fonts do, and every control keeps the font it is given.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "controls.h"

namespace {

OwnerWindow ownerWindow;

constexpr char kSample[] = "The quick brown fox";

struct Measures {
    LONG height, average, maximum, weight, sampleWidth;
};

// The measures of the font in a fresh device context of the screen.
Measures measure(HGDIOBJ font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm = {};
    EXPECT_TRUE(GetTextMetricsA(dc, &tm));
    SIZE size = {};
    EXPECT_TRUE(GetTextExtentPoint32A(dc, kSample, int(std::strlen(kSample)), &size));
    EXPECT_EQ(size.cy, tm.tmHeight);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {tm.tmHeight, tm.tmAveCharWidth, tm.tmMaxCharWidth, tm.tmWeight, size.cx};
}

void expectMeasures(const Measures& got, const Measures& want) {
    EXPECT_EQ(got.height, want.height);
    EXPECT_EQ(got.average, want.average);
    EXPECT_EQ(got.maximum, want.maximum);
    EXPECT_EQ(got.weight, want.weight);
    EXPECT_EQ(got.sampleWidth, want.sampleWidth);
}

TEST(Fonts, StockFontsMeasureAsWinesOwn) {
    struct Case {
        int stock;
        LONG lfHeight, lfWidth, lfWeight;
        const char* face;
        Measures measures;
    } cases[] = {
        {OEM_FIXED_FONT, 12, 0, 400, "", {11, 6, 13, 400, 114}},
        {ANSI_FIXED_FONT, 12, 0, 400, "Courier", {11, 6, 13, 400, 114}},
        {ANSI_VAR_FONT, 12, 0, 400, "MS Sans Serif", {11, 5, 28, 400, 100}},
        {SYSTEM_FONT, 16, 7, 700, "System", {16, 7, 16, 700, 118}},
        {DEVICE_DEFAULT_FONT, 16, 0, 700, "System", {16, 9, 20, 700, 136}},
        {SYSTEM_FIXED_FONT, 16, 0, 400, "Courier", {16, 8, 18, 400, 152}},
        {DEFAULT_GUI_FONT, -11, 0, 400, "MS Shell Dlg", {13, 7, 16, 400, 105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock);
        HGDIOBJ font = GetStockObject(c.stock);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
        LOGFONTA logical = {};
        EXPECT_EQ(GetObjectA(font, sizeof logical, &logical), int(sizeof logical));
        EXPECT_EQ(logical.lfHeight, c.lfHeight);
        EXPECT_EQ(logical.lfWidth, c.lfWidth);
        EXPECT_EQ(logical.lfWeight, c.lfWeight);
        EXPECT_STREQ(logical.lfFaceName, c.face);
        expectMeasures(measure(font), c.measures);
    }
}

// Tahoma serves its own name, "MS Shell Dlg" and "System"; one other face
// serves every other name.
TEST(Fonts, MadeFontsMeasureByFaceHeightAndWeight) {
    struct Case {
        const char* face;
        int height, weight;
        Measures measures;
    } cases[] = {
        {"Tahoma", -11, FW_NORMAL, {13, 7, 16, 400, 105}},
        {"MS Shell Dlg", -11, FW_NORMAL, {13, 7, 16, 400, 105}},
        {"tahoma", -13, FW_NORMAL, {16, 8, 19, 400, 122}},
        {"Tahoma", 16, FW_NORMAL, {16, 8, 19, 400, 122}},
        {"System", 0, FW_NORMAL, {16, 8, 19, 400, 122}},
        {"Tahoma", -11, FW_BOLD, {13, 8, 17, 700, 118}},
        {"Arial", -11, FW_NORMAL, {13, 6, 31, 400, 115}},
        {"Courier New", -13, FW_NORMAL, {15, 7, 37, 400, 132}},
        {"MS Sans Serif", 16, FW_NORMAL, {16, 7, 39, 400, 143}},
        {"", 0, FW_DONTCARE, {16, 7, 39, 400, 143}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.face << " " << c.height << " " << c.weight);
        HFONT font = CreateFontA(c.height, 0, 0, 0, c.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 0, 0, 0, 0, c.face);
        ASSERT_NE(font, nullptr);
        expectMeasures(measure(font), c.measures);
        EXPECT_TRUE(DeleteObject(font));
    }
}

TEST(Fonts, AFontKeepsItsDescription) {
    LOGFONTA asked = {};
    asked.lfHeight = -13;
    asked.lfWeight = FW_BOLD;
    asked.lfItalic = TRUE;
    asked.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(asked.lfFaceName, "Tahoma");
    HFONT font = CreateFontIndirectA(&asked);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(GetObjectA(font, 0, nullptr), int(sizeof(LOGFONTA)));
    LOGFONTA got = {};
    EXPECT_EQ(GetObjectA(font, sizeof got, &got), int(sizeof got));
    EXPECT_EQ(std::memcmp(&got, &asked, sizeof got), 0);
    EXPECT_EQ(GetObjectA(font, 8, &got), 8);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_FALSE(DeleteObject(font));
}

TEST(Fonts, ADeviceContextStartsWithTheSystemFont) {
    HDC dc = GetDC(nullptr);
    ASSERT_NE(dc, nullptr);
    HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
    EXPECT_EQ(SelectObject(dc, gui), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), gui);
    SIZE size = {-1, -1};
    EXPECT_TRUE(GetTextExtentPoint32A(dc, "", 0, &size));
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0) << "an empty text has no height";
    EXPECT_TRUE(GetTextExtentPoint32A(dc, "x", 1, &size));
    EXPECT_EQ(size.cy, 16);
    EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
}

TEST(Fonts, EveryControlKeepsTheFontItIsGiven) {
    InitCommonControls();
    HFONT font =
        CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    for (const char* name : {"BUTTON", "STATIC", "EDIT", "LISTBOX", WC_TREEVIEWA}) {
        SCOPED_TRACE(name);
        HWND control = CreateWindowExA(0, name, "", WS_CHILD, 0, 0, 100, 50, ownerWindow.hwnd(),
                                       nullptr, nullptr, nullptr);
        ASSERT_NE(control, nullptr);
        LRESULT first = SendMessageA(control, WM_GETFONT, 0, 0);
        if (std::strcmp(name, WC_TREEVIEWA) == 0)
            EXPECT_NE(first, 0) << "the tree has a font of its own";
        else
            EXPECT_EQ(first, 0);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        EXPECT_EQ(SendMessageA(control, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
        DestroyWindow(control);
    }
    DeleteObject(font);
}

} // namespace
