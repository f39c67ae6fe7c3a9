// Window data: the window text, Get/SetWindowLong and the properties.
#include "internal.h"
#include "user32/wm.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <strings.h>
#include <utility>

namespace hostwin {
namespace {

// Where the extra bytes at an index start, if the class gave that many.
unsigned char* extraAt(Window& w, int index, size_t size) {
    if (static_cast<size_t>(index) + size > w.extra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return nullptr;
    }
    return w.extra.data() + index;
}

LONG_PTR readExtra(const unsigned char* at, size_t size) {
    LONG_PTR v = 0;
    if (size == sizeof(LONG)) {
        LONG l;
        std::memcpy(&l, at, sizeof l);
        v = l;
    } else {
        std::memcpy(&v, at, sizeof v);
    }
    return v;
}

void writeExtra(unsigned char* at, size_t size, LONG_PTR v) {
    if (size == sizeof(LONG)) {
        LONG l = static_cast<LONG>(v);
        std::memcpy(at, &l, sizeof l);
    } else {
        std::memcpy(at, &v, sizeof v);
    }
}

LONG_PTR getLong(Window& w, int index, size_t size) {
    if (index >= 0) {
        const unsigned char* at = extraAt(w, index, size);
        return at ? readExtra(at, size) : 0;
    }
    // The styles widen without their sign, as in a 64-bit process of the
    // platform; GetWindowLongA cuts them back to the same LONG either way.
    switch (index) {
    case GWL_STYLE:
        return static_cast<LONG_PTR>(w.style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(w.exStyle);
    case GWLP_ID:
        return w.id;
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w.instance);
    case GWLP_USERDATA:
        return w.userData;
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w.proc);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(w.isChild() ? w.parent : w.owner);
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

LONG_PTR getLong(HWND hwnd, int index, size_t size) {
    return withWindow(hwnd, LONG_PTR(0), [&](Window& w) { return getLong(w, index, size); });
}

// GWL_STYLE and GWL_EXSTYLE: the window sees the change coming and done,
// and may alter it in WM_STYLECHANGING.
LONG_PTR setStyle(HWND hwnd, int index, DWORD value) {
    STYLESTRUCT change;
    if (!withWindow(hwnd, false, [&](Window& w) {
            change.styleOld = index == GWL_STYLE ? w.style : w.exStyle;
            change.styleNew = value;
            return true;
        }))
        return 0;
    send(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    if (!withWindow(hwnd, false, [&](Window& w) {
            if (index == GWL_STYLE) {
                if (w.parent == desktopHandle()) change.styleNew |= WS_CLIPSIBLINGS;
                w.style = change.styleNew;
            } else {
                change.styleNew = fixExStyle(w.style, change.styleNew);
                w.exStyle = change.styleNew;
            }
            return true;
        }))
        return 0;
    send(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    return static_cast<LONG_PTR>(change.styleOld);
}

// The indices whose change the window is not told of; the lock is held.
LONG_PTR setLong(Window& w, int index, LONG_PTR value, size_t size) {
    if (index >= 0) {
        unsigned char* at = extraAt(w, index, size);
        if (!at) return 0;
        LONG_PTR old = readExtra(at, size);
        writeExtra(at, size, value);
        return old;
    }
    switch (index) {
    case GWLP_ID:
        return std::exchange(w.id, value);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(
            std::exchange(w.instance, reinterpret_cast<HINSTANCE>(value)));
    case GWLP_USERDATA:
        return std::exchange(w.userData, value);
    case GWLP_WNDPROC: {
        // A null procedure is refused without a word, as on the platform.
        LONG_PTR old = reinterpret_cast<LONG_PTR>(w.proc);
        if (value) w.proc = reinterpret_cast<WNDPROC>(value);
        return old;
    }
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

LONG_PTR setLong(HWND hwnd, int index, LONG_PTR value, size_t size) {
    if (index == GWL_STYLE || index == GWL_EXSTYLE)
        return setStyle(hwnd, index, static_cast<DWORD>(value));
    if (index == GWLP_HWNDPARENT) {
        bool child;
        HWND old;
        if (!withWindow(hwnd, false, [&](Window& w) {
                child = w.isChild();
                old = w.owner;
                if (!child) w.owner = reinterpret_cast<HWND>(value);
                return true;
            }))
            return 0;
        if (!child) return reinterpret_cast<LONG_PTR>(old);
        return reinterpret_cast<LONG_PTR>(SetParent(hwnd, reinterpret_cast<HWND>(value)));
    }
    return withWindow(hwnd, LONG_PTR(0), [&](Window& w) { return setLong(w, index, value, size); });
}

// A property's name as it is kept: a text as given, a number as "#n" (the
// platform's spelling of a numbered atom). Only the number 0 is taken: the
// host has no atom table, so any other number names an atom never added,
// which holds no property.
std::optional<std::string> propertyKey(LPCSTR name) {
    if (!IS_INTRESOURCE(name)) return std::string(name);
    if (name) return std::nullopt;
    return std::string("#0");
}

// The window's property of that name, or its end.
auto findProperty(Window& w, const std::string& key) {
    return std::find_if(w.props.begin(), w.props.end(), [&](const auto& p) {
        return strcasecmp(p.first.c_str(), key.c_str()) == 0;
    });
}

} // namespace

DWORD changeStyleQuietly(HWND hwnd, DWORD mask, DWORD bits) {
    return ifWindow(hwnd, DWORD(0), [&](Window& w) {
        DWORD old = w.style;
        w.style = (old & ~mask) | (bits & mask);
        return old;
    });
}

} // namespace hostwin

using namespace hostwin;

BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text) {
    return static_cast<BOOL>(send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

// As on the platform: no buffer or a size below 1 answers 0 without a
// message; otherwise the buffer is emptied first, so it holds a string even
// when the window is gone.
int WINAPI GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    return static_cast<int>(
        send(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthA(HWND hwnd) {
    return static_cast<int>(send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

LONG WINAPI GetWindowLongA(HWND hwnd, int index) {
    return static_cast<LONG>(getLong(hwnd, index, sizeof(LONG)));
}

LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(setLong(hwnd, index, value, sizeof(LONG)));
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND hwnd, int index) {
    return getLong(hwnd, index, sizeof(LONG_PTR));
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    return setLong(hwnd, index, value, sizeof(LONG_PTR));
}

BOOL WINAPI SetPropA(HWND hwnd, LPCSTR name, HANDLE data) {
    return withWindow(hwnd, FALSE, [&](Window& w) {
        auto key = propertyKey(name);
        if (!key) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        auto it = findProperty(w, *key);
        if (it != w.props.end())
            it->second = data;
        else
            w.props.emplace_back(*key, data);
        return TRUE;
    });
}

HANDLE WINAPI GetPropA(HWND hwnd, LPCSTR name) {
    return withWindow(hwnd, HANDLE(nullptr), [&](Window& w) -> HANDLE {
        auto key = propertyKey(name);
        if (!key) return nullptr;
        auto it = findProperty(w, *key);
        return it != w.props.end() ? it->second : nullptr;
    });
}

HANDLE WINAPI RemovePropA(HWND hwnd, LPCSTR name) {
    return withWindow(hwnd, HANDLE(nullptr), [&](Window& w) -> HANDLE {
        auto key = propertyKey(name);
        if (!key) return nullptr;
        auto it = findProperty(w, *key);
        if (it == w.props.end()) return nullptr;
        HANDLE data = it->second;
        w.props.erase(it);
        return data;
    });
}
