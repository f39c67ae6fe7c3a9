// Random edits of an edit field, through its messages, typing, undo and the
// library's textedit, checked against a model that keeps the text in a
// std::string and works its lines out afresh each time. The owner records
// every notice and, when the input asks, destroys the field from inside one.
#include "ctlkit.h"
#include "fuzz_input.h"

#include <hostwin/hostwin.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kId = 21;
constexpr size_t kSingleMaximum = 0x7FFFFFFE, kMultiMaximum = 0xFFFFFFFF;

// --- the model -------------------------------------------------------------

struct Model {
    bool multi = false;
    std::string text;
    size_t anchor = 0, caret = 0;
    size_t limit = 0;

    size_t selStart() const { return std::min(anchor, caret); }
    size_t selEnd() const { return std::max(anchor, caret); }

    // A new line starts after every "\n" of a multi-line text.
    std::vector<size_t> starts() const {
        std::vector<size_t> s{0};
        if (multi)
            for (size_t i = 0; i < text.size(); ++i)
                if (text[i] == '\n') s.push_back(i + 1);
        return s;
    }
    // Where a line's text ends: before its "\n" and up to two "\r".
    size_t lineEnd(const std::vector<size_t>& s, size_t line) const {
        if (line + 1 >= s.size()) return text.size();
        size_t end = s[line + 1] - 1;
        for (int cr = 0; cr < 2 && end > s[line] && text[end - 1] == '\r'; ++cr) --end;
        return end;
    }
    size_t lineOf(const std::vector<size_t>& s, size_t position) const {
        return std::upper_bound(s.begin(), s.end(), position) - s.begin() - 1;
    }
    size_t clamp(int position) const {
        return std::min<size_t>(static_cast<unsigned>(position), text.size());
    }
};

// --- the window ------------------------------------------------------------

std::vector<WORD> notices;
WORD destroyOn = 0; // a notice on which the owner destroys the field
bool destroyed = false;
HWND field = nullptr;

LRESULT CALLBACK ownerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == field && !destroyed) {
        require(LOWORD(wParam) == kId);
        notices.push_back(HIWORD(wParam));
        if (destroyOn && HIWORD(wParam) == destroyOn) {
            destroyed = true;
            DestroyWindow(field);
        }
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

const char* ownerClass() {
    static const char* name = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ownerProc;
        wc.lpszClassName = "ctlkit.fuzz.edit.owner";
        RegisterClassA(&wc);
        return wc.lpszClassName;
    }();
    return name;
}

LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(field, message, wParam, lParam);
}

WPARAM wide(int n) {
    return static_cast<WPARAM>(static_cast<INT_PTR>(n)); // -1 stays -1, as callers pass it
}

// Texts rich in line breaks: a fair share of their bytes become "\r" or "\n".
// ASCII only, so that bytes, units and characters are one (the platform
// suite checks the field's counting of other scripts).
std::string editText(FuzzInput& input, int limit) {
    std::string s = input.text(limit);
    for (char& c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80) c = static_cast<char>(u & 0x7F);
        if (u % 8 == 0) c = '\n';
        if (u % 8 == 1) c = '\r';
    }
    return s;
}

void setLimit(Model& m, unsigned limit) {
    send(EM_SETLIMITTEXT, limit);
    size_t maximum = m.multi ? kMultiMaximum : kSingleMaximum;
    m.limit = limit == 0 || limit > maximum ? maximum : limit;
}

// A new field; the input picks its kind, its first text and, rarely, a limit.
void makeField(FuzzInput& input, HWND owner, Model& m) {
    m = Model();
    uint8_t kind = input.byte();
    m.multi = kind & 1;
    // The model's lines end only at breaks, so its fields scroll rather than wrap.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL |
                  (m.multi ? ES_MULTILINE | ES_AUTOVSCROLL : 0);
    std::string first = kind & 2 ? editText(input, 40) : std::string();
    field = CreateWindowExA(0, "EDIT", kind & 4 ? first.c_str() : nullptr, style, 0, 0, 300, 100,
                            owner, reinterpret_cast<HMENU>(kId), nullptr, nullptr);
    require(field != nullptr);
    if (kind & 4) m.text = first;
    destroyed = false;
    destroyOn = 0;
    setLimit(m, (kind & 0x38) == 0x38 ? static_cast<unsigned>(input.size()) : 0);
}

// What the field must answer to the cheap questions after every step.
void checkState(const Model& m) {
    require(send(WM_GETTEXTLENGTH) == static_cast<LRESULT>(m.text.size()));
    DWORD start = 0xBAD, end = 0xBAD;
    send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    require(start == m.selStart() && end == m.selEnd());
    require(send(EM_GETLINECOUNT) == static_cast<LRESULT>(m.starts().size()));
    if (m.text.size() <= 2048) {
        std::vector<char> buffer(m.text.size() + 1, '#');
        require(send(WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data())) ==
                static_cast<LRESULT>(m.text.size()));
        require(std::string(buffer.data()) == m.text);
    }
}

// EM_GETLINE into a buffer of exactly `size` bytes (two at least, for the
// size word): what it answers and what it leaves. `s` is where the lines
// start.
void checkGetLine(const Model& m, const std::vector<size_t>& s, int number, unsigned size) {
    size_t bytes = std::max(size, 2u);
    std::unique_ptr<char[]> buffer(new char[bytes]);
    std::memset(buffer.get(), '#', bytes);
    WORD word = static_cast<WORD>(size);
    std::memcpy(buffer.get(), &word, sizeof word);
    LRESULT reply = send(EM_GETLINE, wide(number), reinterpret_cast<LPARAM>(buffer.get()));

    size_t line = 0;
    if (m.multi) line = number == -1 ? m.lineOf(s, m.caret) : number < 0 ? 0 : unsigned(number);
    // What the first bytes must hold; every byte after them is untouched.
    std::string head(reinterpret_cast<const char*>(&word), sizeof word);
    LRESULT answer = 0;
    if (line < s.size()) {
        size_t from = s[line], length = m.lineEnd(s, line) - from;
        if (word == 0) {
            answer = static_cast<LRESULT>(length);
        } else {
            size_t n = std::min<size_t>(length, word);
            head = m.text.substr(from, n);
            if (n < word) head += '\0';
            if (head.size() < sizeof word) head += reinterpret_cast<const char*>(&word)[1];
            answer = static_cast<LRESULT>(n);
        }
    }
    require(reply == answer);
    require(std::memcmp(buffer.get(), head.data(), head.size()) == 0);
    for (size_t i = head.size(); i < bytes; ++i) require(buffer[i] == '#');
}

void checkLineQueries(const Model& m, int n) {
    std::vector<size_t> s = m.starts();
    LRESULT index = 0, length = static_cast<LRESULT>(m.text.size()), from = 0;
    if (m.multi) {
        size_t line = n == -1 ? m.lineOf(s, m.caret) : n < 0 ? 0 : static_cast<unsigned>(n);
        index = line < s.size() ? static_cast<LRESULT>(s[line]) : -1;
        size_t at = m.lineOf(s, n < 0 ? 0 : static_cast<unsigned>(n));
        if (n == -1) {
            // Outside the selection on its lines; negative for a caret in a break.
            length = static_cast<LRESULT>(m.anchor - s[m.lineOf(s, m.anchor)]) +
                     static_cast<LRESULT>(m.lineEnd(s, m.lineOf(s, m.caret))) -
                     static_cast<LRESULT>(m.caret);
            from = static_cast<LRESULT>(m.lineOf(s, m.selStart()));
        } else {
            length = static_cast<LRESULT>(m.lineEnd(s, at) - s[at]);
            from = static_cast<LRESULT>(at);
        }
    }
    require(send(EM_LINEINDEX, wide(n)) == index);
    require(send(EM_LINELENGTH, wide(n)) == length);
    require(send(EM_LINEFROMCHAR, wide(n)) == from);
}

// Every line through the three line messages.
void checkAllLines(const Model& m) {
    std::vector<size_t> s = m.starts();
    for (size_t line = 0; line < s.size(); ++line) {
        require(send(EM_LINEINDEX, line) == (m.multi ? static_cast<LRESULT>(s[line]) : 0));
        size_t length = m.lineEnd(s, line) - s[line];
        require(send(EM_LINELENGTH, s[line]) == static_cast<LRESULT>(length));
        checkGetLine(m, s, static_cast<int>(line),
                     static_cast<unsigned>(std::min<size_t>(length + 1, 0xFFFF)));
    }
    require(send(EM_LINEINDEX, s.size()) == (m.multi ? -1 : 0));
}

// EM_REPLACESEL as the model sees it: as much as the limit leaves room for.
std::vector<WORD> replaceSelection(Model& m, const std::string& with) {
    if (with.empty() && m.anchor == m.caret) return {};
    std::vector<WORD> told;
    size_t length = with.size(), kept = m.text.size() - (m.selEnd() - m.selStart());
    if (kept + length > m.limit) {
        told.push_back(EN_MAXTEXT);
        length = std::min(length, m.limit > kept ? m.limit - kept : 0);
    }
    size_t start = m.selStart();
    m.text.replace(start, m.selEnd() - start, with, 0, length);
    m.anchor = m.caret = start + length;
    told.push_back(EN_UPDATE);
    told.push_back(EN_CHANGE);
    return told;
}

// Takes the text and the selection from the field, after a step whose
// effect the model does not work out itself and which leaves the anchor at
// the selection's start.
void resync(Model& m) {
    std::vector<char> buffer(static_cast<size_t>(send(WM_GETTEXTLENGTH)) + 1);
    send(WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    m.text.assign(buffer.data(), buffer.size() - 1);
    DWORD start = 0, end = 0;
    send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    m.anchor = start;
    m.caret = end;
}

// A typed character: printable ones replace the selection as EM_REPLACESEL
// does; control characters are checked for what any change tells.
std::vector<WORD> type(Model& m, unsigned char c) {
    c &= 0x7F; // ASCII, as editText's texts
    require(send(WM_CHAR, c, 1) == 1);
    if (c >= 0x20 && c != 0x7F) return replaceSelection(m, std::string(1, static_cast<char>(c)));
    std::vector<WORD> told = notices;
    // Ctrl+Z undoes, leaving what it put back selected; whatever it undid,
    // the owner hears EN_CHANGE once more, as under Wine.
    const bool undo = c == 0x1A;
    static const std::vector<WORD> allowed[] = {
        {}, {EN_UPDATE, EN_CHANGE}, {EN_MAXTEXT, EN_UPDATE, EN_CHANGE}};
    static const std::vector<WORD> undone[] = {{EN_CHANGE}, {EN_UPDATE, EN_CHANGE, EN_CHANGE}};
    require(destroyed ||
            std::find(std::begin(allowed), std::end(allowed), told) != std::end(allowed) ||
            (undo && std::find(std::begin(undone), std::end(undone), told) != std::end(undone)));
    if (destroyed || told.empty()) return told; // nothing taken: checkState finds all as it was
    resync(m);
    require(undo || m.anchor == m.caret);
    return told;
}

// Two undos leave the text as it was: the second takes back the first.
std::vector<WORD> undoTwice(Model& m) {
    std::string before = m.text;
    std::vector<WORD> told;
    for (int i = 0; i < 2 && !destroyed; ++i) {
        require(send(EM_UNDO) == TRUE || destroyed);
        told = notices;
        require(destroyed || told.back() == EN_CHANGE);
        if (!destroyed) resync(m);
    }
    if (!destroyed) require(m.text == before);
    return told;
}

void checkNotices(const std::vector<WORD>& expected) {
    if (destroyed) {
        // The field went at the notice it was told to go at; what follows
        // is no longer about it.
        auto at = std::find(expected.begin(), expected.end(), destroyOn);
        require(at != expected.end());
        require(std::vector<WORD>(expected.begin(), at + 1) == notices);
    } else {
        require(notices == expected);
    }
    notices.clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    size_t windowsBefore = hostwin_live_windows();
    HWND owner = CreateWindowExA(0, ownerClass(), "owner", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                 nullptr, nullptr, nullptr, nullptr);
    require(owner != nullptr);
    Model m;
    makeField(input, owner, m);
    notices.clear();

    while (!input.empty()) {
        std::vector<WORD> expected;
        switch (input.byte() % 17) {
        case 0: {
            int start = input.number(), end = input.number();
            require(send(EM_SETSEL, wide(start), static_cast<LPARAM>(wide(end))) == 1);
            if (start == -1) {
                m.anchor = m.caret;
            } else {
                m.anchor = m.clamp(start);
                m.caret = m.clamp(end);
            }
            break;
        }
        case 1: {
            std::string with = editText(input, 40);
            bool none = with.empty() && (input.byte() & 1);
            LRESULT reply =
                send(EM_REPLACESEL, FALSE, none ? 0 : reinterpret_cast<LPARAM>(with.c_str()));
            expected = replaceSelection(m, with);
            if (!destroyed) require(reply == 1);
            break;
        }
        case 2: {
            std::string text = editText(input, 60);
            bool none = text.empty() && (input.byte() & 1);
            require(send(WM_SETTEXT, 0, none ? 0 : reinterpret_cast<LPARAM>(text.c_str())) == TRUE);
            m.text = text;
            m.anchor = m.caret = 0;
            if (!m.multi) expected = {EN_UPDATE, EN_CHANGE}; // a multi-line field stays silent
            break;
        }
        case 3: {
            int line = input.number();
            uint8_t kind = input.byte();
            unsigned size = kind < 16 ? 0xFFFF : static_cast<unsigned>(input.size());
            checkGetLine(m, m.starts(), line, size);
            break;
        }
        case 4:
        case 5:
            checkLineQueries(m, input.number());
            break;
        case 6: {
            // WM_GETTEXT into exactly `size` bytes.
            unsigned room = static_cast<unsigned>(input.size());
            std::unique_ptr<char[]> buffer(new char[room ? room : 1]);
            std::memset(buffer.get(), '#', room ? room : 1);
            LRESULT reply = send(WM_GETTEXT, room, reinterpret_cast<LPARAM>(buffer.get()));
            size_t n = room ? std::min<size_t>(m.text.size(), room - 1) : 0;
            require(reply == static_cast<LRESULT>(n));
            if (room)
                require(std::memcmp(buffer.get(), m.text.data(), n) == 0 && !buffer[n]);
            else
                require(buffer[0] == '#');
            break;
        }
        case 7: {
            textedit record = {};
            record.multiline = m.multi;
            record.hWnd = field;
            apstring contents = record.GetContents();
            std::vector<size_t> s = m.starts();
            require(std::string(contents.c_str()) == m.text.substr(0, m.lineEnd(s, 0)));
            break;
        }
        case 8: {
            textedit record = {};
            record.multiline = m.multi;
            record.hWnd = field;
            std::string text = editText(input, 60);
            record.SetContents(apstring(text.c_str()), input.number());
            m.anchor = 0;
            m.caret = m.text.size();
            expected = replaceSelection(m, text);
            break;
        }
        case 9:
            setLimit(m, static_cast<unsigned>(input.byte() < 32 ? input.number() : input.size()));
            require(static_cast<size_t>(send(EM_GETLIMITTEXT)) == m.limit);
            break;
        case 10: {
            static const WORD codes[] = {EN_MAXTEXT, EN_UPDATE, EN_CHANGE};
            destroyOn = codes[input.byte() % 3];
            break;
        }
        case 11: {
            // A first line at the edge of EM_GETLINE's 16-bit size word.
            std::string text(65533 + input.byte() % 6, 'x');
            if (m.multi && (input.byte() & 1)) text += "\r\nend";
            send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
            m.text = text;
            m.anchor = m.caret = 0;
            if (!m.multi) expected = {EN_UPDATE, EN_CHANGE};
            break;
        }
        case 12:
            checkAllLines(m);
            break;
        case 13:
            // A new field, after destroying the old one from outside.
            DestroyWindow(field);
            require(!IsWindow(field));
            makeField(input, owner, m);
            break;
        case 14: {
            // Inserts at the caret, the common case of typing.
            std::string with = editText(input, 8);
            send(EM_SETSEL, wide(-1), 0);
            m.anchor = m.caret;
            send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(with.c_str()));
            expected = replaceSelection(m, with);
            break;
        }
        case 15: {
            // Typing, with backspace and the line characters often.
            static const char controls[] = {'\b', '\r', '\n', '\t', '\x01', '\x7f'};
            uint8_t c = input.byte();
            expected = type(m, c % 3 == 0 ? controls[c / 3 % 6] : c);
            break;
        }
        case 16:
            expected = undoTwice(m);
            break;
        }
        checkNotices(expected);
        if (destroyed) {
            require(!IsWindow(field));
            makeField(input, owner, m);
            notices.clear();
        }
        checkState(m);
    }
    checkAllLines(m);
    require(DestroyWindow(owner)); // the field goes with it
    require(!IsWindow(field));
    require(hostwin_live_windows() == windowsBefore);
    field = nullptr;
    return 0;
}
