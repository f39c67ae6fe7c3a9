// The dialog manager: dialogs made from templates, their default procedure,
// EndDialog and the modal loop. The sequences follow the reference
// implementation (see tests/platform/dialog).
#include "internal.h"
#include "user32/dialog.h"
#include "user32/dialog_template.h"
#include "user32/wm.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace hostwin {
namespace {

std::mutex& tableLock() {
    static auto* m = new std::mutex;
    return *m;
}

std::map<HWND, DialogState>& table() { // under tableLock
    static auto* t = new std::map<HWND, DialogState>;
    return *t;
}

DLGPROC dialogProc(HWND dialog) {
    return reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
}

// Messages whose reply is the dialog procedure's own rather than
// DWLP_MSGRESULT: WM_INITDIALOG, the WM_CTLCOLOR family, WM_COMPAREITEM,
// WM_VKEYTOITEM, WM_CHARTOITEM and WM_QUERYDRAGICON.
bool repliesItself(UINT message) {
    constexpr UINT firstColour = 0x0132, lastColour = 0x0138;
    return message == WM_INITDIALOG || (message >= firstColour && message <= lastColour) ||
           message == 0x0039 || message == 0x002E || message == 0x002F || message == 0x0037;
}

// The control that had the focus, kept while the dialog is inactive or hidden.
void saveFocus(HWND dialog) {
    HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus))
        changeDialog(dialog, [&](DialogState& s) { s.focus = focus; });
}

// Gives the focus back to that control, or to the first tab stop; an ended
// dialog keeps it itself.
void restoreFocus(HWND dialog, bool justActivated) {
    auto state = dialogState(dialog);
    if (!state || state->ended || (GetWindowLongA(dialog, GWL_STYLE) & WS_MINIMIZE)) return;
    HWND focus = state->focus;
    if (!IsWindow(focus) || focus == dialog) {
        focus = GetNextDlgTabItem(dialog, nullptr, FALSE);
        changeDialog(dialog, [&](DialogState& s) { s.focus = focus; });
        if (!IsWindow(focus)) return;
    }
    if (justActivated)
        SetFocus(focus);
    else
        focusControl(focus);
}

// What DefDlgProcA does with a message the dialog procedure left.
LRESULT defaultHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            restoreFocus(dialog, true);
        else
            saveFocus(dialog);
        return 0;
    case WM_SETFOCUS:
        restoreFocus(dialog, false);
        return 0;
    case WM_SHOWWINDOW:
        if (!wParam) saveFocus(dialog);
        return DefWindowProcA(dialog, message, wParam, lParam);
    case DM_SETDEFID:
        if (dialogState(dialog) && !dialogState(dialog)->ended) setDefaultId(dialog, wParam);
        return TRUE;
    case DM_GETDEFID:
        return defaultId(dialog);
    case WM_NEXTDLGCTL:
        nextControl(dialog, wParam, lParam);
        return 0;
    case WM_GETFONT: {
        auto state = dialogState(dialog);
        return state ? reinterpret_cast<LRESULT>(state->font) : 0;
    }
    case WM_CLOSE:
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return 0;
    case WM_NCDESTROY:
        dropDialogState(dialog);
        return DefWindowProcA(dialog, message, wParam, lParam);
    default:
        return DefWindowProcA(dialog, message, wParam, lParam);
    }
}

// The window rectangle whose client area is `client`, for that style.
RECT frameAround(RECT client, DWORD style, DWORD exStyle) {
    RECT probe = {0, 0, 1000, 1000};
    RECT inner = clientFromWindow(probe, style, exStyle);
    return {client.left - inner.left, client.top - inner.top,
            client.right + (probe.right - inner.right),
            client.bottom + (probe.bottom - inner.bottom)};
}

// Where the dialog's window goes: its client area at the template's place in
// the owner's client area (the screen's with DS_ABSALIGN or no owner), or
// centred; a top-level dialog is kept on the screen.
RECT placeDialog(const DialogTemplate& t, SIZE base, DWORD style, DWORD exStyle, HWND owner) {
    RECT client = {0, 0, mulDiv(t.cx, base.cx, 4), mulDiv(t.cy, base.cy, 8)};
    RECT r = frameAround(client, style, exStyle);
    LONG width = r.right - r.left, height = r.bottom - r.top;
    POINT at = {r.left, r.top};
    const bool child = (style & WS_CHILD) != 0;
    if ((style & DS_CENTER) && !child) {
        at = {(screenWidth - width) / 2, (screenHeight - height) / 2};
    } else {
        at.x += mulDiv(t.x, base.cx, 4);
        at.y += mulDiv(t.y, base.cy, 8);
        if (!child && !(style & DS_ABSALIGN) && owner) ClientToScreen(owner, &at);
    }
    if (!child) { // a frame's width off the right and bottom edges
        const LONG marginX = GetSystemMetrics(SM_CXDLGFRAME),
                   marginY = GetSystemMetrics(SM_CYDLGFRAME);
        if (at.x + width > screenWidth - marginX)
            at.x = std::max<LONG>(0, screenWidth - marginX - width);
        if (at.y + height > screenHeight - marginY)
            at.y = std::max<LONG>(0, screenHeight - marginY - height);
        at.x = std::max<LONG>(at.x, 0);
        at.y = std::max<LONG>(at.y, 0);
    }
    return {at.x, at.y, at.x + width, at.y + height};
}

// The controls, in template order; false when one could not be made and
// the template does not allow that.
bool makeControls(HWND dialog, const DialogTemplate& t, HINSTANCE instance, SIZE base, HFONT font) {
    HWND shown = nullptr; // the default button so far
    for (const DialogItemTemplate& item : t.items) {
        int x = mulDiv(item.x, base.cx, 4), y = mulDiv(item.y, base.cy, 8);
        int cx = mulDiv(item.cx, base.cx, 4), cy = mulDiv(item.cy, base.cy, 8);
        HWND control =
            CreateWindowExA(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.pointer(),
                            item.text.pointer(), (item.style | WS_CHILD) & ~WS_POPUP, x, y, cx, cy,
                            dialog, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)),
                            instance, const_cast<void*>(item.data));
        if (!control) {
            if (t.style & DS_NOFAILCREATE) continue;
            return false;
        }
        if (font) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
        if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
            // A second default button gives the first its ordinary look.
            if (shown) SendMessageA(shown, BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
            shown = control;
            changeDialog(dialog, [&](DialogState& s) { s.idResult = item.id; });
        }
    }
    return true;
}

// A top-level window's root, which a modal dialog disables.
HWND rootOwner(HWND owner) {
    while (owner && (GetWindowLongA(owner, GWL_STYLE) & (WS_CHILD | WS_POPUP)) == WS_CHILD)
        owner = GetParent(owner);
    return owner;
}

// Makes the dialog; `modal` disables its owner first.
HWND createDialog(HINSTANCE instance, const void* data, size_t size, HWND owner, DLGPROC proc,
                  LPARAM param, bool modal) {
    registerSystemClasses();
    auto t = readDialogTemplate(data, size);
    if (!t) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (owner && !IsWindow(owner)) return nullptr;
    const bool setsFont = (t->style & DS_SETFONT) != 0;
    SIZE base =
        setsFont ? fontBaseUnits(t->face.c_str(), t->pointSize, t->weight) : systemBaseUnits();
    HFONT font = setsFont ? static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)) : nullptr;
    DWORD style = (t->style | DS_3DLOOK) & ~WS_VISIBLE;
    DWORD exStyle = t->exStyle | WS_EX_CONTROLPARENT;
    if (t->style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
    RECT at = placeDialog(*t, base, style, exStyle, owner);

    HWND disabled = nullptr;
    if (modal && owner) {
        HWND root = rootOwner(owner);
        if (IsWindowEnabled(root)) {
            EnableWindow(root, FALSE);
            disabled = root;
        }
    }
    HWND dialog =
        CreateWindowExA(exStyle, t->className.empty() ? WC_DIALOG : t->className.pointer(),
                        t->caption.c_str(), style, at.left, at.top, at.right - at.left,
                        at.bottom - at.top, owner, nullptr, instance, nullptr);
    if (!dialog) {
        if (disabled) EnableWindow(disabled, TRUE);
        return nullptr;
    }
    DialogState state;
    state.idResult = IDOK;
    state.base = base;
    state.font = font;
    state.disabledOwner = disabled;
    makeDialogState(dialog, state);
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (font) SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    if (!IsWindow(dialog)) return nullptr;
    if (!makeControls(dialog, *t, instance, base, font)) {
        DestroyWindow(dialog);
        if (disabled) EnableWindow(disabled, TRUE);
        return nullptr;
    }
    if (proc) {
        HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
        if (!first) first = GetNextDlgGroupItem(dialog, nullptr, FALSE);
        changeDialog(dialog, [&](DialogState& s) { s.focus = first; });
        // TRUE asks for the first tab stop, found again as the procedure may
        // have changed the controls.
        if (SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) &&
            IsWindow(dialog) && (!(t->style & DS_CONTROL) || (t->style & WS_VISIBLE))) {
            HWND focus = GetNextDlgTabItem(dialog, nullptr, FALSE);
            if (!focus) focus = GetNextDlgGroupItem(dialog, nullptr, FALSE);
            changeDialog(dialog, [&](DialogState& s) { s.focus = focus; });
            if (focus) focusControl(focus);
        }
    }
    if (!IsWindow(dialog)) return nullptr;
    if ((t->style & WS_VISIBLE) && !(GetWindowLongA(dialog, GWL_STYLE) & WS_VISIBLE)) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        if (!(style & WS_CHILD)) activateWindow(dialog);
    }
    return IsWindow(dialog) ? dialog : nullptr;
}

// The module's RT_DIALOG resource of that name, and its size; null (with
// FindResourceA's error) when there is none.
const void* dialogResource(HINSTANCE instance, LPCSTR name, size_t& size) {
    HRSRC found = FindResourceA(instance, name, RT_DIALOG);
    if (!found) return nullptr;
    HGLOBAL data = LoadResource(instance, found);
    size = SizeofResource(instance, found);
    return data ? LockResource(data) : nullptr;
}

bool ended(HWND dialog) {
    auto state = dialogState(dialog);
    return !state || state->ended;
}

// The modal loop: messages go through IsDialogMessageA until EndDialog;
// the dialog is shown once its queue is first empty. A WM_QUIT ends the
// loop and is posted again for the caller's own loop.
INT_PTR runModal(HWND dialog, HWND owner) {
    bool show = !(GetWindowLongA(dialog, GWL_STYLE) & WS_VISIBLE);
    while (!ended(dialog)) {
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (show) {
                show = false;
                ShowWindow(dialog, SW_SHOWNORMAL);
                activateWindow(dialog);
            }
            if (!(GetWindowLongA(dialog, GWL_STYLE) & DS_NOIDLEMSG))
                SendMessageA(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dialog));
            if (GetMessageA(&msg, nullptr, 0, 0) == -1) break;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsWindow(dialog)) return 0;
        if (!ended(dialog) && !IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (!IsWindow(dialog)) return 0;
    }
    auto state = dialogState(dialog);
    INT_PTR result = state ? state->idResult : 0;
    DestroyWindow(dialog);
    return result;
}

LRESULT CALLBACK dialogClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefDlgProcA(hwnd, message, wParam, lParam);
}

} // namespace

std::optional<DialogState> dialogState(HWND dialog) {
    std::lock_guard<std::mutex> guard(tableLock());
    auto it = table().find(dialog);
    if (it == table().end()) return std::nullopt;
    return it->second;
}

bool updateDialog(HWND dialog, void (*update)(DialogState&, const void*), const void* arg) {
    std::lock_guard<std::mutex> guard(tableLock());
    auto it = table().find(dialog);
    if (it == table().end()) return false;
    update(it->second, arg);
    return true;
}

void makeDialogState(HWND dialog, const DialogState& state) {
    std::lock_guard<std::mutex> guard(tableLock());
    table()[dialog] = state;
}

void dropDialogState(HWND dialog) {
    std::lock_guard<std::mutex> guard(tableLock());
    table().erase(dialog);
}

void registerDialogClass() {
    WNDCLASSA wc = {};
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS | CS_DBLCLKS;
    wc.lpfnWndProc = dialogClassProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = "#32770";
    RegisterClassA(&wc);
}

} // namespace hostwin

using namespace hostwin;

LRESULT WINAPI DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // A window of a dialog class made without the dialog manager gets its
    // state when it first needs one.
    if (!dialogState(dialog) && IsWindow(dialog) && message != WM_NCDESTROY) {
        DialogState state;
        state.idResult = IDOK;
        state.base = systemBaseUnits();
        makeDialogState(dialog, state);
    }
    INT_PTR result = 0;
    if (DLGPROC proc = dialogProc(dialog)) {
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
        result = proc(dialog, message, wParam, lParam);
    }
    if (!result && IsWindow(dialog)) {
        if (repliesItself(message)) return 0;
        return defaultHandling(dialog, message, wParam, lParam);
    }
    if (repliesItself(message)) return result;
    return GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
}

BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
    if (!IsWindow(dialog)) return FALSE;
    HWND disabled = nullptr;
    if (!changeDialog(dialog, [&](DialogState& s) {
            // Kept as an int, as Wine keeps it: a 64-bit program gets the
            // low half back, widened with its sign.
            s.idResult = static_cast<int>(result);
            s.ended = true;
            disabled = std::exchange(s.disabledOwner, nullptr);
        }))
        return FALSE;
    HWND owner = GetWindow(dialog, GW_OWNER);
    if (disabled) EnableWindow(disabled, TRUE);
    // As on the platform the dialog takes the focus from its control and
    // is hidden without losing its activation, then hands it on.
    if (IsChild(dialog, GetFocus())) SetFocus(dialog);
    SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    if (dialog == GetActiveWindow()) {
        if (owner)
            activateWindow(owner);
        else
            activationLeaves(dialog);
    }
    PostMessageA(dialog, WM_NULL, 0, 0); // wakes the modal loop
    return TRUE;
}

HWND WINAPI CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialog, HWND owner,
                                       DLGPROC proc, LPARAM param) {
    return createDialog(instance, dialog, SIZE_MAX, owner, proc, param, false);
}

INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialog, HWND owner,
                                       DLGPROC proc, LPARAM param) {
    HWND hwnd = createDialog(instance, dialog, SIZE_MAX, owner, proc, param, true);
    if (!hwnd) return -1;
    return runModal(hwnd, owner);
}

HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc,
                               LPARAM param) {
    size_t size = 0;
    const void* data = dialogResource(instance, name, size);
    return data ? createDialog(instance, data, size, owner, proc, param, false) : nullptr;
}

INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc,
                               LPARAM param) {
    size_t size = 0;
    const void* data = dialogResource(instance, name, size);
    HWND hwnd = data ? createDialog(instance, data, size, owner, proc, param, true) : nullptr;
    if (!hwnd) return -1;
    return runModal(hwnd, owner);
}
