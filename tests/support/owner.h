// The top-level window a suite makes its controls in. There is one per test
// program: it is made before the first test and destroyed after the last, so
// no test sees it come or go. A suite declares it once at namespace scope,
//
//   OwnerWindow ownerWindow;             // or ownerWindow(notifyProc)
//
// and makes its controls with ownerWindow.hwnd() as their parent.
#ifndef CTLKIT_TESTS_OWNER_H
#define CTLKIT_TESTS_OWNER_H

#include <windows.h>

class OwnerWindow {
public:
    // proc receives what the controls tell their parent (WM_COMMAND,
    // WM_NOTIFY, ...).
    explicit OwnerWindow(WNDPROC proc = DefWindowProcA);
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;

    // Null until the tests start.
    HWND hwnd() const { return hwnd_; }

private:
    class Environment;
    WNDPROC proc_;
    HWND hwnd_ = nullptr;
};

#endif
