#include "commands.h"

#include "console.h"
#include "print.h"

#include <cstdio>

namespace commands {

int query(const keys::Key& target, const options::Options& options) {
    HKEY key;
    LSTATUS answer = keys::openPath(target.root, target.path, KEY_READ, key);
    if (answer != ERROR_SUCCESS)
        return console::fail(target.full() + ": " + console::describe(answer));
    if (options.hasValue) {
        std::vector<keys::Value> values;
        answer = keys::readValues(key, values);
        RegCloseKey(key);
        if (answer != ERROR_SUCCESS)
            return console::fail(target.full() + ": " + console::describe(answer));
        for (const keys::Value& value : values)
            if (console::upper(value.name) == console::upper(options.valueName)) {
                std::printf("\n%s\n", target.full().c_str());
                print::value(value);
                std::printf("\n");
                return 0;
            }
        return console::fail(target.full() + ": no value " +
                             (options.valueName.empty() ? "(Default)" : options.valueName));
    }
    answer = print::key(key, target.full(), options.recursive);
    RegCloseKey(key);
    if (answer != ERROR_SUCCESS)
        return console::fail(target.full() + ": " + console::describe(answer));
    std::printf("\n");
    return 0;
}

} // namespace commands
