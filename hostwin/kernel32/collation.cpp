#include "kernel32/collation.h"

#include "kernel32/codepage.h"
#include "kernel32/utf8.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace hostwin {
namespace {

// Units of the text that have the same collation elements, up to four, but
// for a first-level weight that grows along the run. A unit without
// elements is a sign that counts only at the last level (`special`), an
// accent on the letter before it (`accent[0]`), or nothing.
struct Run {
    char16_t first, last;
    uint8_t elements;
    uint16_t primary[4];
    uint8_t accent[4], form[4], formIgnoringCase[4];
    uint16_t special;
};

const Run kRuns[] = {
#include "collation_table.inc"
};

// The platform's weights keep both bytes at 2 or more: the low byte counts
// 2 to 255.
uint16_t stepped(uint16_t weight, unsigned steps) {
    unsigned index = (weight >> 8) * 254u + (weight & 0xFF) - 2 + steps;
    return static_cast<uint16_t>((index / 254) << 8 | (index % 254 + 2));
}

const Run* runOf(char16_t unit) {
    auto it = std::upper_bound(std::begin(kRuns), std::end(kRuns), unit,
                               [](char16_t u, const Run& r) { return u < r.first; });
    if (it == std::begin(kRuns)) return nullptr;
    const Run* r = &*std::prev(it);
    return unit <= r->last ? r : nullptr;
}

constexpr uint8_t kPlain = 2; // the accent and form weight of none

// A text's weights level by level, as the platform's sort key holds them.
struct Key {
    std::vector<uint32_t> primary;
    std::vector<uint8_t> accent, form;
    // Each sign of the last level: where it stands (fewer elements before it
    // weigh more) and what it weighs.
    std::vector<uint32_t> special;
};

// Units the table leaves out weigh after all others, in their order.
Key keyOf(std::u16string_view text, Case letterCase) {
    Key k;
    for (char16_t unit : text) {
        if (unit == 0) continue; // a NUL weighs nothing
        const Run* r = runOf(unit);
        if (!r) {
            k.primary.push_back(0x10000u + unit);
            k.accent.push_back(kPlain);
            k.form.push_back(kPlain);
            continue;
        }
        if (r->elements == 0) {
            if (r->special)
                k.special.push_back(uint32_t(0xFFFF - k.primary.size()) << 16 | r->special);
            else if (r->accent[0] && !k.accent.empty())
                k.accent.back() = static_cast<uint8_t>(k.accent.back() + r->accent[0]);
            continue;
        }
        for (int i = 0; i < r->elements; ++i) {
            bool last = i + 1 == r->elements;
            k.primary.push_back(last ? stepped(r->primary[i], unit - r->first) : r->primary[i]);
            k.accent.push_back(r->accent[i]);
            k.form.push_back(letterCase == Case::Ignored ? r->formIgnoringCase[i] : r->form[i]);
        }
    }
    // Plain weights at the end are left out, so "e" and "e" with nothing
    // more tie with shorter texts where the letters do.
    while (!k.accent.empty() && k.accent.back() == kPlain) k.accent.pop_back();
    while (!k.form.empty() && k.form.back() == kPlain) k.form.pop_back();
    return k;
}

template <typename T> int compareLevel(const std::vector<T>& a, const std::vector<T>& b) {
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end())) return -1;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end())) return 1;
    return 0;
}

} // namespace

int compareText(std::string_view a, std::string_view b, Case letterCase) {
    return compareUnits(utf8::toUtf16(a), utf8::toUtf16(b), letterCase);
}

int compareUnits(std::u16string_view a, std::u16string_view b, Case letterCase) {
    Key x = keyOf(a, letterCase), y = keyOf(b, letterCase);
    if (int r = compareLevel(x.primary, y.primary)) return r;
    if (int r = compareLevel(x.accent, y.accent)) return r;
    if (int r = compareLevel(x.form, y.form)) return r;
    return compareLevel(x.special, y.special);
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
    if (flags & ~DWORD(NORM_IGNORECASE | LOCALE_USE_CP_ACP)) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    hostwin::Case letterCase =
        flags & NORM_IGNORECASE ? hostwin::Case::Ignored : hostwin::Case::Matters;
    std::string_view x = counted(a, countA), y = counted(b, countB);
    int order = flags & LOCALE_USE_CP_ACP
                    ? hostwin::compareText(x, y, letterCase)
                    : hostwin::compareUnits(hostwin::singleByteToUnits(1252, x),
                                            hostwin::singleByteToUnits(1252, y), letterCase);
    return CSTR_EQUAL + order;
}
