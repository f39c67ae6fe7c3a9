#include "ctlkit.h"

#include "child.h"

void myStatic::DrawMe() {
    hWnd = CreateChild("STATIC", caption.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | styleBits, x, y,
                       width, height, ownerHWND, controlId, hInstance);
}
