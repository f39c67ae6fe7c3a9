// Message numbers registered by name, from 0xC000 up, one for each name
// whatever its case.
#include <windows.h>

#include <cctype>
#include <map>
#include <mutex>
#include <string>

namespace {

constexpr UINT first = 0xC000, last = 0xFFFF;

} // namespace

UINT WINAPI RegisterWindowMessageA(LPCSTR name) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string key(name);
    for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
    static std::mutex tableLock;
    static std::map<std::string, UINT> table;
    std::lock_guard<std::mutex> guard(tableLock);
    auto found = table.find(key);
    if (found != table.end()) return found->second;
    if (table.size() > last - first) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    UINT number = first + UINT(table.size());
    table.emplace(key, number);
    return number;
}
