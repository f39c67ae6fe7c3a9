// The loaders of a module's bitmaps and texts: LoadBitmapA, LoadImageA and
// LoadStringA, over the module's resources (kernel32/resources).
#include "gdi32/gdi.h"
#include "kernel32/codepage.h"
#include "kernel32/resources.h"

#include <algorithm>
#include <fstream>

namespace {

// Bitmap files are small; anything larger than the largest bitmap could
// need is not read at all.
constexpr std::streamoff maxFileSize = std::streamoff(hostwin::maxBitmapPixels) * 4 + 65536;

bool readFile(const char* path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::streamoff size = in.tellg();
    if (size < 0 || size > maxFileSize) return false;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

// A decoded bitmap as a GDI object. Rows stored top-down load, as under
// Wine, as a black bitmap of their size: Wine's loader takes such a bitmap
// but none of its pixels. Undecodable data gives NULL with ERROR_INVALID_DATA
// (a resource compiler would not have taken it in).
HBITMAP finish(std::optional<hostwin::Bitmap> bitmap, bool topDown) {
    if (!bitmap) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    if (topDown) std::fill(bitmap->pixels.begin(), bitmap->pixels.end(), 0);
    return hostwin::addBitmap(std::move(*bitmap));
}

// The module's bitmap resource. A null module means the system's bitmaps
// (the OBM_ numbers) on the platform; the host has none of them.
HBITMAP loadResourceBitmap(HINSTANCE module, LPCSTR name) {
    if (!module) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    hostwin::ResourceData resource;
    DWORD error = hostwin::findResource(module, RT_BITMAP, name, resource);
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return nullptr;
    }
    bool topDown = false;
    auto bitmap = hostwin::decodeDib(resource.data, resource.size, &topDown);
    return finish(std::move(bitmap), topDown);
}

// Nearest-pixel scaling, as a stretch that keeps colours does.
hostwin::Bitmap scaled(const hostwin::Bitmap& from, int width, int height) {
    hostwin::Bitmap to;
    to.width = width;
    to.height = height;
    to.bitsPixel = from.bitsPixel;
    to.pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            to.pixels[size_t(y) * size_t(width) + size_t(x)] =
                from.pixels[size_t(int64_t(y) * from.height / height) * size_t(from.width) +
                            size_t(int64_t(x) * from.width / width)];
    return to;
}

} // namespace

HBITMAP WINAPI LoadBitmapA(HINSTANCE module, LPCSTR name) {
    return loadResourceBitmap(module, name);
}

HANDLE WINAPI LoadImageA(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
    if (type != IMAGE_BITMAP) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    HBITMAP loaded = nullptr;
    if (flags & LR_LOADFROMFILE) {
        std::vector<uint8_t> bytes;
        if (IS_INTRESOURCE(name) || !readFile(name, bytes)) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return nullptr;
        }
        bool topDown = false;
        loaded = finish(hostwin::decodeBmp(bytes.data(), bytes.size(), &topDown), topDown);
    } else {
        loaded = loadResourceBitmap(module, name);
    }
    if (!loaded || (cx <= 0 && cy <= 0)) return loaded;
    auto bitmap = hostwin::findBitmap(loaded);
    int width = cx > 0 ? cx : bitmap->width, height = cy > 0 ? cy : bitmap->height;
    if (width == bitmap->width && height == bitmap->height) return loaded;
    if (uint64_t(width) * uint64_t(height) > hostwin::maxBitmapPixels) {
        DeleteObject(loaded);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    HBITMAP stretched = hostwin::addBitmap(scaled(*bitmap, width, height));
    DeleteObject(loaded);
    return stretched;
}

// Texts sit sixteen to a resource: block n + 1 holds numbers 16n to 16n + 15,
// each a length and that many UTF-16 units.
int WINAPI LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size) {
    if (size == 0) return -1; // as Wine answers
    if (!buffer || size < 0) return 0;
    std::string text;
    hostwin::ResourceData block;
    LPCSTR blockName = MAKEINTRESOURCEA((LOWORD(id) >> 4) + 1);
    if (hostwin::findResource(module, RT_STRING, blockName, block) == ERROR_SUCCESS) {
        size_t at = 0;
        for (unsigned skip = id & 0xF; skip > 0 && at + 2 <= block.size; --skip)
            at += 2 + size_t(block.data[at] | block.data[at + 1] << 8) * 2;
        if (at + 2 <= block.size) {
            size_t units = block.data[at] | block.data[at + 1] << 8;
            units = std::min(units, (block.size - at - 2) / 2);
            text = hostwin::narrowText(block.data + at + 2, units);
        }
    }
    size_t length = std::min(text.size(), size_t(size) - 1);
    std::copy(text.begin(), text.begin() + length, buffer);
    buffer[length] = '\0';
    return int(length);
}
