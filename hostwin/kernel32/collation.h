// The platform's linguistic order of UTF-8 texts, the host's code page: what
// lstrcmpA, lstrcmpiA and CompareStringA answer, and the order in which
// sorted list boxes and tree views keep their lines. The weights are the
// platform's, measured for Latin, Greek, Cyrillic, general punctuation, CJK
// ideographs, Hangul syllables and the characters outside the BMP (whose
// two units weigh one by one, as there); other characters sort after all
// of these, in the order of their UTF-16 units.
#ifndef HOSTWIN_KERNEL32_COLLATION_H
#define HOSTWIN_KERNEL32_COLLATION_H

#include <string_view>

namespace hostwin {

// Whether a capital and its small letter differ (lstrcmpA) or not (lstrcmpiA).
enum class Case { Matters, Ignored };

// Negative, zero or positive as a sorts before, with or after b. Texts are
// compared in levels, each deciding only when the ones before it tie:
// 1. the letters and signs themselves: spaces, then the other signs, then
//    digits, then letters; hyphens, apostrophes and control characters do
//    not count here, and the ligatures count as two letters ("Æ" as "AE",
//    "ß" as "ss"); Latin letters come before Greek, Greek before Cyrillic,
//    and those before CJK;
// 2. accents ("e" before "é"), a combining mark with the letter before it;
// 3. the form: a capital after its small letter (unless case is ignored), a
//    superscript digit after its digit;
// 4. the hyphens, apostrophes and control characters left out of level 1:
//    fewer first, then one standing further right first.
// A soft hyphen and NUL count at no level.
int compareText(std::string_view a, std::string_view b, Case letterCase);
// The same for texts in UTF-16 units.
int compareUnits(std::u16string_view a, std::u16string_view b, Case letterCase);

} // namespace hostwin

#endif
