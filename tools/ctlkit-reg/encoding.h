// How values are spelled as bytes: little-endian numbers, hex digits, and
// the host's 8-bit texts (UTF-8, the host's code page) as UTF-16LE.
//
// Host texts need not be valid UTF-8. So that every text still goes to
// UTF-16 and back byte for byte, a byte that does not belong to a valid
// UTF-8 sequence becomes the lone low surrogate U+DC00 + byte (U+DC80 to
// U+DCFF), and such a lone surrogate becomes that byte again.
#ifndef CTLKIT_REG_ENCODING_H
#define CTLKIT_REG_ENCODING_H

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace encoding {

// REG_SZ, REG_EXPAND_SZ and REG_MULTI_SZ: the types the 8-bit registry
// calls convert, and that a version 5 file holds as UTF-16LE.
bool isText(DWORD type);

// The name of a type as /t takes it and a query prints it ("REG_SZ"), or
// its number ("0x12345") for a type without one.
std::string typeName(DWORD type);
// The type a name given to /t stands for; false for none.
bool typeNamed(const std::string& name, DWORD& type);

// The value of `width` bytes, least significant first; `bytes` must hold them.
uint64_t littleEndian(std::string_view bytes, size_t width);
void appendLittleEndian(std::string& bytes, uint64_t value, size_t width);

// 0 to 15, or -1 for a character that is no hex digit.
int hexDigit(char c);
// One to `digits` hex digits and nothing else.
bool parseHexNumber(const std::string& text, size_t digits, uint64_t& value);
// Two digits per byte, no separators ("00ff10"); false for anything else.
bool parseHexPairs(const std::string& text, std::string& bytes);
void appendHexByte(std::string& out, unsigned char byte, bool upper);

// Whether the bytes are valid UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool isUtf8(std::string_view text);
// UTF-16LE code units that `text` makes, as bytes.
std::string toUtf16(std::string_view text);
// The number of UTF-16 code units that `text` makes.
size_t utf16Length(std::string_view text);
// Calls unit(u) for each of them in turn, so that a long text need not be
// converted whole.
void forEachUtf16Unit(std::string_view text, const std::function<void(uint16_t)>& unit);
// UTF-16LE bytes to host text, appended to `text`. False for an odd number
// of bytes or a lone surrogate outside U+DC80 to U+DCFF; `text` then ends
// where the fault begins.
bool fromUtf16(std::string_view bytes, std::string& text);

} // namespace encoding

#endif
