#include "ctlkit.h"

#include "child.h"

#include <vector>

namespace {

// A flag byte counts as set when nonzero, whatever value a client stored.
bool isSet(const bool& flag) {
    return *reinterpret_cast<const unsigned char*>(&flag) != 0;
}

// EM_LINELENGTH counts UTF-16 units, while EM_GETLINE and WM_GETTEXT copy
// bytes of the active code page: at most three for one unit (UTF-8 spends
// four on a pair of units).
constexpr int kBytesPerUnit = 3;

// Where `units` UTF-16 units of `text` end, in bytes.
size_t bytesOfUnits(const char* text, int units) {
    const bool utf8 = GetACP() == CP_UTF8;
    size_t at = 0;
    for (; units > 0 && text[at]; --units) {
        auto lead = static_cast<unsigned char>(text[at]);
        size_t size = 1;
        if (utf8) {
            size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (size == 4) --units; // a pair of units
        } else if (IsDBCSLeadByte(lead)) {
            size = 2;
        }
        for (; size > 0 && text[at]; --size) ++at;
    }
    return at;
}

} // namespace

void textedit::DrawMe() {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_LEFT;
    style |= isSet(multiline) ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL;
    if (isSet(disabled)) style |= WS_DISABLED;
    hWnd = CreateChild("EDIT", "", style, x, y, width, height, ownerHWND, controlId, hInstance);
}

// The first line, read into a buffer sized from its length so that a long
// line, in any script, comes back whole.
apstring textedit::GetContents() {
    int units = static_cast<int>(SendMessageA(hWnd, EM_LINELENGTH, 0, 0)); // line 0 starts at 0
    if (units < 0) units = 0;
    size_t room = static_cast<size_t>(units) * kBytesPerUnit;
    std::vector<char> line(room + sizeof(WORD) + 1, '\0'); // the size word, and a NUL
    if (room <= 0xFFFF) {
        *reinterpret_cast<WORD*>(line.data()) = static_cast<WORD>(room);
        SendMessageA(hWnd, EM_GETLINE, 0, reinterpret_cast<LPARAM>(line.data()));
        line[room] = '\0'; // the control copies at most `room` bytes and may not end them
    } else {
        // EM_GETLINE's size word stops at 65535; the first line is also the
        // first `units` units of the text.
        SendMessageA(hWnd, WM_GETTEXT, room + 1, reinterpret_cast<LPARAM>(line.data()));
        line[bytesOfUnits(line.data(), units)] = '\0';
    }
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
