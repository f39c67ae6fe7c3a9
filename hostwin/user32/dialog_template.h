// A dialog template read into plain values: DLGTEMPLATE or DLGTEMPLATEEX
// with its items, as windres writes them and programs build them in memory.
#ifndef HOSTWIN_USER32_DIALOG_TEMPLATE_H
#define HOSTWIN_USER32_DIALOG_TEMPLATE_H

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace hostwin {

// A name in a template: a text, or a number (an atom or a resource id).
struct TemplateName {
    std::string text;
    WORD number = 0;
    bool isNumber = false;
    bool empty() const { return !isNumber && text.empty(); }
    // As a LPCSTR for the platform's calls; valid while this lives.
    LPCSTR pointer() const {
        return isNumber ? reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(number)) : text.c_str();
    }
};

struct DialogItemTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    TemplateName className; // 0x0080.. already turned into the class names
    TemplateName text;
    const void* data = nullptr; // the creation data, handed to the control as is
};

struct DialogTemplate {
    bool extended = false;
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    TemplateName menu;
    TemplateName className;
    std::string caption;
    WORD pointSize = 0; // with DS_SETFONT
    WORD weight = 0;
    bool italic = false;
    std::string face;
    std::vector<DialogItemTemplate> items;
};

// Reads the template at `data`; `size` bounds it when known (a resource),
// SIZE_MAX for one in memory, whose length the caller vouches for. Empty
// when it runs past `size`.
std::optional<DialogTemplate> readDialogTemplate(const void* data, size_t size);

} // namespace hostwin

#endif
