// The text attributes of device contexts, and the font selected into them, kept beside the object
// table (whose objects do not change) until the context goes.
#include "gdi32/gdi.h"

#include <mutex>
#include <unordered_map>

namespace hostwin {
namespace {

struct Attributes {
    int bkMode = OPAQUE;
    COLORREF text = 0x000000;
    COLORREF background = 0xFFFFFF;
    HGDIOBJ font = nullptr; // SYSTEM_FONT
};

std::mutex tableLock;
std::unordered_map<HDC, Attributes>& table() {
    static std::unordered_map<HDC, Attributes> attributes;
    return attributes;
}

bool isDC(HDC dc) {
    DWORD type = GetObjectType(dc);
    return type == OBJ_DC || type == OBJ_MEMDC;
}

// Changes (or reads) the context's attributes under the lock; `failed` for
// a handle that is no live context.
template <class R, class F> R withAttributes(HDC dc, R failed, F f) {
    if (!isDC(dc)) return failed;
    std::lock_guard<std::mutex> guard(tableLock);
    return f(table()[dc]);
}

template <class T> T exchange(T& slot, T value) {
    T old = slot;
    slot = value;
    return old;
}

} // namespace

HGDIOBJ selectedFont(HDC dc) {
    return withAttributes(dc, HGDIOBJ(nullptr), [](Attributes& a) {
        return a.font ? a.font : GetStockObject(SYSTEM_FONT);
    });
}

HGDIOBJ selectFont(HDC dc, HGDIOBJ font) {
    return withAttributes(dc, HGDIOBJ(nullptr), [&](Attributes& a) {
        HGDIOBJ old = a.font ? a.font : GetStockObject(SYSTEM_FONT);
        a.font = font;
        return old;
    });
}

void forgetAttributes(HDC dc) {
    std::lock_guard<std::mutex> guard(tableLock);
    table().erase(dc);
}

} // namespace hostwin

using namespace hostwin;

int WINAPI SetBkMode(HDC dc, int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return withAttributes(dc, 0, [&](Attributes& a) { return exchange(a.bkMode, mode); });
}

int WINAPI GetBkMode(HDC dc) {
    return withAttributes(dc, 0, [](Attributes& a) { return a.bkMode; });
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
    return withAttributes(dc, COLORREF(CLR_INVALID),
                          [&](Attributes& a) { return exchange(a.text, color); });
}

COLORREF WINAPI GetTextColor(HDC dc) {
    return withAttributes(dc, COLORREF(CLR_INVALID), [](Attributes& a) { return a.text; });
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) {
    return withAttributes(dc, COLORREF(CLR_INVALID),
                          [&](Attributes& a) { return exchange(a.background, color); });
}

COLORREF WINAPI GetBkColor(HDC dc) {
    return withAttributes(dc, COLORREF(CLR_INVALID), [](Attributes& a) { return a.background; });
}
