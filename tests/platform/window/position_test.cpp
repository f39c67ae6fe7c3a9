// Z-order and parents: SetWindowPos's insertAfter and the GW_HWNDNEXT order
// it leaves, WM_CHILDACTIVATE, and the messages SetParent sends as it moves a
// window under another parent. The parent window stays hidden.
#include "window_fixture.h"

#include <vector>

namespace {

class PositionTest : public WindowTest {
protected:
    HWND at(int x, int y, HWND parent = nullptr, DWORD style = WS_CHILD | WS_VISIBLE) {
        return CreateWindowExA(0, probeClass, "", style, x, y, 20, 20, parent ? parent : top_,
                               nullptr, instance(), nullptr);
    }
    static std::vector<HWND> children(HWND parent) {
        std::vector<HWND> out;
        for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
            out.push_back(h);
        return out;
    }
    // Where a window is in its parent's client area.
    static POINT placeOf(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        POINT p = {r.left, r.top};
        HWND parent = GetParent(hwnd);
        ScreenToClient(parent ? parent : GetDesktopWindow(), &p);
        return p;
    }
};

// WM_WINDOWPOSCHANGING and _CHANGED as the window sees them.
struct Positions {
    static inline std::vector<std::pair<UINT, WINDOWPOS>> seen;
    static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam) {
        auto* m = reinterpret_cast<CWPSTRUCT*>(lParam);
        if (m->message == WM_WINDOWPOSCHANGING || m->message == WM_WINDOWPOSCHANGED)
            seen.emplace_back(m->message, *reinterpret_cast<WINDOWPOS*>(m->lParam));
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
};

const std::initializer_list<UINT> positionMessages = {
    WM_WINDOWPOSCHANGING, WM_CHILDACTIVATE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE, WM_SHOWWINDOW};

TEST_F(PositionTest, InsertAfterRestacksSiblings) {
    HWND a = at(0, 0), b = at(0, 30), c = at(0, 60);
    ASSERT_EQ(children(top_), (std::vector<HWND>{a, b, c})) << "creation order";
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE;
    struct Case {
        HWND hwnd, after;
        UINT flags;
        std::vector<HWND> order;
        std::vector<Want> traffic;
    };
    const Case cases[] = {
        {c,
         HWND_TOP,
         keep,
         {c, a, b},
         {AnyL(WM_WINDOWPOSCHANGING, 0), {WM_CHILDACTIVATE, 0, 0}, AnyL(WM_WINDOWPOSCHANGED, 0)}},
        {c,
         HWND_BOTTOM,
         keep | SWP_NOACTIVATE,
         {a, b, c},
         {AnyL(WM_WINDOWPOSCHANGING, 0), AnyL(WM_WINDOWPOSCHANGED, 0)}},
        {a,
         b,
         keep | SWP_NOACTIVATE,
         {b, a, c},
         {AnyL(WM_WINDOWPOSCHANGING, 0), AnyL(WM_WINDOWPOSCHANGED, 0)}},
        // Already there: the window is asked, and that is all.
        {a, b, keep | SWP_NOACTIVATE, {b, a, c}, {AnyL(WM_WINDOWPOSCHANGING, 0)}},
        // Without SWP_NOACTIVATE a child hears WM_CHILDACTIVATE even then.
        {b, HWND_TOP, keep, {b, a, c}, {AnyL(WM_WINDOWPOSCHANGING, 0), {WM_CHILDACTIVATE, 0, 0}}},
        // SWP_NOZORDER keeps the order whatever insertAfter says.
        {b,
         HWND_BOTTOM,
         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE,
         {b, a, c},
         {AnyL(WM_WINDOWPOSCHANGING, 0),
          AnyL(WM_WINDOWPOSCHANGED, 0),
          {WM_MOVE, 0, MAKELPARAM(4, 5)}}},
    };
    Positions::seen.clear();
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, Positions::hook, nullptr, GetCurrentThreadId());
    for (const Case& c : cases) {
        Trace trace;
        Positions::seen.clear();
        EXPECT_TRUE(SetWindowPos(c.hwnd, c.after, 4, 5, 0, 0, c.flags));
        EXPECT_EQ(children(top_), c.order);
        EXPECT_TRUE(Matches(sentAmong(trace, {a, b, c.hwnd}, positionMessages), c.traffic));
        for (const auto& [message, pos] : Positions::seen)
            EXPECT_EQ(pos.hwndInsertAfter, c.after) << MessageName(message) << ": as given";
        if (!Positions::seen.empty()) {
            const WINDOWPOS& asked = Positions::seen.front().second;
            EXPECT_EQ(asked.x, 4) << "WM_WINDOWPOSCHANGING carries the call's own numbers";
            EXPECT_EQ(asked.cx, 0);
        }
    }
    UnhookWindowsHookEx(hook);
    WINDOWPOS last = Positions::seen.back().second;
    EXPECT_EQ(last.x, 4) << "WM_WINDOWPOSCHANGED: where it is";
    EXPECT_EQ(last.cx, 20);
    EXPECT_EQ(last.flags & (SWP_NOSIZE | SWP_NOZORDER),
              static_cast<UINT>(SWP_NOSIZE | SWP_NOZORDER));

    // Not a sibling: nothing happens, and Wine answers TRUE; no window: an error.
    HWND inner = at(0, 0, a);
    Trace trace;
    EXPECT_TRUE(SetWindowPos(b, inner, 0, 0, 0, 0, keep));
    SetLastError(0);
    EXPECT_FALSE(SetWindowPos(b, reinterpret_cast<HWND>(0x1234), 0, 0, 0, 0, keep));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_TRUE(trace.sentTo(b).empty());
    EXPECT_EQ(children(top_), (std::vector<HWND>{b, a, c}));
}

TEST_F(PositionTest, SetParentHidesMovesAndShowsAgain) {
    HWND a = at(0, 0), b = at(120, 30);
    HWND c = at(7, 8, a);
    HWND hidden = at(3, 4, a, WS_CHILD);
    struct Case {
        HWND hwnd, parent, oldParent;
        std::vector<Want> traffic;
    };
    const std::vector<Want> moved = {
        AnyL(WM_WINDOWPOSCHANGING, 0), {WM_CHILDACTIVATE, 0, 0}, AnyL(WM_WINDOWPOSCHANGED, 0)};
    auto with = [&](std::vector<Want> before, std::vector<Want> rows, std::vector<Want> after) {
        before.insert(before.end(), rows.begin(), rows.end());
        before.insert(before.end(), after.begin(), after.end());
        return before;
    };
    const Case cases[] = {
        {c, b, a,
         with({{WM_SHOWWINDOW, FALSE, 0}}, moved,
              {{WM_MOVE, 0, MAKELPARAM(7, 8)}, {WM_SHOWWINDOW, TRUE, 0}})},
        {hidden, b, a, with({}, moved, {{WM_MOVE, 0, MAKELPARAM(3, 4)}})},
    };
    for (const Case& k : cases) {
        Trace trace;
        EXPECT_EQ(SetParent(k.hwnd, k.parent), k.oldParent);
        EXPECT_EQ(GetParent(k.hwnd), k.parent);
        EXPECT_TRUE(Matches(sentAmong(trace, {k.hwnd}, positionMessages), k.traffic));
        EXPECT_EQ(GetWindow(k.parent, GW_CHILD), k.hwnd) << "on top of its new siblings";
    }
    POINT p = placeOf(c);
    EXPECT_EQ(p.x, 7) << "the same place in the new parent's client area";
    EXPECT_EQ(p.y, 8);
    EXPECT_TRUE(IsWindowVisible(c) == IsWindowVisible(b)) << "shown again";
    EXPECT_NE(GetWindowLongA(c, GWL_STYLE) & WS_VISIBLE, 0);

    // Onto the desktop it keeps WS_CHILD, and GetParent names the desktop.
    EXPECT_EQ(SetParent(hidden, nullptr), b);
    EXPECT_EQ(GetParent(hidden), GetDesktopWindow());
    EXPECT_NE(GetWindowLongA(hidden, GWL_STYLE) & WS_CHILD, 0);
    EXPECT_EQ(SetParent(hidden, a), GetDesktopWindow());

    struct Refusal {
        HWND hwnd, parent;
        DWORD error;
    };
    const Refusal refusals[] = {{c, c, ERROR_INVALID_PARAMETER},
                                {b, c, ERROR_INVALID_PARAMETER}, // its own descendant
                                {reinterpret_cast<HWND>(0x1234), a, ERROR_INVALID_WINDOW_HANDLE},
                                {c, reinterpret_cast<HWND>(0x1234), ERROR_INVALID_WINDOW_HANDLE}};
    for (const Refusal& r : refusals) {
        SetLastError(0);
        EXPECT_EQ(SetParent(r.hwnd, r.parent), nullptr);
        EXPECT_EQ(GetLastError(), r.error);
    }
    EXPECT_EQ(GetParent(c), b);
}

} // namespace
