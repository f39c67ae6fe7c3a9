// Text as the window manager and the controls pass it in messages.
#ifndef HOSTWIN_USER32_TEXT_H
#define HOSTWIN_USER32_TEXT_H

#include "kernel32/utf8.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace hostwin {

// A null text in lParam stands for an empty one.
inline const char* textOrEmpty(LPARAM lParam) {
    return lParam ? reinterpret_cast<const char*>(lParam) : "";
}

// Copies as much of the text as a buffer of `size` bytes (at least 1) holds
// with a NUL after it, as WM_GETTEXT does, cut between characters; answers
// the bytes copied.
inline size_t copyText(std::string_view text, char* buffer, size_t size) {
    size_t n = text.size() < size ? text.size() : utf8::fit(text, size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

} // namespace hostwin

#endif
