// CRegistryManager: each operation opens its key, does one thing and closes
// it again, on every path.
//
// The registry counts sizes in 32 bits. A buffer size above 0xFFFFFFFF
// (possible only where unsigned long is 64 bits) is offered to the registry
// as 0xFFFFFFFF: a read never exceeds what its caller allowed, and no size
// wraps around into a small one.
#include "ctlkit.h"

#include <cstring>

namespace {

DWORD registrySize(unsigned long size) {
    return size > 0xFFFFFFFFul ? 0xFFFFFFFFu : static_cast<DWORD>(size);
}

// Opens the key path for writing, creating what is missing.
bool createKey(HKEY root, const char* keyPath, HKEY& key) {
    return RegCreateKeyExA(root, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                           nullptr, &key, nullptr) == ERROR_SUCCESS;
}

int writeValue(HKEY root, const char* keyPath, const char* name, DWORD type, const void* data,
               DWORD size) {
    HKEY key;
    if (!createKey(root, keyPath, key)) return 0;
    LSTATUS answer = RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
    return answer == ERROR_SUCCESS ? 1 : 0;
}

// Reads a value of the wanted type into buffer, which has room for `room`
// bytes; true only when the whole value arrived. A value that does not fit
// (ERROR_MORE_DATA) counts as not read. `room` is left as the delivered count.
bool readValue(HKEY root, const char* keyPath, const char* name, DWORD wanted, void* buffer,
               DWORD& room) {
    HKEY key;
    if (RegOpenKeyExA(root, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    DWORD type = REG_NONE;
    DWORD offered = room;
    LSTATUS answer = RegQueryValueExA(key, name, nullptr, &type, static_cast<BYTE*>(buffer), &room);
    RegCloseKey(key);
    return answer == ERROR_SUCCESS && type == wanted && room <= offered;
}

} // namespace

CRegistryManager::CRegistryManager() : rootKey(HKEY_LOCAL_MACHINE) {}

int CRegistryManager::WriteInt(const char* keyPath, const char* name, int value) {
    return writeValue(rootKey, keyPath, name, REG_DWORD, &value, sizeof value);
}

int CRegistryManager::WriteString(const char* keyPath, const char* name, const char* text) {
    if (!text) {
        // Done when the value is gone afterwards: deleted, or never there
        // (ERROR_FILE_NOT_FOUND). A delete that failed (a busy, damaged or
        // read-only store) leaves the value, and says so.
        HKEY key;
        if (!createKey(rootKey, keyPath, key)) return 0;
        LSTATUS answer = RegDeleteValueA(key, name);
        RegCloseKey(key);
        return answer == ERROR_SUCCESS || answer == ERROR_FILE_NOT_FOUND ? 1 : 0;
    }
    size_t size = std::strlen(text) + 1;
    if (size > 0xFFFFFFFFu) return 0; // more than the registry can count
    return writeValue(rootKey, keyPath, name, REG_SZ, text, static_cast<DWORD>(size));
}

int CRegistryManager::WriteByte(const char* keyPath, const char* name, unsigned int size,
                                char* data) {
    return writeValue(rootKey, keyPath, name, REG_BINARY, data, size);
}

// A REG_DWORD of any other size than 4 is no integer of ours: the default.
int CRegistryManager::GetInt(const char* keyPath, const char* name, int defaultValue) {
    int value = 0;
    DWORD size = sizeof value;
    if (!readValue(rootKey, keyPath, name, REG_DWORD, &value, size) || size != sizeof value)
        return defaultValue;
    return value;
}

// The buffer always ends up holding a terminated text within `size` bytes:
// the value read, or else the default (a null default is the empty text),
// cut to size - 1 characters and NUL-filled to the end. A value without its
// own terminator is terminated here when there is room, and otherwise does
// not fit. A size of 0 or a null buffer receives nothing.
int CRegistryManager::GetString(const char* keyPath, const char* name, const char* defaultText,
                                char* buffer, unsigned long size) {
    if (!buffer || size == 0) return 0;
    DWORD count = registrySize(size);
    if (readValue(rootKey, keyPath, name, REG_SZ, buffer, count)) {
        if (count > 0 && buffer[count - 1] == '\0') return 1;
        if (count < size) { // zero bytes, or no terminator of its own
            buffer[count] = '\0';
            return 1;
        }
    }
    std::strncpy(buffer, defaultText ? defaultText : "", size - 1);
    buffer[size - 1] = '\0';
    return 0;
}

// Returns 1 only when the whole REG_BINARY value is in the buffer; what a
// failed read leaves in the buffer is not the value. A null buffer receives
// nothing.
int CRegistryManager::GetByte(const char* keyPath, const char* name, unsigned long size,
                              char* buffer) {
    if (!buffer) return 0;
    DWORD count = registrySize(size);
    return readValue(rootKey, keyPath, name, REG_BINARY, buffer, count) ? 1 : 0;
}
