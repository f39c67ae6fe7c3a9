#include "commands.h"

#include "console.h"

namespace commands {

namespace {

// A change of many keys or values is one transaction: stopped part-way (a
// kill, a full disk), it leaves everything as it was.
template <class Change> LSTATUS whole(Change change) {
    LSTATUS answer = hostwin_registry_begin();
    if (answer != ERROR_SUCCESS) return answer;
    answer = change();
    LSTATUS ended = hostwin_registry_end(answer == ERROR_SUCCESS);
    return answer == ERROR_SUCCESS ? ended : answer;
}

int removeValues(HKEY key, const keys::Key& target, const options::Options& options) {
    std::string valueName = console::valueName(options.valueName);
    std::vector<std::string> names;
    LSTATUS answer = ERROR_SUCCESS;
    if (options.allValues)
        answer = keys::readValueNames(key, names);
    else
        names.push_back(options.valueName);
    bool agreed =
        answer == ERROR_SUCCESS &&
        (options.force ||
         console::confirm(options.allValues
                              ? "Delete all values under the registry key " + target.full()
                              : "Delete the registry value " + valueName));
    if (agreed)
        answer = whole([&] {
            LSTATUS deleted = ERROR_SUCCESS;
            for (size_t i = 0; deleted == ERROR_SUCCESS && i < names.size(); ++i)
                deleted = RegDeleteValueA(key, names[i].c_str());
            return deleted;
        });
    if (answer != ERROR_SUCCESS)
        return console::fail(target.full() + (options.allValues ? "" : ": value " + valueName),
                             answer);
    return agreed ? console::done() : console::cancelled();
}

} // namespace

int remove(const keys::Key& target, const options::Options& options) {
    HKEY key;
    LSTATUS answer = keys::openPath(target.root, target.path, KEY_ALL_ACCESS, key);
    if (answer != ERROR_SUCCESS) return console::fail(target.full(), answer);
    if (options.hasValue || options.allValues) {
        int status = removeValues(key, target, options);
        RegCloseKey(key);
        return status;
    }
    RegCloseKey(key);
    if (keys::names(target.path).empty())
        return console::fail(target.full() + ": a root key cannot be deleted");
    if (!options.force && !console::confirm("Permanently delete the registry key " + target.full()))
        return console::cancelled();
    answer = whole([&] { return keys::deletePath(target.root, target.path); });
    if (answer != ERROR_SUCCESS) return console::fail(target.full(), answer);
    return console::done();
}

} // namespace commands
