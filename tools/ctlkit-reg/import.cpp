#include "commands.h"

#include "console.h"
#include "regfile.h"

#include <hostwin/hostwin.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace commands {

namespace {

struct Target {
    const regfile::Section* section;
    keys::Key key;
};

// Everything the store would refuse is refused here, before anything is
// changed: keys below no root, a root to delete, names too long to store.
bool check(const regfile::File& file, std::vector<Target>& targets, regfile::Fault& fault) {
    for (const regfile::Section& section : file.sections) {
        Target target{&section, {}};
        std::string error, key = "[" + std::string(section.remove ? "-" : "") + section.key + "]";
        fault.line = section.line;
        if (!keys::parseKey(section.key, target.key, error)) {
            fault.what = key + " is not a key of " + keys::rootList(false);
            return false;
        }
        std::vector<std::string> names = keys::names(target.key.path);
        if (section.remove && names.empty()) {
            fault.what = key + ": a root key cannot be deleted";
            return false;
        }
        if (!target.key.path.empty() && target.key.path[0] == '\\') {
            fault.what = key + ": " + console::describe(ERROR_BAD_PATHNAME);
            return false;
        }
        for (const std::string& name : names)
            if (name.size() > HOSTWIN_MAX_KEY_NAME) {
                fault.what = key + ": a key name is longer than " +
                             std::to_string(HOSTWIN_MAX_KEY_NAME) +
                             " characters, the most it may have";
                return false;
            }
        for (const regfile::Entry& entry : section.entries)
            if (entry.name.size() > HOSTWIN_MAX_VALUE_NAME) {
                fault.line = entry.line;
                fault.what = "the value name is longer than " +
                             std::to_string(HOSTWIN_MAX_VALUE_NAME) +
                             " characters, the most it may have";
                return false;
            }
        targets.push_back(target);
    }
    return true;
}

// Applies one section; on failure `line` names the line at fault.
LSTATUS apply(const Target& target, int& line) {
    const regfile::Section& section = *target.section;
    line = section.line;
    if (section.remove) {
        LSTATUS answer = keys::deletePath(target.key.root, target.key.path);
        return answer == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : answer;
    }
    HKEY key;
    LSTATUS answer = keys::createPath(target.key.root, target.key.path, key);
    if (answer != ERROR_SUCCESS) return answer;
    for (size_t e = 0; answer == ERROR_SUCCESS && e < section.entries.size(); ++e) {
        const regfile::Entry& entry = section.entries[e];
        line = entry.line;
        if (entry.remove) {
            answer = RegDeleteValueA(key, entry.name.c_str());
            if (answer == ERROR_FILE_NOT_FOUND) answer = ERROR_SUCCESS;
        } else {
            answer = keys::setExactly(key, entry.name.c_str(), entry.type, entry.data);
        }
    }
    RegCloseKey(key);
    return answer;
}

} // namespace

int importFrom(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return console::fail("cannot read " + file + ": " + std::strerror(errno));
    std::ostringstream bytes;
    bytes << in.rdbuf();
    regfile::File read;
    regfile::Fault fault;
    std::vector<Target> targets;
    if (!regfile::parse(bytes.str(), read, fault) || !check(read, targets, fault))
        return console::fail(file + ":" + std::to_string(fault.line) + ": " + fault.what);
    // The whole file has been read and checked; only now is the store
    // changed, in one transaction, so that a failure changes nothing.
    LSTATUS answer = hostwin_registry_begin();
    if (answer != ERROR_SUCCESS) return console::fail(file + ": nothing was imported", answer);
    for (const Target& target : targets) {
        int line = 0;
        if ((answer = apply(target, line)) != ERROR_SUCCESS) {
            hostwin_registry_end(FALSE);
            return console::fail(file + ":" + std::to_string(line) + ": " + target.key.full(),
                                 answer, "; nothing was imported");
        }
    }
    if ((answer = hostwin_registry_end(TRUE)) != ERROR_SUCCESS)
        return console::fail(file + ": nothing was imported", answer);
    return console::done();
}

} // namespace commands
