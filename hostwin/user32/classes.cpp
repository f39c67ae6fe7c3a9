// Window classes. A name is found case-insensitively, first among the
// process's own classes registered with the same module instance, then among
// global ones (CS_GLOBALCLASS, which the system classes are), as the
// platform looks classes up. Each name has one atom for the life of the
// process, so registering it again gives the same atom.
#include "internal.h"
#include "user32/classes.h"
#include "user32/text.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <strings.h>

namespace hostwin {
namespace {

std::vector<std::shared_ptr<WindowClass>>& classes() {
    static auto* c = new std::vector<std::shared_ptr<WindowClass>>;
    return *c;
}

bool isAtom(LPCSTR name) {
    return IS_INTRESOURCE(name);
}

ATOM atomOf(const std::string& name) {
    // "#32770" names the integer atom 32770, as the platform reads such names.
    if (name.size() > 1 && name[0] == '#' &&
        name.find_first_not_of("0123456789", 1) == std::string::npos && name.size() <= 6) {
        unsigned long number = std::stoul(name.substr(1));
        if (number > 0 && number < 0xC000) return static_cast<ATOM>(number);
    }
    static auto* atoms = new std::map<std::string, ATOM>;
    static ATOM next = 0xC000;
    std::string key;
    for (char c : name) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = atoms->find(key);
    if (it != atoms->end()) return it->second;
    return (*atoms)[key] = next++;
}

} // namespace

bool classNamed(const WindowClass& c, LPCSTR name) {
    if (isAtom(name)) return c.atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
    return strcasecmp(c.name.c_str(), name) == 0;
}

HINSTANCE processInstance() {
    return GetModuleHandleA(nullptr);
}

std::shared_ptr<WindowClass> classOrError(LPCSTR name, HINSTANCE instance) {
    if (name) {
        for (const auto& c : classes())
            if (!c->global() && c->instance == instance && classNamed(*c, name)) return c;
        for (const auto& c : classes())
            if (c->global() && classNamed(*c, name)) return c;
    }
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return nullptr;
}

} // namespace hostwin

using namespace hostwin;

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc) {
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXA) || isAtom(wc->lpszClassName) ||
        !*wc->lpszClassName || wc->cbClsExtra < 0 || wc->cbWndExtra < 0 || wc->cbClsExtra > 40000 ||
        wc->cbWndExtra > 40000) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (std::strlen(wc->lpszClassName) > 255) { // longer than an atom's name
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    auto c = std::make_shared<WindowClass>();
    c->name = wc->lpszClassName;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->clsExtra = wc->cbClsExtra;
    c->wndExtra = wc->cbWndExtra;
    c->instance = wc->hInstance ? wc->hInstance : processInstance();
    c->icon = wc->hIcon;
    c->smallIcon = wc->hIconSm;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    c->menuName = wc->lpszMenuName;
    std::lock_guard<std::mutex> guard(lock());
    for (const auto& other : classes()) {
        if (strcasecmp(other->name.c_str(), c->name.c_str()) != 0) continue;
        if (c->global() ? other->global() : (!other->global() && other->instance == c->instance)) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    }
    c->atom = atomOf(c->name);
    classes().push_back(c);
    return c->atom;
}

ATOM WINAPI RegisterClassA(const WNDCLASSA* wc) {
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WNDCLASSEXA ex = {sizeof ex,         wc->style,        wc->lpfnWndProc,   wc->cbClsExtra,
                      wc->cbWndExtra,    wc->hInstance,    wc->hIcon,         wc->hCursor,
                      wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
    return RegisterClassExA(&ex);
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    registerSystemClasses();
    if (!instance) instance = processInstance();
    std::lock_guard<std::mutex> guard(lock());
    auto c = classOrError(className, instance);
    if (!c) return FALSE;
    if (c->windows) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    auto& list = classes();
    list.erase(std::find(list.begin(), list.end(), c));
    return TRUE;
}

// With a null instance only global classes are found, as the platform
// answers for its own module. The reply is the class's atom.
BOOL WINAPI GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* wc) {
    registerSystemClasses();
    if (!wc) {
        SetLastError(ERROR_NOACCESS);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(lock());
    auto c = classOrError(className, instance);
    if (!c) return FALSE;
    wc->style = c->style;
    wc->lpfnWndProc = c->proc;
    wc->cbClsExtra = c->clsExtra;
    wc->cbWndExtra = c->wndExtra;
    wc->hInstance = instance;
    wc->hIcon = c->icon;
    wc->hCursor = c->cursor;
    wc->hbrBackground = c->background;
    wc->lpszMenuName = c->menuName;
    wc->lpszClassName = className;
    return c->atom;
}

// A size of 0 or less answers 0 before the handle is looked at; a null
// handle fails with ERROR_INVALID_WINDOW_HANDLE and a stale one with
// ERROR_INVALID_PARAMETER, as the platform answers them.
int WINAPI GetClassNameA(HWND hwnd, LPSTR buffer, int size) {
    if (size <= 0) return 0;
    std::lock_guard<std::mutex> guard(lock());
    Window* w = findWindow(hwnd);
    if (!w) {
        SetLastError(hwnd ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (!buffer) {
        SetLastError(ERROR_NOACCESS);
        return 0;
    }
    return static_cast<int>(copyText(w->cls->name, buffer, static_cast<size_t>(size)));
}
