// Reading dialog templates. Texts in a template are UTF-16; the host's
// code page takes the first 256 code points as they are and shows others
// as '?'.
#include "user32/dialog_template.h"

#include <cstdint>
#include <cstring>

namespace hostwin {
namespace {

// Class numbers a template may give instead of a name.
const char* const numberedClasses[] = {"Button",  "Edit",      "Static",
                                       "ListBox", "ScrollBar", "ComboBox"};
constexpr WORD firstNumberedClass = 0x0080;

// A cursor over the template that refuses to read past its end.
class Reader {
public:
    Reader(const void* data, size_t size)
        : start_(static_cast<const unsigned char*>(data)), size_(size) {}
    bool ok() const { return ok_; }
    const void* here() const { return start_ + at_; }

    WORD word() {
        WORD w = 0;
        if (take(2)) std::memcpy(&w, start_ + at_ - 2, 2);
        return w;
    }
    DWORD dword() {
        DWORD low = word();
        return low | static_cast<DWORD>(word()) << 16;
    }
    short signedWord() { return static_cast<short>(word()); }
    void skip(size_t n) { take(n); }
    void alignDword() { skip((4 - at_ % 4) % 4); }

    std::string text() {
        std::string out;
        for (WORD c = word(); ok_ && c; c = word()) out += c < 256 ? static_cast<char>(c) : '?';
        return out;
    }
    // 0x0000: none; 0xFFFF then a number; else a text.
    TemplateName name() {
        TemplateName n;
        WORD first = word();
        if (first == 0xFFFF) {
            n.isNumber = true;
            n.number = word();
        } else if (first) {
            at_ -= 2;
            n.text = text();
        }
        return n;
    }

private:
    bool take(size_t n) {
        if (!ok_ || n > size_ - at_) return ok_ = false;
        at_ += n;
        return true;
    }
    const unsigned char* start_;
    size_t size_;
    size_t at_ = 0;
    bool ok_ = true;
};

void readItem(Reader& r, bool extended, DialogItemTemplate& item) {
    r.alignDword();
    if (extended) {
        item.helpId = r.dword();
        item.exStyle = r.dword();
        item.style = r.dword();
    } else {
        item.style = r.dword();
        item.exStyle = r.dword();
    }
    item.x = r.signedWord();
    item.y = r.signedWord();
    item.cx = r.signedWord();
    item.cy = r.signedWord();
    item.id = extended ? r.dword() : r.word();
    item.className = r.name();
    if (item.className.isNumber && item.className.number >= firstNumberedClass &&
        item.className.number < firstNumberedClass + std::size(numberedClasses)) {
        item.className.text = numberedClasses[item.className.number - firstNumberedClass];
        item.className.isNumber = false;
    }
    item.text = r.name();
    // The creation data: a count of bytes, then the bytes; the control is
    // handed a pointer to the count.
    const void* data = r.here();
    WORD size = r.word();
    if (size) {
        item.data = data;
        r.skip(size);
    }
}

} // namespace

std::optional<DialogTemplate> readDialogTemplate(const void* data, size_t size) {
    if (!data) return std::nullopt;
    Reader r(data, size);
    DialogTemplate t;
    WORD version = r.word();
    WORD signature = r.word();
    t.extended = version == 1 && signature == 0xFFFF;
    if (t.extended) {
        t.helpId = r.dword();
        t.exStyle = r.dword();
        t.style = r.dword();
    } else {
        t.style = version | static_cast<DWORD>(signature) << 16;
        t.exStyle = r.dword();
    }
    WORD count = r.word();
    t.x = r.signedWord();
    t.y = r.signedWord();
    t.cx = r.signedWord();
    t.cy = r.signedWord();
    t.menu = r.name();
    t.className = r.name();
    t.caption = r.text();
    if (t.style & DS_SETFONT) {
        t.pointSize = r.word();
        if (t.extended) {
            t.weight = r.word();
            t.italic = (r.word() & 0xFF) != 0; // italic byte, then the character set
        }
        t.face = r.text();
    }
    t.items.resize(count);
    for (DialogItemTemplate& item : t.items) readItem(r, t.extended, item);
    if (!r.ok()) return std::nullopt;
    return t;
}

} // namespace hostwin
