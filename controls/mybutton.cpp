#include "ctlkit.h"

#include "child.h"

void myButton::DrawMe() {
    hWnd = CreateChild("BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, y,
                       width, height, ownerHWND, controlId, hInstance);
}

void myButton::Destroy() {
    DestroyWindow(hWnd);
    hWnd = nullptr;
}

// Takes effect at the next DrawMe; an existing button keeps its owner.
void myButton::NewOwnerHWND(HWND owner) {
    ownerHWND = owner;
}
