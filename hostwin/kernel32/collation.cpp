#include "kernel32/collation.h"

#include <windows.h>

#include <cstdint>

namespace hostwin {
namespace {

// The third-level weight of an element weighs case and the variant forms
// together, as the platform does: 0 the plain form, 1 a capital, 2 a
// superscript digit (no byte is both a capital and a variant).
constexpr int kCapital = 1;

// What one byte weighs: up to two collation elements (primary, accent,
// form), and the weight of a sign that counts only at the last level.
struct Weight {
    uint8_t primary1, accent1, form1;
    uint8_t primary2, accent2, form2;
    uint8_t special;
};

const Weight kWeights[256] = {
#include "collation_table.inc"
};

struct Element {
    uint8_t primary, accent, form;
};

// Walks the collation elements of a text; bytes without a primary weight
// are skipped.
class Elements {
public:
    explicit Elements(std::string_view text) : text_(text) {}

    bool next(Element& e) {
        if (second_) {
            e = *second_;
            second_ = nullptr;
            return true;
        }
        while (at_ < text_.size()) {
            const Weight& w = kWeights[static_cast<unsigned char>(text_[at_++])];
            if (w.primary1 == 0) continue;
            e = Element{w.primary1, w.accent1, w.form1};
            if (w.primary2 != 0) {
                pending_ = Element{w.primary2, w.accent2, w.form2};
                second_ = &pending_;
            }
            return true;
        }
        return false;
    }

private:
    std::string_view text_;
    size_t at_ = 0;
    Element pending_{};
    const Element* second_ = nullptr;
};

// Walks the signs that count only at the last level, each with the number
// of collation elements before it.
class Specials {
public:
    explicit Specials(std::string_view text) : text_(text) {}

    bool next(size_t& position, uint8_t& weight) {
        while (at_ < text_.size()) {
            const Weight& w = kWeights[static_cast<unsigned char>(text_[at_++])];
            if (w.primary1 != 0) {
                elements_ += w.primary2 != 0 ? 2 : 1;
            } else if (w.special != 0) {
                position = elements_;
                weight = w.special;
                return true;
            }
        }
        return false;
    }

private:
    std::string_view text_;
    size_t at_ = 0;
    size_t elements_ = 0;
};

int sign(int v) {
    return (v > 0) - (v < 0);
}

// Compares one level of the elements; shorter runs first when one is a
// prefix of the other.
template <typename Field> int compareLevel(std::string_view a, std::string_view b, Field field) {
    Elements ea(a), eb(b);
    Element x{}, y{};
    for (;;) {
        bool hasA = ea.next(x), hasB = eb.next(y);
        if (!hasA || !hasB) return hasA - hasB;
        if (field(x) != field(y)) return sign(field(x) - field(y));
    }
}

int compareSpecials(std::string_view a, std::string_view b) {
    Specials sa(a), sb(b);
    size_t pa = 0, pb = 0;
    uint8_t wa = 0, wb = 0;
    for (;;) {
        bool hasA = sa.next(pa, wa), hasB = sb.next(pb, wb);
        if (!hasA || !hasB) return hasA - hasB;
        if (pa != pb) return pa > pb ? -1 : 1;
        if (wa != wb) return sign(wa - wb);
    }
}

} // namespace

int compareText(std::string_view a, std::string_view b, Case letterCase) {
    const int formMask = letterCase == Case::Ignored ? ~kCapital : ~0;
    if (int r = compareLevel(a, b, [](const Element& e) { return int(e.primary); })) return r;
    if (int r = compareLevel(a, b, [](const Element& e) { return int(e.accent); })) return r;
    if (int r = compareLevel(a, b, [&](const Element& e) { return e.form & formMask; })) return r;
    return compareSpecials(a, b);
}

} // namespace hostwin

namespace {

// A missing text sorts before every other, as the platform answers.
int compareOrNull(LPCSTR a, LPCSTR b, hostwin::Case letterCase) {
    if (!a || !b) return (a != nullptr) - (b != nullptr);
    return hostwin::compareText(a, b, letterCase);
}

std::string_view counted(LPCSTR text, int count) {
    return count < 0 ? std::string_view(text) : std::string_view(text, count);
}

} // namespace

int WINAPI lstrcmpA(LPCSTR a, LPCSTR b) {
    return compareOrNull(a, b, hostwin::Case::Matters);
}

int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b) {
    return compareOrNull(a, b, hostwin::Case::Ignored);
}

int WINAPI CompareStringA(LCID locale, DWORD flags, LPCSTR a, int countA, LPCSTR b, int countB) {
    if (!a || !b || (locale != LOCALE_USER_DEFAULT && locale != LOCALE_SYSTEM_DEFAULT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (flags & ~DWORD(NORM_IGNORECASE)) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    hostwin::Case letterCase =
        flags & NORM_IGNORECASE ? hostwin::Case::Ignored : hostwin::Case::Matters;
    int order = hostwin::compareText(counted(a, countA), counted(b, countB), letterCase);
    return CSTR_EQUAL + order;
}
