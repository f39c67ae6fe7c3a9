// A module's resources through the platform's calls: FindResourceA and the
// data it leads to, LoadStringA, LoadImageA and ImageList_LoadImageA. The
// same cases run over hostwin and under Wine against the fixtures module
// (tests/fixtures: fixtures.rc and texts.rc).
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr DWORD unchanged = 0xDEADBEEF; // a last error no call sets

class Resources : public ::testing::Test {
protected:
    void SetUp() override {
        module = LoadLibraryExA(FIXTURE_MODULE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr) << "loading " << FIXTURE_MODULE << ": error " << GetLastError();
    }
    void TearDown() override {
        if (module) {
            EXPECT_TRUE(FreeLibrary(module));
        }
    }
    HMODULE module = nullptr;
};

std::string describe(LPCSTR name) {
    return IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name))
                                : std::string("\"") + name + "\"";
}

TEST_F(Resources, FindResourceByNumberAndTextInAnyCase) {
    struct Case {
        LPCSTR name, type;
        DWORD size;
        const char* data;
    } cases[] = {
        {"BLOB", RT_RCDATA, 5, "abc\x01\x02"},
        {"blob", MAKEINTRESOURCEA(10), 5, "abc\x01\x02"},
        {"Blob", "#10", 5, "abc\x01\x02"},
        {MAKEINTRESOURCEA(7), RT_RCDATA, 5, "seven"},
        {"#7", RT_RCDATA, 5, "seven"},
        {"NOTE", "TEXTFILE", 34, "a resource of a type named by text"},
        {"note", "textFile", 34, "a resource of a type named by text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.name) + " of type " + describe(c.type));
        HRSRC found = FindResourceA(module, c.name, c.type);
        ASSERT_NE(found, nullptr) << GetLastError();
        EXPECT_EQ(SizeofResource(module, found), c.size);
        HGLOBAL loaded = LoadResource(module, found);
        ASSERT_NE(loaded, nullptr);
        const void* data = LockResource(loaded);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::memcmp(data, c.data, c.size), 0);
    }
    // A bitmap resource is the file without its 14-byte file header.
    HRSRC red = FindResourceA(module, "RED", RT_BITMAP);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(SizeofResource(module, red), 16u * 16 * 3 + 40);
    const BITMAPINFOHEADER* header =
        static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module, red)));
    EXPECT_EQ(header->biSize, 40u);
    EXPECT_EQ(header->biWidth, 16);
}

TEST_F(Resources, FindResourceFailuresLeaveWinesErrorCodes) {
    struct Case {
        const char* what;
        HMODULE module;
        LPCSTR name, type;
        DWORD error;
    } cases[] = {
        {"missing name", module, "MISSING", RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"missing number", module, MAKEINTRESOURCEA(8), RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"digits are a text", module, "7", RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"missing type", module, "BLOB", RT_MENU, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"missing text type", module, "NOTE", "NOSUCHTYPE", ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"another type's name", module, "NOTE", RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},
        // A test program has no resources of its own; NULL means it.
        {"process module", GetModuleHandleA(nullptr), "BLOB", RT_RCDATA,
         ERROR_RESOURCE_DATA_NOT_FOUND},
        {"null module", nullptr, "BLOB", RT_RCDATA, ERROR_RESOURCE_DATA_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLastError(unchanged);
        EXPECT_EQ(FindResourceA(c.module, c.name, c.type), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_FALSE(FreeResource(LoadResource(module, FindResourceA(module, "BLOB", RT_RCDATA))));
}

// Texts sit sixteen to a block; a block of another language is not taken
// while an English one exists.
TEST_F(Resources, LoadStringCopiesWhatFitsAndEndsIt) {
    struct Case {
        UINT id;
        int size;
        int length;
        const char* text;
    } cases[] = {
        {1, 64, 3, "One"},
        {1, 4, 3, "One"},
        {1, 3, 2, "On"},
        {1, 1, 0, ""},
        {2, 64, 0, ""}, // a gap in a block
        {3, 64, 5, "Three"},
        {4, 64, 0, ""}, // only in German
        {15, 64, 7, "Fifteen"},
        {16, 64, 7, "Sixteen"},
        {100, 64, 32, "A text of exactly thirty-two ch."},
        {100, 32, 31, "A text of exactly thirty-two ch"},
        {65535, 64, 15, "The last number"},
        {0x10001, 64, 3, "One"}, // only the low word counts
        {999, 64, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text " + std::to_string(c.id) + " into " + std::to_string(c.size));
        char buffer[80];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(LoadStringA(module, c.id, buffer, c.size), c.length);
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(buffer[c.size], '#') << "nothing written past the size";
    }
    char untouched[4] = "xyz";
    EXPECT_EQ(LoadStringA(module, 1, untouched, 0), -1) << "Wine's answer for no room at all";
    EXPECT_STREQ(untouched, "xyz");
    char empty[8] = "xyz";
    EXPECT_EQ(LoadStringA(GetModuleHandleA(nullptr), 1, empty, sizeof empty), 0);
    EXPECT_STREQ(empty, "");
}

BITMAP sizeOf(HANDLE bitmap) {
    BITMAP info = {};
    EXPECT_EQ(GetObjectA(bitmap, sizeof info, &info), int(sizeof info));
    return info;
}

TEST_F(Resources, LoadImageLoadsBitmapsAndStretchesThem) {
    struct Case {
        LPCSTR name;
        int cx, cy;
        LONG width, height;
    } cases[] = {
        {"RED", 0, 0, 16, 16},
        {"STRIP", 0, 0, 48, 16},
        {"#12", 0, 0, 16, 16},
        {"STRIP", 24, 8, 24, 8},
        {"RED", 32, 0, 32, 16},
        {"RED", 0, 4, 16, 4},
        {MAKEINTRESOURCEA(12), 16, 16, 16, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.name) + " at " + std::to_string(c.cx) + "x" + std::to_string(c.cy));
        HANDLE image = LoadImageA(module, c.name, IMAGE_BITMAP, c.cx, c.cy, LR_DEFAULTCOLOR);
        ASSERT_NE(image, nullptr) << GetLastError();
        BITMAP info = sizeOf(image);
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(info.bmHeight, c.height);
        EXPECT_TRUE(DeleteObject(image));
    }
    // The stretched strip keeps its colours: red, green, blue thirds.
    HANDLE strip = LoadImageA(module, "STRIP", IMAGE_BITMAP, 6, 2, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO header = {};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = 6;
    header.bmiHeader.biHeight = -2;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    uint32_t pixels[12] = {};
    EXPECT_EQ(GetDIBits(dc, static_cast<HBITMAP>(strip), 0, 2, pixels, &header, DIB_RGB_COLORS), 2);
    EXPECT_EQ(pixels[0] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(pixels[3] & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(pixels[11] & 0xFFFFFF, 0x0000FFu);
    DeleteDC(dc);
    DeleteObject(strip);

    std::string file = std::string(FIXTURE_BITMAP_FOLDER) + "/strip.bmp";
    HANDLE fromFile = LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    ASSERT_NE(fromFile, nullptr) << file << ": " << GetLastError();
    EXPECT_EQ(sizeOf(fromFile).bmWidth, 48);
    DeleteObject(fromFile);
}

TEST_F(Resources, LoadImageFailures) {
    struct Case {
        const char* what;
        HMODULE module;
        LPCSTR name;
        UINT flags;
        DWORD error;
    } cases[] = {
        {"missing name", module, "MISSING", 0, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"process module", GetModuleHandleA(nullptr), "RED", 0, ERROR_RESOURCE_DATA_NOT_FOUND},
        {"missing file", nullptr, "no_such_file.bmp", LR_LOADFROMFILE, ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLastError(unchanged);
        EXPECT_EQ(LoadImageA(c.module, c.name, IMAGE_BITMAP, 0, 0, c.flags), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST_F(Resources, ImageListLoadImageCutsTheBitmap) {
    struct Case {
        LPCSTR name;
        int cx;
        COLORREF mask;
        int count, width, height;
    } cases[] = {
        {"STRIP", 16, CLR_NONE, 3, 16, 16},       {"STRIP", 0, CLR_NONE, 3, 16, 16},
        {"STRIP", 20, RGB(255, 0, 0), 2, 20, 16}, {"TALL", 16, CLR_DEFAULT, 1, 16, 32},
        {"ODD", 0, CLR_NONE, 2, 16, 16},          {"#12", 8, CLR_NONE, 2, 8, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.name) + " cut at " + std::to_string(c.cx));
        HIMAGELIST list =
            ImageList_LoadImageA(module, c.name, c.cx, 1, c.mask, IMAGE_BITMAP, LR_DEFAULTCOLOR);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(ImageList_GetImageCount(list), c.count);
        int cx = 0, cy = 0;
        EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
        EXPECT_EQ(cx, c.width);
        EXPECT_EQ(cy, c.height);
        HBITMAP red = LoadBitmapA(module, "RED");
        EXPECT_EQ(ImageList_AddMasked(list, red, RGB(0, 0, 0)), c.count) << "appends";
        DeleteObject(red);
        EXPECT_TRUE(ImageList_Destroy(list));
    }
    EXPECT_EQ(ImageList_LoadImageA(module, "MISSING", 16, 1, CLR_NONE, IMAGE_BITMAP, 0), nullptr);
    HIMAGELIST bitmaps = ImageList_LoadBitmap(module, "RED", 16, 1, CLR_NONE);
    EXPECT_EQ(ImageList_GetImageCount(bitmaps), 1);
    ImageList_Destroy(bitmaps);
    EXPECT_EQ(ImageList_AddMasked(nullptr, nullptr, CLR_NONE), -1);
}

} // namespace
