#include "ctlkit.h"

#include "child.h"

#include <vector>

namespace {

// A flag byte counts as set when nonzero, whatever value a client stored.
bool isSet(const bool& flag) {
    return *reinterpret_cast<const unsigned char*>(&flag) != 0;
}

} // namespace

void textedit::DrawMe() {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_LEFT;
    style |= isSet(multiline) ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL;
    if (isSet(disabled)) style |= WS_DISABLED;
    hWnd = CreateChild("EDIT", "", style, x, y, width, height, ownerHWND, controlId, hInstance);
}

// The first line, read into a buffer sized from its length so that a long
// line comes back whole.
apstring textedit::GetContents() {
    int length = static_cast<int>(SendMessageA(hWnd, EM_LINELENGTH, 0, 0)); // line 0 starts at 0
    std::vector<char> line(length + sizeof(WORD), '\0'); // room for the size word and a NUL
    if (length <= 0xFFFF) {
        *reinterpret_cast<WORD*>(line.data()) = static_cast<WORD>(length);
        SendMessageA(hWnd, EM_GETLINE, 0, reinterpret_cast<LPARAM>(line.data()));
    } else {
        // EM_GETLINE's size word stops at 65535; the first line is also the
        // first `length` characters of the text.
        SendMessageA(hWnd, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(line.data()));
    }
    line[length] = '\0'; // the control copies at most `length` characters and may not end them
    return apstring(line.data());
}

// Selects from 0 to at least the end of the text (the control clamps a
// larger end) and replaces the selection.
void textedit::SetContents(const apstring& text, int) {
    int lines = static_cast<int>(SendMessageA(hWnd, EM_GETLINECOUNT, 0, 0));
    int end = 0;
    for (int line = lines - 1; line >= 0; --line) {
        // EM_LINELENGTH takes a character position, not a line number.
        LRESULT start = SendMessageA(hWnd, EM_LINEINDEX, line, 0);
        // A line break is at most three characters ("\r\r\n" at a soft break).
        end += static_cast<int>(SendMessageA(hWnd, EM_LINELENGTH, start, 0)) + 3;
    }
    SendMessageA(hWnd, EM_SETSEL, 0, end);
    SendMessageA(hWnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}
