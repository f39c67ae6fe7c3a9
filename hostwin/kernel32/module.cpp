// Modules are the process's ELF objects: the program and its shared
// libraries. A module's handle is the address it is loaded at (its ELF
// header), as the platform's is its image base, so code that holds an
// address in a module finds the module. Loading follows the platform's
// counting: an ordinary load of a library already loaded the ordinary way
// returns the same handle with one more reference; a load as a data file
// gets a handle of its own each time (with the low bit set, as the platform
// marks such handles), unless the library is already loaded the ordinary way,
// whose handle it then shares. The host cannot map a library without running
// it, so a data-file load opens it as an ordinary one, under its own handle.
#include "kernel32/module.h"

#include <hostwin/hostwin.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <map>
#include <mutex>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uintptr_t firstDataFile = 0x10000000;
constexpr uintptr_t moduleStep = 0x10000; // modules sit on 64 KiB boundaries
constexpr uintptr_t dataFileBit = 1;
constexpr DWORD dataFileFlags =
    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;

// One library opened by LoadLibraryExA: a dlopen handle per reference.
struct Load {
    uintptr_t base = 0;
    void* library = nullptr; // the dlopen handle
    size_t references = 1;
};

std::mutex modulesMutex;
std::map<uintptr_t, Load> ordinary;  // by base
std::map<uintptr_t, Load> dataFiles; // by their own handle
uintptr_t dataFilesIssued = 0;       // handles are never reused

uintptr_t key(HMODULE module) {
    return reinterpret_cast<uintptr_t>(module);
}
HMODULE handle(uintptr_t value) {
    return reinterpret_cast<HMODULE>(value);
}

// The address an open library is loaded at.
uintptr_t baseOf(void* library) {
    link_map* map = nullptr;
    Dl_info info;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map || !dladdr(map->l_ld, &info)) return 0;
    return reinterpret_cast<uintptr_t>(info.dli_fbase);
}

// Every ELF object of the process: its base and its path ("" for the program).
template <typename Visit> void forEachObject(Visit visit) {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const auto& header = info->dlpi_phdr[i];
                if (header.p_type == PT_LOAD && header.p_offset == 0) {
                    const char* name = info->dlpi_name ? info->dlpi_name : "";
                    return (*static_cast<Visit*>(data))(info->dlpi_addr + header.p_vaddr, name) ? 1
                                                                                                : 0;
                }
            }
            return 0;
        },
        &visit);
}

uintptr_t programBase() {
    static const uintptr_t base = [] {
        uintptr_t found = 0;
        forEachObject([&](uintptr_t objectBase, const char*) {
            found = objectBase;
            return true; // the first is the program
        });
        return found;
    }();
    return base;
}

bool isLoadedObject(uintptr_t base) {
    bool found = false;
    forEachObject([&](uintptr_t objectBase, const char*) { return found = objectBase == base; });
    return found;
}

// Whether only data-file loads hold the library open; the lock is held.
bool onlyDataFile(uintptr_t base) {
    if (ordinary.count(base)) return false;
    return std::any_of(dataFiles.begin(), dataFiles.end(),
                       [&](const auto& entry) { return entry.second.base == base; });
}

// Where a name without a folder is looked for, as the platform looks: the
// program's folder, then the working folder; else the system's search.
std::string locate(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    std::error_code error;
    for (const fs::path& folder :
         {fs::read_symlink("/proc/self/exe", error).parent_path(), fs::current_path(error)}) {
        fs::path candidate = folder / name;
        if (!folder.empty() && fs::exists(candidate, error)) return candidate.string();
    }
    return name;
}

} // namespace

HMODULE WINAPI GetModuleHandleA(LPCSTR name) {
    if (!name) return handle(programBase());
    std::error_code error;
    fs::path wanted = fs::weakly_canonical(name, error);
    uintptr_t found = 0;
    std::lock_guard<std::mutex> lock(modulesMutex);
    forEachObject([&](uintptr_t base, const char* path) {
        if (!*path || onlyDataFile(base)) return false;
        fs::path object(path);
        if (object.filename() == fs::path(name) ||
            (!error && fs::weakly_canonical(object, error) == wanted))
            found = base;
        return found != 0;
    });
    if (!found) SetLastError(ERROR_MOD_NOT_FOUND);
    return handle(found);
}

HMODULE WINAPI LoadLibraryA(LPCSTR name) {
    return LoadLibraryExA(name, nullptr, 0);
}

// A missing file fails as a missing module does; a file that is no shared
// library (a folder, a program, a DLL) is not a module the host can load.
HMODULE WINAPI LoadLibraryExA(LPCSTR name, HANDLE, DWORD flags) {
    const bool dataFile = (flags & dataFileFlags) != 0;
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::string path = locate(name);
    std::error_code error;
    if (path.find('/') != std::string::npos && !fs::exists(path, error)) {
        SetLastError(dataFile ? ERROR_FILE_NOT_FOUND : ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(modulesMutex);
    void* library = fs::is_directory(path, error) ? nullptr : dlopen(path.c_str(), RTLD_NOW);
    uintptr_t base = library ? baseOf(library) : 0;
    if (!base) {
        if (library) dlclose(library);
        bool missing = path.find('/') == std::string::npos;
        SetLastError(missing ? (dataFile ? ERROR_FILE_NOT_FOUND : ERROR_MOD_NOT_FOUND)
                             : ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    auto shared = ordinary.find(base);
    if (shared != ordinary.end()) {
        dlclose(library); // the first ordinary load keeps it open for all
        ++shared->second.references;
        return handle(base);
    }
    if (!dataFile) {
        ordinary.emplace(base, Load{base, library, 1});
        return handle(base);
    }
    uintptr_t value = firstDataFile + moduleStep * ++dataFilesIssued + dataFileBit;
    dataFiles.emplace(value, Load{base, library, 1});
    return handle(value);
}

// A stale or unknown handle fails as on the platform: one marked as a data
// file cannot be unmapped, any other names no loaded module. The program and
// the libraries it was linked with stay, as the platform's do.
BOOL WINAPI FreeLibrary(HMODULE module) {
    if (!module) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    void* close = nullptr;
    {
        std::lock_guard<std::mutex> lock(modulesMutex);
        if (auto it = dataFiles.find(key(module)); it != dataFiles.end()) {
            close = it->second.library;
            dataFiles.erase(it);
        } else if (auto it = ordinary.find(key(module)); it != ordinary.end()) {
            if (--it->second.references == 0) {
                close = it->second.library;
                ordinary.erase(it);
            }
        } else if (key(module) & 3 || !isLoadedObject(key(module)) || onlyDataFile(key(module))) {
            SetLastError(key(module) & 3 ? ERROR_BAD_EXE_FORMAT : ERROR_MOD_NOT_FOUND);
            return FALSE;
        }
    }
    if (close) dlclose(close); // outside the lock: its destructors unregister resources
    return TRUE;
}

// Counts references: every load not yet balanced by FreeLibrary.
size_t hostwin_loaded_modules(void) {
    std::lock_guard<std::mutex> lock(modulesMutex);
    size_t count = dataFiles.size();
    for (const auto& entry : ordinary) count += entry.second.references;
    return count;
}

uintptr_t hostwin::moduleBase(HMODULE module) {
    if (!module) return 0;
    {
        std::lock_guard<std::mutex> lock(modulesMutex);
        auto it = dataFiles.find(key(module));
        if (it != dataFiles.end()) return it->second.base;
        if (key(module) & 3) return 0;
    }
    return isLoadedObject(key(module)) ? key(module) : 0;
}
