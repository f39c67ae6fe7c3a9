// Characters of the host's code page, UTF-8, one byte or a text at a time.
#include "kernel32/casemap.h"
#include "kernel32/utf8.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace {

bool isByte(LPCSTR text) {
    return reinterpret_cast<UINT_PTR>(text) < 0x10000;
}

unsigned char byteOf(LPCSTR text) {
    return static_cast<unsigned char>(reinterpret_cast<UINT_PTR>(text));
}

// Whole characters of the mapped text as far as they fit the bytes it came from.
DWORD mapInPlace(LPSTR text, DWORD length, std::string (*map)(std::string_view)) {
    if (!text || length == 0) return 0;
    std::string mapped = map(std::string_view(text, length));
    if (mapped.size() <= length) {
        std::memcpy(text, mapped.data(), mapped.size());
        return length;
    }
    std::string fitted;
    for (size_t at = 0; at < mapped.size();) {
        size_t next = at;
        hostwin::utf8::decode(mapped, next);
        if (next > length) break;
        at = next;
        fitted = mapped.substr(0, at);
    }
    std::memcpy(text, fitted.data(), fitted.size());
    return 0;
}

} // namespace

DWORD WINAPI CharUpperBuffA(LPSTR text, DWORD length) {
    return mapInPlace(text, length, hostwin::upperText);
}

DWORD WINAPI CharLowerBuffA(LPSTR text, DWORD length) {
    return mapInPlace(text, length, hostwin::lowerText);
}

LPSTR WINAPI CharUpperA(LPSTR text) {
    if (isByte(text)) {
        unsigned char c = byteOf(text);
        return reinterpret_cast<LPSTR>(static_cast<UINT_PTR>(c >= 'a' && c <= 'z' ? c - 0x20 : c));
    }
    CharUpperBuffA(text, static_cast<DWORD>(std::strlen(text)));
    return text;
}

LPSTR WINAPI CharLowerA(LPSTR text) {
    if (isByte(text)) {
        unsigned char c = byteOf(text);
        return reinterpret_cast<LPSTR>(static_cast<UINT_PTR>(c >= 'A' && c <= 'Z' ? c + 0x20 : c));
    }
    CharLowerBuffA(text, static_cast<DWORD>(std::strlen(text)));
    return text;
}

BOOL WINAPI IsCharUpperA(CHAR c) {
    return c >= 'A' && c <= 'Z';
}

BOOL WINAPI IsCharLowerA(CHAR c) {
    return c >= 'a' && c <= 'z';
}

BOOL WINAPI IsCharAlphaA(CHAR c) {
    return IsCharUpperA(c) || IsCharLowerA(c);
}

BOOL WINAPI IsCharAlphaNumericA(CHAR c) {
    return IsCharAlphaA(c) || (c >= '0' && c <= '9');
}

LPSTR WINAPI CharNextA(LPCSTR at) {
    return const_cast<LPSTR>(at && *at ? at + 1 : at);
}

LPSTR WINAPI CharPrevA(LPCSTR start, LPCSTR at) {
    return const_cast<LPSTR>(at > start ? at - 1 : start);
}
