// Focus, activation and mouse capture as a program sees them: what SetFocus
// and SetCapture answer, which windows hear of a change and in what order,
// and where the focus goes when its window is hidden, disabled or destroyed.
// The top-level windows stay hidden, so the foreground (which the window
// system may change on its own for a shown window) never enters. Wine also
// sends the input method's messages (WM_IME_SETCONTEXT, WM_IME_NOTIFY) to
// its own window and ours; the sequences leave them out, as hostwin has no
// input method.
#include "window_fixture.h"

#include <thread>

namespace {

class FocusTest : public WindowTest {
protected:
    HWND visibleChild(HWND parent, int id) {
        return CreateWindowExA(0, probeClass, "", WS_CHILD | WS_VISIBLE, 0, 10 * id, 20, 10, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance(),
                               nullptr);
    }
    HWND topLevel(WNDPROC proc = nullptr) {
        HWND w = CreateWindowExA(0, probeClass, "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                 instance(), nullptr);
        if (proc) SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
        return w;
    }
};

// The messages by which a window learns of focus and activation.
const std::initializer_list<UINT> focusMessages = {
    WM_QUERYNEWPALETTE, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE,
    WM_SETFOCUS,        WM_KILLFOCUS,   WM_DESTROY,    WM_NCDESTROY,
    WM_SHOWWINDOW,      WM_CANCELMODE,  WM_ENABLE,     WM_CAPTURECHANGED};

std::vector<Sent> focusTraffic(const Trace& trace, std::initializer_list<HWND> windows) {
    return sentAmong(trace, windows, focusMessages);
}

WPARAM wp(HWND hwnd) {
    return reinterpret_cast<WPARAM>(hwnd);
}

TEST_F(FocusTest, SetFocusActivatesTheTopLevelWindowFirst) {
    HWND a = visibleChild(top_, 1), b = visibleChild(top_, 2);
    ASSERT_EQ(GetFocus(), nullptr);
    ASSERT_EQ(GetActiveWindow(), nullptr);
    Trace trace;
    // The default WM_ACTIVATE handling focuses top_, so that is the focus a replaces.
    EXPECT_EQ(SetFocus(a), top_);
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(GetActiveWindow(), top_);
    EXPECT_TRUE(Matches(focusTraffic(trace, {top_, a, b}), {{WM_QUERYNEWPALETTE, 0, 0},
                                                            {WM_ACTIVATEAPP, TRUE, 0},
                                                            {WM_NCACTIVATE, FALSE, 0},
                                                            {WM_ACTIVATE, WA_ACTIVE, 0},
                                                            {WM_SETFOCUS, 0, 0},
                                                            {WM_KILLFOCUS, wp(a), 0},
                                                            {WM_SETFOCUS, wp(top_), 0}}));
    EXPECT_EQ(trace.sentTo(a, WM_SETFOCUS).size(), 1u);
    EXPECT_EQ(trace.handovers(), (std::vector<Handover>{{HCBT_SETFOCUS, a, nullptr},
                                                        {HCBT_ACTIVATE, top_, nullptr},
                                                        {HCBT_SETFOCUS, top_, nullptr}}));

    struct Step {
        HWND to;
        HWND answer;
        std::vector<Want> traffic;
        std::vector<Handover> asked;
    };
    const Step steps[] = {
        {b, a, {{WM_KILLFOCUS, wp(b), 0}, {WM_SETFOCUS, wp(a), 0}}, {{HCBT_SETFOCUS, b, a}}},
        {b, b, {}, {}}, // already there: nothing happens, the hook is not asked
        {nullptr, b, {{WM_KILLFOCUS, 0, 0}}, {{HCBT_SETFOCUS, nullptr, b}}},
        {nullptr, nullptr, {}, {}},
    };
    for (const Step& s : steps) {
        Trace step;
        EXPECT_EQ(SetFocus(s.to), s.answer) << s.to;
        EXPECT_EQ(GetFocus(), s.to);
        EXPECT_TRUE(Matches(focusTraffic(step, {top_, a, b}), s.traffic)) << s.to;
        EXPECT_EQ(step.handovers(), s.asked) << s.to;
    }
    EXPECT_EQ(GetActiveWindow(), top_) << "clearing the focus leaves the activation";
}

LRESULT CALLBACK refuseFocus(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_SETFOCUS) return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(FocusTest, WindowsThatCannotTakeTheFocus) {
    HWND a = visibleChild(top_, 1);
    HWND disabled = visibleChild(top_, 2);
    EnableWindow(disabled, FALSE);
    HWND inDisabled = visibleChild(disabled, 3);
    HWND gone = visibleChild(top_, 4);
    DestroyWindow(gone);
    ASSERT_EQ(SetFocus(a), top_);
    struct Case {
        const char* what;
        HWND hwnd;
        DWORD error; // 0: none is set
    };
    const Case cases[] = {
        {"disabled", disabled, 0},
        {"in a disabled window", inDisabled, 0},
        {"destroyed", gone, ERROR_INVALID_WINDOW_HANDLE},
        {"no handle at all", reinterpret_cast<HWND>(0x1234), ERROR_INVALID_WINDOW_HANDLE}};
    for (const Case& c : cases) {
        Trace trace;
        SetLastError(0);
        EXPECT_EQ(SetFocus(c.hwnd), nullptr) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
        EXPECT_EQ(GetFocus(), a) << c.what;
        EXPECT_TRUE(trace.handovers().empty()) << c.what << ": refused before the hook";
        EXPECT_TRUE(focusTraffic(trace, {top_, a, c.hwnd}).empty()) << c.what;
    }

    HHOOK hook = SetWindowsHookExA(WH_CBT, refuseFocus, nullptr, GetCurrentThreadId());
    EXPECT_EQ(SetFocus(top_), nullptr);
    EXPECT_EQ(SetFocus(nullptr), nullptr);
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(GetFocus(), a) << "the hook refused both";

    // A hidden window may have the focus.
    HWND hidden = CreateWindowExA(0, probeClass, "", WS_CHILD, 0, 0, 5, 5, top_, nullptr,
                                  instance(), nullptr);
    EXPECT_EQ(SetFocus(hidden), a);
    EXPECT_EQ(GetFocus(), hidden);
}

TEST_F(FocusTest, FocusAndCaptureBelongToTheThread) {
    HWND a = visibleChild(top_, 1);
    SetFocus(a);
    SetCapture(a);
    HWND focus = a, capture = a, setFocus = a, setCapture = a;
    DWORD focusError = 0, captureError = 0;
    std::thread([&] {
        focus = GetFocus();
        capture = GetCapture();
        setFocus = SetFocus(a);
        focusError = GetLastError();
        setCapture = SetCapture(a);
        captureError = GetLastError();
    }).join();
    EXPECT_EQ(focus, nullptr) << "another thread has a focus of its own";
    EXPECT_EQ(capture, nullptr);
    EXPECT_EQ(setFocus, nullptr);
    EXPECT_EQ(focusError, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(setCapture, nullptr);
    EXPECT_EQ(captureError, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(GetCapture(), a);
    ReleaseCapture();
}

// The proc of a window that handles WM_ACTIVATE without the default handling.
LRESULT CALLBACK keepsActivation(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ACTIVATE) return 0;
    return Probe::proc(hwnd, message, wParam, lParam);
}

TEST_F(FocusTest, FocusMovingToAnotherTopLevelWindowSwitchesActivation) {
    HWND a = visibleChild(top_, 1);
    for (WNDPROC proc : {WNDPROC(nullptr), WNDPROC(keepsActivation)}) {
        HWND other = topLevel(proc);
        HWND child = visibleChild(other, 2);
        SetFocus(a);
        Trace trace;
        std::vector<Want> activation = {{WM_NCACTIVATE, FALSE, lp(other)},
                                        {WM_ACTIVATE, WA_INACTIVE, lp(other)},
                                        {WM_QUERYNEWPALETTE, 0, 0},
                                        {WM_NCACTIVATE, FALSE, lp(top_)},
                                        {WM_ACTIVATE, WA_ACTIVE, lp(top_)}};
        if (proc) {
            // Without the default handling, the focus goes straight from a to child.
            EXPECT_EQ(SetFocus(child), a);
            activation.push_back({WM_KILLFOCUS, wp(child), 0});
        } else {
            EXPECT_EQ(SetFocus(child), other);
            activation.push_back({WM_KILLFOCUS, wp(other), 0});
            activation.push_back({WM_SETFOCUS, wp(a), 0});
            activation.push_back({WM_KILLFOCUS, wp(child), 0});
        }
        activation.push_back({WM_SETFOCUS, wp(proc ? a : other), 0});
        EXPECT_TRUE(Matches(focusTraffic(trace, {top_, a, other, child}), activation))
            << (proc ? "WM_ACTIVATE handled" : "default WM_ACTIVATE");
        EXPECT_EQ(GetActiveWindow(), other);
        EXPECT_EQ(GetFocus(), child);
        DestroyWindow(other);
    }
}

TEST_F(FocusTest, HidingDisablingAndDestroyingMoveTheFocus) {
    HWND a = visibleChild(top_, 1);
    HWND c = visibleChild(a, 2);
    SetFocus(c);
    Trace trace;
    ShowWindow(a, SW_HIDE); // hiding the focus's parent leaves it where it is
    EXPECT_EQ(GetFocus(), c);
    ShowWindow(a, SW_SHOW);
    SetFocus(a);
    trace.clear();
    ShowWindow(a, SW_HIDE); // hiding the focus moves it to the parent
    EXPECT_EQ(GetFocus(), top_);
    EXPECT_TRUE(
        Matches(focusTraffic(trace, {top_, a, c}),
                {{WM_SHOWWINDOW, FALSE, 0}, {WM_KILLFOCUS, wp(top_), 0}, {WM_SETFOCUS, wp(a), 0}}));
    EXPECT_EQ(trace.handovers(), (std::vector<Handover>{{HCBT_SETFOCUS, top_, a}}));

    // Disabling the focus clears it; disabling its parent does not.
    ShowWindow(a, SW_SHOW);
    SetFocus(c);
    EnableWindow(a, FALSE);
    EXPECT_EQ(GetFocus(), c);
    EnableWindow(a, TRUE);
    trace.clear();
    EnableWindow(c, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_TRUE(Matches(focusTraffic(trace, {top_, a, c}),
                        {{WM_CANCELMODE, 0, 0}, {WM_KILLFOCUS, 0, 0}, {WM_ENABLE, FALSE, 0}}));
    EnableWindow(c, TRUE);

    // A shown window that goes hands the focus to its parent before WM_DESTROY.
    SetFocus(c);
    trace.clear();
    DestroyWindow(c);
    EXPECT_EQ(GetFocus(), a);
    EXPECT_TRUE(Matches(focusTraffic(trace, {top_, a, c}), {{WM_SHOWWINDOW, FALSE, 0},
                                                            {WM_KILLFOCUS, wp(a), 0},
                                                            {WM_SETFOCUS, wp(c), 0},
                                                            {WM_DESTROY, 0, 0},
                                                            {WM_NCDESTROY, 0, 0}}));

    // A hidden one just takes it along: nobody is told.
    HWND hidden =
        CreateWindowExA(0, probeClass, "", WS_CHILD, 0, 0, 5, 5, a, nullptr, instance(), nullptr);
    SetFocus(hidden);
    trace.clear();
    DestroyWindow(hidden);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_TRUE(trace.handovers().empty());
    EXPECT_TRUE(Matches(focusTraffic(trace, {top_, a, hidden}),
                        {{WM_DESTROY, 0, 0}, {WM_NCDESTROY, 0, 0}}));
    EXPECT_EQ(GetActiveWindow(), top_);
}

TEST_F(FocusTest, DestroyingTheActiveWindowDeactivatesTheThreadFirst) {
    HWND other = topLevel();
    HWND child = visibleChild(other, 1);
    SetFocus(child);
    ASSERT_EQ(GetActiveWindow(), other);
    Trace trace;
    DestroyWindow(other);
    // No other window is visible, so none is activated in its place.
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(trace.handovers(), (std::vector<Handover>{{HCBT_ACTIVATE, nullptr, other}}));
    EXPECT_TRUE(Matches(focusTraffic(trace, {top_, other, child}), {{WM_NCACTIVATE, FALSE, 0},
                                                                    {WM_ACTIVATE, WA_INACTIVE, 0},
                                                                    {WM_ACTIVATEAPP, FALSE, 0},
                                                                    {WM_ACTIVATEAPP, FALSE, 0},
                                                                    {WM_KILLFOCUS, 0, 0},
                                                                    {WM_DESTROY, 0, 0},
                                                                    {WM_DESTROY, 0, 0},
                                                                    {WM_NCDESTROY, 0, 0},
                                                                    {WM_NCDESTROY, 0, 0}}));
    std::vector<HWND> appNotified;
    for (const Sent& s : sentAmong(trace, {top_, other}, {WM_ACTIVATEAPP}))
        appNotified.push_back(s.hwnd);
    EXPECT_EQ(appNotified, (std::vector<HWND>{other, top_}))
        << "every top-level window, topmost first";
}

TEST_F(FocusTest, SetCaptureAnswersThePreviousCaptureWhichHearsOfIt) {
    HWND a = visibleChild(top_, 1), b = visibleChild(top_, 2);
    Trace trace;
    struct Step {
        HWND to; // (HWND)-1: ReleaseCapture
        HWND answer;
        std::vector<Want> traffic;
    };
    const HWND release = reinterpret_cast<HWND>(-1);
    const Step steps[] = {
        {a, nullptr, {}},
        {a, a, {{WM_CAPTURECHANGED, 0, lp(a)}}}, // told even when it keeps it
        {b, a, {{WM_CAPTURECHANGED, 0, lp(b)}}},
        {release, reinterpret_cast<HWND>(TRUE), {{WM_CAPTURECHANGED, 0, 0}}},
        {release, reinterpret_cast<HWND>(TRUE), {}},
        {b, nullptr, {}},
        {nullptr, b, {{WM_CAPTURECHANGED, 0, 0}}},
    };
    for (const Step& s : steps) {
        trace.clear();
        HWND answer = s.to == release
                          ? reinterpret_cast<HWND>(static_cast<INT_PTR>(ReleaseCapture()))
                          : SetCapture(s.to);
        EXPECT_EQ(answer, s.answer) << s.to;
        EXPECT_EQ(GetCapture(), s.to == release ? nullptr : s.to);
        EXPECT_TRUE(Matches(focusTraffic(trace, {a, b}), s.traffic)) << s.to;
    }

    SetCapture(a);
    SetLastError(0);
    EXPECT_EQ(SetCapture(reinterpret_cast<HWND>(0x1234)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE)) << "Wine's answer";
    EXPECT_EQ(GetCapture(), a);

    // The default WM_CANCELMODE handling, which disabling sends, ends it.
    trace.clear();
    EnableWindow(a, FALSE);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(Matches(focusTraffic(trace, {a}),
                        {{WM_CANCELMODE, 0, 0}, {WM_CAPTURECHANGED, 0, 0}, {WM_ENABLE, FALSE, 0}}));
    EnableWindow(a, TRUE);

    // A destroyed window lets go of it without a word.
    SetCapture(b);
    trace.clear();
    DestroyWindow(b);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(trace.sentTo(b, WM_CAPTURECHANGED).empty());
}

} // namespace
