#include "ctlkit.h"

#include "child.h"

void myProgress::DrawMe() {
    InitCommonControls(); // registers the progress bar's class
    hWnd = CreateChild(PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, x, y, width, height, ownerHWND,
                       controlId, hInstance);
    SetRange(rangeMax);
    ResetPosition();
}

void myProgress::Destroy() {
    DestroyWindow(hWnd);
    hWnd = nullptr;
}

// Steps the bar by its own increment; `step` feeds only the tally.
void myProgress::DoMultipleInc(int steps) {
    for (int i = 0; i < steps; ++i) SendMessageA(hWnd, PBM_STEPIT, 0, 0);
    // Unsigned arithmetic: the tally wraps instead of overflowing.
    position = static_cast<int>(static_cast<unsigned>(position) +
                                static_cast<unsigned>(steps) * static_cast<unsigned>(step));
    UpdateWindow(hWnd);
}

// Only the low 16 bits of the maximum reach the control.
void myProgress::SetRange(int maximum) {
    rangeMax = maximum;
    SendMessageA(hWnd, PBM_SETRANGE, 0, MAKELPARAM(0, maximum));
}

void myProgress::ResetPosition() {
    SendMessageA(hWnd, PBM_SETPOS, 0, 0);
    position = 0;
}
