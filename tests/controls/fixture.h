// What every control test has: its own owner window, the recorder, and
// ways to read back what a control holds through its own messages.
#ifndef CTLKIT_TESTS_CONTROLS_FIXTURE_H
#define CTLKIT_TESTS_CONTROLS_FIXTURE_H

#include "ctlkit.h"
#include "trace.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <hostwin/hostwin.h>
#endif
#include <ostream>
#include <string>
#include <vector>

class ControlTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A further owner, destroyed with the test.
    HWND makeOwner();
    // The creation of hwnd as the CBT hook saw it; fails the test if none.
    Creation creationOf(HWND hwnd) const;
    // The control messages sent to hwnd (edit, list box, progress bar and
    // tree view families), without the window manager's own traffic.
    std::vector<Sent> controlMessages(HWND hwnd) const;

    HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND owner = nullptr;
    Trace trace;

private:
    std::vector<HWND> owners_;
#ifndef _WIN32
    size_t windows_ = 0, gdiObjects_ = 0, imageLists_ = 0;
#endif
};

// The common fields of a record: geometry, owner and module, no window yet.
template <class Record>
void place(Record& r, HWND owner, HINSTANCE instance, int x = 11, int y = 12, int width = 130,
           int height = 40) {
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
    r.ownerHWND = owner;
    r.hInstance = instance;
    r.hWnd = nullptr;
}

// Where a child of a borderless owner stands, in the owner's client area.
struct Placement {
    int x, y, width, height;
    bool operator==(const Placement& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};
std::ostream& operator<<(std::ostream& os, const Placement& p);
Placement placement(HWND child, HWND owner);

std::string str(const apstring& s);
std::string windowText(HWND hwnd);
std::vector<std::string> listLines(HWND listBox);
std::vector<int> keys(const listbox& lb);

#endif
