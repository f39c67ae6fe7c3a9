// The process as the platform describes it to a program: its command line,
// the paths of its modules, its working folder, and debug output (the
// standard error here, where a developer on the host looks).
#include "kernel32/module.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <limits.h>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One argument as Wine writes it into the command line: in quotes when it
// holds a space or a tab or is empty; a quote in it escaped, and the
// backslashes before a quote, or before the closing quote, doubled.
void appendArgument(std::string& line, const std::string& argument, bool quote) {
    bool space = argument.empty() || argument.find_first_of(" \t") != std::string::npos;
    bool quoted = argument.find('"') != std::string::npos;
    quote = quote || space;
    if (quote) line += '"';
    if (!quote && !quoted) {
        line += argument;
    } else {
        size_t backslashes = 0;
        for (char c : argument) {
            if (c == '\\') {
                ++backslashes;
            } else {
                if (c == '"') line.append(backslashes + 1, '\\');
                backslashes = 0;
            }
            line += c;
        }
        if (quote) line.append(backslashes, '\\');
    }
    if (quote) line += '"';
}

std::string programPath() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string();
}

// The real path of the module at that base: the program's, or a library's.
std::string modulePath(uintptr_t base) {
    if (base == reinterpret_cast<uintptr_t>(GetModuleHandleA(nullptr))) return programPath();
    Dl_info info;
    if (!dladdr(reinterpret_cast<void*>(base), &info) || !info.dli_fname) return {};
    char resolved[PATH_MAX];
    return realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string(info.dli_fname);
}

} // namespace

// The program's real path in quotes, as Wine starts the line with the
// program's full path in quotes, then the arguments the process was given.
LPSTR WINAPI GetCommandLineA(void) {
    static std::string line = [] {
        std::ifstream in("/proc/self/cmdline", std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> arguments;
        for (size_t at = 0; at < all.size();) {
            size_t end = all.find('\0', at);
            if (end == std::string::npos) end = all.size();
            arguments.push_back(all.substr(at, end - at));
            at = end + 1;
        }
        std::string built;
        appendArgument(built, programPath(), true);
        for (size_t i = 1; i < arguments.size(); ++i) {
            built += ' ';
            appendArgument(built, arguments[i], false);
        }
        return built;
    }();
    return line.data();
}

// As Wine: the path and its length; a buffer too small gets as much as
// fits, without a NUL, and the size with ERROR_INSUFFICIENT_BUFFER. Success
// sets the last error to 0.
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
    uintptr_t base = hostwin::moduleBase(module ? module : GetModuleHandleA(nullptr));
    std::string path = base ? modulePath(base) : std::string();
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (!buffer) size = 0;
    if (path.size() >= size) {
        std::memcpy(buffer, path.data(), size);
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return DWORD(path.size());
}

// The length without the NUL when it fits; else the size needed with it,
// and the buffer untouched.
DWORD WINAPI GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
    std::vector<char> path(PATH_MAX);
    if (!getcwd(path.data(), path.size())) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    DWORD length = DWORD(strlen(path.data()));
    if (!buffer || size <= length) return length + 1;
    std::memcpy(buffer, path.data(), length + 1);
    return length;
}

// Whole texts, so that those of several threads do not mix.
void WINAPI OutputDebugStringA(LPCSTR text) {
    if (!text) return;
    static std::mutex output;
    std::lock_guard<std::mutex> lock(output);
    std::fputs(text, stderr);
    std::fflush(stderr);
}
