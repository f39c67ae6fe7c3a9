// Bitmaps as the other units of hostwin see them: decoded from BMP files by
// the resource loader, read by image lists; and the window manager's paint
// device contexts.
#ifndef HOSTWIN_GDI_H
#define HOSTWIN_GDI_H

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace hostwin {

// A device-dependent bitmap: rows top to bottom, one 0x00RRGGBB per pixel.
struct Bitmap {
    int width = 0;
    int height = 0;
    WORD bitsPixel = 32; // what GetObjectA reports: 1 for monochrome, else the screen's 32
    std::vector<uint32_t> pixels;
};

// Decodes a whole BMP file. Every size, offset and count is checked against
// the data; anything malformed, truncated, too large or of an unsupported kind
// (RLE, JPEG, PNG) gives no bitmap. topDown, if given, tells whether the
// file stores its rows top-down (a negative height).
std::optional<Bitmap> decodeBmp(const uint8_t* data, size_t size, bool* topDown = nullptr);

// The same for a bitmap resource: a BMP file without its file header.
std::optional<Bitmap> decodeDib(const uint8_t* data, size_t size, bool* topDown = nullptr);

// The largest bitmap decodeBmp accepts, in pixels.
constexpr size_t maxBitmapPixels = size_t(1) << 24;

// Registers a bitmap as a GDI object; DeleteObject releases it.
HBITMAP addBitmap(Bitmap bitmap);

// The live bitmap a handle names, or null (null, stale, or not a bitmap).
std::shared_ptr<const Bitmap> findBitmap(HGDIOBJ handle);

// The device context BeginPaint hands out (OBJ_DC, drawing nothing), and
// its release by EndPaint; false for a handle that is no such context.
HDC addPaintDC();
bool releasePaintDC(HDC dc);

// The brush of a system colour (GetSysColorBrush), one for each index,
// never deleted, as the stock objects.
HBRUSH systemBrush(int index);

// Drops a device context's text attributes when it goes.
void forgetAttributes(HDC dc);

} // namespace hostwin

#endif
