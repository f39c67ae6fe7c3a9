// The user handle table. A handle is the platform's shape: the low word
// names a slot (0x20, 0x22, ... as the platform numbers them), the high word
// is that slot's generation, bumped each time the slot is reused. Freed
// slots are reused oldest first, and a slot whose generation would wrap is
// retired, so a stale copy of a handle never names a newer object. As on the
// platform, a handle whose high word is 0 or 0xFFFF (a 16-bit copy) names
// whatever lives in its slot.
#include "user32/wm.h"

#include <hostwin/hostwin.h>

#include <deque>

namespace hostwin {
namespace {

constexpr uintptr_t firstLow = 0x20;
constexpr size_t maxSlots = (0x10000 - firstLow) / 2;
constexpr WORD lastGeneration = 0xFFFE;

struct Slot {
    WORD generation = 0;
    std::unique_ptr<Window> window;
    std::shared_ptr<Hook> hook;
};

struct Table {
    std::mutex mutex;
    std::vector<Slot> slots;
    std::deque<size_t> free;
    size_t liveWindows = 0;
    HWND desktop = nullptr;
};

Table& table() {
    static Table* t = new Table; // never destroyed: threads may end after exit starts
    return *t;
}

uintptr_t value(size_t index, WORD generation) {
    return (uintptr_t(generation) << 16) | (firstLow + 2 * index);
}

Slot* slotOf(uintptr_t v) {
    if (v > 0xFFFFFFFFu) return nullptr;
    uintptr_t low = v & 0xFFFF, high = v >> 16;
    if (low < firstLow || (low & 1)) return nullptr;
    size_t index = (low - firstLow) / 2;
    Table& t = table();
    if (index >= t.slots.size()) return nullptr;
    Slot& s = t.slots[index];
    if (high != s.generation && high != 0 && high != 0xFFFF) return nullptr;
    return &s;
}

// Takes a slot for a new object; 0 when all are used.
uintptr_t allocate(Slot*& out) {
    Table& t = table();
    size_t index;
    if (!t.free.empty()) {
        index = t.free.front();
        t.free.pop_front();
    } else if (t.slots.size() < maxSlots) {
        index = t.slots.size();
        t.slots.emplace_back();
    } else {
        return 0;
    }
    Slot& s = t.slots[index];
    ++s.generation;
    out = &s;
    return value(index, s.generation);
}

void release(uintptr_t v) {
    Table& t = table();
    size_t index = ((v & 0xFFFF) - firstLow) / 2;
    if (t.slots[index].generation < lastGeneration) t.free.push_back(index);
}

} // namespace

std::mutex& lock() {
    return table().mutex;
}

Window* findWindow(HWND hwnd) {
    Slot* s = slotOf(reinterpret_cast<uintptr_t>(hwnd));
    return s ? s->window.get() : nullptr;
}

Window* windowOrError(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

std::shared_ptr<Hook> sharedHook(HHOOK hook) {
    Slot* s = slotOf(reinterpret_cast<uintptr_t>(hook));
    return s ? s->hook : nullptr;
}

Window* newWindow() {
    Slot* s = nullptr;
    uintptr_t v = allocate(s);
    if (!v) return nullptr;
    s->window = std::make_unique<Window>();
    s->window->handle = reinterpret_cast<HWND>(v);
    ++table().liveWindows;
    return s->window.get();
}

void deleteWindow(HWND hwnd) {
    uintptr_t v = reinterpret_cast<uintptr_t>(hwnd);
    Slot* s = slotOf(v);
    if (!s || !s->window) return;
    v = reinterpret_cast<uintptr_t>(s->window->handle);
    s->window.reset();
    --table().liveWindows;
    release(v);
}

HHOOK newHook(std::shared_ptr<Hook> hook) {
    Slot* s = nullptr;
    uintptr_t v = allocate(s);
    if (!v) return nullptr;
    s->hook = std::move(hook);
    return reinterpret_cast<HHOOK>(v);
}

void deleteHook(HHOOK hook) {
    Slot* s = slotOf(reinterpret_cast<uintptr_t>(hook));
    if (!s || !s->hook) return;
    s->hook.reset();
    release(reinterpret_cast<uintptr_t>(hook));
}

void forEachWindow(const std::function<void(Window&)>& f) {
    for (Slot& s : table().slots)
        if (s.window) f(*s.window);
}

HWND desktopHandle() {
    Table& t = table();
    if (!t.desktop) {
        Window* d = newWindow(); // the first slot: 0x00010020, as on the platform
        --t.liveWindows;         // not one of the program's windows
        static auto desktopClass = [] {
            auto c = std::make_shared<WindowClass>();
            c->name = "#32769";
            c->atom = 32769;
            c->proc = DefWindowProcA;
            return c;
        }();
        d->cls = desktopClass;
        d->proc = DefWindowProcA;
        d->style = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        d->window = RECT{0, 0, screenWidth, screenHeight};
        d->client = d->window;
        t.desktop = d->handle;
    }
    return t.desktop;
}

} // namespace hostwin

size_t hostwin_live_windows(void) {
    std::lock_guard<std::mutex> guard(hostwin::lock());
    return hostwin::table().liveWindows;
}
