// Mutexes. A named one also holds a shared lock on a file of the user's
// (in $XDG_RUNTIME_DIR, else /tmp), so that a process can tell whether a
// live mutex of another process has the name.
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Mutex {
    std::mutex lock;
    std::condition_variable released;
    DWORD owner = 0;
    unsigned count = 0;
    std::string name;
    int file = -1; // the shared lock of a named mutex
    ~Mutex() {
        if (file >= 0) close(file);
    }
};

std::mutex tableLock;
std::map<uintptr_t, std::shared_ptr<Mutex>> handles;
std::map<std::string, std::weak_ptr<Mutex>> names;
uintptr_t issued = 0;

HANDLE addHandle(std::shared_ptr<Mutex> mutex) {
    uintptr_t handle = 0x7000 + 4 * ++issued;
    handles.emplace(handle, std::move(mutex));
    return reinterpret_cast<HANDLE>(handle);
}

std::shared_ptr<Mutex> findMutex(HANDLE handle) {
    std::lock_guard<std::mutex> guard(tableLock);
    auto found = handles.find(reinterpret_cast<uintptr_t>(handle));
    return found == handles.end() ? nullptr : found->second;
}

// The file that stands for the name among the user's processes.
std::string lockPath(const std::string& name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = runtime && *runtime ? std::string(runtime) + "/ctlkit-mutexes"
                                             : "/tmp/ctlkit-mutexes-" + std::to_string(getuid());
    mkdir(folder.c_str(), 0700);
    std::string file;
    for (unsigned char c : name) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", c);
        file += hex;
    }
    return folder + "/" + file.substr(0, 200);
}

// Takes the name's shared lock; true when another process held it first.
bool lockName(Mutex& mutex) {
    mutex.file = open(lockPath(mutex.name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (mutex.file < 0) return false;
    bool elsewhere = flock(mutex.file, LOCK_EX | LOCK_NB) != 0;
    flock(mutex.file, LOCK_SH);
    return elsewhere;
}

} // namespace

HANDLE WINAPI CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name) {
    std::lock_guard<std::mutex> guard(tableLock);
    if (name && *name) {
        auto found = names.find(name);
        if (found != names.end())
            if (auto existing = found->second.lock()) {
                SetLastError(ERROR_ALREADY_EXISTS);
                return addHandle(existing);
            }
    }
    auto mutex = std::make_shared<Mutex>();
    bool elsewhere = false;
    if (name && *name) {
        mutex->name = name;
        names[name] = mutex;
        elsewhere = lockName(*mutex);
    }
    if (initialOwner && !elsewhere) {
        mutex->owner = GetCurrentThreadId();
        mutex->count = 1;
    }
    SetLastError(elsewhere ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return addHandle(mutex);
}

HANDLE WINAPI OpenMutexA(DWORD, BOOL, LPCSTR name) {
    std::lock_guard<std::mutex> guard(tableLock);
    auto found = name ? names.find(name) : names.end();
    if (found != names.end())
        if (auto existing = found->second.lock()) return addHandle(existing);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
}

BOOL WINAPI ReleaseMutex(HANDLE handle) {
    auto mutex = findMutex(handle);
    if (!mutex) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(mutex->lock);
    if (mutex->owner != GetCurrentThreadId()) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    if (--mutex->count == 0) {
        mutex->owner = 0;
        mutex->released.notify_one();
    }
    return TRUE;
}

DWORD WINAPI WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    auto mutex = findMutex(handle);
    if (!mutex) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    const DWORD self = GetCurrentThreadId();
    std::unique_lock<std::mutex> guard(mutex->lock);
    auto free = [&] { return mutex->owner == 0 || mutex->owner == self; };
    if (milliseconds == INFINITE)
        mutex->released.wait(guard, free);
    else if (!mutex->released.wait_for(guard, std::chrono::milliseconds(milliseconds), free))
        return WAIT_TIMEOUT;
    mutex->owner = self;
    ++mutex->count;
    return WAIT_OBJECT_0;
}

BOOL WINAPI CloseHandle(HANDLE handle) {
    std::shared_ptr<Mutex> last; // released after the table's lock
    std::lock_guard<std::mutex> guard(tableLock);
    auto found = handles.find(reinterpret_cast<uintptr_t>(handle));
    if (found == handles.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    last = std::move(found->second);
    handles.erase(found);
    if (last.use_count() == 1 && !last->name.empty()) names.erase(last->name);
    return TRUE;
}
