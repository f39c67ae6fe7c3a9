// Drag detection for the tree view, as Wine's tree does it: the press is a
// click once a mouse button message comes through the queue, and a drag once
// the mouse leaves the rectangle of SM_CXDRAG by SM_CYDRAG around the press.
#include "treedrag.h"

#include <cstdio>

namespace hostwin {

namespace {

bool isButton(UINT message) {
    return message >= WM_LBUTTONDOWN && message <= WM_RBUTTONDBLCLK;
}

// Said once per press: a test that sends WM_LBUTTONDOWN before it posts the
// release hangs here, on both platforms.
void warnWaiting() {
    std::fputs("hostwin: SysTreeView32 WM_LBUTTONDOWN on an item waits, as under Wine, for "
               "the button's release to come through the thread's queue, and nothing is "
               "queued; post WM_LBUTTONUP before sending WM_LBUTTONDOWN\n",
               stderr);
}

} // namespace

Press trackPress(HWND tree, POINT at) {
    int dx = GetSystemMetrics(SM_CXDRAG), dy = GetSystemMetrics(SM_CYDRAG);
    auto still = [&](POINT to) { // PtInRect's rectangle: the right and bottom edges are out
        return to.x >= at.x - dx && to.x < at.x + dx && to.y >= at.y - dy && to.y < at.y + dy;
    };
    SetCapture(tree);
    bool warned = false;
    for (;;) {
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && !warned) {
            warnWaiting();
            warned = true;
        }
        GetMessageA(&msg, nullptr, 0, 0); // WM_QUIT is taken too, as Wine's PeekMessage takes it
        if (msg.message == WM_MOUSEMOVE) {
            POINT to = {static_cast<short>(LOWORD(msg.lParam)),
                        static_cast<short>(HIWORD(msg.lParam))};
            if (!still(to)) {
                ReleaseCapture();
                return Press::Dragged;
            }
        } else if (isButton(msg.message)) {
            break;
        } else {
            DispatchMessageA(&msg);
        }
        if (GetCapture() != tree) return Press::Dragged;
    }
    ReleaseCapture();
    return Press::Clicked;
}

} // namespace hostwin
