// The key state: each thread's, which follows the keyboard messages the
// thread takes out of its queue, and the keys' own, which follows the input
// as it is made. Keyboard input (keybd_event, SendInput) goes to the calling
// thread's focus window, as the messages of a US keyboard.
#include "user32/wm.h"

#include <array>
#include <mutex>

namespace hostwin {
namespace {

using KeyState = std::array<BYTE, 256>;

thread_local KeyState threadKeys = {};

std::mutex& asyncMutex() {
    static auto* m = new std::mutex;
    return *m;
}

KeyState& asyncKeys() { // under asyncMutex
    static auto* keys = new KeyState{};
    return *keys;
}

// The generic key of a left or right one, and the left key of a generic
// one; 0 for keys that have no such pair.
BYTE genericOf(BYTE key) {
    if (key >= VK_LSHIFT && key <= VK_RMENU)
        return static_cast<BYTE>(VK_SHIFT + (key - VK_LSHIFT) / 2);
    return 0;
}

BYTE leftOf(BYTE key) {
    if (key >= VK_SHIFT && key <= VK_MENU)
        return static_cast<BYTE>(VK_LSHIFT + (key - VK_SHIFT) * 2);
    return 0;
}

// A press sets the down bit and, unless the key was down, flips the toggle;
// a release clears the down bit. The key's pair goes with it.
void press(KeyState& keys, BYTE key, bool down) {
    auto one = [&](BYTE k) {
        if (!k) return;
        if (!down)
            keys[k] &= static_cast<BYTE>(~0x80);
        else if (!(keys[k] & 0x80))
            keys[k] = static_cast<BYTE>((keys[k] ^ 0x01) | 0x80);
    };
    one(key);
    one(genericOf(key));
    one(leftOf(key));
}

bool isDown(const KeyState& keys, BYTE key) {
    return (keys[key] & 0x80) != 0;
}

// One key event: the keys' state changes now, and the message goes to the
// calling thread's focus window (or its active window as a system key).
void keyEvent(BYTE key, BYTE scan, DWORD flags) {
    bool up = (flags & KEYEVENTF_KEYUP) != 0;
    bool wasDown, alt, control;
    {
        std::lock_guard<std::mutex> guard(asyncMutex());
        KeyState& keys = asyncKeys();
        wasDown = isDown(keys, key);
        press(keys, key, !up);
        alt = isDown(keys, VK_MENU);
        control = isDown(keys, VK_CONTROL);
    }
    touchThread();
    DWORD thread = GetCurrentThreadId();
    HWND focus, active;
    {
        std::lock_guard<std::mutex> guard(lock());
        ThreadInput& in = threadInput(thread);
        focus = in.focus;
        active = in.active;
    }
    bool system = (alt && !control) || key == VK_F10 || !focus;
    HWND target = focus ? focus : active;
    if (!target) return;
    UINT message = up ? (system ? WM_SYSKEYUP : WM_KEYUP) : (system ? WM_SYSKEYDOWN : WM_KEYDOWN);
    DWORD lParam = 1u | (DWORD(scan) << 16);
    if (flags & KEYEVENTF_EXTENDEDKEY) lParam |= 1u << 24;
    if (alt) lParam |= 1u << 29;
    if (wasDown || up) lParam |= 1u << 30;
    if (up) lParam |= 1u << 31;
    postInput(thread, target, message, key, static_cast<LPARAM>(lParam));
}

} // namespace

void inputTaken(const MSG& msg) {
    bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    bool up = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
    if ((down || up) && msg.wParam < 256) press(threadKeys, static_cast<BYTE>(msg.wParam), down);
}

} // namespace hostwin

using namespace hostwin;

SHORT WINAPI GetKeyState(int key) {
    if (key < 0 || key > 255) return 0;
    return static_cast<SHORT>(static_cast<signed char>(threadKeys[key] & 0x81));
}

BOOL WINAPI GetKeyboardState(PBYTE state) {
    if (!state) return FALSE;
    std::copy(threadKeys.begin(), threadKeys.end(), state);
    return TRUE;
}

BOOL WINAPI SetKeyboardState(LPBYTE state) {
    if (!state) return FALSE;
    std::copy(state, state + threadKeys.size(), threadKeys.begin());
    return TRUE;
}

SHORT WINAPI GetAsyncKeyState(int key) {
    if (key < 0 || key > 255) return 0;
    std::lock_guard<std::mutex> guard(asyncMutex());
    return isDown(asyncKeys(), static_cast<BYTE>(key)) ? static_cast<SHORT>(0x8000) : 0;
}

void WINAPI keybd_event(BYTE key, BYTE scan, DWORD flags, ULONG_PTR) {
    keyEvent(key, scan, flags);
}

UINT WINAPI SendInput(UINT count, LPINPUT inputs, int size) {
    if (size != static_cast<int>(sizeof(INPUT)) || (count && !inputs)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    UINT taken = 0;
    for (; taken < count; ++taken) {
        const INPUT& in = inputs[taken];
        if (in.type != INPUT_KEYBOARD || (in.ki.dwFlags & KEYEVENTF_UNICODE) || in.ki.wVk > 255)
            break;
        keyEvent(static_cast<BYTE>(in.ki.wVk), static_cast<BYTE>(in.ki.wScan), in.ki.dwFlags);
    }
    return taken;
}
