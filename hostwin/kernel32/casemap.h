// The platform's case of a character, as CharUpperW and CharLowerW map it:
// one character to one, so "ß" keeps its case. The A calls, the edit
// field's ES_UPPERCASE and ES_LOWERCASE and the registry's names use it.
#ifndef HOSTWIN_KERNEL32_CASEMAP_H
#define HOSTWIN_KERNEL32_CASEMAP_H

#include <string>
#include <string_view>

namespace hostwin {

char32_t toUpper(char32_t c);
char32_t toLower(char32_t c);

// A UTF-8 text in one case; invalid sequences become U+FFFD.
std::string upperText(std::string_view text);
std::string lowerText(std::string_view text);

} // namespace hostwin

#endif
