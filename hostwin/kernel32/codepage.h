// The host's code pages: UTF-8, the ANSI one (kernel32/utf8.h holds its
// parts), and the single-byte pages 1252 and 437 (kernel32/single_byte.cpp)
// that the Western locale's texts are in.
#ifndef HOSTWIN_CODEPAGE_H
#define HOSTWIN_CODEPAGE_H

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hostwin {

// UTF-16 units stored little-endian, as resources hold them; a lone
// surrogate becomes U+FFFD.
std::string narrowText(const uint8_t* units, size_t count);

// Whether the code page is one of the single-byte pages, 1252 or 437.
bool isSingleByte(UINT codePage);
// Each byte's character in that page; with glyphs, 437's control bytes as
// the symbols drawn for them (MB_USEGLYPHCHARS).
std::u16string singleByteToUnits(UINT codePage, std::string_view bytes, bool glyphs = false);
// Each unit's byte; a character the page lacks, a lone surrogate included,
// becomes defaultChar and sets *usedDefault (false otherwise, if given).
std::string unitsToSingleByte(UINT codePage, std::u16string_view units, char defaultChar,
                              bool* usedDefault);

} // namespace hostwin

#endif
