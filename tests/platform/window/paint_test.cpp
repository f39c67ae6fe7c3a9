// Painting as a program observes it: which windows need painting, WM_PAINT
// from UpdateWindow and from the message loop, and what BeginPaint hands
// the window. No pixels are looked at. The top-level window is shown with
// SWP_NOACTIVATE, so activation stays out; Wine also paints the frame
// (WM_NCPAINT, WM_ERASEBKGND as it shows a top-level window), which the
// sequences below leave out.
#include "window_fixture.h"

#include <vector>

namespace {

struct Painted {
    HWND hwnd;
    RECT rect;
    BOOL erase;
    DWORD dcType;
};

struct Painter {
    static inline std::vector<Painted> painted;
    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_PAINT) return Probe::proc(hwnd, message, wParam, lParam);
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        painted.push_back({hwnd, ps.rcPaint, ps.fErase, GetObjectType(dc)});
        EndPaint(hwnd, &ps);
        return 0;
    }
};

class PaintTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Painter::painted.clear();
        main_ = CreateWindowExA(0, probeClass, "Shown", WS_OVERLAPPED, 50, 60, 200, 150, nullptr,
                                nullptr, instance(), nullptr);
        ASSERT_NE(main_, nullptr);
    }
    void TearDown() override {
        DestroyWindow(main_);
        WindowTest::TearDown();
    }
    HWND child(HWND parent, int x, int y, DWORD style = WS_CHILD | WS_VISIBLE) {
        HWND w = CreateWindowExA(0, probeClass, "", style, x, y, 20, 10, parent, nullptr,
                                 instance(), nullptr);
        SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Painter::proc));
        return w;
    }
    void show() {
        SetWindowPos(main_, nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    }
    static bool needsPainting(HWND hwnd, RECT* rect = nullptr) {
        RECT r;
        BOOL any = GetUpdateRect(hwnd, &r, FALSE);
        if (rect) *rect = r;
        return any != FALSE;
    }
    HWND main_ = nullptr;
};

bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(PaintTest, AShownWindowNeedsPaintingAndUpdateWindowPaintsItNow) {
    HWND a = child(main_, 0, 0), c = child(a, 2, 2), hidden = child(main_, 0, 40, WS_CHILD);
    // Hidden, nothing gathers an update region.
    EXPECT_TRUE(InvalidateRect(a, nullptr, TRUE));
    EXPECT_FALSE(needsPainting(a));
    Trace trace;
    EXPECT_TRUE(UpdateWindow(a));
    EXPECT_TRUE(trace.sentTo(a, WM_PAINT).empty());

    show();
    RECT r;
    ASSERT_TRUE(needsPainting(main_, &r)) << "all of a window that becomes visible";
    RECT client;
    GetClientRect(main_, &client);
    EXPECT_TRUE(r == client);
    EXPECT_TRUE(needsPainting(c, &r));
    EXPECT_TRUE(r == (RECT{0, 0, 18, 8})) << "clipped by its parent, 2 pixels in";
    EXPECT_FALSE(needsPainting(hidden));

    trace.clear();
    EXPECT_TRUE(UpdateWindow(main_));
    EXPECT_TRUE(Matches(sentAmong(trace, {main_, a, c, hidden}, {WM_PAINT}),
                        {{WM_PAINT, 0, 0}, {WM_PAINT, 0, 0}, {WM_PAINT, 0, 0}}));
    std::vector<HWND> order;
    for (const Sent& s : sentAmong(trace, {main_, a, c, hidden}, {WM_PAINT}))
        order.push_back(s.hwnd);
    EXPECT_EQ(order, (std::vector<HWND>{main_, a, c})) << "parents first";
    for (HWND h : {main_, a, c}) EXPECT_FALSE(needsPainting(h)) << "painted, so validated";
    ASSERT_EQ(Painter::painted.size(), 2u);
    EXPECT_TRUE(Painter::painted[0].rect == (RECT{0, 0, 20, 10}));
    EXPECT_TRUE(Painter::painted[0].erase) << "the class has no brush to erase with";
    EXPECT_EQ(Painter::painted[0].dcType, static_cast<DWORD>(OBJ_DC));

    trace.clear();
    EXPECT_TRUE(UpdateWindow(main_));
    EXPECT_TRUE(trace.sentTo(main_, WM_PAINT).empty()) << "nothing left to paint";
}

TEST_F(PaintTest, TheLoopHandsOutWmPaintUntilTheRegionIsValidated) {
    HWND b = child(main_, 40, 40);
    show();
    UpdateWindow(main_);
    Painter::painted.clear();

    const RECT part = {1, 2, 5, 6};
    EXPECT_TRUE(InvalidateRect(b, &part, FALSE));
    RECT r;
    EXPECT_TRUE(needsPainting(b, &r));
    EXPECT_TRUE(r == part);
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    EXPECT_EQ(msg.hwnd, b);
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        << "taking it does not validate";
    EXPECT_TRUE(ValidateRect(b, nullptr));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));

    // Posted messages come first, WM_PAINT next, a timer last.
    InvalidateRect(b, &part, TRUE);
    SetTimer(b, 1, 10, nullptr);
    PostMessageA(b, WM_USER + 1, 0, 0);
    Sleep(60);
    std::vector<UINT> order;
    while (order.size() < 5 && PeekMessageA(&msg, b, 0, 0, PM_REMOVE)) {
        order.push_back(msg.message);
        DispatchMessageA(&msg);
    }
    KillTimer(b, 1);
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_PAINT, WM_TIMER}));
    ASSERT_EQ(Painter::painted.size(), 1u);
    EXPECT_TRUE(Painter::painted[0].rect == part);
    EXPECT_TRUE(Painter::painted[0].erase) << "asked for, and not done";
}

} // namespace
