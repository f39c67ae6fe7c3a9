// The host store's listings as the count of items grows: stepping through a
// key's values and subkeys with RegEnumValueA and RegEnumKeyExA, counting
// them with RegQueryInfoKeyA, and one walk of the key
// (hostwin_registry_walk). Prints "<case> <items> <seconds per item> <peak MiB>".
#include <ctlkit.h>

#include "harness.h"

#include <hostwin/hostwin.h>

#include <cstdio>
#include <string>

namespace {

volatile unsigned long sink;

HKEY created(const char* path) {
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return key;
}

std::string numbered(int i) {
    char text[24];
    std::snprintf(text, sizeof text, "item%08d", i);
    return text;
}

LSTATUS counted(void*, const char*, const hostwin_value*, size_t values, const char* const*,
                size_t subKeys) {
    sink = sink + values + subKeys;
    return ERROR_SUCCESS;
}

} // namespace

// store_bench <items> <runs>
int main(int argc, char** argv) {
    int items = bench::argument(argc, argv, 1, 10);
    int runs = bench::argument(argc, argv, 2, 3);
    std::string path = "Software\\ctlkit\\listing" + std::to_string(items);
    HKEY values = created((path + "\\values").c_str()), keys = created((path + "\\keys").c_str());
    if (!values || !keys) return 1;
    hostwin_registry_begin();
    for (int i = 0; i < items; ++i) {
        DWORD data = static_cast<DWORD>(i);
        RegSetValueExA(values, numbered(i).c_str(), 0, REG_DWORD,
                       reinterpret_cast<const BYTE*>(&data), sizeof data);
        HKEY sub = nullptr;
        RegCreateKeyExA(keys, numbered(i).c_str(), 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr);
        RegCloseKey(sub);
    }
    if (hostwin_registry_end(TRUE) != ERROR_SUCCESS) return 1;

    bench::report("RegEnumValueA", items, bench::median(runs, [&] {
                      char name[32];
                      BYTE data[8];
                      for (DWORD i = 0;; ++i) {
                          DWORD size = sizeof name, bytes = sizeof data, type;
                          if (RegEnumValueA(values, i, name, &size, nullptr, &type, data, &bytes))
                              break;
                          sink = sink + bytes;
                      }
                  }));
    bench::report(
        "RegEnumKeyExA", items, bench::median(runs, [&] {
            char name[32];
            for (DWORD i = 0;; ++i) {
                DWORD size = sizeof name;
                if (RegEnumKeyExA(keys, i, name, &size, nullptr, nullptr, nullptr, nullptr)) break;
                sink = sink + size;
            }
        }));
    bench::report("RegQueryInfoKeyA", items, bench::median(runs, [&] {
                      DWORD count = 0, longest = 0;
                      RegQueryInfoKeyA(values, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       &count, &longest, nullptr, nullptr, nullptr);
                      RegQueryInfoKeyA(keys, nullptr, nullptr, nullptr, &count, &longest, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, nullptr);
                      sink = sink + count;
                  }));
    bench::report("walk", items, bench::median(runs, [&] {
                      hostwin_registry_walk(values, FALSE, counted, nullptr);
                  }));
    RegCloseKey(values);
    RegCloseKey(keys);
    return 0;
}
