// Registry calls built on the public ones: a tree removed key by key, and
// RegGetValueA's typed read.
#include "views.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Removes every subkey of an open key, deepest first, and its values.
LSTATUS emptyKey(HKEY key) {
    for (;;) {
        char name[256];
        DWORD length = sizeof name;
        LSTATUS status = RegEnumKeyExA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS) return status;
        HKEY child;
        status = RegOpenKeyExA(key, name, 0, KEY_ALL_ACCESS, &child);
        if (status != ERROR_SUCCESS) return status;
        status = emptyKey(child);
        RegCloseKey(child);
        if (status == ERROR_SUCCESS) status = RegDeleteKeyA(key, name);
        if (status != ERROR_SUCCESS) return status;
    }
    for (;;) {
        char name[16384];
        DWORD length = sizeof name;
        LSTATUS status = RegEnumValueA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
        if (status != ERROR_SUCCESS) return status;
        status = RegDeleteValueA(key, name);
        if (status != ERROR_SUCCESS) return status;
    }
}

bool isText(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

DWORD typeFlag(DWORD type) {
    switch (type) {
    case REG_NONE:
        return RRF_RT_REG_NONE;
    case REG_SZ:
        return RRF_RT_REG_SZ;
    case REG_EXPAND_SZ:
        return RRF_RT_REG_EXPAND_SZ;
    case REG_BINARY:
        return RRF_RT_REG_BINARY;
    case REG_DWORD:
        return RRF_RT_REG_DWORD;
    case REG_MULTI_SZ:
        return RRF_RT_REG_MULTI_SZ;
    case REG_QWORD:
        return RRF_RT_REG_QWORD;
    default:
        return 0;
    }
}

// %NAME% replaced by the variable's value; a name that is not set stays.
std::string expand(const std::string& text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        size_t open = text.find('%', at), close = std::string::npos;
        if (open != std::string::npos) close = text.find('%', open + 1);
        if (close == std::string::npos) {
            out.append(text, at, std::string::npos);
            break;
        }
        out.append(text, at, open - at);
        std::string name = text.substr(open + 1, close - open - 1);
        const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
        if (value) {
            out += value;
            at = close + 1;
        } else {
            out += '%';
            at = open + 1;
        }
    }
    return out;
}

// The value's type and bytes, texts with their NUL.
LSTATUS readValue(HKEY key, LPCSTR value, DWORD& type, std::vector<BYTE>& bytes) {
    DWORD size = 0;
    LSTATUS status = RegQueryValueExA(key, value, nullptr, &type, nullptr, &size);
    while (status == ERROR_SUCCESS) {
        bytes.resize(size);
        DWORD got = size;
        status = RegQueryValueExA(key, value, nullptr, &type, bytes.data(), &got);
        if (status == ERROR_MORE_DATA) {
            size = got;
            status = ERROR_SUCCESS;
            continue;
        }
        if (status == ERROR_SUCCESS) bytes.resize(got);
        break;
    }
    if (status != ERROR_SUCCESS) return status;
    if (isText(type) && (bytes.empty() || bytes.back() != 0)) bytes.push_back(0);
    return ERROR_SUCCESS;
}

LSTATUS getValue(HKEY key, LPCSTR value, DWORD flags, LPDWORD type, PVOID data, LPDWORD size) {
    DWORD found;
    std::vector<BYTE> bytes;
    LSTATUS status = readValue(key, value, found, bytes);
    if (status != ERROR_SUCCESS) return status;
    if (found == REG_EXPAND_SZ && !(flags & RRF_NOEXPAND)) {
        std::string text = expand(reinterpret_cast<const char*>(bytes.data()));
        bytes.assign(text.begin(), text.end());
        bytes.push_back(0);
        found = REG_SZ;
        if (!(flags & RRF_RT_REG_SZ)) return ERROR_UNSUPPORTED_TYPE;
    } else if (!(typeFlag(found) & flags)) {
        return ERROR_UNSUPPORTED_TYPE;
    }
    // A REG_BINARY read as a DWORD or a QWORD must have that size.
    DWORD types = flags & RRF_RT_ANY;
    if (found == REG_BINARY && (types == RRF_RT_DWORD || types == RRF_RT_QWORD) &&
        bytes.size() != (types == RRF_RT_DWORD ? 4u : 8u))
        return ERROR_DATATYPE_MISMATCH;
    if (type) *type = found;
    DWORD room = size ? *size : 0;
    if (size) *size = DWORD(bytes.size());
    if (!data) return ERROR_SUCCESS;
    if (room < bytes.size()) return ERROR_MORE_DATA;
    std::memcpy(data, bytes.data(), bytes.size());
    return ERROR_SUCCESS;
}

} // namespace

LSTATUS WINAPI RegDeleteTreeA(HKEY key, LPCSTR subKey) {
    HKEY opened;
    LSTATUS status = RegOpenKeyExA(key, subKey, 0, KEY_ALL_ACCESS, &opened);
    if (status != ERROR_SUCCESS) return status;
    status = emptyKey(opened);
    RegCloseKey(opened);
    if (status != ERROR_SUCCESS || !subKey || !*subKey) return status;
    return RegDeleteKeyA(key, subKey);
}

// The 32-bit view, as RegOpenKeyExA takes it.
LSTATUS WINAPI RegDeleteKeyExA(HKEY key, LPCSTR subKey, REGSAM access, DWORD) {
    if (!subKey) return RegDeleteKeyA(key, subKey);
    return RegDeleteKeyA(key, hostwin::enterView(key, subKey, access).c_str());
}

LSTATUS WINAPI RegGetValueA(HKEY key, LPCSTR subKey, LPCSTR value, DWORD flags, LPDWORD type,
                            PVOID data, LPDWORD size) {
    if (data && !size) return ERROR_INVALID_PARAMETER;
    DWORD room = size && data ? *size : 0;
    HKEY opened = key;
    LSTATUS status = ERROR_SUCCESS;
    if (subKey && *subKey) status = RegOpenKeyExA(key, subKey, 0, KEY_QUERY_VALUE, &opened);
    if (status == ERROR_SUCCESS) {
        status = getValue(opened, value, flags, type, data, size);
        if (opened != key) RegCloseKey(opened);
    }
    if (status != ERROR_SUCCESS && (flags & RRF_ZEROONFAILURE) && data) std::memset(data, 0, room);
    return status;
}
