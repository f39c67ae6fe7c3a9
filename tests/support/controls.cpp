#include "controls.h"

#include <gtest/gtest.h>

// Made and destroyed around the whole program by the test runner, outside
// every test.
class OwnerWindow::Environment : public testing::Environment {
public:
    explicit Environment(OwnerWindow& owner) : owner_(owner) {}

    void SetUp() override {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = owner_.proc_;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ctlkit.test.owner";
        RegisterClassA(&wc);
        owner_.hwnd_ = CreateWindowExA(0, wc.lpszClassName, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 640,
                                       480, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(owner_.hwnd_, nullptr);
    }

    void TearDown() override {
        DestroyWindow(owner_.hwnd_);
        owner_.hwnd_ = nullptr;
    }

private:
    OwnerWindow& owner_;
};

OwnerWindow::OwnerWindow(WNDPROC proc) : proc_(proc) {
    testing::AddGlobalTestEnvironment(new Environment(*this));
}
