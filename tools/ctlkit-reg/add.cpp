#include "commands.h"

#include "console.h"

namespace commands {

int add(const keys::Key& target, const options::Options& options) {
    if ((options.hasData || !options.type.empty()) && !options.hasValue)
        return options::badArguments("/t and /d need /v NAME or /ve");
    DWORD type = REG_SZ;
    std::string bytes;
    std::string error;
    if (options.hasValue && !options::encodeData(options.type, options.data, type, bytes, error))
        return console::misused(error);
    HKEY key;
    LSTATUS answer = keys::createPath(target.root, target.path, key);
    if (answer != ERROR_SUCCESS) return console::fail(target.full(), answer);
    const char* name = options.valueName.c_str();
    if (options.hasValue && !options.force &&
        RegQueryValueExA(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
        !console::confirm("Value " + console::valueName(options.valueName) +
                          " exists, overwrite")) {
        RegCloseKey(key);
        return console::cancelled();
    }
    if (options.hasValue) answer = keys::setExactly(key, name, type, bytes);
    RegCloseKey(key);
    if (answer != ERROR_SUCCESS) return console::fail(target.full(), answer);
    return console::done();
}

} // namespace commands
