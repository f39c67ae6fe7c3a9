// The dialog keys and the walks they make: the tab order, the groups, the
// focus and the default button moving with it.
#include "user32/dialog.h"
#include "user32/wm.h"

#include <vector>

namespace hostwin {
namespace {

DWORD styleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
}

bool usable(HWND hwnd) {
    return (styleOf(hwnd) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

std::vector<HWND> childrenOf(HWND parent) {
    std::vector<HWND> out;
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
    return out;
}

// The dialog's controls in tab order: children in z-order, the children of
// a visible, enabled WS_EX_CONTROLPARENT child in its place.
void tabOrder(HWND parent, std::vector<HWND>& out) {
    for (HWND h : childrenOf(parent)) {
        if ((GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && usable(h)) {
            size_t before = out.size();
            tabOrder(h, out);
            if (out.size() > before) continue;
        }
        out.push_back(h);
    }
}

bool isTabStop(HWND hwnd) {
    return usable(hwnd) && (styleOf(hwnd) & WS_TABSTOP) &&
           !(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
}

// The nearest wanted window after (or before) position `from`, round the
// list and back to `from` itself; `from` equal to the list's size starts
// at the front (or the back).
HWND walk(const std::vector<HWND>& order, size_t from, bool previous, bool (*wanted)(HWND)) {
    size_t n = order.size();
    for (size_t k = 1; k <= n; ++k) {
        size_t i;
        if (from == n)
            i = previous ? n - k : k - 1;
        else
            i = previous ? (from + n - k) % n : (from + k) % n;
        if (wanted(order[i])) return order[i];
    }
    return nullptr;
}

LRESULT dialogCode(HWND hwnd, WPARAM key = 0, const MSG* msg = nullptr) {
    return SendMessageA(hwnd, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(msg));
}

bool isPushButton(LRESULT code) {
    return (code & (DLGC_UNDEFPUSHBUTTON | DLGC_DEFPUSHBUTTON)) != 0;
}

// The control now showing as the default button, if any, looked for as
// the tab walk does.
HWND shownDefault(HWND dialog) {
    std::vector<HWND> order;
    tabOrder(dialog, order);
    for (HWND h : order)
        if (dialogCode(h) & DLGC_DEFPUSHBUTTON) return h;
    return nullptr;
}

// The message's real dialog: a dialog that is a control of another
// (DS_CONTROL) passes the keys up to the outermost one.
HWND outermostDialog(HWND dialog) {
    while ((styleOf(dialog) & WS_CHILD) &&
           (GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)) {
        HWND parent = GetParent(dialog);
        if (!parent || !dialogState(parent)) break;
        dialog = parent;
    }
    return dialog;
}

void enter(HWND dialog) {
    HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus) && (dialogCode(focus) & DLGC_DEFPUSHBUTTON)) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED),
                     reinterpret_cast<LPARAM>(focus));
        return;
    }
    LRESULT id = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(id) == DC_HASDEFID) {
        HWND button = GetDlgItem(dialog, LOWORD(id));
        if (!button || IsWindowEnabled(button))
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(LOWORD(id), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
        return;
    }
    SendMessageA(dialog, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

void arrow(HWND dialog, const MSG& msg) {
    bool previous = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
    HWND next = GetNextDlgGroupItem(dialog, msg.hwnd, previous);
    if (next && dialogCode(next, msg.wParam, &msg) == (DLGC_BUTTON | DLGC_RADIOBUTTON)) {
        SetFocus(next);
        if ((styleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
            SendMessageA(next, BM_GETCHECK, 0, 0) != BST_CHECKED)
            SendMessageA(next, BM_CLICK, 1, 0);
        return;
    }
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), 1);
}

// A key the dialog takes for itself; false leaves it to the control.
bool dialogKey(HWND dialog, const MSG& msg) {
    LRESULT code = dialogCode(msg.hwnd, msg.wParam, &msg);
    if (code & DLGC_WANTMESSAGE) return false;
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB) return false;
        SendMessageA(dialog, WM_NEXTDLGCTL, (GetKeyState(VK_SHIFT) & 0x8000) != 0, 0);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS) return false;
        arrow(dialog, msg);
        return true;
    case VK_ESCAPE:
    case VK_CANCEL:
        SendMessageA(dialog, WM_COMMAND, IDCANCEL,
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return true;
    case VK_RETURN:
        enter(dialog);
        return true;
    default:
        return false;
    }
}

} // namespace

void focusControl(HWND control) {
    if (dialogCode(control) & DLGC_HASSETSEL) SendMessageA(control, EM_SETSEL, 0, -1);
    SetFocus(control);
}

void showDefaultButton(HWND dialog, HWND newFocus) {
    HWND old = shownDefault(dialog);
    LRESULT code = newFocus ? dialogCode(newFocus) : 0;
    if (newFocus && !isPushButton(code)) {
        // Not a push button: the default id's button shows as the default.
        auto state = dialogState(dialog);
        newFocus = state && state->idResult ? GetDlgItem(dialog, static_cast<int>(state->idResult))
                                            : nullptr;
        code = newFocus ? dialogCode(newFocus) : 0;
        if (!isPushButton(code)) newFocus = nullptr;
    }
    if (old && old != newFocus) SendMessageA(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (newFocus && (code & DLGC_UNDEFPUSHBUTTON))
        SendMessageA(newFocus, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void setDefaultId(HWND dialog, WPARAM id) {
    INT_PTR oldId = 0;
    changeDialog(dialog, [&](DialogState& s) {
        oldId = s.idResult;
        s.idResult = static_cast<INT_PTR>(id);
    });
    HWND button = GetDlgItem(dialog, static_cast<int>(id));
    LRESULT code = button ? dialogCode(button) : 0;
    if (button && !isPushButton(code)) return;
    HWND old = GetDlgItem(dialog, static_cast<int>(oldId));
    if (old && (dialogCode(old) & DLGC_DEFPUSHBUTTON))
        SendMessageA(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (button && (code & DLGC_UNDEFPUSHBUTTON))
        SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

LRESULT defaultId(HWND dialog) {
    auto state = dialogState(dialog);
    if (!state || state->ended) return 0;
    if (state->idResult) return MAKELONG(static_cast<WORD>(state->idResult), DC_HASDEFID);
    if (HWND shown = shownDefault(dialog))
        return MAKELONG(static_cast<WORD>(GetDlgCtrlID(shown)), DC_HASDEFID);
    return 0;
}

void nextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    if (!dialogState(dialog)) return;
    HWND to = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                             : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
    if (to) focusControl(to);
    showDefaultButton(dialog, to);
}

} // namespace hostwin

using namespace hostwin;

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    if (!IsWindow(dialog)) return nullptr;
    // A window outside the dialog counts as none; and with none, the walk
    // back finds nothing, as on the platform.
    if (control == dialog || (control && !IsChild(dialog, control))) control = nullptr;
    if (!control && previous) return nullptr;
    std::vector<HWND> order;
    tabOrder(dialog, order);
    size_t from = order.size();
    if (control) {
        from = 0;
        while (from < order.size() && order[from] != control) ++from;
        if (from == order.size()) { // a container: from its last (or first) control
            std::vector<HWND> inner;
            tabOrder(control, inner);
            if (inner.empty()) return control;
            for (from = 0; from < order.size() && order[from] != inner.front(); ++from) {
            }
            if (from == order.size()) return control;
            if (!previous) from += inner.size() - 1;
        }
    }
    HWND found = walk(order, from, previous != FALSE, isTabStop);
    return found ? found : control;
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    if (!IsWindow(dialog)) return nullptr;
    if (control && !IsChild(dialog, control)) return nullptr;
    HWND parent = control ? GetParent(control) : dialog;
    std::vector<HWND> siblings = childrenOf(parent);
    if (siblings.empty()) return nullptr;
    if (!control) control = previous ? siblings.back() : siblings.front();
    size_t self = 0;
    while (self < siblings.size() && siblings[self] != control) ++self;
    if (self == siblings.size()) return nullptr;
    auto startsGroup = [&](size_t i) { return (styleOf(siblings[i]) & WS_GROUP) != 0; };
    size_t first = self, end = self + 1;
    while (first > 0 && !startsGroup(first)) --first;
    while (end < siblings.size() && !startsGroup(end)) ++end;
    std::vector<HWND> group(siblings.begin() + first, siblings.begin() + end);
    HWND found = walk(group, self - first, previous != FALSE, usable);
    return found ? found : control;
}

BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG msg) {
    if (!msg || !IsWindow(dialog)) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    dialog = outermostDialog(dialog);
    switch (msg->message) {
    case WM_KEYDOWN:
        if (dialogKey(dialog, *msg)) return TRUE;
        break;
    case WM_CHAR: {
        LRESULT code = dialogCode(msg->hwnd, msg->wParam, msg);
        if ((code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) ||
            (msg->wParam == '\t' && (code & DLGC_WANTTAB)))
            break;
        if (pressMarkedLetter(dialog, msg->hwnd, msg->wParam)) return TRUE;
        break;
    }
    case WM_SYSCHAR: // Alt and a letter, whatever the focus wants
        if (pressMarkedLetter(dialog, msg->hwnd, msg->wParam)) return TRUE;
        break;
    default:
        break;
    }
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
}
