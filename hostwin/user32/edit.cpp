// "Edit": a single- or multi-line text field, answering its messages as the
// platform's does. The field's state lives in its extra window bytes and
// everything it does goes through the window manager's public calls.
//
// Typing is WM_CHAR: a character replaces the selection, backspace deletes
// the selection or what stands before the caret (a whole line break in a
// multi-line field), and a multi-line field takes return and line feed as
// "\r\n" and a tab as itself; Control's C, V, X and Z send WM_COPY,
// WM_PASTE, WM_CUT and WM_UNDO, and other control characters are ignored. A
// read-only field refuses typing and undo, not EM_REPLACESEL or WM_SETTEXT.
// ES_UPPERCASE and ES_LOWERCASE convert all text that comes in; ES_NUMBER
// refuses typed characters other than digits.
//
// Text is UTF-8, as the host's code page; positions, lengths and the limit
// count UTF-16 units, as on the platform (kernel32/utf8.h converts). A text
// that comes in reads as the platform reads it (a byte sequence that is no
// character becomes U+FFFD), and no position falls inside a character: one
// inside a pair of units stands before it. WM_CHAR of a byte above 0x7F is
// U+FFFD, as on the platform; WM_UNICHAR (from SendMessageW) takes one
// UTF-16 unit, a pair of them in two messages.
//
// Undo keeps one step, as the platform does: where it happened, how many
// characters went in and the text that went out. Typing on at its end, or
// deleting on at either side, grows the step; anything else starts a new one.
// Undoing swaps the two, so a second undo redoes.
//
// The clipboard messages, and the control characters that stand for them,
// go through edit_clipboard.h.
//
// Keys (WM_KEYDOWN) move the caret by characters, words and lines, with
// Shift selecting, and Delete deletes, as the reference does; Up and Down
// keep the caret's column in characters, where the reference keeps its
// place in pixels.
//
// A multi-line field without ES_AUTOHSCROLL wraps its lines at its width
// (edit_wrap.h).
//
// Not modelled: the mouse, painting (and so the WM_CTLCOLOR* messages),
// Page Up and Page Down, and the scroll
// notices EN_HSCROLL / EN_VSCROLL.
#include "edit_text.h"
#include "internal.h"
#include "kernel32/casemap.h"
#include "kernel32/utf8.h"
#include "user32/control.h"
#include "user32/edit_clipboard.h"
#include "user32/edit_wrap.h"
#include "user32/text.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr size_t kDefaultLimit = 30000;
constexpr size_t kSingleLineMaximum = 0x7FFFFFFE;
constexpr size_t kMultiLineMaximum = 0xFFFFFFFF;

enum class Letters { AsTyped, Upper, Lower };

// The case a style asks for: lower wins over upper, as on the platform.
Letters lettersOf(DWORD style) {
    return style & ES_LOWERCASE   ? Letters::Lower
           : style & ES_UPPERCASE ? Letters::Upper
                                  : Letters::AsTyped;
}

// The step EM_UNDO takes back: `inserted` characters at `position` replaced
// `deleted`.
struct Undo {
    size_t position = 0;
    size_t inserted = 0;
    std::string deleted;

    bool empty() const { return inserted == 0 && deleted.empty(); }
    // Forgets the step; the place stays, and an undo puts the caret there.
    void clear() {
        inserted = 0;
        deleted.clear();
    }
};

struct Field {
    Field(DWORD style, DWORD exStyle, HWND to)
        : text((style & ES_MULTILINE) != 0), multiline((style & ES_MULTILINE) != 0),
          wraps(multiline && !(style & ES_AUTOHSCROLL)), inset((exStyle & WS_EX_CLIENTEDGE) ? 1
                                                               : (style & WS_BORDER)        ? 2
                                                                                            : 0),
          owner(to), readOnly((style & ES_READONLY) != 0), digitsOnly((style & ES_NUMBER) != 0),
          letters(lettersOf(style)),
          password(!(style & ES_MULTILINE) && (style & ES_PASSWORD) ? '*' : '\0') {}

    hostwin::EditText text;
    bool multiline;
    bool wraps;           // at the width: multi-line without ES_AUTOHSCROLL
    int inset;            // of the text on each side: inside a sunken edge or the border drawn
    HFONT font = nullptr; // WM_SETFONT's; null draws with the system font
    HWND owner;           // told of changes; the parent given at creation
    size_t anchor = 0;    // where the selection started
    size_t caret = 0;     // where it ends, and the caret stands
    size_t limit = kDefaultLimit;
    bool readOnly;
    bool digitsOnly;
    Letters letters;
    char password; // what a password field shows for each character, else 0
    bool modified = false;
    Undo undo;
    // Where a high surrogate from WM_UNICHAR went in, as U+FFFD, until a
    // low one makes a character of it.
    size_t highSurrogateAt = SIZE_MAX;
    char16_t highSurrogate = 0;

    size_t selectionStart() const { return std::min(anchor, caret); }
    size_t selectionEnd() const { return std::max(anchor, caret); }
    // A position in units, as a byte within the text.
    size_t clamp(WPARAM position) const {
        return hostwin::utf8::bytesOfUnits(text.text(), static_cast<UINT>(position));
    }
    // A byte position, in units.
    size_t units(size_t from, size_t to) const {
        return hostwin::utf8::units(std::string_view(text.text()).substr(from, to - from));
    }
    size_t units(size_t to) const { return units(0, to); }
};

Field* fieldOf(HWND hwnd) {
    return reinterpret_cast<Field*>(GetWindowLongPtrA(hwnd, 0));
}

// WM_COMMAND with the code to the owner. The owner may do anything in
// return, even destroy the field, so callers look the field up again.
void notify(HWND hwnd, HWND owner, WORD code) {
    if (owner) hostwin::notifyCommand(hwnd, owner, code);
}

void notifyChange(HWND hwnd, HWND owner) {
    notify(hwnd, owner, EN_UPDATE);
    notify(hwnd, owner, EN_CHANGE);
}

// Text as the field takes it in, in the case its style asks for.
std::string incoming(const Field& f, std::string_view text) {
    switch (f.letters) {
    case Letters::Upper:
        return hostwin::upperText(text);
    case Letters::Lower:
        return hostwin::lowerText(text);
    default:
        return hostwin::utf8::clean(text);
    }
}

// Records an undoable replacement of [from, to) by `length` characters. A
// deletion grows the step when nothing was inserted since and it touches
// the deleted text; an insertion grows it when it follows what the step
// inserted. On a fresh step what went out before is forgotten.
void recordUndo(Field& f, size_t from, size_t to, size_t length) {
    Undo& u = f.undo;
    if (from < to) {
        std::string gone = f.text.text().substr(from, to - from);
        if (u.inserted == 0 && !u.deleted.empty() && from == u.position) {
            u.deleted += gone;
        } else if (u.inserted == 0 && !u.deleted.empty() && to == u.position) {
            u.deleted.insert(0, gone);
            u.position = from;
        } else {
            u = Undo{from, 0, gone};
        }
    }
    if (length == 0) return;
    if (u.position + u.inserted == from)
        u.inserted += length;
    else
        u = Undo{from, length, ""};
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
    if (style & ES_LOWERCASE) style &= ~ES_UPPERCASE; // the field has one case
    SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(style & ~WS_BORDER));
}

// A wrapping field's lines fit the client area less Wine's inset (two
// pixels a side inside the border the field draws, one inside a sunken
// edge) and, with a font of its own, the margins Wine gives the default GUI
// font (three a side).
void layOut(HWND hwnd, Field& f) {
    if (!f.wraps) return;
    RECT client = {};
    GetClientRect(hwnd, &client);
    int width = client.right - client.left - 2 * f.inset - (f.font ? 6 : 0);
    HFONT font = f.font;
    f.text.setWrap(
        [font, width](std::string_view line) { return hostwin::wrapLine(line, font, width); });
}

LRESULT setText(HWND hwnd, Field& f, const char* text) {
    std::string in = incoming(f, text);
    f.text.replace(0, f.text.size(), in); // not held to the limit
    f.anchor = f.caret = 0;
    f.modified = false;
    f.undo.clear();
    if (!f.multiline) notifyChange(hwnd, f.owner); // a multi-line field stays silent
    return TRUE;
}

LRESULT getText(const Field& f, WPARAM size, LPARAM lParam) {
    auto* buffer = reinterpret_cast<char*>(lParam);
    if (!buffer || size == 0) return 0;
    return static_cast<LRESULT>(hostwin::copyText(f.text.text(), buffer, size));
}

LRESULT getSelection(const Field& f, WPARAM wParam, LPARAM lParam) {
    DWORD start = static_cast<DWORD>(f.units(f.selectionStart())),
          end = static_cast<DWORD>(f.units(f.selectionEnd()));
    if (auto* out = reinterpret_cast<DWORD*>(wParam)) *out = start;
    if (auto* out = reinterpret_cast<DWORD*>(lParam)) *out = end;
    // A LONG, widened with its sign: an end from 0x8000 on makes the reply
    // negative in a 64-bit process too.
    return static_cast<LRESULT>(MAKELONG(start, end));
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

// Replaces the selection with as much of the text as the limit (in units)
// leaves room for, in whole characters, and tells the owner of the change. When the result would be
// over the limit, even with nothing inserted, EN_MAXTEXT comes first, before the change. Replacing
// nothing with nothing does and tells nothing. Without `canUndo` the undo step is emptied, keeping
// its place.
LRESULT replaceSelection(HWND hwnd, Field* f, const char* text, bool canUndo) {
    std::string in = incoming(*f, text);
    const char* with = in.c_str();
    size_t length = in.size();
    if (length == 0 && f->anchor == f->caret) return 1;
    // What stays of the text; it may be over the limit already.
    auto kept = [](const Field& f) {
        return f.units(f.text.size()) - f.units(f.selectionStart(), f.selectionEnd());
    };
    if (kept(*f) + hostwin::utf8::units(in) > f->limit) {
        notify(hwnd, f->owner, EN_MAXTEXT);
        if (!(f = fieldOf(hwnd))) return 0;
        size_t room = f->limit > kept(*f) ? f->limit - kept(*f) : 0;
        length = hostwin::utf8::bytesOfUnits(in, room);
    }
    size_t start = f->selectionStart();
    if (canUndo)
        recordUndo(*f, start, f->selectionEnd(), length);
    else
        f->undo.clear();
    f->text.replace(start, f->selectionEnd(), std::string_view(with, length));
    f->anchor = f->caret = start + length;
    f->modified = true;
    notifyChange(hwnd, f->owner);
    return 1;
}

// Backspace: the selection, else what stands before the caret, which in a
// multi-line field is the whole break when the caret starts a line.
void backspace(HWND hwnd, Field* f) {
    if (f->anchor == f->caret && f->caret > 0) {
        size_t line = f->text.lineOf(f->caret);
        bool lineStart = f->multiline && line > 0 && f->text.lineStart(line) == f->caret;
        size_t before = f->caret - 1;
        while (before > 0 && (static_cast<unsigned char>(f->text.text()[before]) & 0xC0) == 0x80)
            --before; // the whole character
        f->anchor = lineStart ? f->text.lineEnd(line - 1) : before;
    }
    replaceSelection(hwnd, f, "", true);
}

// WM_CHAR: answers 1 whether the character was taken or not. Backspace
// with Control held deletes nothing.
LRESULT typeChar(HWND hwnd, Field* f, unsigned char c) {
    if (UINT message = hostwin::clipboardMessageOf(c, f->password != 0, f->readOnly)) {
        SendMessageA(hwnd, message, 0, 0);
        return 1;
    }
    if (f->readOnly) return 1;
    if (c == '\b') {
        if (GetKeyState(VK_CONTROL) >= 0) backspace(hwnd, f);
        return 1;
    }
    const char* with;
    char one[2] = {static_cast<char>(c), '\0'};
    if (c == '\r' || c == '\n')
        with = f->multiline ? "\r\n" : nullptr;
    else if (c == '\t')
        with = f->multiline ? "\t" : nullptr;
    else if (c < 0x20 || c == 0x7F || (f->digitsOnly && (c < '0' || c > '9')))
        with = nullptr;
    else if (c > 0x7F)
        with = "\xEF\xBF\xBD"; // no character of UTF-8 alone: U+FFFD
    else
        with = one;
    if (with) replaceSelection(hwnd, f, with, true);
    return 1;
}

// WM_UNICHAR of one UTF-16 unit, as SendMessageW sends WM_CHAR: a high
// surrogate goes in as U+FFFD until the low one that follows it at once
// makes the pair; a lone low surrogate is U+FFFD.
LRESULT typeUnit(HWND hwnd, Field* f, WPARAM unit) {
    if (unit == UNICODE_NOCHAR) return TRUE; // the field takes UTF-16 units
    if (unit < 0x80) return typeChar(hwnd, f, static_cast<unsigned char>(unit));
    if (f->readOnly || f->digitsOnly) return TRUE;
    char32_t c = static_cast<char32_t>(unit);
    size_t at = f->selectionStart();
    bool low = c >= 0xDC00 && c < 0xE000;
    if (low && f->highSurrogateAt + 3 == at && f->anchor == f->caret) {
        c = 0x10000 + ((f->highSurrogate - 0xD800) << 10) + (c - 0xDC00);
        f->anchor = f->highSurrogateAt; // the U+FFFD gives way to the character
    }
    bool high = c >= 0xD800 && c < 0xDC00;
    char16_t pending = static_cast<char16_t>(c);
    std::string bytes;
    hostwin::utf8::encode(c, bytes);
    replaceSelection(hwnd, f, bytes.c_str(), true);
    if ((f = fieldOf(hwnd))) {
        f->highSurrogateAt = high ? at : SIZE_MAX;
        f->highSurrogate = pending;
    }
    return TRUE;
}

// Swaps the step's inserted characters for its deleted text, which is left
// selected, and keeps the reverse step. A read-only field keeps its text.
// Whatever happens the owner hears EN_CHANGE once more, as on the platform.
LRESULT undo(HWND hwnd, Field* f) {
    if (f->readOnly) return TRUE;
    Undo u = f->undo;
    size_t from = std::min(u.position, f->text.size());
    size_t to = std::min(from + u.inserted, f->text.size());
    if (from < to || !u.deleted.empty()) {
        std::string removed = f->text.text().substr(from, to - from);
        f->text.replace(from, to, u.deleted);
        f->undo = Undo{from, u.deleted.size(), removed};
        f->modified = true;
        notifyChange(hwnd, f->owner);
        if (!(f = fieldOf(hwnd))) return TRUE;
    }
    f->anchor = from;
    f->caret = from + u.deleted.size();
    notify(hwnd, f->owner, EN_CHANGE);
    return TRUE;
}

// The style bit goes with the flag through SetWindowLongA, which tells the
// window, as on the platform.
LRESULT setReadOnly(HWND hwnd, Field& f, bool on) {
    f.readOnly = on;
    LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    SetWindowLongA(hwnd, GWL_STYLE, on ? style | ES_READONLY : style & ~ES_READONLY);
    return TRUE;
}

// Of a style set after creation the field takes only its case and ES_NUMBER,
// as the platform does; the rest keeps what creation gave.
LRESULT styleChanged(Field& f, WPARAM which, const STYLESTRUCT* change) {
    if (static_cast<int>(which) != GWL_STYLE || !change) return 0;
    f.digitsOnly = (change->styleNew & ES_NUMBER) != 0;
    f.letters = lettersOf(change->styleNew);
    return 0;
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
    return f.text.lineOf(position < 0 ? 0 : f.clamp(wParam));
}

LRESULT lineIndex(const Field& f, WPARAM wParam) {
    if (!f.multiline) return 0;
    size_t line = lineNumber(f, wParam);
    return line < f.text.lineCount() ? static_cast<LRESULT>(f.units(f.text.lineStart(line))) : -1;
}

// For -1, the characters of the selected lines outside the selection: from
// the anchor's line start to the anchor, and from the caret to the end of
// its line (negative for a caret inside a line break, as on the platform).
LRESULT lineLength(const Field& f, WPARAM wParam) {
    if (!f.multiline) return static_cast<LRESULT>(f.units(f.text.size()));
    if (static_cast<int>(wParam) != -1) {
        size_t line = lineAt(f, wParam);
        return static_cast<LRESULT>(f.units(f.text.lineStart(line), f.text.lineEnd(line)));
    }
    LRESULT before =
        static_cast<LRESULT>(f.units(f.text.lineStart(f.text.lineOf(f.anchor)), f.anchor));
    size_t end = f.text.lineEnd(f.text.lineOf(f.caret));
    LRESULT after = end >= f.caret ? static_cast<LRESULT>(f.units(f.caret, end))
                                   : -static_cast<LRESULT>(f.caret - end); // inside the break
    return before + after;
}

LRESULT lineFromChar(const Field& f, WPARAM wParam) {
    if (!f.multiline) return 0;
    if (static_cast<int>(wParam) == -1)
        return static_cast<LRESULT>(f.text.lineOf(f.selectionStart()));
    return static_cast<LRESULT>(lineAt(f, wParam));
}

// Copies a line into the buffer, whose first word is the most bytes it may
// take; a terminator follows only if there is room. A line that does not fit
// goes in as far as whole characters fit, and the answer is then the size,
// as on the platform. A size of 0 takes nothing and answers the line's
// length.
LRESULT getLine(const Field& f, WPARAM wParam, LPARAM lParam) {
    auto* buffer = reinterpret_cast<char*>(lParam);
    if (!buffer) return 0;
    size_t line = f.multiline ? lineNumber(f, wParam) : 0;
    if (line >= f.text.lineCount()) return 0;
    size_t start = f.text.lineStart(line), length = f.text.lineLength(line);
    WORD size;
    std::memcpy(&size, buffer, sizeof size);
    if (size == 0) return static_cast<LRESULT>(f.units(start, start + length));
    std::string_view text(f.text.text().data() + start, length);
    size_t n = hostwin::utf8::fit(text, size);
    std::memcpy(buffer, text.data(), n);
    if (n < length) return size;
    if (n < size) buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

// 0 asks for the most the kind of field can hold, and a single-line field
// holds no more than that. The limit counts UTF-16 units.
LRESULT setLimit(Field& f, WPARAM wParam) {
    size_t limit = static_cast<UINT>(wParam);
    size_t maximum = f.multiline ? kMultiLineMaximum : kSingleLineMaximum;
    f.limit = limit == 0 || limit > maximum ? maximum : limit;
    return 0;
}

// --- The clipboard (edit_clipboard.h) ----------------------------------------

// WM_CUT is a copy and a clear; a read-only field only copies.
LRESULT copyOrCut(HWND hwnd, Field* f, bool cut) {
    size_t start = f->selectionStart();
    hostwin::copyToClipboard(
        hwnd, std::string_view(f->text.text()).substr(start, f->selectionEnd() - start));
    if (cut && (f = fieldOf(hwnd)) && !f->readOnly) replaceSelection(hwnd, f, "", true);
    return 0;
}

// A password field loses its selection even when there is nothing to paste.
LRESULT paste(HWND hwnd, Field* f) {
    if (f->readOnly) return 0;
    auto text = hostwin::pasteFromClipboard(hwnd, f->multiline);
    if (!(f = fieldOf(hwnd))) return 0;
    if (text || f->password) replaceSelection(hwnd, f, text ? text->c_str() : "", true);
    return 0;
}

// The style's ES_PASSWORD goes with the character; a multi-line field has none.
LRESULT setPasswordChar(HWND hwnd, Field& f, char c) {
    if (f.multiline || f.password == c) return 0;
    f.password = c;
    LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    SetWindowLongA(hwnd, GWL_STYLE, c ? style | ES_PASSWORD : style & ~ES_PASSWORD);
    return 0;
}

// --- Keys ------------------------------------------------------------------

bool continuationByte(const std::string& s, size_t at) {
    return at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80;
}

// One character on from `at`, or back: the whole of its UTF-8 bytes, and a
// whole line break of a multi-line field. Every caret move by characters
// goes through here.
size_t stepCharacter(const Field& f, size_t at, bool forward) {
    const hostwin::EditText& t = f.text;
    const std::string& s = t.text();
    size_t line = t.lineOf(at);
    if (forward) {
        if (at >= t.lineEnd(line))
            return line + 1 < t.lineCount() ? t.lineStart(line + 1) : t.size();
        for (++at; continuationByte(s, at); ++at) {
        }
        return at;
    }
    if (line > 0 && at == t.lineStart(line)) return t.lineEnd(line - 1);
    if (at > t.lineEnd(line)) return t.lineEnd(line);
    if (at == 0) return 0;
    for (--at; at > 0 && continuationByte(s, at); --at) {
    }
    return at;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Ctrl+Right and Ctrl+Left: words are parted by blanks and line breaks, so
// "one,two" is one word. Right goes to the next word's start (or a line's
// end); left to the start of the word before.
size_t wordStep(const Field& f, size_t at, bool forward) {
    const std::string& s = f.text.text();
    size_t line = f.text.lineOf(at);
    if (forward) {
        size_t end = f.text.lineEnd(line);
        if (at >= end) return stepCharacter(f, at, true);
        while (at < end && !isBlank(s[at])) ++at;
        while (at < end && isBlank(s[at])) ++at;
        return at;
    }
    size_t start = f.text.lineStart(line);
    if (at <= start) return stepCharacter(f, at, false);
    at = std::min(at, f.text.lineEnd(line));
    while (at > start && isBlank(s[at - 1])) --at;
    while (at > start && !isBlank(s[at - 1])) --at;
    return at;
}

// Up and Down in a multi-line field keep the caret's column, in units, as
// far as the line goes; in a single-line field they are Left and Right.
size_t lineStep(const Field& f, size_t at, bool down) {
    const hostwin::EditText& t = f.text;
    if (!f.multiline) return stepCharacter(f, at, down);
    size_t line = t.lineOf(at);
    if (down ? line + 1 >= t.lineCount() : line == 0) return at;
    size_t column = f.units(t.lineStart(line), std::min(at, t.lineEnd(line)));
    size_t to = down ? line + 1 : line - 1;
    std::string_view target = std::string_view(t.text()).substr(t.lineStart(to), t.lineLength(to));
    return t.lineStart(to) + std::min(hostwin::utf8::bytesOfUnits(target, column), target.size());
}

// Where a caret key moves the caret, or nothing for other keys.
std::optional<size_t> caretTarget(const Field& f, WPARAM key, bool control) {
    size_t at = f.caret;
    const hostwin::EditText& t = f.text;
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        return control ? wordStep(f, at, key == VK_RIGHT) : stepCharacter(f, at, key == VK_RIGHT);
    case VK_UP:
    case VK_DOWN:
        return lineStep(f, at, key == VK_DOWN);
    case VK_HOME:
        return control ? 0 : t.lineStart(t.lineOf(at));
    case VK_END:
        return control ? t.size() : t.lineEnd(t.lineOf(at));
    default:
        return std::nullopt;
    }
}

// Delete: the selection goes (with Shift it is cut), or else the character
// after the caret; with Shift the one before it, with Control the rest of
// the line. Shift with Control, or a read-only field, deletes nothing.
void deleteKey(HWND hwnd, Field* f, bool shift, bool control) {
    if (f->readOnly || (shift && control)) return;
    if (f->anchor != f->caret) {
        if (shift)
            SendMessageA(hwnd, WM_CUT, 0, 0);
        else
            replaceSelection(hwnd, f, "", true);
        return;
    }
    const hostwin::EditText& t = f->text;
    if (shift)
        f->anchor = stepCharacter(*f, f->caret, false);
    else if (control)
        f->anchor = std::max(f->caret, t.lineEnd(t.lineOf(f->caret)));
    else
        f->anchor = stepCharacter(*f, f->caret, true);
    replaceSelection(hwnd, f, "", true);
}

// WM_KEYDOWN, as the reference takes it: caret keys move the caret from
// where it stands (Shift keeps the anchor, so the selection grows or
// shrinks), Delete deletes, Shift+Insert pastes and Ctrl+Insert copies.
// The reply is 1 whatever the key.
LRESULT keyDown(HWND hwnd, Field* f, WPARAM key) {
    bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
    if (auto to = caretTarget(*f, key, control)) {
        f->caret = *to;
        if (!shift) f->anchor = f->caret;
    } else if (key == VK_DELETE) {
        deleteKey(hwnd, f, shift, control);
    } else if (key == VK_INSERT && (shift || control)) {
        SendMessageA(hwnd, shift ? WM_PASTE : WM_COPY, 0, 0);
    }
    return 1;
}

LRESULT CALLBACK editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto& cs = *reinterpret_cast<const CREATESTRUCTA*>(lParam);
        auto* f = new (std::nothrow)
            Field(static_cast<DWORD>(cs.style), static_cast<DWORD>(cs.dwExStyle), cs.hwndParent);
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
        if (!IS_INTRESOURCE(cs.lpszName)) {
            std::string in = incoming(*f, cs.lpszName);
            f->text.replace(0, 0, in);
            f->modified = !in.empty(); // as on the platform
        }
        return 0;
    }
    case WM_SETFONT:
        f->font = reinterpret_cast<HFONT>(wParam);
        layOut(hwnd, *f);
        return 0;
    case WM_SIZE:
        layOut(hwnd, *f);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(f->font);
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
    case WM_STYLECHANGED:
        return styleChanged(*f, wParam, reinterpret_cast<const STYLESTRUCT*>(lParam));
    case WM_SETREDRAW: // the field's own concern: its style keeps WS_VISIBLE
        return 0;
    case EM_GETSEL:
        return getSelection(*f, wParam, lParam);
    case EM_SETSEL:
        return setSelection(*f, wParam, lParam);
    case EM_REPLACESEL:
        return replaceSelection(hwnd, f, hostwin::textOrEmpty(lParam), wParam != 0);
    case WM_SETFOCUS:
        notify(hwnd, f->owner, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        notify(hwnd, f->owner, EN_KILLFOCUS);
        return 0;
    case WM_CHAR:
        return typeChar(hwnd, f, static_cast<unsigned char>(wParam));
    case WM_UNICHAR:
        return typeUnit(hwnd, f, wParam);
    case WM_COPY:
    case WM_CUT:
        return copyOrCut(hwnd, f, message == WM_CUT);
    case WM_CLEAR:
        if (!f->readOnly) replaceSelection(hwnd, f, "", true);
        return 0;
    case WM_PASTE:
        return paste(hwnd, f);
    case EM_GETPASSWORDCHAR:
        return static_cast<unsigned char>(f->password);
    case EM_SETPASSWORDCHAR:
        return setPasswordChar(hwnd, *f, static_cast<char>(wParam));
    case WM_KEYDOWN:
        return keyDown(hwnd, f, wParam);
    case EM_UNDO:
    case WM_UNDO:
        return undo(hwnd, f);
    case EM_CANUNDO:
        return !f->undo.empty();
    case EM_EMPTYUNDOBUFFER:
        f->undo.clear();
        return 0;
    case EM_GETMODIFY:
        return f->modified;
    case EM_SETMODIFY:
        f->modified = wParam != 0;
        return 0;
    case EM_SETREADONLY:
        return setReadOnly(hwnd, *f, wParam != 0);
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
