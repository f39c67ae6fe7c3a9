#include "commands.h"

#include "console.h"
#include "print.h"

#include <cstdio>

namespace commands {

int query(const keys::Key& target, const options::Options& options) {
    HKEY key;
    LSTATUS answer = keys::openPath(target.root, target.path, KEY_READ, key);
    if (answer != ERROR_SUCCESS) return console::fail(target.full(), answer);
    if (options.hasValue) {
        std::vector<keys::Value> values;
        answer = keys::readValues(key, values);
        RegCloseKey(key);
        if (answer != ERROR_SUCCESS) return console::fail(target.full(), answer);
        std::string wanted = console::upper(options.valueName);
        for (const keys::Value& value : values)
            if (console::upper(value.name) == wanted) {
                std::printf("\n%s\n", target.full().c_str());
                print::value(value);
                std::printf("\n");
                return 0;
            }
        return console::fail(target.full() + ": no value " + console::valueName(options.valueName));
    }
    answer = print::key(key, target.full(), options.recursive);
    RegCloseKey(key);
    if (answer != ERROR_SUCCESS) return console::fail(target.full(), answer);
    std::printf("\n");
    return 0;
}

} // namespace commands
