// Finding windows and what hangs on them: EnumChildWindows, IsChild,
// FindWindowA, window properties, and the dialog-item helpers that find a
// control by its id and read or set its text, number or check.
#include "window_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class LookupTest : public WindowTest {
protected:
    HWND childOf(HWND parent, int id, const char* text = "", const char* cls = probeClass,
                 DWORD style = WS_CHILD) {
        return CreateWindowExA(0, cls, text, style, 0, 0, 20, 20, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance(),
                               nullptr);
    }
};

struct Enumeration {
    std::vector<HWND> seen;
    HWND stopAt = nullptr;
    static BOOL CALLBACK visit(HWND hwnd, LPARAM lParam) {
        auto* e = reinterpret_cast<Enumeration*>(lParam);
        e->seen.push_back(hwnd);
        return hwnd != e->stopAt;
    }
};

TEST_F(LookupTest, EnumChildWindowsGoesDepthFirstInZOrder) {
    HWND a = childOf(top_, 1), b = childOf(top_, 2);
    HWND aa = childOf(a, 3), ab = childOf(a, 4), aaa = childOf(aa, 5);
    Enumeration all;
    EXPECT_TRUE(EnumChildWindows(top_, Enumeration::visit, reinterpret_cast<LPARAM>(&all)));
    EXPECT_EQ(all.seen, (std::vector<HWND>{a, aa, aaa, ab, b}));

    Enumeration stopped;
    stopped.stopAt = aaa;
    EXPECT_FALSE(EnumChildWindows(top_, Enumeration::visit, reinterpret_cast<LPARAM>(&stopped)));
    EXPECT_EQ(stopped.seen, (std::vector<HWND>{a, aa, aaa})) << "the callback's FALSE ends it";

    // Nothing to enumerate answers FALSE too, and sets no error.
    for (HWND parent : {b, reinterpret_cast<HWND>(0x1234)}) {
        Enumeration none;
        SetLastError(0);
        EXPECT_FALSE(EnumChildWindows(parent, Enumeration::visit, reinterpret_cast<LPARAM>(&none)));
        EXPECT_TRUE(none.seen.empty());
        EXPECT_EQ(GetLastError(), 0u);
    }
}

TEST_F(LookupTest, IsChildFollowsChildWindowsOnly) {
    HWND a = childOf(top_, 1), aa = childOf(a, 2);
    HWND popup = CreateWindowExA(0, probeClass, "", WS_POPUP, 0, 0, 5, 5, top_, nullptr, instance(),
                                 nullptr);
    struct Case {
        HWND parent, hwnd;
        BOOL answer;
    };
    const Case cases[] = {{top_, a, TRUE},     {top_, aa, TRUE},    {a, aa, TRUE},
                          {aa, a, FALSE},      {top_, top_, FALSE}, {a, a, FALSE},
                          {top_, popup, FALSE}}; // owned, not a child
    for (const Case& c : cases) EXPECT_EQ(IsChild(c.parent, c.hwnd), c.answer) << c.hwnd;
    SetLastError(0);
    EXPECT_FALSE(IsChild(reinterpret_cast<HWND>(0x1234), a));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    DestroyWindow(popup);
}

TEST_F(LookupTest, FindWindowLooksAtTopLevelWindowsIgnoringCase) {
    HWND child = childOf(top_, 1, "Kid");
    struct Case {
        const char* cls;
        const char* title;
        HWND found;
    };
    const Case cases[] = {
        {probeClass, "Top", top_},       {probeClass, nullptr, top_},
        {nullptr, "Top", top_},          {"windowtestprobe", "tOP", top_},
        {nullptr, "Kid", nullptr},       {"WindowTestNoSuchClass", nullptr, nullptr},
        {probeClass, "Nobody", nullptr},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(FindWindowA(c.cls, c.title), c.found)
            << (c.cls ? c.cls : "(any)") << " " << (c.title ? c.title : "(any)");
        if (!c.found) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
        }
    }
    DestroyWindow(child);
}

TEST_F(LookupTest, PropertiesByNameWithoutRegardToCase) {
    HWND w = childOf(top_, 1);
    HANDLE one = reinterpret_cast<HANDLE>(0x55), two = reinterpret_cast<HANDLE>(0x66);
    EXPECT_TRUE(SetPropA(w, "Mine", one));
    EXPECT_EQ(GetPropA(w, "MINE"), one);
    EXPECT_EQ(GetPropA(w, "Other"), nullptr);
    EXPECT_EQ(GetPropA(top_, "Mine"), nullptr) << "each window has its own";
    EXPECT_TRUE(SetPropA(w, "mine", two));
    EXPECT_EQ(GetPropA(w, "Mine"), two) << "set again, replaced";
    EXPECT_EQ(RemovePropA(w, "Mine"), two);
    EXPECT_EQ(RemovePropA(w, "Mine"), nullptr);
    EXPECT_EQ(GetPropA(w, "Mine"), nullptr);

    // An atom that was never added names no property and cannot take one.
    LPCSTR atom = reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(0xC123));
    SetLastError(0);
    EXPECT_FALSE(SetPropA(w, atom, one));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GetPropA(w, atom), nullptr);

    HWND gone = childOf(top_, 2);
    SetPropA(gone, "Mine", one);
    DestroyWindow(gone); // its properties go with it
    for (auto call : {+[](HWND h) { return static_cast<LONG_PTR>(SetPropA(h, "Mine", nullptr)); },
                      +[](HWND h) { return reinterpret_cast<LONG_PTR>(GetPropA(h, "Mine")); },
                      +[](HWND h) { return reinterpret_cast<LONG_PTR>(RemovePropA(h, "Mine")); }}) {
        SetLastError(0);
        EXPECT_EQ(call(gone), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    }
    DestroyWindow(w);
}

// GetDlgItemInt reads as the platform's C library reads a 32-bit long (or
// unsigned long), and refuses an overflow and the values an overflow clamps
// to, but for 2^31-1.
TEST_F(LookupTest, GetDlgItemIntReadsTheNumberAtTheStart) {
    childOf(top_, 10);
    struct Case {
        const char* text;
        BOOL signedOk;
        int signedValue;
        BOOL unsignedOk;
        UINT unsignedValue;
    };
    const Case cases[] = {
        {"42", TRUE, 42, TRUE, 42},
        {"  -12", TRUE, -12, TRUE, 0xFFFFFFF4u},
        {"+7", TRUE, 7, TRUE, 7},
        {"12abc", TRUE, 12, TRUE, 12},
        {" 5 ", TRUE, 5, TRUE, 5},
        {"0x10", TRUE, 0, TRUE, 0},
        {"", FALSE, 0, FALSE, 0},
        {"abc", FALSE, 0, FALSE, 0},
        {"-", FALSE, 0, FALSE, 0},
        {"2147483646", TRUE, 2147483646, TRUE, 2147483646u},
        {"2147483647", TRUE, 2147483647, TRUE, 2147483647u},
        {"2147483648", FALSE, 0, TRUE, 2147483648u},
        {"-2147483647", TRUE, -2147483647, TRUE, 2147483649u},
        {"-2147483648", FALSE, 0, TRUE, 2147483648u},
        {"4294967294", FALSE, 0, TRUE, 4294967294u},
        {"4294967295", FALSE, 0, FALSE, 0},
        {"-1", TRUE, -1, FALSE, 0},
        {"-4294967295", FALSE, 0, TRUE, 1},
        {"99999999999", FALSE, 0, FALSE, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SetDlgItemTextA(top_, 10, c.text));
        BOOL ok = 7;
        EXPECT_EQ(static_cast<int>(GetDlgItemInt(top_, 10, &ok, TRUE)), c.signedValue) << c.text;
        EXPECT_EQ(ok, c.signedOk) << c.text;
        ok = 7;
        EXPECT_EQ(GetDlgItemInt(top_, 10, &ok, FALSE), c.unsignedValue) << c.text;
        EXPECT_EQ(ok, c.unsignedOk) << c.text;
    }
    EXPECT_EQ(GetDlgItemInt(top_, 10, nullptr, TRUE), 0u) << "no flag to set is fine";
}

TEST_F(LookupTest, DialogItemHelpersAndAMissingItem) {
    childOf(top_, 10);
    HWND check = childOf(top_, 11, "check", "BUTTON", WS_CHILD | BS_AUTOCHECKBOX);
    HWND push = childOf(top_, 12, "push", "BUTTON", WS_CHILD | BS_PUSHBUTTON);
    ASSERT_TRUE(check && push);

    EXPECT_TRUE(SetDlgItemInt(top_, 10, static_cast<UINT>(-5), TRUE));
    char text[16];
    EXPECT_EQ(GetDlgItemTextA(top_, 10, text, sizeof text), 2u);
    EXPECT_STREQ(text, "-5");
    EXPECT_TRUE(SetDlgItemInt(top_, 10, static_cast<UINT>(-5), FALSE));
    EXPECT_EQ(GetDlgItemTextA(top_, 10, text, 4), 3u) << "cut to the buffer";
    EXPECT_STREQ(text, "429");
    EXPECT_EQ(SendDlgItemMessageA(top_, 10, WM_GETTEXTLENGTH, 0, 0), 10);

    EXPECT_TRUE(CheckDlgButton(top_, 11, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(top_, 11), static_cast<UINT>(BST_CHECKED));
    EXPECT_TRUE(CheckDlgButton(top_, 12, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(top_, 12), 0u) << "a push button has no check";

    // A missing item sets no error; some calls still answer TRUE.
    SetLastError(0);
    strcpy(text, "zzz");
    EXPECT_EQ(GetDlgItemTextA(top_, 99, text, sizeof text), 0u);
    EXPECT_STREQ(text, "") << "the buffer is emptied";
    EXPECT_FALSE(SetDlgItemTextA(top_, 99, "x"));
    EXPECT_TRUE(SetDlgItemInt(top_, 99, 5, TRUE));
    BOOL ok = 7;
    EXPECT_EQ(GetDlgItemInt(top_, 99, &ok, TRUE), 0u);
    EXPECT_FALSE(ok);
    EXPECT_EQ(SendDlgItemMessageA(top_, 99, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_TRUE(CheckDlgButton(top_, 99, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(top_, 99), 0u);
    EXPECT_EQ(GetLastError(), 0u);
    HWND grandchild = childOf(check, 13);
    EXPECT_EQ(GetDlgItem(top_, 13), nullptr) << "only the parent's own children";
    DestroyWindow(grandchild);
}

} // namespace
