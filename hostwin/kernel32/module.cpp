// Modules. The process module holds no resources. Any other module is a
// folder, its bitmap resources the .bmp files in it. Loading follows the
// platform's counting: an ordinary load of a folder already loaded the
// ordinary way returns the same handle with one more reference; a load as a
// data file gets a handle of its own each time (with the low bit set, as the
// platform marks such handles), unless the folder is already loaded the
// ordinary way, whose handle it then shares.
#include "kernel32/module.h"

#include <hostwin/hostwin.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <strings.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr uintptr_t processModule = 0x00400000;
constexpr uintptr_t firstModule = 0x10000000;
constexpr uintptr_t moduleStep = 0x10000; // modules sit on 64 KiB boundaries
constexpr uintptr_t dataFileBit = 1;
constexpr DWORD dataFileFlags =
    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;

struct Module {
    std::string folder; // canonical path
    bool dataFile = false;
    size_t references = 1;
};

std::mutex modulesMutex;
std::map<uintptr_t, Module> modules;
uintptr_t modulesIssued = 0; // handles are never reused

uintptr_t key(HMODULE module) {
    return reinterpret_cast<uintptr_t>(module);
}
HMODULE handle(uintptr_t value) {
    return reinterpret_cast<HMODULE>(value);
}

// The ordinary (not data-file) load of a folder; the lock is held.
std::map<uintptr_t, Module>::iterator findOrdinary(const std::string& folder) {
    return std::find_if(modules.begin(), modules.end(), [&](const auto& entry) {
        return !entry.second.dataFile && entry.second.folder == folder;
    });
}

// A resource number written in decimal, as file names and "#12" give it.
std::optional<WORD> resourceNumber(const std::string& text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    unsigned long value = std::strtoul(text.c_str(), nullptr, 10);
    if (value > 0xFFFF) return std::nullopt;
    return static_cast<WORD>(value);
}

} // namespace

HMODULE WINAPI GetModuleHandleA(LPCSTR name) {
    if (!name) return handle(processModule);
    std::error_code error;
    fs::path path = fs::weakly_canonical(name, error);
    std::lock_guard<std::mutex> lock(modulesMutex);
    for (const auto& [value, module] : modules) {
        if (module.dataFile) continue;
        if ((!error && module.folder == path.string()) ||
            fs::path(module.folder).filename() == fs::path(name))
            return handle(value);
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

HMODULE WINAPI LoadLibraryA(LPCSTR name) {
    return LoadLibraryExA(name, nullptr, 0);
}

// Paths are relative to the working folder. A path that is missing fails as
// a missing module does; one that is a file rather than a folder is not a
// module the host can load.
HMODULE WINAPI LoadLibraryExA(LPCSTR name, HANDLE, DWORD flags) {
    const bool dataFile = (flags & dataFileFlags) != 0;
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::error_code error;
    fs::file_status status = fs::status(name, error);
    if (error || !fs::exists(status)) {
        SetLastError(dataFile ? ERROR_FILE_NOT_FOUND : ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    fs::path folder = fs::canonical(name, error);
    if (error || !fs::is_directory(status)) {
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }

    std::lock_guard<std::mutex> lock(modulesMutex);
    auto ordinary = findOrdinary(folder.string());
    if (ordinary != modules.end()) {
        ++ordinary->second.references;
        return handle(ordinary->first);
    }
    uintptr_t value = firstModule + moduleStep * ++modulesIssued + (dataFile ? dataFileBit : 0);
    modules.emplace(value, Module{folder.string(), dataFile, 1});
    return handle(value);
}

// A stale or unknown handle fails as on the platform: one marked as a data
// file cannot be unmapped, any other names no loaded module.
BOOL WINAPI FreeLibrary(HMODULE module) {
    if (!module) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (key(module) == processModule) return TRUE;
    std::lock_guard<std::mutex> lock(modulesMutex);
    auto it = modules.find(key(module));
    if (it == modules.end()) {
        SetLastError(key(module) & 3 ? ERROR_BAD_EXE_FORMAT : ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    if (--it->second.references == 0) modules.erase(it);
    return TRUE;
}

// Counts references: every load not yet balanced by FreeLibrary.
size_t hostwin_loaded_modules(void) {
    std::lock_guard<std::mutex> lock(modulesMutex);
    size_t count = 0;
    for (const auto& entry : modules) count += entry.second.references;
    return count;
}

// The error codes are the platform's: a module without resources at all
// (the process module, or a handle that names none), a module with no
// bitmaps, a bitmap name it lacks. The null module means the system's
// bitmaps (the OBM_ numbers) on the platform; the host has none of them.
DWORD hostwin::findBitmapFile(HINSTANCE instance, LPCSTR name, std::string& path) {
    if (!instance) return ERROR_RESOURCE_NAME_NOT_FOUND;
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(modulesMutex);
        auto it = modules.find(key(instance));
        if (it == modules.end()) return ERROR_RESOURCE_DATA_NOT_FOUND;
        folder = it->second.folder;
    }

    // The name: a number (MAKEINTRESOURCE(12), or "#12") or a text.
    std::optional<WORD> number;
    std::string text;
    if (IS_INTRESOURCE(name)) {
        if (!name) return ERROR_RESOURCE_NAME_NOT_FOUND;
        number = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
    } else {
        if (name[0] == '#') number = resourceNumber(name + 1);
        if (!number) text = name;
    }

    // A file named by digits holds a numbered resource, which no text names.
    bool anyBitmap = false;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const fs::path& file = entry.path();
        if (strcasecmp(file.extension().c_str(), ".bmp") != 0 || !entry.is_regular_file(error))
            continue;
        anyBitmap = true;
        std::string stem = file.stem().string();
        std::optional<WORD> fileNumber = resourceNumber(stem);
        bool match = number ? fileNumber == number
                            : !fileNumber && strcasecmp(stem.c_str(), text.c_str()) == 0;
        // Of several files that match ("Red.bmp", "RED.bmp"), the first by name.
        if (match && (path.empty() || file.string() < path)) path = file.string();
    }
    if (!path.empty()) return ERROR_SUCCESS;
    return anyBitmap ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND;
}

bool hostwin::isFolderModule(HINSTANCE instance) {
    std::lock_guard<std::mutex> lock(modulesMutex);
    auto it = modules.find(key(instance));
    return it != modules.end() && !it->second.folder.empty();
}
