#include "roots.h"

#include "kernel32/casemap.h"

#include <algorithm>

namespace hostwin {

namespace {

// The order is part of the store's file format: a root's row id is its place
// here plus one. Append only.
const hostwin_root_key table[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT", "HKCR"},
    {HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "HKCU"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", "HKLM"},
    {HKEY_USERS, "HKEY_USERS", "HKU"},
    {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG", "HKCC"},
};
constexpr size_t count = sizeof table / sizeof *table;

} // namespace

size_t rootCount() {
    return count;
}

const hostwin_root_key& rootAt(size_t index) {
    return table[index];
}

KeyId rootId(const hostwin_root_key& root) {
    return &root - table + 1;
}

const hostwin_root_key* findRoot(HKEY handle) {
    for (const hostwin_root_key& root : table)
        if (root.handle == handle) return &root;
    return nullptr;
}

const hostwin_root_key* findRoot(KeyId id) {
    return id >= 1 && id <= static_cast<KeyId>(count) ? &table[id - 1] : nullptr;
}

std::string fold(const std::string& name) {
    bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; });
    if (!ascii) return lowerText(upperText(name));
    std::string folded = name;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

} // namespace hostwin

const hostwin_root_key* hostwin_root_keys(size_t* count) {
    if (count) *count = hostwin::count;
    return hostwin::table;
}
