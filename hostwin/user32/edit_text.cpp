#include "edit_text.h"

#include <algorithm>
#include <cstring>

namespace hostwin {

void EditText::replace(size_t from, size_t to, std::string_view with) {
    text_.replace(from, to - from, with.data(), with.size());
    if (!multiline_) return;
    // The lines before the one changed keep their pieces.
    size_t changed = std::upper_bound(starts_.begin(), starts_.end(), from) - starts_.begin() - 1;
    moveStarts(from, to, with);
    rewrap(changed);
}

void EditText::moveStarts(size_t from, size_t to, std::string_view with) {
    // Starts in (from, to] followed a removed "\n"; later ones move along.
    auto first = std::upper_bound(starts_.begin() + 1, starts_.end(), from);
    auto last = std::upper_bound(first, starts_.end(), to);
    size_t removed = to - from;
    for (auto it = last; it != starts_.end(); ++it) *it = *it - removed + with.size();

    std::vector<size_t> added;
    for (const char *p = with.data(), *end = p + with.size();
         (p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr; ++p)
        added.push_back(from + (p - with.data()) + 1);
    starts_.insert(starts_.erase(first, last), added.begin(), added.end());
}

void EditText::setWrap(Wrap wrap) {
    wrap_ = multiline_ ? std::move(wrap) : Wrap();
    rewrap();
}

void EditText::rewrap(size_t first) {
    if (!wrap_) {
        pieces_.clear();
        return;
    }
    size_t from = starts_[first];
    pieces_.erase(std::lower_bound(pieces_.begin(), pieces_.end(), from,
                                   [](const Piece& piece, size_t p) { return piece.start < p; }),
                  pieces_.end());
    for (size_t line = first; line < starts_.size(); ++line) {
        size_t start = starts_[line], end = hardEnd(line);
        for (size_t length : wrap_(std::string_view(text_).substr(start, end - start))) {
            pieces_.push_back({start, start + length});
            start += length;
        }
        pieces_.push_back({start, end});
    }
}

size_t EditText::hardEnd(size_t line) const {
    if (line + 1 >= starts_.size()) return text_.size();
    size_t start = starts_[line];
    size_t end = starts_[line + 1] - 1; // the "\n"
    for (int cr = 0; cr < 2 && end > start && text_[end - 1] == '\r'; ++cr) --end;
    return end;
}

size_t EditText::lineOf(size_t position) const {
    if (wrap_) {
        auto after = std::upper_bound(pieces_.begin(), pieces_.end(), position,
                                      [](size_t p, const Piece& piece) { return p < piece.start; });
        return after - pieces_.begin() - 1;
    }
    return std::upper_bound(starts_.begin(), starts_.end(), position) - starts_.begin() - 1;
}

} // namespace hostwin
