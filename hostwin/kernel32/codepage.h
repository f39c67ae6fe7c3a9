// The host's ANSI code page, UTF-8 (kernel32/utf8.h holds its parts): the
// conversion of resources' UTF-16 texts.
#ifndef HOSTWIN_CODEPAGE_H
#define HOSTWIN_CODEPAGE_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace hostwin {

// UTF-16 units stored little-endian, as resources hold them; a lone
// surrogate becomes U+FFFD.
std::string narrowText(const uint8_t* units, size_t count);

} // namespace hostwin

#endif
