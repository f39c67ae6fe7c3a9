// The handle table of kernel objects, and CloseHandle over it. Handles are
// small multiples of 4, as the platform's look, and never reused, so a
// closed handle stays invalid.
#include "kernel32/handles.h"

#include <mutex>
#include <unordered_map>

namespace {

struct Table {
    std::mutex lock;
    std::unordered_map<uintptr_t, std::shared_ptr<hostwin::KernelObject>> objects;
    uintptr_t issued = 0;

    static Table& get() {
        static Table* table = new Table; // outlives every static that closes a handle
        return *table;
    }
};

constexpr uintptr_t handleBase = 0x7000, handleStep = 4;

} // namespace

HANDLE hostwin::addHandle(std::shared_ptr<KernelObject> object) {
    Table& t = Table::get();
    std::lock_guard<std::mutex> hold(t.lock);
    uintptr_t handle = handleBase + handleStep * ++t.issued;
    t.objects.emplace(handle, std::move(object));
    return reinterpret_cast<HANDLE>(handle);
}

std::shared_ptr<hostwin::KernelObject> hostwin::findHandle(HANDLE handle) {
    Table& t = Table::get();
    std::lock_guard<std::mutex> hold(t.lock);
    auto found = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    return found == t.objects.end() ? nullptr : found->second;
}

BOOL WINAPI CloseHandle(HANDLE handle) {
    // The object may go with its handle: it does so after the table's lock,
    // as its kind may take locks of its own that are held around addHandle.
    std::shared_ptr<hostwin::KernelObject> last;
    {
        Table& t = Table::get();
        std::lock_guard<std::mutex> hold(t.lock);
        auto found = t.objects.find(reinterpret_cast<uintptr_t>(handle));
        if (found == t.objects.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        last = std::move(found->second);
        t.objects.erase(found);
    }
    return TRUE;
}
