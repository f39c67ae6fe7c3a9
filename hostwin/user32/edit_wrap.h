// Where a multi-line field without ES_AUTOHSCROLL wraps its lines, as the
// platform's does. Its search is Wine's: from a guess at how much of the
// rest fits (the rest's width over the field's), it steps back to the start
// of a word, and on back word by word until the piece fits, so a piece may
// end short of the last word that would fit. The blanks before a word stay
// on the piece before. With no word start to step back to, the piece is
// one character fewer than fit the width (one at least).
#ifndef HOSTWIN_USER32_EDIT_WRAP_H
#define HOSTWIN_USER32_EDIT_WRAP_H

#include <windows.h>

#include <string_view>
#include <vector>

namespace hostwin {

// The byte lengths of the line's pieces but the last, measured in the font
// (null: the system font) against the width in pixels. A width no wider
// than the font's average character wraps nothing.
std::vector<size_t> wrapLine(std::string_view line, HFONT font, int width);

} // namespace hostwin

#endif
