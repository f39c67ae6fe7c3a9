// The kernel's string helpers and MulDiv, as the platform answers them.
#include <windows.h>

#include <cstdint>
#include <cstring>

int WINAPI lstrlenA(LPCSTR text) {
    return text ? int(std::strlen(text)) : 0;
}

// The size is taken as unsigned, as the platform does: a negative one bounds
// nothing.
LPSTR WINAPI lstrcpynA(LPSTR target, LPCSTR source, int size) {
    if (!target || !source) return nullptr;
    if (size == 0) return target;
    size_t room = unsigned(size), i = 0;
    for (; i < room - 1 && source[i]; ++i) target[i] = source[i];
    target[i] = '\0';
    return target;
}

LPSTR WINAPI lstrcpyA(LPSTR target, LPCSTR source) {
    return target && source ? std::strcpy(target, source) : nullptr;
}

LPSTR WINAPI lstrcatA(LPSTR target, LPCSTR source) {
    return target && source ? std::strcat(target, source) : nullptr;
}

int WINAPI MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    int64_t product = int64_t(a) * b;
    bool negative = (product < 0) != (c < 0);
    // Both made positive: the half is added to the magnitude.
    uint64_t magnitude = product < 0 ? uint64_t(-product) : uint64_t(product);
    uint64_t divisor = c < 0 ? uint64_t(-int64_t(c)) : uint64_t(c);
    uint64_t quotient = (magnitude + divisor / 2) / divisor;
    if (quotient > 2147483647u) return -1;
    return negative ? -int(quotient) : int(quotient);
}
