// Sending messages, the default window procedure, window text and window
// data (Get/SetWindowLong).
#include "user32/text.h"
#include "user32/wm.h"

#include <cstring>
#include <utility>

namespace hostwin {
namespace {

// A message a thread delivers to one of its windows: WH_CALLWNDPROC first,
// then the window's procedure as it is after the hooks ran.
LRESULT deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool ownThread) {
    CWPSTRUCT cwp = {lParam, wParam, message, hwnd};
    callHooks(WH_CALLWNDPROC, HC_ACTION, ownThread, reinterpret_cast<LPARAM>(&cwp));
    WNDPROC proc;
    {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = windowOrError(hwnd);
        if (!w) return 0;
        proc = w->proc;
    }
    return CallWindowProcA(proc, hwnd, message, wParam, lParam);
}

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

LONG_PTR getLong(HWND hwnd, int index, size_t size) {
    std::lock_guard<std::mutex> guard(lock());
    Window* w = windowOrError(hwnd);
    if (!w) return 0;
    if (index >= 0) {
        const unsigned char* at = extraAt(*w, index, size);
        return at ? readExtra(at, size) : 0;
    }
    switch (index) {
    case GWL_STYLE:
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWLP_ID:
        return w->id;
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_USERDATA:
        return w->userData;
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(w->isChild() ? w->parent : w->owner);
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

// GWL_STYLE and GWL_EXSTYLE: the window sees the change coming and done,
// and may alter it in WM_STYLECHANGING.
LONG_PTR setStyle(HWND hwnd, int index, DWORD value) {
    STYLESTRUCT change;
    {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = windowOrError(hwnd);
        if (!w) return 0;
        change.styleOld = index == GWL_STYLE ? w->style : w->exStyle;
        change.styleNew = value;
    }
    send(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = windowOrError(hwnd);
        if (!w) return 0;
        if (index == GWL_STYLE) {
            if (w->parent == desktopHandle()) change.styleNew |= WS_CLIPSIBLINGS;
            w->style = change.styleNew;
        } else {
            change.styleNew = fixExStyle(w->style, change.styleNew);
            w->exStyle = change.styleNew;
        }
    }
    send(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    return static_cast<LONG>(change.styleOld);
}

LONG_PTR setLong(HWND hwnd, int index, LONG_PTR value, size_t size) {
    if (index == GWL_STYLE || index == GWL_EXSTYLE)
        return setStyle(hwnd, index, static_cast<DWORD>(value));
    if (index == GWLP_HWNDPARENT) {
        bool child;
        HWND old;
        {
            std::lock_guard<std::mutex> guard(lock());
            Window* w = windowOrError(hwnd);
            if (!w) return 0;
            child = w->isChild();
            old = w->owner;
            if (!child) w->owner = reinterpret_cast<HWND>(value);
        }
        if (!child) return reinterpret_cast<LONG_PTR>(old);
        return reinterpret_cast<LONG_PTR>(SetParent(hwnd, reinterpret_cast<HWND>(value)));
    }
    std::lock_guard<std::mutex> guard(lock());
    Window* w = windowOrError(hwnd);
    if (!w) return 0;
    if (index >= 0) {
        unsigned char* at = extraAt(*w, index, size);
        if (!at) return 0;
        LONG_PTR old = readExtra(at, size);
        writeExtra(at, size, value);
        return old;
    }
    switch (index) {
    case GWLP_ID:
        return std::exchange(w->id, value);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(
            std::exchange(w->instance, reinterpret_cast<HINSTANCE>(value)));
    case GWLP_USERDATA:
        return std::exchange(w->userData, value);
    case GWLP_WNDPROC: {
        // A null procedure is refused without a word, as on the platform.
        LONG_PTR old = reinterpret_cast<LONG_PTR>(w->proc);
        if (value) w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    }
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

} // namespace

// The common case, a message to a window of this thread with no hook to
// see it, looks the window up once and calls its procedure.
LRESULT send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD thread;
    WNDPROC proc;
    bool hooked;
    {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = windowOrError(hwnd);
        if (!w) return 0;
        thread = w->thread;
        proc = w->proc;
        hooked = hasHooks(WH_CALLWNDPROC);
    }
    if (thread != GetCurrentThreadId()) return sendToThread(thread, hwnd, message, wParam, lParam);
    if (hooked) return deliver(hwnd, message, wParam, lParam, true);
    return CallWindowProcA(proc, hwnd, message, wParam, lParam);
}

LRESULT deliverSent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return deliver(hwnd, message, wParam, lParam, false);
}

} // namespace hostwin

using namespace hostwin;

LRESULT WINAPI SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return send(hwnd, message, wParam, lParam);
}

LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam,
                               LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        std::lock_guard<std::mutex> guard(lock());
        Window* w = windowOrError(hwnd);
        if (!w) return FALSE;
        // A name whose high word is 0 is a resource number, which has no text.
        if (cs && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = windowOrError(hwnd);
        if (!w || !lParam) return 0;
        RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                         : reinterpret_cast<RECT*>(lParam);
        *r = clientFromWindow(*r, w->style, w->exStyle);
        return 0;
    }
    case WM_SETTEXT: {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = windowOrError(hwnd);
        if (!w) return FALSE;
        w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        return TRUE;
    }
    case WM_GETTEXT: {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = windowOrError(hwnd);
        auto* buffer = reinterpret_cast<LPSTR>(lParam);
        if (!w || !wParam || !buffer) return 0;
        return static_cast<LRESULT>(copyText(w->text, buffer, wParam));
    }
    case WM_GETTEXTLENGTH: {
        std::lock_guard<std::mutex> guard(lock());
        Window* w = windowOrError(hwnd);
        return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_WINDOWPOSCHANGED: {
        auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!pos) return 0;
        RECT c;
        {
            std::lock_guard<std::mutex> guard(lock());
            Window* w = windowOrError(hwnd);
            if (!w) return 0;
            c = w->client;
        }
        if (!(pos->flags & swpNoClientMove)) send(hwnd, WM_MOVE, 0, MAKELPARAM(c.left, c.top));
        if (!(pos->flags & swpNoClientSize))
            send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right - c.left, c.bottom - c.top));
        return 0;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    default:
        return 0;
    }
}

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
