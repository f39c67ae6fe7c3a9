// The GDI object table: bitmaps and device contexts, and the stock objects
// beside it. Objects are immutable once made, so readers share them without
// a lock.
#include "gdi32/gdi.h"
#include "gdi32/handle_table.h"

#include <hostwin/hostwin.h>

#include <algorithm>
#include <cstring>

namespace hostwin {
namespace {

struct GdiObject {
    DWORD type;
    std::shared_ptr<const Bitmap> bitmap; // for OBJ_BITMAP
    std::shared_ptr<const Font> font;     // for OBJ_FONT
};

HandleTable<const GdiObject>& objects() {
    static HandleTable<const GdiObject> table(0x05000000, 4);
    return table;
}

uintptr_t key(const void* handle) {
    return reinterpret_cast<uintptr_t>(handle);
}

// The stock objects have handles of their own, below the table's, one for
// each GetStockObject number; they are never deleted.
constexpr uintptr_t stockBase = 0x01900020;
constexpr DWORD stockTypes[] = {OBJ_BRUSH, OBJ_BRUSH, OBJ_BRUSH, OBJ_BRUSH, OBJ_BRUSH,
                                OBJ_BRUSH, OBJ_PEN,   OBJ_PEN,   OBJ_PEN,   0,
                                OBJ_FONT,  OBJ_FONT,  OBJ_FONT,  OBJ_FONT,  OBJ_FONT,
                                OBJ_PAL,   OBJ_FONT,  OBJ_FONT,  OBJ_BRUSH, OBJ_PEN}; // 0 (9): none

// The system colours' brushes follow them.
constexpr uintptr_t systemBrushBase = stockBase + 0x40;
constexpr uintptr_t systemBrushes = 31;

DWORD stockType(const void* handle) {
    uintptr_t index = key(handle) - stockBase;
    if (index < sizeof stockTypes / sizeof *stockTypes) return stockTypes[index];
    return key(handle) - systemBrushBase < systemBrushes ? OBJ_BRUSH : 0;
}

std::shared_ptr<const GdiObject> find(const void* handle, DWORD type) {
    auto object = objects().find(key(handle));
    return object && object->type == type ? object : nullptr;
}

} // namespace

HBITMAP addBitmap(Bitmap bitmap) {
    auto object = std::make_shared<const GdiObject>(
        GdiObject{OBJ_BITMAP, std::make_shared<const Bitmap>(std::move(bitmap)), nullptr});
    return reinterpret_cast<HBITMAP>(objects().add(std::move(object)));
}

HFONT addFont(Font font) {
    auto object = std::make_shared<const GdiObject>(
        GdiObject{OBJ_FONT, nullptr, std::make_shared<const Font>(std::move(font))});
    return reinterpret_cast<HFONT>(objects().add(std::move(object)));
}

std::shared_ptr<const Font> findFont(HGDIOBJ handle) {
    if (stockType(handle) == OBJ_FONT) return stockFont(static_cast<int>(key(handle) - stockBase));
    auto object = find(handle, OBJ_FONT);
    return object ? object->font : nullptr;
}

std::shared_ptr<const Bitmap> findBitmap(HGDIOBJ handle) {
    auto object = find(handle, OBJ_BITMAP);
    return object ? object->bitmap : nullptr;
}

HDC addPaintDC() {
    auto object = std::make_shared<const GdiObject>(GdiObject{OBJ_DC, nullptr, nullptr});
    return reinterpret_cast<HDC>(objects().add(std::move(object)));
}

bool releasePaintDC(HDC dc) {
    if (!find(dc, OBJ_DC) || !objects().remove(key(dc))) return false;
    forgetAttributes(dc);
    return true;
}

HBRUSH systemBrush(int index) {
    return reinterpret_cast<HBRUSH>(systemBrushBase + uintptr_t(index));
}

} // namespace hostwin

using namespace hostwin;

HGDIOBJ WINAPI GetStockObject(int index) {
    if (index < 0 || !stockType(reinterpret_cast<void*>(stockBase + index))) return nullptr;
    return reinterpret_cast<HGDIOBJ>(stockBase + index);
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    if (stockType(object)) return TRUE;
    return objects().remove(key(object)) ? TRUE : FALSE;
}

// As the platform's: with no buffer, the size a buffer needs; a buffer
// shorter than a BITMAP gets nothing, one shorter than a LOGFONTA as much
// of it as fits. The size is taken as unsigned, so a
// negative one is large enough.
int WINAPI GetObjectA(HANDLE object, int size, LPVOID buffer) {
    if (auto font = findFont(object)) {
        if (!buffer) return sizeof(LOGFONTA);
        if (size <= 0) return 0;
        size_t copied = std::min(static_cast<size_t>(size), sizeof(LOGFONTA));
        std::memcpy(buffer, &font->logical, copied);
        return static_cast<int>(copied);
    }
    auto bitmap = findBitmap(object);
    if (!bitmap) return 0;
    if (!buffer) return sizeof(BITMAP);
    if (static_cast<unsigned>(size) < sizeof(BITMAP)) return 0;
    BITMAP info = {};
    info.bmType = 0;
    info.bmWidth = bitmap->width;
    info.bmHeight = bitmap->height;
    // Device-dependent rows are padded to 16 bits.
    info.bmWidthBytes = (bitmap->width * bitmap->bitsPixel + 15) / 16 * 2;
    info.bmPlanes = 1;
    info.bmBitsPixel = bitmap->bitsPixel;
    info.bmBits = nullptr;
    std::memcpy(buffer, &info, sizeof info);
    return sizeof(BITMAP);
}

DWORD WINAPI GetObjectType(HGDIOBJ object) {
    if (DWORD type = stockType(object)) return type;
    auto found = objects().find(key(object));
    if (found) return found->type;
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
}

HDC WINAPI CreateCompatibleDC(HDC) {
    auto object = std::make_shared<const GdiObject>(GdiObject{OBJ_MEMDC, nullptr, nullptr});
    return reinterpret_cast<HDC>(objects().add(std::move(object)));
}

BOOL WINAPI DeleteDC(HDC dc) {
    if (!find(dc, OBJ_MEMDC) || !objects().remove(key(dc))) return FALSE;
    forgetAttributes(dc);
    return TRUE;
}

int WINAPI GetDIBits(HDC dc, HBITMAP handle, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info,
                     UINT usage) {
    auto bitmap = findBitmap(handle);
    if (!find(dc, OBJ_MEMDC) || !bitmap || !bits || !info || usage != DIB_RGB_COLORS) return 0;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biBitCount != 32 ||
        header.biCompression != BI_RGB || header.biWidth != bitmap->width || header.biPlanes != 1 ||
        header.biHeight == 0)
        return 0;
    const UINT height = static_cast<UINT>(bitmap->height);
    if (start >= height) return 0;
    if (lines > height - start) lines = height - start;

    // Scan line n counts from the bottom; a top-down buffer holds them
    // reversed.
    const bool topDown = header.biHeight < 0;
    auto* out = static_cast<uint32_t*>(bits);
    for (UINT i = 0; i < lines; ++i) {
        const UINT row = height - 1 - (start + i); // top-to-bottom row of this scan line
        const UINT slot = topDown ? lines - 1 - i : i;
        std::memcpy(out + size_t(slot) * bitmap->width,
                    &bitmap->pixels[size_t(row) * bitmap->width], size_t(bitmap->width) * 4);
    }
    return static_cast<int>(lines);
}

size_t hostwin_live_gdi_objects(void) {
    return objects().size();
}
