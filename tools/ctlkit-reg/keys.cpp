#include "keys.h"

#include "console.h"
#include "encoding.h"

#include <hostwin/hostwin.h>

#include <cstring>

namespace keys {

namespace {

// The predefined roots, as the host lists them.
const std::vector<hostwin_root_key>& roots() {
    static const std::vector<hostwin_root_key> all = [] {
        size_t count = 0;
        const hostwin_root_key* table = hostwin_root_keys(&count);
        return std::vector<hostwin_root_key>(table, table + count);
    }();
    return all;
}

// The path in pieces that one call takes, each a run of whole names.
std::vector<std::string> pieces(const std::string& path) {
    std::vector<std::string> out;
    for (const std::string& name : names(path)) {
        if (!out.empty() && out.back().size() + 1 + name.size() <= HOSTWIN_MAX_KEY_PATH)
            out.back() += "\\" + name;
        else
            out.push_back(name);
    }
    return out;
}

// Walks `path` from `from` piece by piece with step(parent, piece, key).
template <class Step>
LSTATUS walkPieces(HKEY from, const std::string& path, HKEY& key, const Step& step) {
    if (!path.empty() && path[0] == '\\') return ERROR_BAD_PATHNAME;
    std::vector<std::string> parts = pieces(path);
    if (parts.empty()) return step(from, "", key);
    HKEY at = from;
    LSTATUS answer = ERROR_SUCCESS;
    for (size_t i = 0; answer == ERROR_SUCCESS && i < parts.size(); ++i) {
        HKEY next;
        answer = step(at, parts[i], next);
        if (at != from) RegCloseKey(at);
        at = answer == ERROR_SUCCESS ? next : from;
    }
    if (answer == ERROR_SUCCESS) key = at;
    return answer;
}

// Removes the key `name` below `parent` and all below it, leaf first.
LSTATUS deleteTree(HKEY parent, const std::string& name) {
    HKEY key;
    LSTATUS answer = RegOpenKeyExA(parent, name.c_str(), 0, KEY_READ, &key);
    if (answer != ERROR_SUCCESS) return answer;
    std::vector<std::string> children;
    answer = readSubKeys(key, children);
    for (size_t i = 0; answer == ERROR_SUCCESS && i < children.size(); ++i)
        answer = deleteTree(key, children[i]);
    RegCloseKey(key);
    return answer == ERROR_SUCCESS ? RegDeleteKeyA(parent, name.c_str()) : answer;
}

} // namespace

bool parseKey(const std::string& text, Key& key, std::string& error) {
    size_t slash = text.find('\\');
    std::string root = console::upper(text.substr(0, slash));
    for (const hostwin_root_key& r : roots())
        if (root == r.shortName || root == r.name) {
            key.root = r.handle;
            key.rootName = r.name;
            key.path = slash == std::string::npos ? "" : text.substr(slash + 1);
            while (!key.path.empty() && key.path.back() == '\\') key.path.pop_back();
            return true;
        }
    for (const hostwin_root_key& r : roots())
        for (const char* name : {r.shortName, r.name})
            if (slash == std::string::npos && root.compare(0, std::strlen(name), name) == 0) {
                error = text + " has no backslash after " + name +
                        ": the shell probably took the backslashes out of an unquoted argument. "
                        "Quote the key, as in 'HKLM\\Software\\MyApp'";
                return false;
            }
    error = text + " is not a key: it must begin with " + rootList(true) + ", or " +
            rootList(false) + " written out";
    return false;
}

std::string rootList(bool shortNames) {
    const std::vector<hostwin_root_key>& all = roots();
    std::string list;
    for (size_t i = 0; i < all.size(); ++i) {
        if (i) list += i + 1 == all.size() ? " or " : ", ";
        list += shortNames ? all[i].shortName : all[i].name;
    }
    return list;
}

std::vector<std::string> names(const std::string& path) {
    std::vector<std::string> out;
    for (size_t start = 0; start < path.size();) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) out.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

LSTATUS openPath(HKEY from, const std::string& path, REGSAM access, HKEY& key) {
    return walkPieces(from, path, key, [&](HKEY parent, const std::string& piece, HKEY& next) {
        return RegOpenKeyExA(parent, piece.c_str(), 0, access, &next);
    });
}

LSTATUS createPath(HKEY from, const std::string& path, HKEY& key) {
    return walkPieces(from, path, key, [](HKEY parent, const std::string& piece, HKEY& next) {
        return RegCreateKeyExA(parent, piece.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                               KEY_ALL_ACCESS, nullptr, &next, nullptr);
    });
}

LSTATUS openStored(const Key& typed, REGSAM access, HKEY& key, Key& stored) {
    LSTATUS answer = openPath(typed.root, typed.path, access, key);
    if (answer != ERROR_SUCCESS) return answer;
    stored = typed;
    stored.path.clear();
    HKEY at = typed.root;
    for (const std::string& name : names(typed.path)) {
        std::vector<std::string> children;
        answer = readSubKeys(at, children);
        // Names compare as the store compares them: ASCII letters without case.
        std::string spelled = name, wanted = console::upper(name);
        for (const std::string& child : children)
            if (console::upper(child) == wanted) spelled = child;
        stored.path += (stored.path.empty() ? "" : "\\") + spelled;
        HKEY next;
        if (answer == ERROR_SUCCESS)
            answer = RegOpenKeyExA(at, spelled.c_str(), 0, KEY_READ, &next);
        if (at != typed.root) RegCloseKey(at);
        at = answer == ERROR_SUCCESS ? next : typed.root;
        if (answer != ERROR_SUCCESS) break;
    }
    if (at != typed.root) RegCloseKey(at);
    if (answer != ERROR_SUCCESS) RegCloseKey(key);
    return answer;
}

LSTATUS walk(HKEY key, const std::string& name, bool deep, const Visit& visit) {
    struct Walk {
        const std::string& name;
        const Visit& visit;
        std::vector<Value> values;
        std::vector<std::string> children;
    } walk{name, visit, {}, {}};
    auto each = [](void* context, const char* path, const hostwin_value* values, size_t valueCount,
                   const char* const* subKeys, size_t subKeyCount) {
        Walk& at = *static_cast<Walk*>(context);
        at.values.clear();
        for (size_t i = 0; i < valueCount; ++i)
            at.values.push_back(
                {values[i].name, values[i].type,
                 std::string_view(reinterpret_cast<const char*>(values[i].data), values[i].size)});
        at.children.assign(subKeys, subKeys + subKeyCount);
        return at.visit(*path ? at.name + "\\" + path : at.name, at.values, at.children);
    };
    return hostwin_registry_walk(key, deep, each, &walk);
}

LSTATUS readValueNames(HKEY key, std::vector<std::string>& names) {
    return walk(
        key, "", false,
        [&](const std::string&, const std::vector<Value>& read, const std::vector<std::string>&) {
            names.assign(read.size(), "");
            for (size_t i = 0; i < read.size(); ++i) names[i] = read[i].name;
            return ERROR_SUCCESS;
        });
}

LSTATUS readSubKeys(HKEY key, std::vector<std::string>& names) {
    return walk(key, "", false,
                [&](const std::string&, const std::vector<Value>&,
                    const std::vector<std::string>& children) {
                    names = children;
                    return ERROR_SUCCESS;
                });
}

LSTATUS deletePath(HKEY from, const std::string& path) {
    std::vector<std::string> parts = names(path);
    if (parts.empty()) return ERROR_ACCESS_DENIED; // a root stays
    std::string parentPath;
    for (size_t i = 0; i + 1 < parts.size(); ++i) parentPath += (i ? "\\" : "") + parts[i];
    HKEY parent;
    LSTATUS answer = openPath(from, parentPath, KEY_ALL_ACCESS, parent);
    if (answer != ERROR_SUCCESS) return answer;
    answer = deleteTree(parent, parts.back());
    RegCloseKey(parent);
    return answer;
}

LSTATUS setExactly(HKEY key, const char* name, DWORD type, const std::string& data) {
    auto set = [&](const std::string& bytes) {
        return RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                              static_cast<DWORD>(data.size()));
    };
    // Only a text without its terminator needs the byte after it; a large
    // value is not copied otherwise.
    if (!encoding::isText(type) || data.empty() || data.back() == '\0') return set(data);
    return set(data + '\x01');
}

} // namespace keys
