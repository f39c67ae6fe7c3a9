#include "fixture.h"

namespace {

const char ownerClass[] = "ctlkit test owner";

void registerOwnerClass() {
    static bool done = false;
    if (done) return;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = ownerClass;
    done = RegisterClassA(&wc) != 0;
}

bool isControlMessage(UINT m) {
    return (m >= EM_GETSEL && m <= 0x00DF) || (m >= LB_ADDSTRING && m <= 0x01B0) ||
           (m >= WM_USER && m <= WM_USER + 0x20) || (m >= TV_FIRST && m <= TV_FIRST + 0xFF);
}

} // namespace

void ControlTest::SetUp() {
#ifndef _WIN32
    windows_ = hostwin_live_windows();
    gdiObjects_ = hostwin_live_gdi_objects();
    imageLists_ = hostwin_live_image_lists();
#endif
    registerOwnerClass();
    owner = makeOwner();
    ASSERT_NE(owner, nullptr);
    trace.clear();
}

void ControlTest::TearDown() {
    for (HWND w : owners_) DestroyWindow(w);
#ifndef _WIN32
    // Whatever a test made ends with its owners.
    EXPECT_EQ(hostwin_live_windows(), windows_) << "windows left behind";
    EXPECT_EQ(hostwin_live_gdi_objects(), gdiObjects_) << "GDI objects left behind";
    EXPECT_EQ(hostwin_live_image_lists(), imageLists_) << "image lists left behind";
#endif
}

// A borderless popup, so that a child's client position is its offset in
// the owner's window rectangle.
HWND ControlTest::makeOwner() {
    HWND w = CreateWindowExA(0, ownerClass, "owner", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                             instance, nullptr);
    if (w) owners_.push_back(w);
    return w;
}

Creation ControlTest::creationOf(HWND hwnd) const {
    for (const Creation& c : trace.creations())
        if (c.hwnd == hwnd) return c;
    ADD_FAILURE() << "no creation recorded for " << hwnd;
    return Creation{};
}

std::vector<Sent> ControlTest::controlMessages(HWND hwnd) const {
    std::vector<Sent> out;
    for (const Sent& s : trace.sentTo(hwnd))
        if (isControlMessage(s.message)) out.push_back(s);
    return out;
}

std::ostream& operator<<(std::ostream& os, const Placement& p) {
    return os << "(" << p.x << ", " << p.y << ") " << p.width << "x" << p.height;
}

Placement placement(HWND child, HWND owner) {
    RECT ownerRect = {}, rect = {};
    GetWindowRect(owner, &ownerRect);
    GetWindowRect(child, &rect);
    return Placement{rect.left - ownerRect.left, rect.top - ownerRect.top, rect.right - rect.left,
                     rect.bottom - rect.top};
}

std::string str(const apstring& s) {
    return std::string(s.c_str(), s.length());
}

std::string windowText(HWND hwnd) {
    int length = GetWindowTextLengthA(hwnd);
    std::string text(length + 1, '\0');
    text.resize(GetWindowTextA(hwnd, &text[0], length + 1));
    return text;
}

std::vector<std::string> listLines(HWND listBox) {
    std::vector<std::string> lines;
    int count = static_cast<int>(SendMessageA(listBox, LB_GETCOUNT, 0, 0));
    for (int k = 0; k < count; ++k) {
        std::string line(SendMessageA(listBox, LB_GETTEXTLEN, k, 0) + 1, '\0');
        line.resize(SendMessageA(listBox, LB_GETTEXT, k, reinterpret_cast<LPARAM>(&line[0])));
        lines.push_back(line);
    }
    return lines;
}

std::vector<int> keys(const listbox& lb) {
    return std::vector<int>(lb.entryKeys.items, lb.entryKeys.items + lb.entryKeys.count);
}
