// What the suites of controls share: the window their controls are made in,
// a fixture that destroys them after each test, and SendMessageA with a text.
//
//   OwnerWindow ownerWindow;             // or ownerWindow(notifyProc)
//   class ListBox : public ControlTest {
//       HWND make(DWORD style) { return keep(CreateWindowExA(..., ownerWindow.hwnd(), ...)); }
//   };
#ifndef CTLKIT_TESTS_CONTROLS_H
#define CTLKIT_TESTS_CONTROLS_H

#include <windows.h>

#include <gtest/gtest.h>
#include <vector>

// The top-level window a suite makes its controls in. There is one per test
// program, declared once at namespace scope: it is made before the first test
// and destroyed after the last, so no test sees it come or go.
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

// A test whose windows, passed through keep(), are destroyed when it ends.
class ControlTest : public testing::Test {
protected:
    void TearDown() override {
        for (HWND hwnd : made_) DestroyWindow(hwnd);
    }
    HWND keep(HWND hwnd) {
        made_.push_back(hwnd);
        return hwnd;
    }

private:
    std::vector<HWND> made_;
};

// A 64-bit process sees a 32-bit reply widened: without its sign where the
// control answers a DWORD or UINT, with it where it answers a LONG or int.
// A 32-bit process sees the same bits either way.
constexpr bool kWide = sizeof(LRESULT) == 8;
inline LRESULT unsignedReply(DWORD value) {
    return static_cast<LRESULT>(static_cast<ULONG_PTR>(value));
}
inline LRESULT signedReply(DWORD value) {
    return static_cast<LRESULT>(static_cast<LONG>(value));
}
// A wParam whose low half is 0: nonzero only in a 64-bit process.
inline WPARAM upperHalfOnly() {
    return static_cast<WPARAM>(static_cast<unsigned long long>(kWide) << 32);
}

inline LRESULT send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(hwnd, message, wParam, lParam);
}

inline LRESULT send(HWND hwnd, UINT message, WPARAM wParam, const char* text) {
    return SendMessageA(hwnd, message, wParam, reinterpret_cast<LPARAM>(text));
}

#endif
