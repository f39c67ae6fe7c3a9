#include "kernel32/utf8.h"

namespace hostwin::utf8 {
namespace {

bool continues(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

char32_t decode(std::string_view text, size_t& at, bool* valid, bool counted) {
    auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 1;
    auto invalid = [&] {
        if (valid) *valid = false;
        return kReplacement;
    };
    if (length == 1) return invalid();
    // A sequence that runs past the end is one, all of it; a NUL-terminated
    // text ends after its NUL, which continues nothing.
    if (at + length - 1 > text.size() + (counted ? 0 : 1)) {
        at = text.size();
        return invalid();
    }
    char32_t c = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if (at == text.size()) return invalid(); // the NUL after it continues nothing
        auto next = static_cast<unsigned char>(text[at]);
        if (!continues(next)) return invalid();
        ++at;
        c = (c << 6) | (next & 0x3F);
        if (i == 1) {
            // The first continuation already shows an overlong form, a
            // surrogate or a value past U+10FFFF.
            if (length == 3 && (c < 0x20 || (c >= 0x360 && c < 0x380))) return invalid();
            if (length == 4 && (c < 0x10 || c >= 0x110)) return invalid();
        }
    }
    return c;
}

void encode(char32_t c, std::string& out) {
    if ((c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isValid(std::string_view text) {
    bool valid = true;
    for (size_t at = 0; at < text.size() && valid;) decode(text, at, &valid);
    return valid;
}

std::string clean(std::string_view text) {
    if (isValid(text)) return std::string(text);
    std::string out;
    for (size_t at = 0; at < text.size();) encode(decode(text, at), out);
    return out;
}

size_t units(std::string_view text) {
    size_t n = 0;
    for (size_t at = 0; at < text.size();) n += unitsOf(decode(text, at));
    return n;
}

size_t bytesOfUnits(std::string_view text, size_t units) {
    size_t at = 0;
    while (at < text.size()) {
        size_t next = at;
        size_t n = unitsOf(decode(text, next));
        if (n > units) break;
        units -= n;
        at = next;
    }
    return at;
}

size_t fit(std::string_view text, size_t limit) {
    size_t at = 0;
    while (at < text.size()) {
        size_t next = at;
        decode(text, next);
        if (next > limit) break;
        at = next;
    }
    return at;
}

std::u16string toUtf16(std::string_view text, bool* valid, bool counted) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        char32_t c = decode(text, at, valid, counted);
        if (c > 0xFFFF) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string fromUtf16(std::u16string_view text, bool* valid) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            if (valid) *valid = false;
            c = kReplacement;
        }
        encode(c, out);
    }
    return out;
}

} // namespace hostwin::utf8
