// The order in which the tree view sorts item texts: the platform's
// linguistic comparison of 8-bit (code page 1252) texts.
#ifndef HOSTWIN_COMCTL32_COLLATE_H
#define HOSTWIN_COMCTL32_COLLATE_H

#include <string>

namespace hostwin {

// A key whose byte-wise comparison orders texts as the platform compares
// them: by letter, digit and symbol first, then by accents, then by case
// (lower case first), and last by the '-', '\'' and control characters that
// the first three rounds skip.
std::string collationKey(const char* text);

} // namespace hostwin

#endif
