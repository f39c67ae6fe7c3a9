// The order in which the system classes sort texts without regard to case
// (a sorted list box, a sorted tree view), for the Western code page.
#ifndef HOSTWIN_USER32_SORT_ORDER_H
#define HOSTWIN_USER32_SORT_ORDER_H

#include <string_view>

namespace hostwin {

// Negative, zero or positive as a sorts before, with or after b. Texts are
// compared in levels, each deciding only when the ones before it tie:
// 1. the letters and signs themselves, case ignored: spaces, then the other
//    signs, then digits, then letters; hyphens, apostrophes and control
//    characters do not count here, and the ligatures count as two letters
//    ("\xC6" as "ae", "\xDF" as "ss");
// 2. accents ("e" before "\xE9");
// 3. other variant forms (a superscript digit after the digit);
// 4. the hyphens, apostrophes and control characters left out of level 1:
//    fewer first, then one standing further right first.
// A soft hyphen counts at no level.
int compareTextNoCase(std::string_view a, std::string_view b);

} // namespace hostwin

#endif
