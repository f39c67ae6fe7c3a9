// The process heap over the C library's allocator. Each block keeps the
// size it was asked for just before it, for HeapSize and HeapReAlloc.
#include <windows.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

// Room for the size that keeps the block aligned as malloc's are.
constexpr size_t header = alignof(std::max_align_t);

char processHeap; // its address is the handle

bool isProcessHeap(HANDLE heap) {
    return heap == &processHeap;
}

char* start(LPCVOID block) {
    return const_cast<char*>(static_cast<const char*>(block)) - header;
}

SIZE_T& sizeOf(char* start) {
    return *reinterpret_cast<SIZE_T*>(start);
}

} // namespace

HANDLE WINAPI GetProcessHeap(void) {
    return &processHeap;
}

LPVOID WINAPI HeapAlloc(HANDLE heap, DWORD flags, SIZE_T size) {
    if (!isProcessHeap(heap) || size > SIZE_T(-1) - header) return nullptr;
    char* block = static_cast<char*>(flags & HEAP_ZERO_MEMORY ? std::calloc(1, header + size)
                                                              : std::malloc(header + size));
    if (!block) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    sizeOf(block) = size;
    return block + header;
}

LPVOID WINAPI HeapReAlloc(HANDLE heap, DWORD flags, LPVOID block, SIZE_T size) {
    if (!isProcessHeap(heap) || !block || size > SIZE_T(-1) - header) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    SIZE_T old = sizeOf(start(block));
    if (flags & HEAP_REALLOC_IN_PLACE_ONLY) {
        if (size > old) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        sizeOf(start(block)) = size;
        return block;
    }
    char* moved = static_cast<char*>(std::realloc(start(block), header + size));
    if (!moved) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if ((flags & HEAP_ZERO_MEMORY) && size > old) std::memset(moved + header + old, 0, size - old);
    sizeOf(moved) = size;
    return moved + header;
}

BOOL WINAPI HeapFree(HANDLE heap, DWORD, LPVOID block) {
    if (!block) return TRUE;
    if (!isProcessHeap(heap)) return FALSE;
    std::free(start(block));
    return TRUE;
}

SIZE_T WINAPI HeapSize(HANDLE heap, DWORD, LPCVOID block) {
    if (!isProcessHeap(heap) || !block) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return SIZE_T(-1);
    }
    return sizeOf(start(block));
}
