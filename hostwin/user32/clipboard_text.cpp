// The clipboard's text formats through the code-page calls: CF_TEXT in 1252
// and CF_OEMTEXT in 437, the pages of the clipboard's locale, not the
// program's own code page.
#include "user32/clipboard_text.h"

#include <windows.h>

#include <cstring>

namespace hostwin::clipboard {

namespace {

UINT codePageOf(unsigned format) {
    return format == CF_OEMTEXT ? 437 : 1252;
}

} // namespace

std::u16string unicodeOf(unsigned format, std::string_view bytes) {
    std::u16string out;
    if (format == CF_UNICODETEXT) {
        out.resize(bytes.size() / 2);
        std::memcpy(&out[0], bytes.data(), out.size() * 2);
        return out;
    }
    if (bytes.empty()) return out;
    // One unit a byte: the control characters stay themselves (no glyphs).
    int count = static_cast<int>(bytes.size());
    out.resize(bytes.size());
    int n = MultiByteToWideChar(codePageOf(format), 0, bytes.data(), count,
                                reinterpret_cast<LPWSTR>(&out[0]), count);
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

std::string bytesOf(unsigned format, std::u16string_view text) {
    std::string out;
    if (format == CF_UNICODETEXT) {
        out.resize(text.size() * 2);
        std::memcpy(&out[0], text.data(), out.size());
        return out;
    }
    if (text.empty()) return out;
    int count = static_cast<int>(text.size());
    out.resize(text.size());
    int n = WideCharToMultiByte(codePageOf(format), WC_NO_BEST_FIT_CHARS,
                                reinterpret_cast<LPCWSTR>(text.data()), count, &out[0], count,
                                nullptr, nullptr);
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

} // namespace hostwin::clipboard
