#include "kernel32/casemap.h"

#include "kernel32/utf8.h"

#include <algorithm>
#include <iterator>

namespace hostwin {
namespace {

struct CaseRun {
    char32_t first, last;
    int step, delta;
};

#include "case_table.inc"

template <size_t N> char32_t mapped(const CaseRun (&runs)[N], char32_t c) {
    // The last run that starts at or before c.
    auto it = std::upper_bound(std::begin(runs), std::end(runs), c,
                               [](char32_t v, const CaseRun& r) { return v < r.first; });
    if (it == std::begin(runs)) return c;
    const CaseRun& r = *std::prev(it);
    if (c > r.last || (c - r.first) % r.step != 0) return c;
    return static_cast<char32_t>(static_cast<int>(c) + r.delta);
}

template <typename Map> std::string mapText(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) utf8::encode(map(utf8::decode(text, at)), out);
    return out;
}

} // namespace

char32_t toUpper(char32_t c) {
    return c < 0x80 ? (c >= 'a' && c <= 'z' ? c - 0x20 : c) : mapped(kUpper, c);
}

char32_t toLower(char32_t c) {
    return c < 0x80 ? (c >= 'A' && c <= 'Z' ? c + 0x20 : c) : mapped(kLower, c);
}

std::string upperText(std::string_view text) {
    return mapText(text, toUpper);
}

std::string lowerText(std::string_view text) {
    return mapText(text, toLower);
}

} // namespace hostwin
