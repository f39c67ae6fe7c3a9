// LoadBitmapA: a module's bitmap resource, read from its file and decoded.
#include "gdi32/gdi.h"
#include "kernel32/module.h"

#include <algorithm>
#include <fstream>

namespace {

// Resource files are small; anything larger than the largest bitmap could
// need is not read at all.
constexpr std::streamoff maxFileSize = std::streamoff(hostwin::maxBitmapPixels) * 4 + 65536;

bool readFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::streamoff size = in.tellg();
    if (size < 0 || size > maxFileSize) return false;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

} // namespace

// A file that is found but cannot be read or decoded gives NULL with
// ERROR_INVALID_DATA (a resource compiler would not have taken it in).
// A file with top-down rows loads, as under Wine, as a black bitmap of its
// size: Wine's loader takes such a resource but none of its pixels.
HBITMAP WINAPI LoadBitmapA(HINSTANCE module, LPCSTR name) {
    std::string path;
    DWORD error = hostwin::findBitmapFile(module, name, path);
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    std::optional<hostwin::Bitmap> bitmap;
    bool topDown = false;
    if (readFile(path, bytes)) bitmap = hostwin::decodeBmp(bytes.data(), bytes.size(), &topDown);
    if (!bitmap) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    if (topDown) std::fill(bitmap->pixels.begin(), bitmap->pixels.end(), 0);
    return hostwin::addBitmap(std::move(*bitmap));
}
