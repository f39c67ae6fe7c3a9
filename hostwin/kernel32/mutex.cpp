// Mutexes. A named one also holds a shared lock on a file of the user's
// (in $XDG_RUNTIME_DIR, else /tmp), so that a process can tell whether a
// live mutex of another process has the name. Their handles are in the
// handle table (kernel32/handles.h), which CloseHandle closes.
#include "kernel32/handles.h"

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

struct Mutex;

// The live named mutexes of this process, by name.
struct Names {
    std::mutex lock;
    std::map<std::string, std::weak_ptr<Mutex>> byName;

    static Names& get() {
        static Names* names = new Names; // outlives every static that closes a handle
        return *names;
    }
};

struct Mutex : hostwin::KernelObject {
    std::mutex lock;
    std::condition_variable released;
    DWORD owner = 0;
    unsigned count = 0;
    std::string name;
    int file = -1; // the shared lock of a named mutex

    // Gone with its last handle: the name is free again, unless a new mutex
    // took it meanwhile.
    ~Mutex() override {
        if (file >= 0) close(file);
        if (name.empty()) return;
        Names& names = Names::get();
        std::lock_guard<std::mutex> hold(names.lock);
        auto found = names.byName.find(name);
        if (found != names.byName.end() && found->second.expired()) names.byName.erase(found);
    }
};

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
    Names& names = Names::get();
    std::lock_guard<std::mutex> guard(names.lock);
    if (name && *name) {
        auto found = names.byName.find(name);
        if (found != names.byName.end())
            if (auto existing = found->second.lock()) {
                SetLastError(ERROR_ALREADY_EXISTS);
                return hostwin::addHandle(existing);
            }
    }
    auto mutex = std::make_shared<Mutex>();
    bool elsewhere = false;
    if (name && *name) {
        mutex->name = name;
        names.byName[name] = mutex;
        elsewhere = lockName(*mutex);
    }
    if (initialOwner && !elsewhere) {
        mutex->owner = GetCurrentThreadId();
        mutex->count = 1;
    }
    SetLastError(elsewhere ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return hostwin::addHandle(mutex);
}

HANDLE WINAPI OpenMutexA(DWORD, BOOL, LPCSTR name) {
    Names& names = Names::get();
    std::lock_guard<std::mutex> guard(names.lock);
    auto found = name ? names.byName.find(name) : names.byName.end();
    if (found != names.byName.end())
        if (auto existing = found->second.lock()) return hostwin::addHandle(existing);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
}

BOOL WINAPI ReleaseMutex(HANDLE handle) {
    auto mutex = hostwin::objectOf<Mutex>(handle);
    if (!mutex) return FALSE;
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

// Mutexes are the only kind of object the host can wait for.
DWORD WINAPI WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    auto mutex = hostwin::objectOf<Mutex>(handle);
    if (!mutex) return WAIT_FAILED;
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
