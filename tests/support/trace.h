// What a program asked of the window system, seen through the standard
// hooks, so the same test runs over hostwin and over the real platform.
//
//   Trace trace;                       // hooks this thread
//   ... create windows, call the library ...
//   EXPECT_TRUE(Matches(trace.sentTo(hwnd), {{EM_SETSEL, 0, 5}, AnyL(EM_REPLACESEL, 0)}));
#ifndef CTLKIT_TESTS_TRACE_H
#define CTLKIT_TESTS_TRACE_H

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

// The arguments a window was created with (HCBT_CREATEWND).
struct Creation {
    HWND hwnd;
    std::string className; // "#<atom>" when given as an atom
    std::string windowName;
    DWORD style;
    DWORD exStyle;
    int x, y, cx, cy;
    HWND parent;
    HMENU menu;
    HINSTANCE instance;
    LPVOID param;
};

// One message as SendMessage delivered it (WH_CALLWNDPROC).
struct Sent {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A handover the WH_CBT hook was asked about: HCBT_SETFOCUS or
// HCBT_ACTIVATE, to the window that gets the focus or activation (0: none)
// from the one that had it.
struct Handover {
    int code;
    HWND to;
    HWND from;
    bool operator==(const Handover& o) const {
        return code == o.code && to == o.to && from == o.from;
    }
};

// One expected row; a pointer lParam is matched with AnyL.
struct Want {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool anyLParam = false;
};
inline Want AnyL(UINT message, WPARAM wParam) {
    return Want{message, wParam, 0, true};
}

class Trace {
public:
    // The first live Trace of a thread installs the two hooks for it and the
    // last one removes them; each live Trace records what they see, so a
    // Trace may be made while another is still recording.
    Trace();
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    const std::vector<Creation>& creations() const { return creations_; }
    const std::vector<HWND>& destructions() const { return destructions_; }
    const std::vector<Handover>& handovers() const { return handovers_; }
    const std::vector<Sent>& sent() const { return sent_; }
    std::vector<Sent> sentTo(HWND hwnd) const;
    // Messages to hwnd with the given number.
    std::vector<Sent> sentTo(HWND hwnd, UINT message) const;
    void clear();

private:
    static LRESULT CALLBACK cbtHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK callWndHook(int code, WPARAM wParam, LPARAM lParam);
    void recordCbt(int code, WPARAM wParam, LPARAM lParam);

    std::vector<Creation> creations_;
    std::vector<HWND> destructions_;
    std::vector<Handover> handovers_;
    std::vector<Sent> sent_;
};

// Compares messages with an expected sequence and names the first row that
// differs ("row 2: expected EM_REPLACESEL(0, *), got EM_SETSEL(0, 5)").
testing::AssertionResult Matches(const std::vector<Sent>& got, std::initializer_list<Want> want);
testing::AssertionResult Matches(const std::vector<Sent>& got, const std::vector<Want>& want);

// "EM_SETSEL" for the messages our suites use, else the number in hex.
std::string MessageName(UINT message);

#endif
