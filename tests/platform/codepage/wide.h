// UTF-16 texts in tests that run on both platforms: WCHAR is wchar_t there
// and char16_t on the host, so u"..." literals are copied unit by unit.
#ifndef CTLKIT_TESTS_PLATFORM_WIDE_H
#define CTLKIT_TESTS_PLATFORM_WIDE_H

#include <windows.h>

#include <string>
#include <string_view>

using wstring16 = std::basic_string<WCHAR>;

inline wstring16 wide(std::u16string_view text) {
    return wstring16(text.begin(), text.end());
}

inline std::u16string units(const WCHAR* text, size_t count) {
    return std::u16string(text, text + count);
}

#endif
