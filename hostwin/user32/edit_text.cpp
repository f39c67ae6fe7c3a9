#include "edit_text.h"

#include <algorithm>
#include <cstring>

namespace hostwin {

void EditText::replace(size_t from, size_t to, std::string_view with) {
    text_.replace(from, to - from, with.data(), with.size());
    if (!multiline_) return;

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

size_t EditText::lineEnd(size_t line) const {
    if (line + 1 >= starts_.size()) return text_.size();
    size_t start = starts_[line];
    size_t end = starts_[line + 1] - 1; // the "\n"
    for (int cr = 0; cr < 2 && end > start && text_[end - 1] == '\r'; ++cr) --end;
    return end;
}

size_t EditText::lineOf(size_t position) const {
    return std::upper_bound(starts_.begin(), starts_.end(), position) - starts_.begin() - 1;
}

} // namespace hostwin
