// The system's cursors and icons. Nothing is drawn with them, so a handle
// is all there is: one per name, the same for the life of the process. The
// handles have an odd low word, which no window or hook handle has.
#include "kernel32/module.h"

#include <windows.h>

#include <cstdint>

namespace {

constexpr WORD systemCursors[] = {32512, 32513, 32514, 32515, 32516, 32642, 32643,
                                  32644, 32645, 32646, 32648, 32649, 32650, 32651};
constexpr WORD systemIcons[] = {32512, 32513, 32514, 32515, 32516, 32517};

constexpr uintptr_t cursorBase = 0x00030001, iconBase = 0x00050001;

// A system image by its number; a module's own, which the host's modules
// lack, fail as a missing resource does.
template <size_t N>
HANDLE loadImage(HINSTANCE module, LPCSTR name, const WORD (&numbers)[N], uintptr_t base) {
    if (module) {
        SetLastError(hostwin::isFolderModule(module) ? ERROR_RESOURCE_TYPE_NOT_FOUND
                                                     : ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    for (size_t i = 0; i < N && IS_INTRESOURCE(name); ++i)
        if (reinterpret_cast<uintptr_t>(name) == numbers[i])
            return reinterpret_cast<HANDLE>(base + 2 * i);
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
}

} // namespace

HCURSOR WINAPI LoadCursorA(HINSTANCE module, LPCSTR name) {
    return static_cast<HCURSOR>(loadImage(module, name, systemCursors, cursorBase));
}

HICON WINAPI LoadIconA(HINSTANCE module, LPCSTR name) {
    return static_cast<HICON>(loadImage(module, name, systemIcons, iconBase));
}
