// Cursors and icons. Nothing is drawn with them, so a handle is all there
// is: the system's, one per name, the same for the life of the process (the
// handles have an odd low word, which no window or hook handle has); a
// module's own, the address of its resource.
#include "kernel32/resources.h"

#include <windows.h>

#include <cstdint>

namespace {

constexpr WORD systemCursors[] = {32512, 32513, 32514, 32515, 32516, 32642, 32643,
                                  32644, 32645, 32646, 32648, 32649, 32650, 32651};
constexpr WORD systemIcons[] = {32512, 32513, 32514, 32515, 32516, 32517};

constexpr uintptr_t cursorBase = 0x00030001, iconBase = 0x00050001;

template <size_t N>
HANDLE loadImage(HINSTANCE module, LPCSTR name, LPCSTR group, const WORD (&numbers)[N],
                 uintptr_t base) {
    if (module) {
        hostwin::ResourceData resource;
        DWORD error = hostwin::findResource(module, group, name, resource);
        if (error == ERROR_SUCCESS) return const_cast<uint8_t*>(resource.data);
        SetLastError(error);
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
    return static_cast<HCURSOR>(
        loadImage(module, name, RT_GROUP_CURSOR, systemCursors, cursorBase));
}

HICON WINAPI LoadIconA(HINSTANCE module, LPCSTR name) {
    return static_cast<HICON>(loadImage(module, name, RT_GROUP_ICON, systemIcons, iconBase));
}
