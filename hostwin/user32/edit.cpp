// "Edit": a single- or multi-line text field, answering its messages as the
// platform's does. The field's state lives in its extra window bytes and
// everything it does goes through the window manager's public calls.
//
// Not modelled: typing, the clipboard, undo, painting (and so the
// WM_CTLCOLOR* messages), word wrap, ES_UPPERCASE / ES_LOWERCASE /
// ES_NUMBER / ES_PASSWORD, and the scroll notices EN_HSCROLL / EN_VSCROLL.
#include "edit_text.h"
#include "internal.h"
#include "user32/text.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr size_t kDefaultLimit = 30000;
constexpr size_t kSingleLineMaximum = 0x7FFFFFFE;
constexpr size_t kMultiLineMaximum = 0xFFFFFFFF;

struct Field {
    explicit Field(bool multi, HWND to) : text(multi), multiline(multi), owner(to) {}

    hostwin::EditText text;
    bool multiline;
    HWND owner;        // told of changes; the parent given at creation
    size_t anchor = 0; // where the selection started
    size_t caret = 0;  // where it ends, and the caret stands
    size_t limit = kDefaultLimit;

    size_t selectionStart() const { return std::min(anchor, caret); }
    size_t selectionEnd() const { return std::max(anchor, caret); }
    size_t clamp(WPARAM position) const {
        return std::min<size_t>(static_cast<UINT>(position), text.size());
    }
};

Field* fieldOf(HWND hwnd) {
    return reinterpret_cast<Field*>(GetWindowLongPtrA(hwnd, 0));
}

// WM_COMMAND with the code to the owner. The owner may do anything in
// return, even destroy the field, so callers look the field up again.
void notify(HWND hwnd, HWND owner, WORD code) {
    if (!owner) return;
    WORD id = static_cast<WORD>(GetWindowLongPtrA(hwnd, GWLP_ID));
    SendMessageA(owner, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hwnd));
}

void notifyChange(HWND hwnd, HWND owner) {
    notify(hwnd, owner, EN_UPDATE);
    notify(hwnd, owner, EN_CHANGE);
}

// A border the field draws itself leaves the window's style. A single-line
// field has no scroll bars; a multi-line one scrolls automatically in the
// direction it has one. The platform writes the style back only when it
// removes the border, so only then do the other changes show.
void rewriteStyle(HWND hwnd, const CREATESTRUCTA& cs) {
    DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    if (!(style & WS_BORDER) || (cs.dwExStyle & WS_EX_CLIENTEDGE)) return;
    if (style & ES_MULTILINE) {
        if (style & WS_HSCROLL) style |= ES_AUTOHSCROLL;
        if (style & WS_VSCROLL) style |= ES_AUTOVSCROLL;
    } else {
        style &= ~(WS_HSCROLL | WS_VSCROLL);
    }
    SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(style & ~WS_BORDER));
}

LRESULT setText(HWND hwnd, Field& f, const char* text) {
    f.text.replace(0, f.text.size(), text); // not held to the limit
    f.anchor = f.caret = 0;
    if (!f.multiline) notifyChange(hwnd, f.owner); // a multi-line field stays silent
    return TRUE;
}

LRESULT getText(const Field& f, WPARAM size, LPARAM lParam) {
    auto* buffer = reinterpret_cast<char*>(lParam);
    if (!buffer || size == 0) return 0;
    return static_cast<LRESULT>(hostwin::copyText(f.text.text(), buffer, size));
}

LRESULT getSelection(const Field& f, WPARAM wParam, LPARAM lParam) {
    DWORD start = static_cast<DWORD>(f.selectionStart()),
          end = static_cast<DWORD>(f.selectionEnd());
    if (auto* out = reinterpret_cast<DWORD*>(wParam)) *out = start;
    if (auto* out = reinterpret_cast<DWORD*>(lParam)) *out = end;
    return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(start, end)));
}

// A start of -1 drops the selection where the caret is; otherwise both ends
// are clamped to the text (so other negatives mean its end) and the caret
// goes to the end given.
LRESULT setSelection(Field& f, WPARAM start, LPARAM end) {
    if (static_cast<int>(start) == -1) {
        f.anchor = f.caret;
    } else {
        f.anchor = f.clamp(start);
        f.caret = f.clamp(static_cast<WPARAM>(end));
    }
    return 1;
}

// Replaces the selection with as much of the text as the limit leaves room
// for, and tells the owner of the change. When the result would be over the
// limit, even with nothing inserted, EN_MAXTEXT comes first, before the
// change. Replacing nothing with nothing does and tells nothing.
LRESULT replaceSelection(HWND hwnd, Field* f, const char* with) {
    size_t length = std::strlen(with);
    if (length == 0 && f->anchor == f->caret) return 1;
    // What stays of the text; it may be over the limit already.
    auto kept = [](const Field& f) {
        return f.text.size() - (f.selectionEnd() - f.selectionStart());
    };
    if (kept(*f) + length > f->limit) {
        notify(hwnd, f->owner, EN_MAXTEXT);
        if (!(f = fieldOf(hwnd))) return 0;
        size_t room = f->limit > kept(*f) ? f->limit - kept(*f) : 0;
        length = std::min(length, room);
    }
    size_t start = f->selectionStart();
    f->text.replace(start, f->selectionEnd(), std::string_view(with, length));
    f->anchor = f->caret = start + length;
    notifyChange(hwnd, f->owner);
    return 1;
}

// The line EM_LINEINDEX and EM_GETLINE mean: -1 the caret's, other negatives
// the first; a number past the last is returned as it is.
size_t lineNumber(const Field& f, WPARAM wParam) {
    int line = static_cast<int>(wParam);
    if (line == -1) return f.text.lineOf(f.caret);
    return line < 0 ? 0 : static_cast<UINT>(line);
}

// The line a position of EM_LINELENGTH and EM_LINEFROMCHAR belongs to:
// negatives are the first position, positions past the end the last.
size_t lineAt(const Field& f, WPARAM wParam) {
    int position = static_cast<int>(wParam);
    return f.text.lineOf(position < 0 ? 0 : static_cast<UINT>(position));
}

LRESULT lineIndex(const Field& f, WPARAM wParam) {
    if (!f.multiline) return 0;
    size_t line = lineNumber(f, wParam);
    return line < f.text.lineCount() ? static_cast<LRESULT>(f.text.lineStart(line)) : -1;
}

// For -1, the characters of the selected lines outside the selection: from
// the anchor's line start to the anchor, and from the caret to the end of
// its line (negative for a caret inside a line break, as on the platform).
LRESULT lineLength(const Field& f, WPARAM wParam) {
    if (!f.multiline) return static_cast<LRESULT>(f.text.size());
    if (static_cast<int>(wParam) != -1)
        return static_cast<LRESULT>(f.text.lineLength(lineAt(f, wParam)));
    LRESULT before = static_cast<LRESULT>(f.anchor - f.text.lineStart(f.text.lineOf(f.anchor)));
    LRESULT after = static_cast<LRESULT>(f.text.lineEnd(f.text.lineOf(f.caret))) -
                    static_cast<LRESULT>(f.caret);
    return before + after;
}

LRESULT lineFromChar(const Field& f, WPARAM wParam) {
    if (!f.multiline) return 0;
    if (static_cast<int>(wParam) == -1)
        return static_cast<LRESULT>(f.text.lineOf(f.selectionStart()));
    return static_cast<LRESULT>(lineAt(f, wParam));
}

// Copies a line into the buffer, whose first word is the most it may take;
// a terminator follows only if there is room. A size of 0 takes nothing and
// answers the line's length, as the platform does.
LRESULT getLine(const Field& f, WPARAM wParam, LPARAM lParam) {
    auto* buffer = reinterpret_cast<char*>(lParam);
    if (!buffer) return 0;
    size_t line = f.multiline ? lineNumber(f, wParam) : 0;
    if (line >= f.text.lineCount()) return 0;
    size_t start = f.text.lineStart(line), length = f.text.lineLength(line);
    WORD size;
    std::memcpy(&size, buffer, sizeof size);
    if (size == 0) return static_cast<LRESULT>(length);
    size_t n = std::min<size_t>(length, size);
    std::memcpy(buffer, f.text.text().data() + start, n);
    if (n < size) buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

// 0 asks for the most the kind of field can hold, and a single-line field
// holds no more than that.
LRESULT setLimit(Field& f, WPARAM wParam) {
    size_t limit = static_cast<UINT>(wParam);
    size_t maximum = f.multiline ? kMultiLineMaximum : kSingleLineMaximum;
    f.limit = limit == 0 || limit > maximum ? maximum : limit;
    return 0;
}

LRESULT CALLBACK editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto& cs = *reinterpret_cast<const CREATESTRUCTA*>(lParam);
        auto* f = new (std::nothrow) Field((cs.style & ES_MULTILINE) != 0, cs.hwndParent);
        if (!f) return FALSE;
        SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(f));
        rewriteStyle(hwnd, cs);
        return TRUE; // the text is the field's, not the window manager's
    }
    Field* f = fieldOf(hwnd);
    if (!f) return DefWindowProcA(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE: {
        const auto& cs = *reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (!IS_INTRESOURCE(cs.lpszName)) f->text.replace(0, 0, cs.lpszName);
        return 0;
    }
    case WM_NCDESTROY:
        SetWindowLongPtrA(hwnd, 0, 0);
        delete f;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_SETTEXT:
        return setText(hwnd, *f, hostwin::textOrEmpty(lParam));
    case WM_GETTEXT:
        return getText(*f, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(f->text.size());
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS |
               (f->multiline ? DLGC_WANTALLKEYS : 0);
    case EM_GETSEL:
        return getSelection(*f, wParam, lParam);
    case EM_SETSEL:
        return setSelection(*f, wParam, lParam);
    case EM_REPLACESEL:
        return replaceSelection(hwnd, f, hostwin::textOrEmpty(lParam));
    case EM_GETLINECOUNT:
        return static_cast<LRESULT>(f->text.lineCount());
    case EM_LINEINDEX:
        return lineIndex(*f, wParam);
    case EM_LINELENGTH:
        return lineLength(*f, wParam);
    case EM_LINEFROMCHAR:
        return lineFromChar(*f, wParam);
    case EM_GETLINE:
        return getLine(*f, wParam, lParam);
    case EM_LIMITTEXT:
        return setLimit(*f, wParam);
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(f->limit);
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace

void hostwin::registerEditClass() {
    registerSystemClass("Edit", CS_DBLCLKS | CS_PARENTDC, editProc);
}
