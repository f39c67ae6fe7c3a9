// The host's code pages: UTF-8 for CP_ACP, CP_OEMCP and CP_THREAD_ACP alike,
// as on the platform for a program whose manifest asks for it, and the
// single-byte pages 1252 and 437 by number. The conversions answer as the
// platform does there, invalid input included.
#include "kernel32/codepage.h"
#include "kernel32/utf8.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr DWORD kMultiByteFlags =
    MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS;
constexpr DWORD kWideCharFlags = WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR |
                                 WC_ERR_INVALID_CHARS | WC_COMPOSITECHECK | WC_NO_BEST_FIT_CHARS;

bool isUtf8(UINT codePage) {
    return codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP ||
           codePage == CP_UTF8;
}

bool isKnown(UINT codePage) {
    return isUtf8(codePage) || hostwin::isSingleByte(codePage);
}

int fail(DWORD error) {
    SetLastError(error);
    return 0;
}

} // namespace

UINT WINAPI GetACP(void) {
    return CP_UTF8;
}

UINT WINAPI GetOEMCP(void) {
    return CP_UTF8;
}

BOOL WINAPI GetCPInfo(UINT codePage, LPCPINFO info) {
    if (!info || !isKnown(codePage)) return fail(ERROR_INVALID_PARAMETER);
    std::memset(info, 0, sizeof *info);
    info->MaxCharSize = isUtf8(codePage) ? 4 : 1;
    info->DefaultChar[0] = '?';
    return TRUE;
}

// Neither UTF-8 nor a single-byte page has lead bytes in this sense: every
// byte is a character of its own to CharNextA and the other byte-wise calls.
BOOL WINAPI IsDBCSLeadByte(BYTE) {
    return FALSE;
}

BOOL WINAPI IsDBCSLeadByteEx(UINT, BYTE) {
    return FALSE;
}

int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int count, LPWSTR out,
                               int size) {
    if (!text || count == 0 || size < 0 || (!out && size > 0) || !isKnown(codePage))
        return fail(ERROR_INVALID_PARAMETER);
    if (flags & ~kMultiByteFlags) return fail(ERROR_INVALID_FLAGS);
    // A count below zero takes the text with its terminator.
    std::string_view in = count < 0 ? std::string_view(text, std::strlen(text) + 1)
                                    : std::string_view(text, static_cast<size_t>(count));
    std::u16string wide;
    if (hostwin::isSingleByte(codePage)) {
        // Every byte is a character: none is invalid.
        wide = hostwin::singleByteToUnits(codePage, in, flags & MB_USEGLYPHCHARS);
    } else {
        bool valid = true;
        wide = hostwin::utf8::toUtf16(in, &valid, true);
        if (!valid && (flags & MB_ERR_INVALID_CHARS)) return fail(ERROR_NO_UNICODE_TRANSLATION);
    }
    if (size == 0) return static_cast<int>(wide.size());
    // What fits goes in, even half of a pair of units, and the call fails.
    size_t n = std::min(wide.size(), static_cast<size_t>(size));
    std::memcpy(out, wide.data(), n * sizeof(WCHAR));
    if (n < wide.size()) return fail(ERROR_INSUFFICIENT_BUFFER);
    return static_cast<int>(n);
}

// The default character and its flag mean nothing in UTF-8: every character
// has its bytes, and a lone surrogate becomes U+FFFD. A single-byte page
// puts the default character (its first byte) for each character it lacks,
// with no best-fit replacement and whatever WC_ERR_INVALID_CHARS says.
int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int count, LPSTR out,
                               int size, LPCSTR defaultChar, LPBOOL usedDefault) {
    if (!text || count == 0 || size < 0 || (!out && size > 0) || !isKnown(codePage))
        return fail(ERROR_INVALID_PARAMETER);
    if (flags & ~kWideCharFlags) return fail(ERROR_INVALID_FLAGS);
    size_t length = 0;
    if (count < 0) {
        while (text[length]) ++length;
        ++length; // the terminator too
    } else {
        length = static_cast<size_t>(count);
    }
    std::u16string_view in(reinterpret_cast<const char16_t*>(text), length);
    std::string bytes;
    bool singleByte = hostwin::isSingleByte(codePage);
    if (singleByte) {
        bool used = false;
        bytes = hostwin::unitsToSingleByte(codePage, in, defaultChar ? *defaultChar : '?', &used);
        if (usedDefault) *usedDefault = used;
    } else {
        bool valid = true;
        bytes = hostwin::utf8::fromUtf16(in, &valid);
        if (!valid && (flags & WC_ERR_INVALID_CHARS)) return fail(ERROR_NO_UNICODE_TRANSLATION);
        if (usedDefault) *usedDefault = FALSE;
    }
    if (size == 0) return static_cast<int>(bytes.size());
    // Only whole characters go in when not all fit, and the call fails.
    size_t n = bytes.size() <= static_cast<size_t>(size) ? bytes.size()
               : singleByte                              ? static_cast<size_t>(size)
                            : hostwin::utf8::fit(bytes, static_cast<size_t>(size));
    std::memcpy(out, bytes.data(), n);
    if (n < bytes.size()) return fail(ERROR_INSUFFICIENT_BUFFER);
    return static_cast<int>(n);
}

std::string hostwin::narrowText(const uint8_t* units, size_t count) {
    std::u16string wide(count, u'\0');
    for (size_t i = 0; i < count; ++i)
        wide[i] = static_cast<char16_t>(units[2 * i] | units[2 * i + 1] << 8);
    return utf8::fromUtf16(wide);
}
