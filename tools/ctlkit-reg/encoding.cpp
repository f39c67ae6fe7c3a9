#include "encoding.h"

#include <cstdio>

namespace encoding {

namespace {

struct Type {
    const char* name;
    DWORD type;
};
const Type types[] = {
    {"REG_SZ", REG_SZ},       {"REG_EXPAND_SZ", REG_EXPAND_SZ}, {"REG_MULTI_SZ", REG_MULTI_SZ},
    {"REG_DWORD", REG_DWORD}, {"REG_QWORD", REG_QWORD},         {"REG_BINARY", REG_BINARY},
    {"REG_NONE", REG_NONE}};

constexpr uint32_t escapeBase = 0xDC00; // + an invalid byte, 0x80 to 0xFF

unsigned char byteAt(std::string_view text, size_t at) {
    return static_cast<unsigned char>(text[at]);
}

// The length of the valid UTF-8 sequence at text[at] and its code point;
// 0 when the byte there begins none.
size_t decodeUtf8(std::string_view text, size_t at, uint32_t& code) {
    unsigned char lead = byteAt(text, at);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    size_t length;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;  // no overlong forms
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        unsigned char next = byteAt(text, at + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
        code = code << 6 | (next & 0x3F);
    }
    return length;
}

// Calls unit(u) for every UTF-16 code unit that `text` makes.
template <class Unit> void forEachUnit(std::string_view text, Unit unit) {
    for (size_t at = 0; at < text.size();) {
        uint32_t code;
        size_t length = decodeUtf8(text, at, code);
        if (length == 0) {
            unit(escapeBase + byteAt(text, at++));
            continue;
        }
        at += length;
        if (code < 0x10000) {
            unit(code);
        } else {
            unit(0xD800 + ((code - 0x10000) >> 10));
            unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
}

void appendUtf8(std::string& text, uint32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | code >> 6);
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | code >> 12);
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | code >> 18);
        text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

bool isText(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

std::string typeName(DWORD type) {
    for (const Type& t : types)
        if (t.type == type) return t.name;
    char number[16];
    std::snprintf(number, sizeof number, "0x%lx", static_cast<unsigned long>(type));
    return number;
}

bool typeNamed(const std::string& name, DWORD& type) {
    for (const Type& t : types)
        if (name == t.name) {
            type = t.type;
            return true;
        }
    return false;
}

uint64_t littleEndian(std::string_view bytes, size_t width) {
    uint64_t value = 0;
    for (size_t i = width; i-- > 0;) value = value << 8 | byteAt(bytes, i);
    return value;
}

void appendLittleEndian(std::string& bytes, uint64_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parseHexNumber(const std::string& text, size_t digits, uint64_t& value) {
    if (text.empty() || text.size() > digits) return false;
    value = 0;
    for (char c : text) {
        int digit = hexDigit(c);
        if (digit < 0) return false;
        value = value << 4 | static_cast<unsigned>(digit);
    }
    return true;
}

bool parseHexPairs(const std::string& text, std::string& bytes) {
    if (text.size() % 2) return false;
    std::string read;
    for (size_t i = 0; i < text.size(); i += 2) {
        int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        read += static_cast<char>(high << 4 | low);
    }
    bytes += read;
    return true;
}

void appendHexByte(std::string& out, unsigned char byte, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
}

bool isUtf8(std::string_view text) {
    uint32_t code;
    for (size_t at = 0, length; at < text.size(); at += length)
        if ((length = decodeUtf8(text, at, code)) == 0) return false;
    return true;
}

std::string toUtf16(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    forEachUnit(text, [&](uint32_t unit) { appendLittleEndian(bytes, unit, 2); });
    return bytes;
}

size_t utf16Length(std::string_view text) {
    size_t units = 0;
    forEachUnit(text, [&](uint32_t) { ++units; });
    return units;
}

void forEachUtf16Unit(std::string_view text, const std::function<void(uint16_t)>& unit) {
    forEachUnit(text, [&](uint32_t u) { unit(static_cast<uint16_t>(u)); });
}

bool fromUtf16(std::string_view bytes, std::string& text) {
    size_t units = bytes.size() / 2;
    auto unitAt = [&](size_t i) {
        return static_cast<uint32_t>(byteAt(bytes, 2 * i) | byteAt(bytes, 2 * i + 1) << 8);
    };
    for (size_t i = 0; i < units;) {
        // A run of ASCII goes over at once.
        size_t run = i;
        while (run < units && unitAt(run) < 0x80) ++run;
        if (run > i) {
            size_t at = text.size();
            text.resize(at + run - i);
            for (; i < run; ++i) text[at++] = bytes[2 * i];
            continue;
        }
        uint32_t unit = unitAt(i++);
        if (unit < 0xD800 || unit > 0xDFFF) {
            appendUtf8(text, unit);
        } else if (unit < 0xDC00 && i < units && unitAt(i) >= 0xDC00 && unitAt(i) <= 0xDFFF) {
            appendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i++) - 0xDC00));
        } else if (unit >= escapeBase + 0x80 && unit <= escapeBase + 0xFF) {
            text += static_cast<char>(unit - escapeBase);
        } else {
            return false;
        }
    }
    return bytes.size() % 2 == 0;
}

} // namespace encoding
