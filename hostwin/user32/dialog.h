// What the dialog manager's units share: each dialog's own state, kept
// beside its window (the platform keeps it out of the window's data too),
// the base units, and the moves of focus and of the default button.
#ifndef HOSTWIN_USER32_DIALOG_H
#define HOSTWIN_USER32_DIALOG_H

#include <windows.h>

#include <optional>

namespace hostwin {

struct DialogState {
    SIZE base{}; // the base units dialog units are measured in
    HFONT font = nullptr;
    // The default button's id; as on the platform it is also the result
    // the modal loop answers, which EndDialog overwrites.
    INT_PTR idResult = 0;
    HWND focus = nullptr;         // the control to give the focus back to
    HWND disabledOwner = nullptr; // the owner a modal dialog disabled
    bool ended = false;           // EndDialog was called
};

// A copy of a dialog's state, or nothing for a window that is not a
// dialog; `update` changes it in place. A dialog's state goes with its
// window (WM_NCDESTROY). These take the dialog table's own lock and call
// out to nothing.
std::optional<DialogState> dialogState(HWND dialog);
bool updateDialog(HWND dialog, void (*update)(DialogState&, const void*), const void* arg);
template <class F> bool changeDialog(HWND dialog, F f) {
    return updateDialog(
        dialog, [](DialogState& s, const void* g) { (*static_cast<const F*>(g))(s); }, &f);
}
void makeDialogState(HWND dialog, const DialogState& state);
void dropDialogState(HWND dialog);

// Base units (dialog_units.cpp): of the system font, and of a template's
// font as Wine measures it.
SIZE systemBaseUnits();
SIZE fontBaseUnits(const char* face, int points, int weight);
// a * b / c rounded half away from zero, as the platform's MulDiv; -1 when c is 0.
int mulDiv(int a, int b, int c);

// The focus going to a control as the dialog manager moves it: an edit
// field (DLGC_HASSETSEL) gets all its text selected first.
void focusControl(HWND control);
// The default button follows the focus: a push button that gets it shows
// as the default, any other control gives the look back to the default id's.
void showDefaultButton(HWND dialog, HWND newFocus);
// DM_SETDEFID and DM_GETDEFID.
void setDefaultId(HWND dialog, WPARAM id);
LRESULT defaultId(HWND dialog);
// WM_NEXTDLGCTL
void nextControl(HWND dialog, WPARAM wParam, LPARAM lParam);
// A letter typed in the dialog (dialog_mnemonics.cpp), looked for from the
// control `from` on among the marked letters of labels and buttons; false
// when none has it.
bool pressMarkedLetter(HWND dialog, HWND from, WPARAM letter);

} // namespace hostwin

#endif
