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
        std::string wanted = console::upper(options.valueName);
        bool found = false;
        // Shown from the walk's own bytes, which last only while it visits.
        answer =
            keys::walk(key, "", false,
                       [&](const std::string&, const std::vector<keys::Value>& values,
                           const std::vector<std::string>&) {
                           for (const keys::Value& value : values)
                               if (!found && console::upper(std::string(value.name)) == wanted) {
                                   found = true;
                                   std::printf("\n%s\n", target.full().c_str());
                                   print::value(value);
                                   std::printf("\n");
                               }
                           return ERROR_SUCCESS;
                       });
        RegCloseKey(key);
        if (answer != ERROR_SUCCESS) return console::fail(target.full(), answer);
        if (found) return 0;
        return console::fail(target.full() + ": no value " + console::valueName(options.valueName));
    }
    answer = print::key(key, target.full(), options.recursive);
    RegCloseKey(key);
    if (answer != ERROR_SUCCESS) return console::fail(target.full(), answer);
    std::printf("\n");
    return 0;
}

} // namespace commands
