#include "user32/edit_wrap.h"
#include "gdi32/gdi.h"
#include "kernel32/utf8.h"

namespace hostwin {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// A line as characters: where each starts, and the width of those before it.
struct Characters {
    std::vector<size_t> at;  // byte offsets, the line's end after the last
    std::vector<int> before; // before[k]: the width of characters 0 to k - 1

    Characters(std::string_view line, HFONT font) {
        at.push_back(0);
        before.push_back(0);
        for (size_t next = 0; next < line.size();) {
            size_t from = next;
            utf8::decode(line, next);
            at.push_back(next);
            before.push_back(before.back() + textWidth(font, line.data() + from, next - from));
        }
    }
    size_t count() const { return at.size() - 1; }
    int width(size_t from, size_t to) const { return before[to] - before[from]; }
};

// The next piece from character `start`, which the rest is too wide to be:
// its length in characters.
size_t pieceLength(std::string_view line, const Characters& c, size_t start, int width) {
    // A word starts `k` characters into the piece: after a blank, not one itself.
    auto wordStart = [&](size_t k) {
        size_t at = c.at[start + k];
        return !isBlank(line[at]) && isBlank(line[at - 1]);
    };
    // Wine's WB_LEFT: the word start before `index`, or 0.
    auto wordStartBefore = [&](size_t index) {
        if (index > 0) --index;
        while (index > 0 && !wordStart(index)) --index;
        return index;
    };
    size_t length = c.count() - start;
    // Wine's guess, in its single-precision arithmetic.
    float share = static_cast<float>(c.width(start, c.count())) / static_cast<float>(width);
    if (share > 1.2f) share -= 0.2f;
    size_t last = length - 1;
    size_t next = static_cast<size_t>(static_cast<float>(last) / share);
    if (next >= last) next = last > 0 ? last - 1 : 0;
    size_t piece;
    do {
        piece = wordStartBefore(next);
        next = piece > 0 ? piece - 1 : 0;
    } while (piece > 0 && c.width(start, start + piece) > width);
    if (piece > 0) return piece;
    size_t fit = 0;
    while (fit < length && c.width(start, start + fit + 1) <= width) ++fit;
    return fit > 1 ? fit - 1 : 1;
}

} // namespace

std::vector<size_t> wrapLine(std::string_view line, HFONT font, int width) {
    std::vector<size_t> pieces;
    if (width <= averageCharWidth(font)) return pieces;
    Characters c(line, font);
    for (size_t start = 0; c.width(start, c.count()) > width;) {
        size_t end = start + pieceLength(line, c, start, width);
        pieces.push_back(c.at[end] - c.at[start]);
        start = end;
    }
    return pieces;
}

} // namespace hostwin
