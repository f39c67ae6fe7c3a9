// The host's ANSI code page (the Western one, 1252, as Wine's default
// locale has it): its conversion from UTF-16 and its letter cases. Every
// unit that converts or changes case goes through here.
#ifndef HOSTWIN_CODEPAGE_H
#define HOSTWIN_CODEPAGE_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace hostwin {

// UTF-16 units stored little-endian, as resources hold them; a character
// the code page lacks becomes '?'.
std::string narrowText(const uint8_t* units, size_t count);

unsigned char upperChar(unsigned char c);
unsigned char lowerChar(unsigned char c);

} // namespace hostwin

#endif
