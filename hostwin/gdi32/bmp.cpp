// BMP files: a file header, an information header (the 12-byte core form or
// the 40-byte form and its longer successors), an optional palette or colour
// masks, then rows of pixels padded to four bytes, bottom-up unless the height
// is negative. All arithmetic on sizes is 64-bit, and every read is checked
// against the file's length.
#include "gdi32/gdi.h"

#include <algorithm>
#include <cstdlib>

namespace hostwin {
namespace {

constexpr size_t fileHeaderSize = 14;
constexpr uint32_t coreHeaderSize = 12;
constexpr uint32_t infoHeaderSize = 40;

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool has(uint64_t offset, uint64_t count) const {
        return offset <= size_ && count <= size_ - offset;
    }
    uint32_t u8(size_t offset) const { return data_[offset]; }
    uint32_t u16(size_t offset) const { return u8(offset) | u8(offset + 1) << 8; }
    uint32_t u32(size_t offset) const { return u16(offset) | u16(offset + 2) << 16; }
    const uint8_t* at(size_t offset) const { return data_ + offset; }

private:
    const uint8_t* data_;
    size_t size_;
};

// One colour channel given by a mask, scaled to eight bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // False for a mask whose bits are not one contiguous run.
    bool set(uint32_t m) {
        mask = m;
        if (m == 0) return true;
        while (!(m & 1)) m >>= 1, ++shift;
        while (m & 1) m >>= 1, ++bits;
        return m == 0;
    }
    uint32_t extract(uint32_t pixel) const {
        if (bits == 0) return 0;
        uint32_t value = (pixel & mask) >> shift;
        if (bits >= 8) return value >> (bits - 8);
        // Fewer bits: repeat them, so that all ones gives 255.
        uint32_t scaled = 0;
        int filled = 0;
        for (; filled < 8; filled += bits) scaled = scaled << bits | value;
        return scaled >> (filled - 8);
    }
};

struct Layout {
    int64_t width = 0;
    int64_t height = 0; // as stored: negative for top-down rows
    uint32_t bitCount = 0;
    uint32_t compression = BI_RGB;
    uint32_t colorsUsed = 0;
    uint64_t paletteOffset = 0;
    uint32_t paletteEntrySize = 4;
    Channel red, green, blue;
};

// Reads the information header and the colour masks; checks nothing about
// where the pixels are.
bool readLayout(const Reader& file, Layout& layout) {
    if (!file.has(fileHeaderSize, 4)) return false;
    uint32_t headerSize = file.u32(fileHeaderSize);
    const size_t h = fileHeaderSize;
    uint64_t headerEnd = uint64_t(h) + headerSize;
    if (headerSize == coreHeaderSize) {
        if (!file.has(h, coreHeaderSize)) return false;
        layout.width = file.u16(h + 4);
        layout.height = file.u16(h + 6);
        if (file.u16(h + 8) != 1) return false;
        layout.bitCount = file.u16(h + 10);
        layout.paletteEntrySize = 3;
        if (layout.bitCount != 1 && layout.bitCount != 4 && layout.bitCount != 8 &&
            layout.bitCount != 24)
            return false;
    } else {
        if (headerSize < infoHeaderSize || !file.has(h, headerSize)) return false;
        layout.width = int32_t(file.u32(h + 4));
        layout.height = int32_t(file.u32(h + 8));
        if (file.u16(h + 12) != 1) return false;
        layout.bitCount = file.u16(h + 14);
        layout.compression = file.u32(h + 16);
        layout.colorsUsed = file.u32(h + 32);
    }
    layout.paletteOffset = headerEnd;

    switch (layout.bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
        if (layout.compression != BI_RGB) return false;
        break;
    case 16:
    case 32:
        if (layout.compression == BI_BITFIELDS) {
            // The masks end the longer headers, or follow the 40-byte one.
            uint64_t masks = uint64_t(h) + infoHeaderSize;
            if (headerSize == infoHeaderSize)
                layout.paletteOffset += 12;
            else if (headerSize < infoHeaderSize + 12)
                return false;
            if (!file.has(masks, 12)) return false;
            return layout.red.set(file.u32(masks)) && layout.green.set(file.u32(masks + 4)) &&
                   layout.blue.set(file.u32(masks + 8));
        }
        if (layout.compression != BI_RGB) return false;
        // Without masks: 5-5-5 and 8-8-8, the top bits unused.
        if (layout.bitCount == 16) {
            layout.red.set(0x7C00);
            layout.green.set(0x03E0);
            layout.blue.set(0x001F);
        } else {
            layout.red.set(0xFF0000);
            layout.green.set(0x00FF00);
            layout.blue.set(0x0000FF);
        }
        break;
    default:
        return false;
    }
    return true;
}

uint32_t rgb(uint32_t red, uint32_t green, uint32_t blue) {
    return red << 16 | green << 8 | blue;
}

} // namespace

namespace {

// packed: a bitmap resource, whose pixels follow the palette directly.
std::optional<Bitmap> decode(const uint8_t* data, size_t size, bool* topDownRows, bool packed) {
    Reader file(data, size);
    if (!file.has(0, fileHeaderSize) || file.u8(0) != 'B' || file.u8(1) != 'M') return {};
    Layout layout;
    if (!readLayout(file, layout)) return {};

    const int64_t width = layout.width;
    const int64_t height = std::llabs(layout.height);
    const bool topDown = layout.height < 0;
    if (width <= 0 || height <= 0 || height > INT32_MAX) return {};
    if (uint64_t(width) * uint64_t(height) > maxBitmapPixels) return {};

    // The palette, for the indexed depths.
    std::vector<uint32_t> palette;
    if (layout.bitCount <= 8) {
        uint64_t entries = layout.colorsUsed ? layout.colorsUsed : 1u << layout.bitCount;
        if (entries > (1u << layout.bitCount)) return {};
        if (!file.has(layout.paletteOffset, entries * layout.paletteEntrySize)) return {};
        for (uint64_t i = 0; i < entries; ++i) {
            size_t at = size_t(layout.paletteOffset + i * layout.paletteEntrySize);
            palette.push_back(rgb(file.u8(at + 2), file.u8(at + 1), file.u8(at)));
        }
    }
    const uint64_t paletteEnd = layout.paletteOffset + palette.size() * layout.paletteEntrySize;

    // The pixels: after everything above, and wholly inside the file.
    const uint64_t pixelOffset = packed ? paletteEnd : file.u32(10);
    const uint64_t stride = (uint64_t(width) * layout.bitCount + 31) / 32 * 4;
    if (pixelOffset < paletteEnd || !file.has(pixelOffset, stride * uint64_t(height))) return {};

    Bitmap bitmap;
    bitmap.width = int(width);
    bitmap.height = int(height);
    // Like the platform's loader: a black-and-white palette, in that order,
    // makes a monochrome bitmap; everything else takes the screen's depth.
    bitmap.bitsPixel =
        layout.bitCount == 1 && palette.size() == 2 && palette[0] == 0 && palette[1] == 0xFFFFFF
            ? 1
            : 32;
    bitmap.pixels.resize(size_t(width * height));

    const unsigned bits = layout.bitCount;
    for (int64_t y = 0; y < height; ++y) {
        const int64_t stored = topDown ? y : height - 1 - y;
        const uint8_t* row = file.at(size_t(pixelOffset + uint64_t(stored) * stride));
        uint32_t* out = &bitmap.pixels[size_t(y * width)];
        for (int64_t x = 0; x < width; ++x) {
            uint32_t value = 0;
            switch (bits) {
            case 1:
            case 4:
            case 8: {
                uint64_t bit = uint64_t(x) * bits;
                uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                value = index < palette.size() ? palette[index] : 0;
                break;
            }
            case 16:
            case 32: {
                const uint8_t* p = row + x * (bits / 8);
                uint32_t packed = p[0] | p[1] << 8;
                if (bits == 32) packed |= uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
                value = rgb(layout.red.extract(packed), layout.green.extract(packed),
                            layout.blue.extract(packed));
                break;
            }
            case 24: {
                const uint8_t* p = row + x * 3;
                value = rgb(p[2], p[1], p[0]);
                break;
            }
            }
            out[x] = value;
        }
    }
    if (topDownRows) *topDownRows = topDown;
    return bitmap;
}

} // namespace

std::optional<Bitmap> decodeBmp(const uint8_t* data, size_t size, bool* topDown) {
    return decode(data, size, topDown, false);
}

// The resource lacks only the file header, which the decoder's offsets count.
std::optional<Bitmap> decodeDib(const uint8_t* data, size_t size, bool* topDown) {
    std::vector<uint8_t> file(fileHeaderSize + size);
    file[0] = 'B';
    file[1] = 'M';
    std::copy(data, data + size, file.begin() + fileHeaderSize);
    return decode(file.data(), file.size(), topDown, true);
}

} // namespace hostwin
