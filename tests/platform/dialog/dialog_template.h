// Builds dialog templates in memory, DLGTEMPLATE or DLGTEMPLATEEX, as a
// program (or windres) lays them out.
#ifndef CTLKIT_TESTS_PLATFORM_DIALOG_TEMPLATE_H
#define CTLKIT_TESTS_PLATFORM_DIALOG_TEMPLATE_H

#include <windows.h>

#include <string>
#include <vector>

struct Item {
    DWORD style;
    short x, y, cx, cy;
    WORD id;
    WORD atom = 0;           // 0x0080 button, 0x0081 edit, ...; 0: by name
    std::string className{}; // when atom is 0
    std::string text{};
    std::vector<BYTE> data{}; // creation data
    DWORD exStyle = 0;
};

struct Font {
    WORD points;
    std::string face;
    WORD weight = 400;
};

class DialogTemplate {
public:
    DialogTemplate(DWORD style, short x, short y, short cx, short cy, bool extended = false)
        : style_(style), x_(x), y_(y), cx_(cx), cy_(cy), extended_(extended) {}
    DialogTemplate& font(const Font& f) {
        font_ = f;
        style_ |= DS_SETFONT;
        return *this;
    }
    DialogTemplate& caption(const std::string& c) {
        caption_ = c;
        return *this;
    }
    DialogTemplate& className(const std::string& c) {
        class_ = c;
        return *this;
    }
    DialogTemplate& add(const Item& item) {
        items_.push_back(item);
        return *this;
    }
    const DLGTEMPLATE* get() {
        build();
        return reinterpret_cast<const DLGTEMPLATE*>(words_.data());
    }
    // Where an item's creation data begins in the last template built.
    const void* dataOf(size_t item) const { return words_.data() + dataAt_[item]; }

private:
    void word(WORD w) { words_.push_back(w); }
    void dword(DWORD d) {
        word(LOWORD(d));
        word(HIWORD(d));
    }
    void text(const std::string& s) {
        for (unsigned char c : s) word(c);
        word(0);
    }
    void align() {
        if (words_.size() % 2) word(0);
    }
    void build() {
        words_.clear();
        dataAt_.clear();
        if (extended_) {
            word(1);
            word(0xFFFF);
            dword(0); // help id
            dword(0); // extended style
            dword(style_);
        } else {
            dword(style_);
            dword(0);
        }
        word(static_cast<WORD>(items_.size()));
        for (short v : {x_, y_, cx_, cy_}) word(static_cast<WORD>(v));
        word(0); // no menu
        if (class_.empty())
            word(0);
        else
            text(class_);
        text(caption_);
        if (style_ & DS_SETFONT) {
            word(font_.points);
            if (extended_) {
                word(font_.weight);
                word(0); // not italic, the default character set
            }
            text(font_.face);
        }
        for (const Item& item : items_) {
            align();
            if (extended_) {
                dword(0);
                dword(item.exStyle);
                dword(item.style);
            } else {
                dword(item.style);
                dword(item.exStyle);
            }
            for (short v : {item.x, item.y, item.cx, item.cy}) word(static_cast<WORD>(v));
            if (extended_)
                dword(item.id);
            else
                word(item.id);
            if (item.atom) {
                word(0xFFFF);
                word(item.atom);
            } else {
                text(item.className);
            }
            text(item.text);
            dataAt_.push_back(words_.size());
            word(static_cast<WORD>(item.data.size()));
            for (size_t i = 0; i < item.data.size(); i += 2)
                word(static_cast<WORD>(item.data[i] |
                                       (i + 1 < item.data.size() ? item.data[i + 1] << 8 : 0)));
        }
    }

    DWORD style_;
    short x_, y_, cx_, cy_;
    bool extended_;
    Font font_{};
    std::string caption_;
    std::string class_;
    std::vector<Item> items_;
    std::vector<WORD> words_;
    std::vector<size_t> dataAt_;
};

constexpr WORD buttonAtom = 0x0080, editAtom = 0x0081, staticAtom = 0x0082, listAtom = 0x0083;

#endif
