// The edit field's side of the clipboard: what WM_COPY puts there and what
// WM_PASTE takes, as the platform's field does.
#ifndef HOSTWIN_USER32_EDIT_CLIPBOARD_H
#define HOSTWIN_USER32_EDIT_CLIPBOARD_H

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace hostwin {

// Empties the clipboard and puts the text there as CF_UNICODETEXT, the
// field's text being in the ANSI code page; nothing for an empty text.
void copyToClipboard(HWND field, std::string_view text);

// CF_UNICODETEXT's text, up to its 0, in the ANSI code page; for a
// single-line field only its first line. Nothing when it holds no text.
std::optional<std::string> pasteFromClipboard(HWND field, bool multiline);

// The message a control character typed into a field stands for (Ctrl+C
// WM_COPY, Ctrl+X WM_CUT, Ctrl+V WM_PASTE, Ctrl+Z WM_UNDO), or 0. A
// password field neither copies nor cuts, a read-only one only copies.
UINT clipboardMessageOf(unsigned char typed, bool password, bool readOnly);

} // namespace hostwin

#endif
