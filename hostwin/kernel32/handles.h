// The handles of kernel objects, one table for every kind: a unit that
// hands out such a HANDLE registers its object here, and CloseHandle closes
// any of them.
#ifndef HOSTWIN_KERNEL32_HANDLES_H
#define HOSTWIN_KERNEL32_HANDLES_H

#include <windows.h>

#include <memory>

namespace hostwin {

// An object a handle names; each kind derives from it. The object lives as
// long as a handle (or any other reference) holds it.
struct KernelObject {
    virtual ~KernelObject() = default;
};

// A new handle to the object; handles are never given out twice.
HANDLE addHandle(std::shared_ptr<KernelObject> object);
// The object the handle names, or null.
std::shared_ptr<KernelObject> findHandle(HANDLE handle);

// The object of kind T the handle names; null with ERROR_INVALID_HANDLE for
// a handle that names none, or one of another kind.
template <class T> std::shared_ptr<T> objectOf(HANDLE handle) {
    auto object = std::dynamic_pointer_cast<T>(findHandle(handle));
    if (!object) SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

} // namespace hostwin

#endif
