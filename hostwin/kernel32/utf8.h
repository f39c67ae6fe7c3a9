// UTF-8, the host's code page for every A call, against the UTF-16 units
// in which the platform's controls count their text. One unit for the edit
// field, the list box, the tree, the conversions and the case mapping.
#ifndef HOSTWIN_KERNEL32_UTF8_H
#define HOSTWIN_KERNEL32_UTF8_H

#include <string>
#include <string_view>

namespace hostwin::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// The character at `at`, which moves past it. A byte sequence that is no
// character reads as one U+FFFD, as the platform cuts it: a lead byte that
// starts nothing alone; a sequence cut short by a byte that does not
// continue it up to that byte; one that turns out too long, a surrogate or
// past U+10FFFF up to the byte that shows it; and one that runs past the end
// of the text, all of it. A text is read as the platform converts a
// NUL-terminated one, its NUL counted in: so "a\xE9z" keeps the z (the NUL
// stops the sequence) while "x\xF0A" is x and one U+FFFD. A `counted` text
// (a conversion with a count) ends at its count. `valid` (when given) turns
// false at such a sequence.
char32_t decode(std::string_view text, size_t& at, bool* valid = nullptr, bool counted = false);

// Appends a character's bytes; a surrogate or a value past U+10FFFF goes
// in as U+FFFD.
void encode(char32_t c, std::string& out);

// UTF-16 units of a character: 2 past U+FFFF, else 1.
inline size_t unitsOf(char32_t c) {
    return c > 0xFFFF ? 2 : 1;
}

// The text as it reads: invalid sequences become U+FFFD.
std::string clean(std::string_view text);
// Whether the text needs no cleaning.
bool isValid(std::string_view text);

// The UTF-16 units of the text as it reads.
size_t units(std::string_view text);
// The byte at which `units` units of the text end; a position inside a
// character's pair of units stops before it, one past the end at the end.
size_t bytesOfUnits(std::string_view text, size_t units);
// The most bytes of the text, at most `limit`, that end on a character.
size_t fit(std::string_view text, size_t limit);

// The text's UTF-16 units, each invalid sequence as U+FFFD; `valid` and
// `counted` as for decode.
std::u16string toUtf16(std::string_view text, bool* valid = nullptr, bool counted = false);
// Lone surrogates become U+FFFD; `valid` (when given) turns false at one.
std::string fromUtf16(std::u16string_view text, bool* valid = nullptr);

} // namespace hostwin::utf8

#endif
