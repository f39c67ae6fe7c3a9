// "msctls_progress32": a range, a position kept inside it, a step and two
// colours, which are kept and answered but paint nothing.
#include "internal.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <utility>

namespace {

struct Bar {
    int32_t low = 0;
    int32_t high = 100;
    int32_t pos = 0;
    int32_t step = 10;
    COLORREF bar = CLR_DEFAULT;
    COLORREF background = CLR_DEFAULT;
};

// The platform's arithmetic is 32-bit and wraps.
int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t wrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t remainder(int32_t a, int32_t b) {
    return b == -1 ? 0 : a % b;
}

// Low first, then high: a reversed range leaves the position at its high end.
void clamp(Bar& bar) {
    if (bar.pos < bar.low) bar.pos = bar.low;
    if (bar.pos > bar.high) bar.pos = bar.high;
}

LRESULT packed(const Bar& bar) {
    return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(bar.low, bar.high)));
}

LRESULT setRange(Bar& bar, int32_t low, int32_t high) {
    LRESULT previous = packed(bar);
    bar.low = low;
    bar.high = high;
    clamp(bar);
    return previous;
}

// Past either end the position starts over from the other, both ends
// tested in turn; an empty range keeps it.
void stepIt(Bar& bar) {
    if (bar.low == bar.high) return;
    int32_t span = wrapSub(bar.high, bar.low);
    bar.pos = wrapAdd(bar.pos, bar.step);
    if (bar.pos > bar.high) bar.pos = wrapAdd(remainder(wrapSub(bar.pos, bar.low), span), bar.low);
    if (bar.pos < bar.low) bar.pos = wrapAdd(remainder(wrapSub(bar.pos, bar.low), span), bar.high);
}

LRESULT CALLBACK progressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Bar* bar = reinterpret_cast<Bar*>(GetWindowLongPtrA(hwnd, 0));
    if (message == WM_NCCREATE) {
        SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(new Bar));
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, 0, 0);
        delete bar;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    if (!bar) return DefWindowProcA(hwnd, message, wParam, lParam);

    const int32_t value = static_cast<int32_t>(wParam);
    switch (message) {
    case PBM_SETRANGE:
        return setRange(*bar, LOWORD(lParam), HIWORD(lParam));
    case PBM_SETRANGE32:
        return setRange(*bar, value, static_cast<int32_t>(lParam));
    case PBM_GETRANGE:
        if (PBRANGE* out = reinterpret_cast<PBRANGE*>(lParam)) {
            out->iLow = bar->low;
            out->iHigh = bar->high;
        }
        return wParam ? bar->low : bar->high;
    case PBM_SETPOS:
    case PBM_DELTAPOS:
    case PBM_STEPIT: {
        LRESULT previous = bar->pos;
        if (message == PBM_STEPIT) {
            stepIt(*bar);
        } else {
            bar->pos = message == PBM_SETPOS ? value : wrapAdd(bar->pos, value);
            clamp(*bar);
        }
        // PBM_SETPOS alone answers an unsigned position: a 64-bit process
        // sees a negative one without its sign.
        if (message == PBM_SETPOS) previous = static_cast<LRESULT>(static_cast<UINT>(previous));
        return previous;
    }
    case PBM_GETPOS:
        return bar->pos;
    case PBM_SETSTEP: {
        LRESULT previous = bar->step;
        bar->step = value;
        return previous;
    }
    case PBM_GETSTEP:
        return bar->step;
    case PBM_SETBARCOLOR:
        return static_cast<LRESULT>(std::exchange(bar->bar, static_cast<COLORREF>(lParam)));
    case PBM_GETBARCOLOR:
        return static_cast<LRESULT>(bar->bar);
    case PBM_SETBKCOLOR:
        return static_cast<LRESULT>(std::exchange(bar->background, static_cast<COLORREF>(lParam)));
    case PBM_GETBKCOLOR:
        return static_cast<LRESULT>(bar->background);
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace

void hostwin::registerProgressClass() {
    registerSystemClass(PROGRESS_CLASSA, CS_HREDRAW | CS_VREDRAW, progressProc);
}
