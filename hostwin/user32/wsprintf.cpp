// wsprintfA: the platform's own small printf, which is not the C library's
// (no floating point, no *, a conversion it does not know is written out).
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr size_t limit = 1024; // the buffer the platform assumes, NUL included

struct Spec {
    bool left = false, zero = false, prefix = false;
    size_t width = 0, precision = 0;
    bool hasPrecision = false;
    int size = 0; // 0 int, 1 h, 2 l or I32, 3 I64, 4 w
};

void pad(std::string& out, const std::string& body, const Spec& spec, size_t signLength = 0) {
    if (body.size() >= spec.width) {
        out += body;
    } else if (spec.left) {
        out += body;
        out.append(spec.width - body.size(), ' ');
    } else if (spec.zero) {
        out.append(body, 0, signLength);
        out.append(spec.width - body.size(), '0');
        out.append(body, signLength, std::string::npos);
    } else {
        out.append(spec.width - body.size(), ' ');
        out += body;
    }
}

std::string digits(uint64_t value, unsigned base, bool upper) {
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), set[value % base]);
        value /= base;
    } while (value);
    return text;
}

void number(std::string& out, Spec spec, char type, va_list* arguments) {
    uint64_t value;
    bool negative = false;
    if (type == 'p') {
        value = reinterpret_cast<uintptr_t>(va_arg(*arguments, void*));
        spec.zero = true;
        spec.width = 2 * sizeof(void*);
        type = 'X';
    } else if (spec.size == 3) {
        value = va_arg(*arguments, uint64_t);
        if (type == 'd' || type == 'i') negative = int64_t(value) < 0;
    } else {
        // h, l and none are all 32 bits wide here, as on the platform.
        value = va_arg(*arguments, unsigned int);
        value &= 0xFFFFFFFFu;
        if (type == 'd' || type == 'i') negative = int32_t(value) < 0;
        if (negative) value = uint64_t(-int64_t(int32_t(value)));
    }
    if (spec.size == 3 && negative) value = uint64_t(-int64_t(value));
    std::string body = digits(value, type == 'x' || type == 'X' ? 16 : 10, type == 'X');
    if (spec.hasPrecision && body.size() < spec.precision)
        body.insert(0, spec.precision - body.size(), '0');
    // The prefix of # is not counted in the width, the sign is.
    if (spec.prefix && (type == 'x' || type == 'X')) out += type == 'x' ? "0x" : "0X";
    pad(out, (negative ? "-" : "") + body, spec, negative ? 1 : 0);
}

int format(LPSTR buffer, LPCSTR format, va_list* arguments) {
    std::string out;
    for (const char* p = format; *p && out.size() < limit;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        if (*++p == '%') {
            out += *p++;
            continue;
        }
        Spec spec;
        for (;; ++p) {
            if (*p == '-')
                spec.left = true;
            else if (*p == '0')
                spec.zero = true;
            else if (*p == '#')
                spec.prefix = true;
            else
                break;
        }
        for (; *p >= '0' && *p <= '9'; ++p)
            spec.width = std::min<size_t>(spec.width * 10 + size_t(*p - '0'), limit);
        if (*p == '.') {
            spec.hasPrecision = true;
            for (++p; *p >= '0' && *p <= '9'; ++p)
                spec.precision = std::min<size_t>(spec.precision * 10 + size_t(*p - '0'), limit);
        }
        if (*p == 'h') {
            spec.size = 1, ++p;
        } else if (*p == 'l') {
            spec.size = 2, ++p;
        } else if (*p == 'w') {
            spec.size = 4, ++p;
        } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
            spec.size = 3, p += 3;
        } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
            spec.size = 2, p += 3;
        }
        if (spec.left) spec.zero = false;
        char type = *p;
        if (!type) break;
        ++p;
        bool wide = spec.size == 2 || spec.size == 4;
        switch (type) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'p':
            number(out, spec, type, arguments);
            break;
        case 'c':
        case 'C': {
            int c = va_arg(*arguments, int);
            spec.zero = false;
            pad(out, (type == 'C' || wide) ? std::string() : std::string(1, char(c)), spec);
            break;
        }
        case 's':
        case 'S': {
            const char* text = va_arg(*arguments, const char*);
            std::string body;
            if (type == 's' && !wide) body = text ? text : "(null)";
            // Precision 0 is no precision, as on the platform.
            if (spec.precision && body.size() > spec.precision) body.resize(spec.precision);
            spec.zero = false;
            pad(out, body, spec);
            break;
        }
        default:
            out += type;
        }
    }
    int answer = int(out.size());
    if (out.size() >= limit) {
        out.resize(limit - 1);
        answer = int(limit);
    }
    std::memcpy(buffer, out.c_str(), out.size() + 1);
    return answer;
}

} // namespace

int WINAPI wvsprintfA(LPSTR buffer, LPCSTR format, va_list arguments) {
    if (!buffer || !format) return -1;
    va_list copy;
    va_copy(copy, arguments);
    int answer = ::format(buffer, format, &copy);
    va_end(copy);
    return answer;
}

int WINAPIV wsprintfA(LPSTR buffer, LPCSTR format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int answer = wvsprintfA(buffer, format, arguments);
    va_end(arguments);
    return answer;
}
