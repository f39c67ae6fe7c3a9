// "Button": its text is the window text. Its state is one word in the extra
// bytes, as BM_GETSTATE answers it: the check (BST_CHECKED or
// BST_INDETERMINATE), BST_PUSHED, BST_FOCUS, and 0x40 while a mouse press
// that began on the button lasts, which the platform reports too.
//
// A press is WM_LBUTTONDOWN: the button takes the focus and the capture and
// is pushed. WM_LBUTTONUP ends it: the button comes up, lets the capture go
// and, if the point is inside it, clicks: an auto check box or auto
// three-state box moves on to its next check, an auto radio button takes
// the check from the radio buttons of its group, and the parent gets
// BN_CLICKED. BM_CLICK is a press and a release at (0, 0). Losing the capture
// or the focus ends a press without a click. With BS_NOTIFY a double click
// is BN_DOUBLECLICKED alone, as on the platform; without it, it is a press.
// Space (WM_KEYDOWN, WM_KEYUP) presses and releases as the mouse does.
// Not modelled: painting and the hot (mouse over) state.
#include "internal.h"
#include "user32/control.h"
#include "user32/control_font.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int stateOffset = 0; // a LONG_PTR in the extra bytes
constexpr LONG_PTR checkMask = BST_CHECKED | BST_INDETERMINATE;
constexpr LONG_PTR pressed = 0x40; // a mouse press is under way

LONG_PTR stateOf(HWND hwnd) {
    return GetWindowLongPtrA(hwnd, stateOffset);
}

void setState(HWND hwnd, LONG_PTR state) {
    SetWindowLongPtrA(hwnd, stateOffset, state);
}

void change(HWND hwnd, LONG_PTR bits, bool on) {
    LONG_PTR state = stateOf(hwnd);
    setState(hwnd, on ? state | bits : state & ~bits);
}

LONG typeOf(HWND hwnd) {
    return GetWindowLongA(hwnd, GWL_STYLE) & BS_TYPEMASK;
}

// The highest check a button of the type keeps; BM_SETCHECK cuts a larger
// one down to it.
WPARAM highestCheck(LONG type) {
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return BST_CHECKED;
    case BS_3STATE:
    case BS_AUTO3STATE:
        return BST_INDETERMINATE;
    default:
        return BST_UNCHECKED;
    }
}

LRESULT dialogCode(LONG type) {
    switch (type) {
    case BS_PUSHBUTTON:
    case BS_USERBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

bool notifies(HWND hwnd) {
    return (GetWindowLongA(hwnd, GWL_STYLE) & BS_NOTIFY) != 0;
}

// A radio button checks itself and unchecks the others of its group: the
// siblings from the nearest one at or before it with WS_GROUP up to the next
// with WS_GROUP, taken from it onwards and round, passing over hidden and
// disabled ones as the platform's group walk does. Each is asked
// WM_GETDLGCODE; those that answer DLGC_RADIOBUTTON lose their check.
void checkInGroup(HWND hwnd) {
    std::vector<HWND> siblings;
    for (HWND h = GetWindow(GetParent(hwnd), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        siblings.push_back(h);
    size_t self = 0;
    while (self < siblings.size() && siblings[self] != hwnd) ++self;
    if (self == siblings.size()) return;
    auto startsGroup = [&](size_t i) { return GetWindowLongA(siblings[i], GWL_STYLE) & WS_GROUP; };
    size_t first = self, end = self + 1;
    while (first > 0 && !startsGroup(first)) --first;
    while (end < siblings.size() && !startsGroup(end)) ++end;
    for (size_t k = 0; k < end - first; ++k) {
        HWND h = siblings[first + (self - first + k) % (end - first)];
        LONG style = GetWindowLongA(h, GWL_STYLE);
        if (h != hwnd && (style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE) continue;
        LRESULT code = SendMessageA(h, WM_GETDLGCODE, 0, 0);
        if (h == hwnd)
            SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
        else if (code & DLGC_RADIOBUTTON)
            SendMessageA(h, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// What a click does to the check before the parent hears of it.
void advanceCheck(HWND hwnd) {
    WPARAM check = static_cast<WPARAM>(stateOf(hwnd) & checkMask);
    switch (typeOf(hwnd)) {
    case BS_AUTOCHECKBOX:
        SendMessageA(hwnd, BM_SETCHECK, check ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case BS_AUTO3STATE:
        SendMessageA(hwnd, BM_SETCHECK, (check + 1) % 3, 0);
        break;
    case BS_AUTORADIOBUTTON:
        checkInGroup(hwnd);
        break;
    default:
        break;
    }
}

// A radio button is a tab stop while it is checked.
LRESULT setCheck(HWND hwnd, WPARAM wanted) {
    LONG type = typeOf(hwnd);
    WPARAM check = std::min(wanted, highestCheck(type));
    setState(hwnd, (stateOf(hwnd) & ~checkMask) | static_cast<LONG_PTR>(check));
    if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
        hostwin::changeStyleQuietly(hwnd, WS_TABSTOP, check ? WS_TABSTOP : 0);
    return 0;
}

// Pushes the button for a press of the mouse or of Space.
void pushDown(HWND hwnd) {
    SetCapture(hwnd);
    change(hwnd, pressed, true);
    SendMessageA(hwnd, BM_SETSTATE, TRUE, 0);
}

LRESULT press(HWND hwnd) {
    SetFocus(hwnd);
    pushDown(hwnd);
    return 0;
}

// Ends a press under way, the button coming up; false when there was none.
bool endPress(HWND hwnd) {
    if (!(stateOf(hwnd) & pressed)) return false;
    change(hwnd, pressed, false);
    SendMessageA(hwnd, BM_SETSTATE, FALSE, 0);
    return true;
}

void click(HWND hwnd) {
    advanceCheck(hwnd);
    hostwin::notifyParent(hwnd, BN_CLICKED);
}

LRESULT release(HWND hwnd, LPARAM lParam) {
    if (!endPress(hwnd)) return 0;
    ReleaseCapture();
    RECT client = {};
    GetClientRect(hwnd, &client);
    POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (at.x < client.left || at.x >= client.right || at.y < client.top || at.y >= client.bottom)
        return 0;
    click(hwnd);
    return 0;
}

// Space pushes the button as the mouse does, but leaves the focus where it
// is; a repeat changes nothing. Its release clicks, whatever began the
// press. Other keys, the arrows among them, do nothing here.
LRESULT keyDown(HWND hwnd, WPARAM key) {
    if (key == VK_SPACE && !(stateOf(hwnd) & pressed)) pushDown(hwnd);
    return 0;
}

LRESULT keyUp(HWND hwnd, WPARAM key) {
    if (key != VK_SPACE || !endPress(hwnd)) return 0;
    ReleaseCapture();
    click(hwnd);
    return 0;
}

LRESULT CALLBACK buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT fontReply;
    if (hostwin::fontMessage(hwnd, message, wParam, fontReply)) return fontReply;
    switch (message) {
    case BM_GETCHECK:
        return stateOf(hwnd) & checkMask;
    case BM_SETCHECK:
        return setCheck(hwnd, wParam);
    case BM_GETSTATE:
        return stateOf(hwnd);
    case BM_SETSTATE:
        change(hwnd, BST_PUSHED, wParam != 0);
        return 0;
    case BM_SETSTYLE: // only the type changes
        hostwin::changeStyleQuietly(hwnd, BS_TYPEMASK, static_cast<DWORD>(wParam));
        return 0;
    case BM_CLICK:
        SendMessageA(hwnd, WM_LBUTTONDOWN, 0, 0);
        SendMessageA(hwnd, WM_LBUTTONUP, 0, 0);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (!notifies(hwnd)) return press(hwnd);
        hostwin::notifyParent(hwnd, BN_DOUBLECLICKED);
        return 0;
    case WM_LBUTTONDOWN:
        return press(hwnd);
    case WM_LBUTTONUP:
        return release(hwnd, lParam);
    case WM_KEYDOWN:
        return keyDown(hwnd, wParam);
    case WM_KEYUP:
        return keyUp(hwnd, wParam);
    case WM_CAPTURECHANGED:
        endPress(hwnd);
        return 0;
    case WM_SETFOCUS:
        change(hwnd, BST_FOCUS, true);
        if (notifies(hwnd)) hostwin::notifyParent(hwnd, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        change(hwnd, BST_FOCUS, false);
        if (notifies(hwnd)) hostwin::notifyParent(hwnd, BN_KILLFOCUS);
        if ((stateOf(hwnd) & pressed) && GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_GETDLGCODE:
        return dialogCode(typeOf(hwnd));
    case WM_NCHITTEST: // a group box lets the mouse through to what it frames
        if (typeOf(hwnd) == BS_GROUPBOX) return HTTRANSPARENT;
        [[fallthrough]];
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace

void hostwin::registerButtonClass() {
    registerSystemClass("Button", CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, buttonProc);
}
