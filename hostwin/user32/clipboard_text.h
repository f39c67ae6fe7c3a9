// The clipboard's text formats to and from UTF-16. As the platform makes
// them, CF_TEXT and CF_OEMTEXT are in the code pages of the clipboard's
// locale (0x0409: 1252 and 437), whatever the program's own code page is;
// MultiByteToWideChar and WideCharToMultiByte convert them.
#ifndef HOSTWIN_USER32_CLIPBOARD_TEXT_H
#define HOSTWIN_USER32_CLIPBOARD_TEXT_H

#include <string>
#include <string_view>

namespace hostwin::clipboard {

// The block's bytes as UTF-16 units: one unit per byte of CF_TEXT and
// CF_OEMTEXT, two bytes a unit of CF_UNICODETEXT (an odd last byte is dropped).
std::u16string unicodeOf(unsigned format, std::string_view bytes);
// The reverse; a character the code page lacks becomes '?'.
std::string bytesOf(unsigned format, std::u16string_view text);

} // namespace hostwin::clipboard

#endif
