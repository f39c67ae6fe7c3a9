// The pointer's position, which nothing on the host moves but SetCursorPos.
#include "user32/wm.h"

#include <algorithm>
#include <mutex>

namespace {

std::mutex positionLock;
POINT position = {hostwin::screenWidth / 2, hostwin::screenHeight / 2};

} // namespace

BOOL WINAPI GetCursorPos(LPPOINT point) {
    if (!point) {
        SetLastError(ERROR_NOACCESS);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(positionLock);
    *point = position;
    return TRUE;
}

BOOL WINAPI SetCursorPos(int x, int y) {
    std::lock_guard<std::mutex> guard(positionLock);
    position = {std::clamp<LONG>(x, 0, hostwin::screenWidth - 1),
                std::clamp<LONG>(y, 0, hostwin::screenHeight - 1)};
    return TRUE;
}
