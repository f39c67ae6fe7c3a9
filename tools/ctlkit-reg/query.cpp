#include "commands.h"

#include "console.h"
#include "print.h"

#include <cstdio>
#include <string>

namespace commands {

namespace {

// A value as the store finds it by name, its case folded as every other
// call folds it; read again when it grew between the two calls.
LSTATUS readValue(HKEY key, const std::string& name, DWORD& type, std::string& data) {
    for (;;) {
        DWORD size = 0;
        LSTATUS answer = RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size);
        if (answer != ERROR_SUCCESS) return answer;
        data.resize(size);
        answer = RegQueryValueExA(key, name.c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(&data[0]), &size);
        if (answer == ERROR_MORE_DATA) continue;
        if (answer == ERROR_SUCCESS) data.resize(size);
        return answer;
    }
}

} // namespace

int query(const keys::Key& target, const options::Options& options) {
    HKEY key;
    LSTATUS answer = keys::openPath(target.root, target.path, KEY_READ, key);
    if (answer != ERROR_SUCCESS) return console::fail(target.full(), answer);
    if (options.hasValue) {
        // Shown under the name as given, as Wine's reg.exe shows it.
        DWORD type = REG_NONE;
        std::string data;
        answer = readValue(key, options.valueName, type, data);
        RegCloseKey(key);
        if (answer == ERROR_FILE_NOT_FOUND)
            return console::fail(target.full() + ": no value " +
                                 console::valueName(options.valueName));
        if (answer != ERROR_SUCCESS) return console::fail(target.full(), answer);
        std::printf("\n%s\n", target.full().c_str());
        print::value(keys::Value{options.valueName, type, data});
        std::printf("\n");
        return 0;
    }
    answer = print::key(key, target.full(), options.recursive);
    RegCloseKey(key);
    if (answer != ERROR_SUCCESS) return console::fail(target.full(), answer);
    std::printf("\n");
    return 0;
}

} // namespace commands
