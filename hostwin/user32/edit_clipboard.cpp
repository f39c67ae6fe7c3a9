// The field copies CF_UNICODETEXT alone, its text converted from the ANSI
// code page; the clipboard makes CF_TEXT and CF_OEMTEXT from it when it
// closes.
#include "user32/edit_clipboard.h"

#include <vector>

namespace hostwin {

void copyToClipboard(HWND field, std::string_view text) {
    if (text.empty()) return;
    int count = static_cast<int>(text.size());
    int units = MultiByteToWideChar(CP_ACP, 0, text.data(), count, nullptr, 0);
    if (units <= 0) return;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (static_cast<size_t>(units) + 1) * sizeof(WCHAR));
    if (!block) return;
    auto* wide = static_cast<WCHAR*>(GlobalLock(block));
    MultiByteToWideChar(CP_ACP, 0, text.data(), count, wide, units);
    wide[units] = 0;
    GlobalUnlock(block);
    if (!OpenClipboard(field)) {
        GlobalFree(block);
        return;
    }
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

std::optional<std::string> pasteFromClipboard(HWND field, bool multiline) {
    if (!OpenClipboard(field)) return std::nullopt;
    std::optional<std::string> text;
    if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
        const auto* wide = static_cast<const WCHAR*>(GlobalLock(block));
        size_t size = wide ? GlobalSize(block) / sizeof(WCHAR) : 0, units = 0;
        while (units < size && wide[units]) ++units;
        text.emplace();
        if (units > 0) {
            int count = static_cast<int>(units);
            int bytes = WideCharToMultiByte(CP_ACP, 0, wide, count, nullptr, 0, nullptr, nullptr);
            text->resize(bytes > 0 ? static_cast<size_t>(bytes) : 0);
            if (bytes > 0)
                WideCharToMultiByte(CP_ACP, 0, wide, count, &(*text)[0], bytes, nullptr, nullptr);
        }
        GlobalUnlock(block);
        // A single line ends at its break, "\r\n" or a lone "\n".
        size_t lineFeed = multiline ? std::string::npos : text->find('\n');
        if (lineFeed != std::string::npos) {
            if (lineFeed > 0 && (*text)[lineFeed - 1] == '\r') --lineFeed;
            text->resize(lineFeed);
        }
    }
    CloseClipboard();
    return text;
}

UINT clipboardMessageOf(unsigned char typed, bool password, bool readOnly) {
    switch (typed) {
    case 0x03:
        return password ? 0 : WM_COPY;
    case 0x18:
        return password || readOnly ? 0 : WM_CUT;
    case 0x16:
        return readOnly ? 0 : WM_PASTE;
    case 0x1A:
        return readOnly ? 0 : WM_UNDO;
    default:
        return 0;
    }
}

} // namespace hostwin
