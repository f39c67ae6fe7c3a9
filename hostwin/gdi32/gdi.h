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

// A font's measures as Wine gives them (wingdi_fonts.h): its text metrics
// and the widths of characters 32 to 255.
struct MeasuredFont {
    int16_t height, ascent, descent, internalLeading, externalLeading, average, maximum, weight;
    uint8_t pitchAndFamily;
    uint8_t widths[224];
};

struct Font {
    LOGFONTA logical; // as asked, for GetObjectA
    MeasuredFont measures;
};

// Registers a font as a GDI object; DeleteObject releases it.
HFONT addFont(Font font);
// The font a handle names, a stock one included, or null.
std::shared_ptr<const Font> findFont(HGDIOBJ handle);
// The stock font of a GetStockObject number (OEM_FIXED_FONT to
// DEFAULT_GUI_FONT), made once.
std::shared_ptr<const Font> stockFont(int index);

// The font selected into a device context: SYSTEM_FONT until one is
// chosen, null for a handle that is no context. Selecting answers the font
// it replaces (null for no context).
HGDIOBJ selectedFont(HDC dc);
HGDIOBJ selectFont(HDC dc, HGDIOBJ font);

// Text as the font measures it: the sum of its characters' widths, and the
// font's height. A null font is SYSTEM_FONT, as in a fresh device context.
int textWidth(HFONT font, const char* text, size_t count);
int fontHeight(HFONT font);
int averageCharWidth(HFONT font);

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
