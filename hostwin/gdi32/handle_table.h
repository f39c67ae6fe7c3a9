// A table of live objects keyed by handle value, safe to use from several
// threads. Handle values are serial numbers spaced by a step above a base, so
// they look like small platform handles; a value is never issued twice, so a
// stale copy can never name a later object.
#ifndef HOSTWIN_HANDLE_TABLE_H
#define HOSTWIN_HANDLE_TABLE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace hostwin {

template <class T> class HandleTable {
public:
    HandleTable(uintptr_t base, uintptr_t step) : base_(base), step_(step) {}

    uintptr_t add(std::shared_ptr<T> object) {
        std::lock_guard<std::mutex> lock(mutex_);
        uintptr_t handle = base_ + step_ * ++issued_;
        objects_.emplace(handle, std::move(object));
        return handle;
    }

    // The object, kept alive for the caller even if it is removed meanwhile.
    std::shared_ptr<T> find(uintptr_t handle) const {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = objects_.find(handle);
        return it == objects_.end() ? nullptr : it->second;
    }

    bool remove(uintptr_t handle) {
        std::lock_guard<std::mutex> lock(mutex_);
        return objects_.erase(handle) != 0;
    }

    size_t size() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return objects_.size();
    }

private:
    const uintptr_t base_;
    const uintptr_t step_;
    mutable std::mutex mutex_;
    uintptr_t issued_ = 0;
    std::unordered_map<uintptr_t, std::shared_ptr<T>> objects_;
};

} // namespace hostwin

#endif
