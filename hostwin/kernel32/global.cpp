// Global and local memory blocks, one kind as on the platform: each call
// takes the other's blocks. A fixed block is its own address; a moveable one
// is a handle of a table, numbered as the platform's look, whose lock count
// GlobalLock and GlobalUnlock keep. Blocks never move on the host, so a
// locked block's address stays valid after unlocking, as it may not on the
// platform.
#include "kernel32/global.h"

#include <hostwin/hostwin.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

struct Block {
    void* data = nullptr; // null for a moveable block of 0 bytes
    size_t size = 0;
    unsigned locks = 0;
    bool system = false; // held by the clipboard, not the program
};

struct Memory {
    std::mutex lock;
    std::unordered_map<uintptr_t, Block> fixed; // by address
    std::unordered_map<uintptr_t, Block> moveable;
    std::unordered_map<const void*, uintptr_t> handleOf; // a moveable block's address
    uintptr_t issued = 0;

    static Memory& get() {
        static Memory* memory = new Memory; // outlives every static that frees a block
        return *memory;
    }
    // The handle's block, or null; the lock is held.
    Block* find(HGLOBAL handle, bool& isMoveable) {
        auto key = reinterpret_cast<uintptr_t>(handle);
        auto m = moveable.find(key);
        if ((isMoveable = m != moveable.end())) return &m->second;
        auto f = fixed.find(key);
        return f == fixed.end() ? nullptr : &f->second;
    }
};

// The block a handle names, found with the table held for as long as the
// lookup lives; a handle that names none sets ERROR_INVALID_HANDLE.
struct Lookup {
    std::lock_guard<std::mutex> hold;
    bool moveable = false;
    Block* block;

    explicit Lookup(HGLOBAL handle)
        : hold(Memory::get().lock), block(Memory::get().find(handle, moveable)) {
        if (!block) SetLastError(ERROR_INVALID_HANDLE);
    }
};

// Moveable handles look like the platform's: small, even, never reused.
constexpr uintptr_t handleBase = 0x00780000, handleStep = 8;

} // namespace

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) {
    bool isMoveable = flags & GMEM_MOVEABLE;
    void* data = nullptr;
    // A fixed block needs an address of its own even when empty.
    if (bytes || !isMoveable) {
        data = (flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1)
                                       : std::malloc(bytes ? bytes : 1);
        if (!data) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
    }
    Memory& m = Memory::get();
    std::lock_guard<std::mutex> hold(m.lock);
    if (!isMoveable) {
        m.fixed.emplace(reinterpret_cast<uintptr_t>(data), Block{data, bytes, 0});
        return data;
    }
    uintptr_t handle = handleBase + handleStep * ++m.issued;
    m.moveable.emplace(handle, Block{data, bytes, 0});
    if (data) m.handleOf.emplace(data, handle);
    return reinterpret_cast<HGLOBAL>(handle);
}

LPVOID WINAPI GlobalLock(HGLOBAL memory) {
    Lookup found(memory);
    Block* b = found.block;
    if (!b) return nullptr;
    if (found.moveable && b->data) ++b->locks;
    return b->data;
}

BOOL WINAPI GlobalUnlock(HGLOBAL memory) {
    Lookup found(memory);
    Block* b = found.block;
    if (!b) return FALSE;
    if (!found.moveable) return TRUE;
    if (b->locks == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (--b->locks > 0) return TRUE;
    SetLastError(NO_ERROR);
    return FALSE;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL memory) {
    if (!memory) return nullptr;
    Lookup found(memory);
    Block* b = found.block;
    if (!b) return memory;
    Memory& m = Memory::get();
    std::free(b->data);
    auto key = reinterpret_cast<uintptr_t>(memory);
    if (found.moveable) {
        m.handleOf.erase(b->data);
        m.moveable.erase(key);
    } else {
        m.fixed.erase(key);
    }
    return nullptr;
}

// Only fixed local blocks are modelled: LocalLock and its kin are not.
HLOCAL WINAPI LocalAlloc(UINT flags, SIZE_T bytes) {
    return GlobalAlloc(flags & LMEM_ZEROINIT ? GPTR : GMEM_FIXED, bytes);
}

HLOCAL WINAPI LocalFree(HLOCAL memory) {
    return GlobalFree(memory);
}

SIZE_T WINAPI GlobalSize(HGLOBAL memory) {
    Lookup found(memory);
    return found.block ? found.block->size : 0;
}

HGLOBAL WINAPI GlobalHandle(LPCVOID address) {
    Memory& m = Memory::get();
    std::lock_guard<std::mutex> hold(m.lock);
    auto it = m.handleOf.find(address);
    if (it != m.handleOf.end()) return reinterpret_cast<HGLOBAL>(it->second);
    if (m.fixed.count(reinterpret_cast<uintptr_t>(address))) return const_cast<LPVOID>(address);
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

void hostwin::giveToSystem(HGLOBAL memory) {
    Memory& m = Memory::get();
    std::lock_guard<std::mutex> hold(m.lock);
    bool isMoveable;
    if (Block* b = m.find(memory, isMoveable)) b->system = true;
}

size_t hostwin_live_global_blocks(void) {
    Memory& m = Memory::get();
    std::lock_guard<std::mutex> hold(m.lock);
    size_t count = 0;
    for (const auto* table : {&m.fixed, &m.moveable})
        for (const auto& entry : *table) count += !entry.second.system;
    return count;
}

bool hostwin::globalBytes(HGLOBAL memory, std::string& bytes) {
    Memory& m = Memory::get();
    std::lock_guard<std::mutex> hold(m.lock);
    bool isMoveable;
    Block* b = m.find(memory, isMoveable);
    if (!b) return false;
    bytes.assign(static_cast<const char*>(b->data), b->data ? b->size : 0);
    return true;
}

HGLOBAL hostwin::systemBlock(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block) return nullptr;
    if (!bytes.empty()) {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    giveToSystem(block);
    return block;
}
