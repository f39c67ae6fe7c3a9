// Bitmaps, resource modules and image lists, through the platform's calls
// only: the same cases run over hostwin and under Wine. The fixtures module
// (FIXTURE_MODULE) holds the bitmaps that tests/fixtures/make_fixtures.py
// writes; the expected pixels below follow from it.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#ifndef _WIN32
#include <hostwin/hostwin.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include <unistd.h>
#endif

namespace {

constexpr DWORD unchanged = 0xDEADBEEF; // a last error no call sets

struct Size {
    int width, height;
};

// Every case loads the fixtures as a data file, as the library's clients do,
// and on the host proves that it leaves no GDI object, image list or module.
class Graphics : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef _WIN32
        gdiObjects = hostwin_live_gdi_objects();
        imageLists = hostwin_live_image_lists();
        modules = hostwin_loaded_modules();
#endif
        module = LoadLibraryExA(FIXTURE_MODULE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr) << "loading " << FIXTURE_MODULE << ": error " << GetLastError();
    }

    void TearDown() override {
        if (module) {
            EXPECT_TRUE(FreeLibrary(module));
        }
#ifndef _WIN32
        EXPECT_EQ(hostwin_live_gdi_objects(), gdiObjects) << "GDI objects left behind";
        EXPECT_EQ(hostwin_live_image_lists(), imageLists) << "image lists left behind";
        EXPECT_EQ(hostwin_loaded_modules(), modules) << "modules left loaded";
#endif
    }

    HBITMAP load(LPCSTR name) {
        HBITMAP bitmap = LoadBitmapA(module, name);
        EXPECT_NE(bitmap, nullptr) << "LoadBitmapA(" << name << "): error " << GetLastError();
        return bitmap;
    }

    HMODULE module = nullptr;
#ifndef _WIN32
    size_t gdiObjects = 0, imageLists = 0, modules = 0;
#endif
};

BITMAP describe(HBITMAP bitmap) {
    BITMAP info = {};
    EXPECT_EQ(GetObjectA(bitmap, sizeof info, &info), int(sizeof info));
    return info;
}

// The bitmap's pixels as 0x00RRGGBB, rows top to bottom.
std::vector<uint32_t> pixelsOf(HBITMAP bitmap, Size size) {
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.width;
    info.bmiHeader.biHeight = -size.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(size_t(size.width) * size.height);
    EXPECT_EQ(GetDIBits(dc, bitmap, 0, size.height, pixels.data(), &info, DIB_RGB_COLORS),
              size.height);
    DeleteDC(dc);
    for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

// A resource that a load does not find, and the error it leaves.
struct MissingResource {
    const char* what;
    HINSTANCE module;
    LPCSTR name;
    DWORD error;
};

// --- LoadBitmapA -----------------------------------------------------------

TEST_F(Graphics, LoadBitmapFindsNamesCaseInsensitivelyAndNumbers) {
    const LPCSTR names[] = {"RED", "red", "Green", "bLuE", "#12", "#012", MAKEINTRESOURCEA(12)};
    for (LPCSTR name : names) {
        SCOPED_TRACE(IS_INTRESOURCE(name) ? "MAKEINTRESOURCE(12)" : name);
        HBITMAP bitmap = load(name);
        EXPECT_EQ(GetObjectType(bitmap), DWORD(OBJ_BITMAP));
        EXPECT_TRUE(DeleteObject(bitmap));
    }
}

TEST_F(Graphics, LoadBitmapFailuresLeaveWinesErrorCodes) {
    const MissingResource cases[] = {
        {"missing name", module, "MISSING", ERROR_RESOURCE_NAME_NOT_FOUND},
        {"digits name no number", module, "12", ERROR_RESOURCE_NAME_NOT_FOUND},
        {"missing number", module, MAKEINTRESOURCEA(13), ERROR_RESOURCE_NAME_NOT_FOUND},
        {"empty name", module, "", ERROR_RESOURCE_NAME_NOT_FOUND},
        {"null name", module, nullptr, ERROR_RESOURCE_NAME_NOT_FOUND},
        // The process module of a test program has no resources at all.
        {"process module", GetModuleHandleA(nullptr), "RED", ERROR_RESOURCE_DATA_NOT_FOUND},
        // A null module means the system's bitmaps, which have no "RED".
        {"null module", nullptr, "RED", ERROR_RESOURCE_NAME_NOT_FOUND},
    };
    for (const MissingResource& c : cases) {
        SCOPED_TRACE(c.what);
        SetLastError(unchanged);
        EXPECT_EQ(LoadBitmapA(c.module, c.name), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

// --- The system's objects ---------------------------------------------------

// What a main window's class is usually made of: stock brushes, the system's
// cursors and icons. They belong to the system: deleting one does nothing.
TEST_F(Graphics, StockObjectsStayWhateverIsDeleted) {
    struct Case {
        int index;
        DWORD type;
    } cases[] = {{WHITE_BRUSH, OBJ_BRUSH}, {BLACK_BRUSH, OBJ_BRUSH},  {NULL_BRUSH, OBJ_BRUSH},
                 {BLACK_PEN, OBJ_PEN},     {SYSTEM_FONT, OBJ_FONT},   {DEFAULT_GUI_FONT, OBJ_FONT},
                 {DC_BRUSH, OBJ_BRUSH},    {DEFAULT_PALETTE, OBJ_PAL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        HGDIOBJ object = GetStockObject(c.index);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(GetStockObject(c.index), object) << "one object for each number";
        EXPECT_EQ(GetObjectType(object), c.type);
        EXPECT_TRUE(DeleteObject(object));
        EXPECT_EQ(GetObjectType(object), c.type) << "still there";
    }
    for (int bad : {9, 99, -1}) {
        SetLastError(unchanged);
        EXPECT_EQ(GetStockObject(bad), nullptr) << bad;
        EXPECT_EQ(GetLastError(), unchanged) << bad;
    }
}

TEST_F(Graphics, SystemCursorsAndIconsAndWhereThereAreNone) {
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    EXPECT_NE(arrow, nullptr);
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
    EXPECT_NE(LoadCursorA(nullptr, IDC_IBEAM), arrow);
    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
    const MissingResource cases[] = {
        {"no such system cursor", nullptr, MAKEINTRESOURCEA(12345), ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"system cursors have no names", nullptr, "ARROW", ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"the process module has no resources", GetModuleHandleA(nullptr), IDC_ARROW,
         ERROR_RESOURCE_DATA_NOT_FOUND},
        {"the fixtures have no cursors", module, IDC_ARROW, ERROR_RESOURCE_TYPE_NOT_FOUND},
    };
    for (const MissingResource& c : cases) {
        SCOPED_TRACE(c.what);
        SetLastError(unchanged);
        EXPECT_EQ(LoadCursorA(c.module, c.name), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

// --- GetObjectA, GetDIBits -------------------------------------------------

// Resource bitmaps are device-dependent: Wine gives black-and-white ones one
// bit per pixel and every other the screen's 32, whatever the file's depth.
TEST_F(Graphics, GetObjectADescribesBitmapsAtWinesScreenDepth) {
    struct Case {
        const char* name;
        Size size;
        LONG widthBytes;
        WORD bitsPixel;
    } cases[] = {
        {"RED", {16, 16}, 64, 32},       {"STRIP", {48, 16}, 192, 32},
        {"ODD", {37, 16}, 148, 32},      {"NARROW", {8, 16}, 32, 32},
        {"TALL", {16, 32}, 64, 32},      {"DEPTH1", {16, 16}, 2, 1},
        {"INVERTED1", {16, 16}, 64, 32}, {"TINTED1", {16, 16}, 64, 32},
        {"DEPTH4", {16, 16}, 64, 32},    {"DEPTH8", {16, 16}, 64, 32},
        {"DEPTH16", {16, 16}, 64, 32},   {"DEPTH32", {16, 16}, 64, 32},
        {"TOPDOWN", {16, 16}, 64, 32},   {"CORE", {16, 16}, 64, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HBITMAP bitmap = load(c.name);
        BITMAP info = describe(bitmap);
        EXPECT_EQ(info.bmType, 0);
        EXPECT_EQ(info.bmWidth, c.size.width);
        EXPECT_EQ(info.bmHeight, c.size.height);
        EXPECT_EQ(info.bmWidthBytes, c.widthBytes);
        EXPECT_EQ(info.bmPlanes, 1);
        EXPECT_EQ(info.bmBitsPixel, c.bitsPixel);
        EXPECT_EQ(info.bmBits, nullptr);
        DeleteObject(bitmap);
    }
}

TEST_F(Graphics, GetObjectABufferSizes) {
    HBITMAP bitmap = load("RED");
    BITMAP info;
    char large[sizeof(BITMAP) * 4];
    EXPECT_EQ(GetObjectA(bitmap, 0, nullptr), int(sizeof(BITMAP)));
    EXPECT_EQ(GetObjectA(bitmap, sizeof info - 1, &info), 0);
    EXPECT_EQ(GetObjectA(bitmap, sizeof large, large), int(sizeof(BITMAP)));
    EXPECT_EQ(GetObjectA(bitmap, -1, &info), int(sizeof(BITMAP))) << "Wine takes the size unsigned";
    DeleteObject(bitmap);
}

// Pixels read back prove the decoding of each depth, palette, mask set and
// row order.
TEST_F(Graphics, DecodedPixels) {
    auto grey = [](int level) { return uint32_t(level) * 0x010101; };
    auto sixteen = [](int i) {
        return uint32_t((i * 17) & 255) << 16 | uint32_t((i * 53) & 255) << 8 | ((i * 101) & 255);
    };
    struct Probe {
        const char* name;
        Size size;
        int x, y;
        uint32_t rgb;
    } probes[] = {
        {"RED", {16, 16}, 5, 5, 0xFF0000},          {"GREEN", {16, 16}, 0, 15, 0x00FF00},
        {"BLUE", {16, 16}, 15, 0, 0x0000FF},        {"STRIP", {48, 16}, 15, 0, 0xFF0000},
        {"STRIP", {48, 16}, 16, 3, 0x00FF00},       {"STRIP", {48, 16}, 47, 15, 0x0000FF},
        {"DEPTH1", {16, 16}, 0, 0, 0x000000},       {"DEPTH1", {16, 16}, 1, 0, 0xFFFFFF},
        {"INVERTED1", {16, 16}, 0, 0, 0xFFFFFF},    {"TINTED1", {16, 16}, 0, 0, 0xFF0000},
        {"TINTED1", {16, 16}, 0, 1, 0x0000FF},      {"DEPTH4", {16, 16}, 0, 9, sixteen(0)},
        {"DEPTH4", {16, 16}, 7, 2, sixteen(7)},     {"DEPTH4", {16, 16}, 15, 0, sixteen(15)},
        {"DEPTH8", {16, 16}, 3, 0, grey(3 * 8)},    {"DEPTH8", {16, 16}, 1, 10, grey(21 * 8)},
        {"DEPTH8", {16, 16}, 15, 15, grey(13 * 8)}, {"DEPTH16", {16, 16}, 0, 0, 0xFF0000},
        {"DEPTH16", {16, 16}, 8, 12, 0x00FF00},     {"DEPTH32", {16, 16}, 7, 7, 0x00FF00},
        {"DEPTH32", {16, 16}, 8, 7, 0x0000FF},      {"CORE", {16, 16}, 2, 2, 0x00FF00},
        {"ODD", {37, 16}, 17, 4, 0xFF0000},         {"ODD", {37, 16}, 36, 4, 0x00FF00},
        {"#12", {16, 16}, 0, 0, 0xFFFF00},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(p.x) + "," +
                     std::to_string(p.y));
        HBITMAP bitmap = load(p.name);
        std::vector<uint32_t> pixels = pixelsOf(bitmap, p.size);
        EXPECT_EQ(pixels[size_t(p.y) * p.size.width + p.x], p.rgb);
        DeleteObject(bitmap);
    }
}

// Wine takes a resource whose rows are stored top-down (a negative height)
// but none of its pixels: the bitmap has the right size and is black.
TEST_F(Graphics, TopDownResourceLoadsBlackAsWineDoes) {
    HBITMAP bitmap = load("TOPDOWN");
    for (uint32_t pixel : pixelsOf(bitmap, {16, 16})) ASSERT_EQ(pixel, 0u);
    DeleteObject(bitmap);
}

// --- DeleteObject, GetObjectType -------------------------------------------

TEST_F(Graphics, DeletedBitmapIsStale) {
    HBITMAP bitmap = load("RED");
    SetLastError(unchanged);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteObject(nullptr));
    EXPECT_EQ(GetLastError(), unchanged) << "DeleteObject sets no error";

    // Wine's GetObjectA leaves the last error alone for a stale handle in
    // most runs, but not all: it is not checked.
    BITMAP info;
    EXPECT_EQ(GetObjectA(bitmap, sizeof info, &info), 0);
    EXPECT_EQ(GetObjectA(nullptr, sizeof info, &info), 0);
    SetLastError(unchanged);
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    SetLastError(unchanged);
    EXPECT_EQ(GetObjectType(nullptr), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

// --- Modules ---------------------------------------------------------------

// Each data-file load is a mapping of its own; a freed one is stale.
TEST_F(Graphics, DataFileLoadsAreSeparate) {
    HMODULE second = LoadLibraryExA(FIXTURE_MODULE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, module);
    EXPECT_EQ(GetModuleHandleA(FIXTURE_MODULE), nullptr) << "data files are not loaded modules";
    EXPECT_TRUE(FreeLibrary(second));

    SetLastError(unchanged);
    EXPECT_FALSE(FreeLibrary(second));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_EXE_FORMAT));
    SetLastError(unchanged);
    EXPECT_EQ(LoadBitmapA(second, "RED"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_DATA_NOT_FOUND));

    HBITMAP red = load("RED"); // the first load is untouched
    DeleteObject(red);
}

// Ordinary loads of one module share a handle and count references; a data
// file load of a module already loaded shares it too.
TEST_F(Graphics, OrdinaryLoadsShareOneCountedHandle) {
    HMODULE first = LoadLibraryA(FIXTURE_MODULE);
    ASSERT_NE(first, nullptr) << "error " << GetLastError();
    EXPECT_EQ(LoadLibraryA(FIXTURE_MODULE), first);
    EXPECT_EQ(LoadLibraryExA(FIXTURE_MODULE, nullptr, LOAD_LIBRARY_AS_DATAFILE), first);
    EXPECT_EQ(GetModuleHandleA(FIXTURE_MODULE), first);
    HBITMAP blue = LoadBitmapA(first, "BLUE");
    EXPECT_NE(blue, nullptr);
    DeleteObject(blue);

    for (int reference = 0; reference < 3; ++reference) EXPECT_TRUE(FreeLibrary(first));
    SetLastError(unchanged);
    EXPECT_FALSE(FreeLibrary(first));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
    SetLastError(unchanged);
    EXPECT_EQ(GetModuleHandleA(FIXTURE_MODULE), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
}

TEST_F(Graphics, ModuleLoadFailures) {
    struct Case {
        const char* what;
        LPCSTR name;
        DWORD flags;
        DWORD error;
    } cases[] = {
        {"missing data file", "no_such_module.dll", LOAD_LIBRARY_AS_DATAFILE, ERROR_FILE_NOT_FOUND},
        {"missing module", "no_such_module.dll", 0, ERROR_MOD_NOT_FOUND},
        {"null name", nullptr, LOAD_LIBRARY_AS_DATAFILE, ERROR_INVALID_PARAMETER},
        {"empty name", "", LOAD_LIBRARY_AS_DATAFILE, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLastError(unchanged);
        EXPECT_EQ(LoadLibraryExA(c.name, nullptr, c.flags), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
    SetLastError(unchanged);
    EXPECT_EQ(LoadLibraryA("no_such_module.dll"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
    SetLastError(unchanged);
    EXPECT_FALSE(FreeLibrary(nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
}

// --- Image lists -----------------------------------------------------------

TEST_F(Graphics, ImageListCreateRejectsEmptyImages) {
    const Size empty[] = {{0, 16}, {16, 0}, {0, 0}, {-1, 16}, {16, -1}};
    for (Size size : empty) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        EXPECT_EQ(ImageList_Create(size.width, size.height, ILC_MASK, 3, 0), nullptr);
    }
    // Negative counts are only hints, and Wine takes them.
    HIMAGELIST list = ImageList_Create(16, 16, ILC_MASK, -1, -1);
    ASSERT_NE(list, nullptr);
    int cx = 0, cy = 0;
    EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_TRUE(ImageList_Destroy(list));
}

// One image per whole 16 columns; each bitmap is deleted right after its add,
// as the library does, so the list must hold copies.
TEST_F(Graphics, ImageListAddCutsOneImagePerWidth) {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_MASK, 3, 0);
    ASSERT_NE(list, nullptr);
    struct Step {
        const char* name;
        int index;
        int countAfter;
    } steps[] = {
        {"STRIP", 0, 3},  // 48 wide: three images
        {"RED", 3, 4},    // past the initial three: the list grows
        {"ODD", 4, 6},    // 37 wide: two whole images, the rest dropped
        {"TALL", 6, 7},   // 32 high: cut to the list's height
        {"DEPTH1", 7, 8}, // monochrome
        {"NARROW", 8, 8}, // 8 wide: Wine adds nothing yet answers the next index
        {"BLUE", 8, 9},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        HBITMAP bitmap = load(step.name);
        EXPECT_EQ(ImageList_Add(list, bitmap, nullptr), step.index);
        EXPECT_TRUE(DeleteObject(bitmap));
        EXPECT_EQ(ImageList_GetImageCount(list), step.countAfter);
    }
    EXPECT_TRUE(ImageList_Destroy(list));
}

TEST_F(Graphics, ImageListAddAtOtherImageSizes) {
    HBITMAP red = load("RED"), strip = load("STRIP");
    HIMAGELIST small = ImageList_Create(8, 8, ILC_COLOR24, 1, 1);
    EXPECT_EQ(ImageList_Add(small, red, nullptr), 0);
    EXPECT_EQ(ImageList_GetImageCount(small), 2);
    HIMAGELIST large = ImageList_Create(32, 32, ILC_COLOR24, 1, 1);
    EXPECT_EQ(ImageList_Add(large, red, nullptr), 0);
    EXPECT_EQ(ImageList_Add(large, strip, nullptr), 0);
    EXPECT_EQ(ImageList_GetImageCount(large), 1);
    EXPECT_TRUE(ImageList_Destroy(small));
    EXPECT_TRUE(ImageList_Destroy(large));
    DeleteObject(red);
    DeleteObject(strip);
}

TEST_F(Graphics, ImageListAddFailures) {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_MASK, 3, 0);
    HBITMAP red = load("RED"), gone = load("GREEN");
    DeleteObject(gone);
    EXPECT_EQ(ImageList_Add(list, nullptr, nullptr), -1);
    EXPECT_EQ(ImageList_Add(list, gone, nullptr), -1);
    EXPECT_EQ(ImageList_Add(list, reinterpret_cast<HBITMAP>(module), nullptr), -1);
    EXPECT_EQ(ImageList_Add(nullptr, red, nullptr), -1);
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    // Wine takes any mask handle, even one that names no bitmap.
    EXPECT_EQ(ImageList_Add(list, red, red), 0);
    EXPECT_EQ(ImageList_Add(list, red, gone), 1);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    ImageList_Destroy(list);
    DeleteObject(red);
}

TEST_F(Graphics, DestroyedImageListIsStale) {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_MASK, 3, 0);
    HBITMAP red = load("RED");
    ASSERT_EQ(ImageList_Add(list, red, nullptr), 0);
    int cx = -7, cy = -7;
    EXPECT_FALSE(ImageList_GetIconSize(list, nullptr, &cy));
    EXPECT_FALSE(ImageList_GetIconSize(list, &cx, nullptr));
    EXPECT_TRUE(ImageList_Destroy(list));

    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(ImageList_Add(list, red, nullptr), -1);
    EXPECT_FALSE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_FALSE(ImageList_Destroy(nullptr));
    EXPECT_EQ(ImageList_GetImageCount(nullptr), 0);
    EXPECT_FALSE(ImageList_GetIconSize(nullptr, &cx, &cy));
    EXPECT_EQ(cx, -7);
    EXPECT_EQ(cy, -7);
    DeleteObject(red);
}

// The tree view's sequence: a 16x16 list of three bitmaps, each deleted after
// its add; a name that is missing gives a null bitmap and so -1.
TEST_F(Graphics, ThreeBitmapsGiveIndicesZeroOneTwo) {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_MASK, 3, 0);
    ASSERT_NE(list, nullptr);
    const char* names[] = {"RED", "GREEN", "BLUE", "MISSING"};
    const int expected[] = {0, 1, 2, -1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        HBITMAP bitmap = LoadBitmapA(module, names[i]);
        EXPECT_EQ(ImageList_Add(list, bitmap, nullptr), expected[i]);
        DeleteObject(bitmap);
    }
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    EXPECT_TRUE(ImageList_Destroy(list));
}

#ifndef _WIN32
// --- Host only: the loader against damaged files, the counters, threads ----

namespace fs = std::filesystem;

// A folder of its own, removed with everything in it.
struct TempFolder {
    TempFolder() {
        static int serial = 0;
        path = fs::temp_directory_path() /
               ("ctlkit-graphics-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    void write(const std::string& file, const std::vector<char>& bytes, size_t length) const {
        std::ofstream out(path / file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(length));
    }
    fs::path path;
};

std::vector<char> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<fs::path> bitmapFiles(const char* folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".bmp") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

HBITMAP loadFile(const fs::path& path) {
    return static_cast<HBITMAP>(
        LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}

TEST_F(Graphics, MalformedFilesLoadAsNull) {
    std::vector<fs::path> files = bitmapFiles(FIXTURE_MALFORMED_FOLDER);
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        SetLastError(unchanged);
        EXPECT_EQ(loadFile(file), nullptr);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
    }
}

// A file cut short of its last byte loses pixels, so none may load; run
// under ASan this also proves no read goes past the data. Every cut through
// the headers and palette, then a spread of cuts through the pixels.
TEST_F(Graphics, TruncatedFixturesLoadAsNull) {
    TempFolder folder;
    const fs::path cut = folder.path / "cut.bmp";
    for (const fs::path& file : bitmapFiles(FIXTURE_BITMAP_FOLDER)) {
        SCOPED_TRACE(file.filename().string());
        std::vector<char> bytes = readFile(file);
        for (size_t length = 0; length < bytes.size();
             length = length < 300 || length + 97 >= bytes.size() - 1 ? length + 1 : length + 97) {
            folder.write("cut.bmp", bytes, length);
            HBITMAP bitmap = loadFile(cut);
            EXPECT_EQ(bitmap, nullptr) << "cut to " << length << " of " << bytes.size() << " bytes";
            DeleteObject(bitmap);
        }
        folder.write("cut.bmp", bytes, bytes.size());
        HBITMAP whole = loadFile(cut);
        EXPECT_NE(whole, nullptr);
        DeleteObject(whole);
    }
}

// Random damage, mostly to the headers: a file loads or not, and whatever
// loads is a sane bitmap whose every pixel can be read.
TEST_F(Graphics, DamagedFixturesNeverCrash) {
    TempFolder folder;
    const fs::path damagedFile = folder.path / "damaged.bmp";
    std::mt19937 random(20240611);
    for (const fs::path& file : bitmapFiles(FIXTURE_BITMAP_FOLDER)) {
        const std::vector<char> original = readFile(file);
        const uint32_t extremes[] = {0,
                                     1,
                                     0x7FFFFFFF,
                                     0x80000000,
                                     0xFFFFFFFF,
                                     uint32_t(original.size()),
                                     uint32_t(original.size() + 1)};
        for (int round = 0; round < 150; ++round) {
            std::vector<char> bytes = original;
            int changes = 1 + int(random() % 3);
            for (int i = 0; i < changes; ++i) {
                size_t span = random() % 4 ? std::min<size_t>(bytes.size(), 70) : bytes.size();
                size_t at = random() % (span - 3);
                if (random() % 2) {
                    bytes[at] = char(random());
                } else {
                    uint32_t value = extremes[random() % std::size(extremes)];
                    for (int b = 0; b < 4; ++b) bytes[at + b] = char(value >> (8 * b));
                }
            }
            folder.write("damaged.bmp", bytes, bytes.size());
            HBITMAP bitmap = loadFile(damagedFile);
            if (!bitmap) continue;
            BITMAP info = describe(bitmap);
            ASSERT_GT(info.bmWidth, 0);
            ASSERT_GT(info.bmHeight, 0);
            ASSERT_LE(int64_t(info.bmWidth) * info.bmHeight, int64_t(1) << 24);
            pixelsOf(bitmap, {info.bmWidth, info.bmHeight});
            DeleteObject(bitmap);
        }
    }
}

// Only a shared library is a module here: not a folder, nor any other file.
TEST_F(Graphics, OnlySharedLibrariesAreModulesOnTheHost) {
    for (const char* path : {FIXTURE_BITMAP_FOLDER, FIXTURE_BITMAP_FOLDER "/red.bmp"}) {
        SCOPED_TRACE(path);
        SetLastError(unchanged);
        EXPECT_EQ(LoadLibraryA(path), nullptr);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_EXE_FORMAT));
    }
}

// The module's .res file, cut anywhere, is refused whole or, cut exactly
// between two entries, taken as the shorter file it then is; each cut sits
// at the very end of a buffer in the program, so that under ASan any read
// past it is caught. The program's own module holds it meanwhile.
TEST_F(Graphics, TruncatedResourceFilesAreRefusedWhole) {
    static unsigned char space[4096];
    std::vector<char> res = readFile(FIXTURE_RES);
    ASSERT_GT(res.size(), 1000u);
    res.resize(1000); // the empty entry, RED's and part of GREEN's
    HMODULE program = GetModuleHandleA(nullptr);
    size_t accepted = 0;
    for (size_t length = 0; length <= res.size(); ++length) {
        unsigned char* at = space + sizeof space - length;
        std::copy(res.begin(), res.begin() + length, at);
        if (!hostwin_register_resources(at, length)) continue;
        ++accepted;
        HBITMAP red = LoadBitmapA(program, "RED");
        if (red) DeleteObject(red);
        hostwin_unregister_resources(at);
    }
    EXPECT_EQ(accepted, 3u) << "no bytes, the empty entry, and RED's";
    SetLastError(unchanged);
    EXPECT_EQ(FindResourceA(program, "RED", RT_BITMAP), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_DATA_NOT_FOUND));
    EXPECT_FALSE(hostwin_register_resources(res.data(), res.size())) << "not in a module";
}

TEST_F(Graphics, CountersFollowEveryResource) {
    const size_t objects = hostwin_live_gdi_objects(), lists = hostwin_live_image_lists(),
                 loads = hostwin_loaded_modules();
    HBITMAP red = load("RED");
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(hostwin_live_gdi_objects(), objects + 2);
    HIMAGELIST list = ImageList_Create(16, 16, ILC_MASK, 3, 0);
    EXPECT_EQ(hostwin_live_image_lists(), lists + 1);
    HMODULE again = LoadLibraryA(FIXTURE_MODULE);
    EXPECT_EQ(LoadLibraryA(FIXTURE_MODULE), again);
    EXPECT_EQ(hostwin_loaded_modules(), loads + 2) << "every reference counts";

    FreeLibrary(again);
    FreeLibrary(again);
    ImageList_Destroy(list);
    DeleteDC(dc);
    DeleteObject(red);
    EXPECT_EQ(hostwin_live_gdi_objects(), objects);
    EXPECT_EQ(hostwin_live_image_lists(), lists);
    EXPECT_EQ(hostwin_loaded_modules(), loads);
}

// The tables are shared by every thread.
TEST_F(Graphics, TablesAreSafeAcrossThreads) {
    HIMAGELIST shared = ImageList_Create(16, 16, ILC_MASK, 3, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                HMODULE own = LoadLibraryExA(FIXTURE_MODULE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
                HBITMAP strip = LoadBitmapA(own, "STRIP");
                ImageList_Add(shared, strip, nullptr);
                DeleteObject(strip);
                FreeLibrary(own);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(ImageList_GetImageCount(shared), 4 * 200 * 3);
    ImageList_Destroy(shared);
}
#endif

} // namespace
