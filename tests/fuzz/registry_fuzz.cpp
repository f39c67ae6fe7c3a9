// Random key paths, value names, types and sizes through the raw registry
// calls and CRegistryManager, checked against an in-memory model of the keys
// below HKEY_LOCAL_MACHINE. Every input ends with all handles closed, the
// connection to the store dropped and made afresh (every 256th input a
// forked process reads it too), the whole store read back against the model,
// and every key wiped, so the store stays small. The store is a file of this
// process's own.
#include "ctlkit.h"
#include "fuzz_input.h"

#include <hostwin/hostwin.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string fold(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// --- the model -------------------------------------------------------------

struct Value {
    std::string name; // the first spelling
    DWORD type;
    std::string data;
};

struct Key {
    long id;
    std::map<std::string, std::string> children; // folded name -> first spelling
    std::map<std::string, Value> values;         // by folded name
};

std::string join(const std::string& path, const std::string& folded) {
    return path.empty() ? folded : path + '\\' + folded;
}

bool isText(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// What a read delivers: a text stored without its terminator gains one.
std::string delivered(const Value& v) {
    bool unterminated = isText(v.type) && !v.data.empty() && v.data.back() != '\0';
    return unterminated ? v.data + '\0' : v.data;
}

REGSAM granted(REGSAM access) {
    if (access & (0x10000000 | 0x02000000))
        access |= KEY_ALL_ACCESS; // GENERIC_ALL, MAXIMUM_ALLOWED
    if (access & 0x80000000) access |= KEY_READ;
    if (access & 0x40000000) access |= KEY_WRITE;
    if (access & 0x20000000) access |= KEY_EXECUTE;
    return access;
}

// A handle as the model knows it; HKEY_LOCAL_MACHINE is the key "" (id 0).
struct Handle {
    HKEY h;
    long id;
    std::string path; // folded
    REGSAM access;
};

struct Model {
    std::map<std::string, Key> keys{{"", Key{0, {}, {}}}}; // by folded path
    long nextId = 1;
    std::vector<Handle> open;
    std::vector<HKEY> closed;

    bool alive(const Handle& h) const {
        auto it = keys.find(h.path);
        return it != keys.end() && it->second.id == h.id;
    }
    // The key a handle names, for the calls that take one.
    LSTATUS resolve(HKEY h, Handle& out) const {
        if (h == HKEY_LOCAL_MACHINE) {
            out = Handle{h, 0, "", KEY_ALL_ACCESS};
            return ERROR_SUCCESS;
        }
        for (const Handle& o : open)
            if (o.h == h) {
                out = o;
                return ERROR_SUCCESS;
            }
        return ERROR_INVALID_HANDLE;
    }
    void forgetHandle(HKEY h) {
        for (size_t i = 0; i < open.size(); ++i)
            if (open[i].h == h) {
                open.erase(open.begin() + i);
                closed.push_back(h);
                return;
            }
    }
};

// A key path as the registry reads it: too long, a leading separator, a
// name too long, or the names between separators (empty ones skipped).
LSTATUS split(const char* subKey, std::vector<std::string>& names) {
    if (!subKey) return ERROR_SUCCESS;
    std::string s = subKey;
    if (s.size() >= 32767) return ERROR_INVALID_PARAMETER;
    if (s.size() > 260) return ERROR_MORE_DATA;
    if (!s.empty() && s[0] == '\\') return ERROR_BAD_PATHNAME;
    size_t from = 0;
    while (from <= s.size()) {
        size_t end = s.find('\\', from);
        if (end == std::string::npos) end = s.size();
        if (end - from > 256) return ERROR_INVALID_PARAMETER;
        if (end > from) names.push_back(s.substr(from, end - from));
        from = end + 1;
    }
    return ERROR_SUCCESS;
}

std::string pathOf(const std::string& base, const std::vector<std::string>& names) {
    std::string path = base;
    for (const std::string& n : names) path = join(path, fold(n));
    return path;
}

// Value names: a name too long to store cannot be found either.
LSTATUS valueNameCheck(const char* name, bool storing) {
    size_t length = name ? std::strlen(name) : 0;
    if (length >= 32767) return ERROR_INVALID_PARAMETER;
    if (length > 16383) return storing ? ERROR_INVALID_PARAMETER : ERROR_FILE_NOT_FOUND;
    return ERROR_SUCCESS;
}

// --- the inputs ------------------------------------------------------------

const char* const knownNames[] = {
    "a",
    "A",
    "Key",
    "KEY",
    "key",
    "Software",
    "SOFTWARE",
    "'; DROP TABLE keys; --",
    "a' OR '1'='1",
    "x\" OR \"1\"=\"1",
    "100%",
    "_",
    "a%b",
    "%s%n%x",
    "\"quoted\"",
    " ",
    ".",
    "..",
    "\xc9t\xe9",
    "\xe9T\xc9",
    "*",
    "?",
    "keys",
    "vals",
    "NULL",
};

std::string fill(size_t length, FuzzInput& input) {
    std::string s(length, 'n');
    char c = static_cast<char>('a' + input.byte() % 26);
    for (size_t i = 0; i < length; ++i) s[i] = static_cast<char>(i % 7 == 6 ? 'A' + i % 26 : c);
    return s;
}

// A name: one of the troublesome ones, a random text or one of a long size.
std::string name(FuzzInput& input, bool value) {
    uint8_t kind = input.byte();
    if (kind < 96) return knownNames[kind % std::size(knownNames)];
    if (kind < 232) return input.text(24);
    static const size_t keyEdges[] = {255, 256, 257, 0, 1};
    static const size_t valueEdges[] = {255, 256, 16383, 16384, 32766, 32767, 0};
    return value ? fill(valueEdges[kind % std::size(valueEdges)], input)
                 : fill(keyEdges[kind % std::size(keyEdges)], input);
}

std::string randomCase(std::string s, FuzzInput& input) {
    uint8_t flips = input.byte();
    for (size_t i = 0; i < s.size(); ++i)
        if ((flips >> (i % 8)) & 1 &&
            ((s[i] >= 'a' && s[i] <= 'z') || (s[i] >= 'A' && s[i] <= 'Z')))
            s[i] = static_cast<char>(s[i] ^ 0x20);
    return s;
}

// A key path below `base`: often one the model holds, in another case;
// otherwise names joined with single, doubled, leading or trailing separators.
std::string keyPath(FuzzInput& input, const Model& m, const std::string& base) {
    uint8_t kind = input.byte();
    if (kind % 3 == 0) {
        std::vector<std::string> below;
        for (const auto& k : m.keys)
            if (!k.first.empty() && k.first.size() > base.size() &&
                (base.empty() ||
                 (k.first.compare(0, base.size(), base) == 0 && k.first[base.size()] == '\\')))
                below.push_back(k.first.substr(base.empty() ? 0 : base.size() + 1));
        if (!below.empty()) {
            std::string path = randomCase(below[input.byte() % below.size()], input);
            if (kind & 0x10) path = join(path, name(input, false));
            return path;
        }
    }
    std::string path;
    if (kind & 0x20) path += '\\';
    int parts = 1 + input.byte() % 3;
    for (int i = 0; i < parts; ++i) {
        if (i) path += kind & 0x40 ? "\\\\" : "\\";
        path += name(input, false);
    }
    if (kind & 0x80) path += '\\';
    return path;
}

std::string bytes(FuzzInput& input) {
    int length = input.size();
    if (input.byte() & 1) length %= 24;
    std::string data(length, '\0');
    for (char& c : data) c = static_cast<char>(input.empty() ? 'd' : input.byte());
    if (length && (input.byte() & 1)) data.back() = '\0';
    return data;
}

DWORD valueType(FuzzInput& input) {
    static const DWORD types[] = {REG_NONE,     REG_SZ,    REG_EXPAND_SZ, REG_BINARY, REG_DWORD,
                                  REG_MULTI_SZ, REG_QWORD, REG_SZ,        REG_BINARY, REG_DWORD};
    uint8_t kind = input.byte();
    return kind < 240 ? types[kind % std::size(types)] : static_cast<DWORD>(input.number());
}

REGSAM accessRights(FuzzInput& input) {
    static const REGSAM rights[] = {KEY_ALL_ACCESS,
                                    KEY_ALL_ACCESS,
                                    KEY_READ,
                                    KEY_WRITE,
                                    KEY_QUERY_VALUE,
                                    KEY_SET_VALUE,
                                    KEY_ENUMERATE_SUB_KEYS,
                                    0,
                                    0x80000000,
                                    0x40000000,
                                    0x02000000,
                                    KEY_EXECUTE};
    return rights[input.byte() % std::size(rights)];
}

// A handle for a call: the root, one open, one closed, or none.
HKEY anyKey(FuzzInput& input, const Model& m) {
    uint8_t kind = input.byte() % 8;
    if (kind < 4 && !m.open.empty()) return m.open[input.byte() % m.open.size()].h;
    if (kind == 5 && !m.closed.empty()) return m.closed[input.byte() % m.closed.size()];
    if (kind == 6) return nullptr;
    return HKEY_LOCAL_MACHINE;
}

// A key path below the key `base` names, or below the root for a handle
// the model does not hold.
std::string keyPathBelow(FuzzInput& input, const Model& m, HKEY base) {
    Handle from;
    return keyPath(input, m, m.resolve(base, from) == ERROR_SUCCESS ? from.path : "");
}

// A buffer of exactly `size` bytes (one at least, so that it has an
// address), filled with a pattern so that every byte written shows.
struct Buffer {
    explicit Buffer(size_t size) : bytes(std::max<size_t>(size, 1)), data(new char[bytes]) {
        std::memset(data.get(), 0x5A, bytes);
    }
    std::string all() const { return std::string(data.get(), bytes); }
    size_t bytes;
    std::unique_ptr<char[]> data;
};

// A room around `exact`: too small by one, exact, one more, or any size.
DWORD roomAround(FuzzInput& input, size_t exact) {
    switch (input.byte() % 5) {
    case 0:
        return exact ? static_cast<DWORD>(exact - 1) : 0;
    case 1:
        return static_cast<DWORD>(exact);
    case 2:
        return static_cast<DWORD>(exact + 1);
    case 3:
        return 0;
    default:
        return static_cast<DWORD>(input.size());
    }
}

// --- the raw calls ---------------------------------------------------------

// RegCreateKeyExA as the model sees it; makes keys and answers a handle.
LSTATUS modelCreate(Model& m, const Handle& base, const std::vector<std::string>& names, long& id,
                    std::string& path, bool& created) {
    if (!m.alive(base)) return ERROR_KEY_DELETED;
    path = base.path;
    created = false;
    for (const std::string& n : names) {
        std::string parent = path;
        path = join(path, fold(n));
        created = !m.keys.count(path);
        if (created) {
            m.keys[path] = Key{m.nextId++, {}, {}};
            m.keys.at(parent).children[fold(n)] = n;
        }
    }
    id = m.keys.at(path).id;
    return ERROR_SUCCESS;
}

void createKey(Model& m, HKEY base, const char* subKey, REGSAM access) {
    HKEY result = nullptr;
    DWORD disposition = 0xBAD;
    LSTATUS answer =
        RegCreateKeyExA(base, subKey, 0, nullptr, 0, access, nullptr, &result, &disposition);
    Handle from;
    std::vector<std::string> names;
    long id = 0;
    std::string path;
    bool created = false;
    LSTATUS expected = m.resolve(base, from);
    if (expected == ERROR_SUCCESS) expected = split(subKey, names);
    if (expected == ERROR_SUCCESS) expected = modelCreate(m, from, names, id, path, created);
    require(answer == expected);
    if (answer != ERROR_SUCCESS) return;
    require(result && result != HKEY_LOCAL_MACHINE);
    require(disposition == DWORD(created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY));
    m.open.push_back(Handle{result, id, path, granted(access)});
}

void openKey(Model& m, HKEY base, const char* subKey, REGSAM access) {
    HKEY result = nullptr;
    LSTATUS answer = RegOpenKeyExA(base, subKey, 0, access, &result);
    Handle from;
    std::vector<std::string> names;
    LSTATUS expected = m.resolve(base, from);
    if (expected == ERROR_SUCCESS) expected = split(subKey, names);
    std::string path = pathOf(from.path, names);
    bool itself = expected == ERROR_SUCCESS && names.empty() && base == HKEY_LOCAL_MACHINE;
    if (expected == ERROR_SUCCESS && !itself)
        expected = !m.alive(from)        ? ERROR_KEY_DELETED
                   : !m.keys.count(path) ? ERROR_FILE_NOT_FOUND
                                         : ERROR_SUCCESS;
    require(answer == expected);
    if (answer != ERROR_SUCCESS) return;
    if (itself) {
        require(result == HKEY_LOCAL_MACHINE); // the predefined key itself
    } else {
        require(result && result != HKEY_LOCAL_MACHINE);
        m.open.push_back(Handle{result, m.keys.at(path).id, path, granted(access)});
    }
}

// A value written under the key at `path`; a name already held keeps its
// first spelling.
void storeValue(Model& m, const std::string& path, const char* name, DWORD type, const char* data,
                DWORD size) {
    std::string n = name ? name : "";
    auto& values = m.keys.at(path).values;
    auto it = values.find(fold(n));
    std::string stored = data ? std::string(data, size) : std::string();
    if (it == values.end())
        values[fold(n)] = Value{n, type, stored};
    else
        it->second.type = type, it->second.data = stored;
}

LSTATUS setValue(Model& m, HKEY h, const char* name, DWORD type, const char* data, DWORD size) {
    LSTATUS answer = RegSetValueExA(h, name, 0, type, reinterpret_cast<const BYTE*>(data), size);
    Handle key;
    LSTATUS expected = m.resolve(h, key);
    if (expected == ERROR_SUCCESS && !(key.access & KEY_SET_VALUE)) expected = ERROR_ACCESS_DENIED;
    if (expected == ERROR_SUCCESS) expected = valueNameCheck(name, true);
    if (expected == ERROR_SUCCESS && !data && size) expected = ERROR_NOACCESS;
    if (expected == ERROR_SUCCESS && !m.alive(key)) expected = ERROR_KEY_DELETED;
    require(answer == expected);
    if (answer == ERROR_SUCCESS) storeValue(m, key.path, name, type, data, size);
    return answer;
}

// The value a name finds, if the key at `path` holds one.
const Value* findValue(const Model& m, const std::string& path, const char* name) {
    const auto& values = m.keys.at(path).values;
    auto it = values.find(fold(name ? name : ""));
    return it == values.end() ? nullptr : &it->second;
}

// RegQueryValueExA with each argument present or not; the buffer holds
// exactly the room offered.
void queryValue(Model& m, FuzzInput& input, HKEY h, const char* name) {
    uint8_t shape = input.byte();
    bool withType = shape & 1, withData = shape & 2, withSize = !(shape & 4),
         reserved = shape == 0xFF;
    Handle key;
    LSTATUS expected = m.resolve(h, key);
    if (expected == ERROR_SUCCESS && !(key.access & KEY_QUERY_VALUE))
        expected = ERROR_ACCESS_DENIED;
    if (expected == ERROR_SUCCESS && (reserved || (withData && !withSize)))
        expected = ERROR_INVALID_PARAMETER;
    if (expected == ERROR_SUCCESS) expected = valueNameCheck(name, false);
    const Value* v = nullptr;
    if (expected == ERROR_SUCCESS && !m.alive(key)) expected = ERROR_KEY_DELETED;
    if (expected == ERROR_SUCCESS && !(v = findValue(m, key.path, name)))
        expected = ERROR_FILE_NOT_FOUND;
    std::string out = v ? delivered(*v) : std::string();

    DWORD room = roomAround(input, out.size());
    Buffer buffer(room);
    std::string before = buffer.all();
    DWORD type = 0xDEAD, size = room, reservedWord = 0;
    LSTATUS answer =
        RegQueryValueExA(h, name, reserved ? &reservedWord : nullptr, withType ? &type : nullptr,
                         withData ? reinterpret_cast<BYTE*>(buffer.data.get()) : nullptr,
                         withSize ? &size : nullptr);
    if (expected == ERROR_SUCCESS && withData && out.size() > room) expected = ERROR_MORE_DATA;
    require(answer == expected);
    bool found = answer == ERROR_SUCCESS || answer == ERROR_MORE_DATA;
    require(type == (found && withType ? v->type : 0xDEAD));
    require(size == (found && withSize ? static_cast<DWORD>(out.size()) : room));
    std::string after = before;
    if (answer == ERROR_SUCCESS && withData) after.replace(0, out.size(), out);
    require(buffer.all() == after);
}

LSTATUS deleteValue(Model& m, HKEY h, const char* name) {
    LSTATUS answer = RegDeleteValueA(h, name);
    Handle key;
    LSTATUS expected = m.resolve(h, key);
    if (expected == ERROR_SUCCESS && !(key.access & KEY_SET_VALUE)) expected = ERROR_ACCESS_DENIED;
    if (expected == ERROR_SUCCESS) expected = valueNameCheck(name, false);
    if (expected == ERROR_SUCCESS && !m.alive(key)) expected = ERROR_KEY_DELETED;
    if (expected == ERROR_SUCCESS && !findValue(m, key.path, name)) expected = ERROR_FILE_NOT_FOUND;
    require(answer == expected);
    if (answer == ERROR_SUCCESS) m.keys.at(key.path).values.erase(fold(name ? name : ""));
    return answer;
}

void deleteKey(Model& m, HKEY base, const char* subKey) {
    LSTATUS answer = RegDeleteKeyA(base, subKey);
    Handle from;
    std::vector<std::string> names;
    LSTATUS expected = m.resolve(base, from);
    if (expected == ERROR_SUCCESS && !subKey) expected = ERROR_INVALID_PARAMETER;
    if (expected == ERROR_SUCCESS) expected = split(subKey, names);
    std::string path = pathOf(from.path, names);
    if (expected == ERROR_SUCCESS)
        expected = !m.alive(from)                      ? ERROR_KEY_DELETED
                   : !m.keys.count(path)               ? ERROR_FILE_NOT_FOUND
                   : path.empty()                      ? ERROR_ACCESS_DENIED // the root
                   : !m.keys.at(path).children.empty() ? ERROR_ACCESS_DENIED
                                                       : ERROR_SUCCESS;
    require(answer == expected);
    if (answer != ERROR_SUCCESS) return;
    size_t slash = path.rfind('\\');
    std::string parent = slash == std::string::npos ? "" : path.substr(0, slash);
    m.keys.at(parent).children.erase(path.substr(slash == std::string::npos ? 0 : slash + 1));
    m.keys.erase(path);
}

void enumKey(Model& m, FuzzInput& input, HKEY h) {
    DWORD index = input.byte() % 8;
    bool withName = input.byte() != 0;
    Handle key;
    LSTATUS expected = m.resolve(h, key);
    if (expected == ERROR_SUCCESS && !(key.access & KEY_ENUMERATE_SUB_KEYS))
        expected = ERROR_ACCESS_DENIED;
    if (expected == ERROR_SUCCESS && !withName) expected = ERROR_INVALID_PARAMETER;
    if (expected == ERROR_SUCCESS && !m.alive(key)) expected = ERROR_KEY_DELETED;
    std::string found;
    if (expected == ERROR_SUCCESS) {
        const auto& children = m.keys.at(key.path).children;
        if (index >= children.size()) {
            expected = ERROR_NO_MORE_ITEMS;
        } else {
            auto it = children.begin();
            std::advance(it, index);
            found = it->second;
        }
    }
    DWORD room = roomAround(input, found.size() + 1);
    Buffer buffer(room);
    std::string before = buffer.all();
    DWORD size = room;
    FILETIME written = {1, 1};
    LSTATUS answer = RegEnumKeyExA(h, index, withName ? buffer.data.get() : nullptr, &size, nullptr,
                                   nullptr, nullptr, &written);
    if (expected == ERROR_SUCCESS && room <= found.size()) expected = ERROR_MORE_DATA;
    require(answer == expected);
    std::string after = before;
    if (answer == ERROR_SUCCESS) after.replace(0, found.size() + 1, found + '\0');
    require(buffer.all() == after);
    require(size == (answer == ERROR_SUCCESS ? static_cast<DWORD>(found.size()) : room));
}

void enumValue(Model& m, FuzzInput& input, HKEY h) {
    DWORD index = input.byte() % 8;
    uint8_t shape = input.byte();
    bool withType = shape & 1, withData = shape & 2, withSize = !(shape & 4),
         withName = shape != 0xFF;
    Handle key;
    LSTATUS expected = m.resolve(h, key);
    if (expected == ERROR_SUCCESS && !(key.access & KEY_QUERY_VALUE))
        expected = ERROR_ACCESS_DENIED;
    if (expected == ERROR_SUCCESS && (!withName || (withData && !withSize)))
        expected = ERROR_INVALID_PARAMETER;
    if (expected == ERROR_SUCCESS && !m.alive(key)) expected = ERROR_KEY_DELETED;
    const Value* v = nullptr;
    if (expected == ERROR_SUCCESS) {
        const auto& values = m.keys.at(key.path).values;
        if (index >= values.size()) {
            expected = ERROR_NO_MORE_ITEMS;
        } else {
            auto it = values.begin();
            std::advance(it, index);
            v = &it->second;
        }
    }
    std::string out = v ? delivered(*v) : std::string(), valueName = v ? v->name : std::string();
    DWORD nameRoom = roomAround(input, valueName.size() + 1),
          dataRoom = roomAround(input, out.size());
    Buffer nameBuffer(nameRoom), dataBuffer(dataRoom);
    std::string nameBefore = nameBuffer.all(), dataBefore = dataBuffer.all();
    DWORD nameSize = nameRoom, type = 0xDEAD, size = dataRoom;
    LSTATUS answer =
        RegEnumValueA(h, index, withName ? nameBuffer.data.get() : nullptr, &nameSize, nullptr,
                      withType ? &type : nullptr,
                      withData ? reinterpret_cast<BYTE*>(dataBuffer.data.get()) : nullptr,
                      withSize ? &size : nullptr);

    std::string nameAfter = nameBefore, dataAfter = dataBefore;
    DWORD nameSizeAfter = nameRoom;
    if (v) {
        if (nameRoom <= valueName.size()) {
            // As much of the name as fits, terminated.
            expected = ERROR_MORE_DATA;
            if (nameRoom) nameAfter.replace(0, nameRoom, valueName.substr(0, nameRoom - 1) + '\0');
        } else if (withData && out.size() > dataRoom) {
            expected = ERROR_MORE_DATA;
        } else {
            nameAfter.replace(0, valueName.size() + 1, valueName + '\0');
            nameSizeAfter = static_cast<DWORD>(valueName.size());
            if (withData) dataAfter.replace(0, out.size(), out);
        }
    }
    require(answer == expected);
    require(nameBuffer.all() == nameAfter && dataBuffer.all() == dataAfter);
    require(nameSize == nameSizeAfter);
    require(type == (v && withType ? v->type : 0xDEAD));
    require(size == (v && withSize ? static_cast<DWORD>(out.size()) : dataRoom));
}

void closeKey(Model& m, HKEY h) {
    Handle key;
    LSTATUS expected = m.resolve(h, key);
    require(RegCloseKey(h) == expected);
    m.forgetHandle(h);
}

// --- the manager -----------------------------------------------------------

// The value the manager's read finds: its key must open, the value exist.
const Value* managerFind(const Model& m, const char* path, const char* name) {
    std::vector<std::string> names;
    if (split(path, names) != ERROR_SUCCESS) return nullptr;
    std::string at = pathOf("", names);
    if (!m.keys.count(at) || valueNameCheck(name, false) != ERROR_SUCCESS) return nullptr;
    return findValue(m, at, name);
}

// The manager makes its key from the root; answers the key's path.
std::string managerCreate(Model& m, const std::vector<std::string>& names) {
    Handle root{HKEY_LOCAL_MACHINE, 0, "", KEY_ALL_ACCESS};
    long id;
    std::string at;
    bool created;
    modelCreate(m, root, names, id, at, created);
    return at;
}

int managerWrite(Model& m, const char* path, const char* name, DWORD type, const char* data,
                 DWORD size) {
    std::vector<std::string> names;
    if (split(path, names) != ERROR_SUCCESS) return 0;
    std::string at = managerCreate(m, names);
    if (valueNameCheck(name, true) != ERROR_SUCCESS || (!data && size)) return 0;
    storeValue(m, at, name, type, data, size);
    return 1;
}

void managerStep(Model& m, FuzzInput& input, CRegistryManager& manager) {
    std::string path = keyPath(input, m, "");
    std::string valueName = name(input, true);
    bool nullName = input.byte() % 16 == 0;
    const char* p = input.byte() % 32 == 0 ? nullptr : path.c_str();
    const char* n = nullName ? nullptr : valueName.c_str();
    switch (input.byte() % 6) {
    case 0: {
        int value = input.number();
        require(manager.WriteInt(p, n, value) ==
                managerWrite(m, p, n, REG_DWORD, reinterpret_cast<const char*>(&value), 4));
        break;
    }
    case 1: {
        int fallback = input.number();
        const Value* v = managerFind(m, p, n);
        int expected = fallback;
        if (v && v->type == REG_DWORD && v->data.size() == 4)
            std::memcpy(&expected, v->data.data(), 4);
        require(manager.GetInt(p, n, fallback) == expected);
        break;
    }
    case 2: {
        uint8_t kind = input.byte();
        std::string text = input.text(40);
        if (kind % 8 == 0) {
            // No text: the value goes, the key is made.
            std::vector<std::string> names;
            int expected = split(p, names) == ERROR_SUCCESS ? 1 : 0;
            if (expected) {
                std::string at = managerCreate(m, names);
                if (valueNameCheck(n, false) == ERROR_SUCCESS)
                    m.keys.at(at).values.erase(fold(n ? n : ""));
            }
            require(manager.WriteString(p, n, nullptr) == expected);
        } else {
            require(
                manager.WriteString(p, n, text.c_str()) ==
                managerWrite(m, p, n, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1)));
        }
        break;
    }
    case 3: {
        // Sizes around the stored text's length, and the default's.
        const Value* v = managerFind(m, p, n);
        std::string out = v ? delivered(*v) : std::string();
        std::string fallback = input.text(40);
        bool nullDefault = input.byte() % 8 == 0;
        size_t size = roomAround(input, input.byte() & 1 ? out.size() : fallback.size() + 1);
        bool noBuffer = input.byte() == 0xFF;
        Buffer buffer(size);
        std::string after = buffer.all();
        int expected = 0;
        if (size && !noBuffer) {
            if (v && v->type == REG_SZ && out.size() <= size) {
                expected = 1;
                if (out.empty())
                    after[0] = '\0';
                else
                    after.replace(0, out.size(), out);
            } else {
                // The default, cut to size - 1 and NUL-filled to the end.
                std::string cut = (nullDefault ? std::string() : fallback).substr(0, size - 1);
                after.replace(0, size, cut + std::string(size - cut.size(), '\0'));
            }
        }
        require(manager.GetString(p, n, nullDefault ? nullptr : fallback.c_str(),
                                  noBuffer ? nullptr : buffer.data.get(), size) == expected);
        require(buffer.all() == after);
        break;
    }
    case 4: {
        std::string data = bytes(input);
        bool none = input.byte() % 16 == 0;
        DWORD size = static_cast<DWORD>(data.size());
        require(manager.WriteByte(p, n, size, none ? nullptr : &data[0]) ==
                managerWrite(m, p, n, REG_BINARY, none ? nullptr : data.data(), size));
        break;
    }
    case 5: {
        const Value* v = managerFind(m, p, n);
        std::string out = v ? delivered(*v) : std::string();
        size_t size = roomAround(input, out.size());
        Buffer buffer(size);
        std::string after = buffer.all();
        int expected = 0;
        if (v && out.size() <= size) {
            after.replace(0, out.size(), out); // the read happens whatever the type
            expected = v->type == REG_BINARY ? 1 : 0;
        }
        require(manager.GetByte(p, n, size, buffer.data.get()) == expected);
        require(buffer.all() == after);
        break;
    }
    }
}

// --- reading the whole store back ------------------------------------------

// The key `h` and everything below it hold what the model's key at `path`
// holds, names spelled as first given, in the store's order.
bool agrees(const Model& m, HKEY h, const std::string& path) {
    const Key& key = m.keys.at(path);
    DWORD index = 0;
    for (const auto& child : key.children) {
        char name[300];
        DWORD size = sizeof name;
        if (RegEnumKeyExA(h, index++, name, &size, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS ||
            std::string(name, size) != child.second)
            return false;
        HKEY sub;
        if (RegOpenKeyExA(h, name, 0, KEY_READ, &sub) != ERROR_SUCCESS) return false;
        bool same = agrees(m, sub, join(path, child.first));
        RegCloseKey(sub);
        if (!same) return false;
    }
    char name[300];
    DWORD size = sizeof name;
    if (RegEnumKeyExA(h, index, name, &size, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_NO_MORE_ITEMS)
        return false;
    index = 0;
    std::vector<char> valueName(16385);
    for (const auto& entry : key.values) {
        const Value& v = entry.second;
        std::string out = delivered(v);
        std::vector<char> data(out.size() + 1);
        DWORD nameSize = static_cast<DWORD>(valueName.size()), type = 0,
              dataSize = static_cast<DWORD>(data.size());
        if (RegEnumValueA(h, index++, valueName.data(), &nameSize, nullptr, &type,
                          reinterpret_cast<BYTE*>(data.data()), &dataSize) != ERROR_SUCCESS ||
            std::string(valueName.data(), nameSize) != v.name || type != v.type ||
            std::string(data.data(), dataSize) != out)
            return false;
    }
    DWORD nameSize = static_cast<DWORD>(valueName.size());
    return RegEnumValueA(h, index, valueName.data(), &nameSize, nullptr, nullptr, nullptr,
                         nullptr) == ERROR_NO_MORE_ITEMS;
}

// Removes everything below `h` that the model holds, leaves first, names
// relative to their parent so that depth is no limit.
void wipe(Model& m, HKEY h, const std::string& path) {
    Key& key = m.keys.at(path);
    for (const auto& child : key.children) {
        HKEY sub;
        require(RegOpenKeyExA(h, child.second.c_str(), 0, KEY_ALL_ACCESS, &sub) == ERROR_SUCCESS);
        wipe(m, sub, join(path, child.first));
        require(RegCloseKey(sub) == ERROR_SUCCESS);
        require(RegDeleteKeyA(h, child.second.c_str()) == ERROR_SUCCESS);
        m.keys.erase(join(path, child.first));
    }
    key.children.clear();
    if (path.empty())
        for (const auto& entry : key.values)
            require(RegDeleteValueA(h, entry.second.name.c_str()) == ERROR_SUCCESS);
    key.values.clear();
}

std::string storeFile, elsewhere;
size_t inputs = 0;

// Closes every handle, then drops the connection to the store (the store
// it names is another for a moment) so that what follows reads the file
// afresh; every 256th time a forked process reads it as well.
void reopenAndCompare(Model& m) {
    for (const Handle& h : std::vector<Handle>(m.open)) closeKey(m, h.h);
    require(hostwin_open_keys() == 0);
    setenv("CTLKIT_REGISTRY", elsewhere.c_str(), 1);
    HKEY none;
    require(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "x", 0, KEY_READ, &none) == ERROR_FILE_NOT_FOUND);
    setenv("CTLKIT_REGISTRY", storeFile.c_str(), 1);
    require(agrees(m, HKEY_LOCAL_MACHINE, ""));
    if (++inputs % 256 == 0) {
        pid_t child = fork();
        require(child >= 0);
        if (child == 0) _exit(agrees(m, HKEY_LOCAL_MACHINE, "") ? 0 : 1);
        int status = 0;
        pid_t w;
        do w = waitpid(child, &status, 0); // libFuzzer's timer may interrupt the wait
        while (w < 0 && errno == EINTR);
        require(w == child && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    require(hostwin_open_keys() == 0);
}

void removeStore() {
    for (const std::string& file : {storeFile, elsewhere})
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) unlink((file + suffix).c_str());
    rmdir(storeFile.substr(0, storeFile.rfind('/')).c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/ctlkit-fuzz-registry-XXXXXX";
    require(mkdtemp(folder) != nullptr);
    storeFile = std::string(folder) + "/registry.db";
    elsewhere = std::string(folder) + "/elsewhere.db"; // never made
    setenv("CTLKIT_REGISTRY", storeFile.c_str(), 1);
    std::atexit(removeStore);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    Model m;
    CRegistryManager manager;
    require(manager.rootKey == HKEY_LOCAL_MACHINE);
    while (!input.empty()) {
        uint8_t op = input.byte() % 16;
        switch (op) {
        case 0:
        case 1:
        case 2: { // create twice as often as open
            HKEY base = anyKey(input, m);
            std::string path = keyPathBelow(input, m, base);
            (op == 2 ? openKey : createKey)(m, base, input.byte() % 32 ? path.c_str() : nullptr,
                                            accessRights(input));
            break;
        }
        case 3:
        case 4: {
            HKEY h = anyKey(input, m);
            std::string n = name(input, true);
            DWORD type = valueType(input);
            std::string value = bytes(input);
            uint8_t kind = input.byte();
            setValue(m, h, kind % 16 == 0 ? nullptr : n.c_str(), type,
                     kind % 16 == 1 ? nullptr : value.data(),
                     kind % 16 == 2 ? 0 : static_cast<DWORD>(value.size()));
            break;
        }
        case 5:
        case 6: {
            HKEY h = anyKey(input, m);
            std::string n = name(input, true);
            queryValue(m, input, h, input.byte() % 16 == 0 ? nullptr : n.c_str());
            break;
        }
        case 7: {
            HKEY h = anyKey(input, m);
            std::string n = name(input, true);
            deleteValue(m, h, input.byte() % 16 == 0 ? nullptr : n.c_str());
            break;
        }
        case 8: {
            HKEY base = anyKey(input, m);
            std::string path = keyPathBelow(input, m, base);
            uint8_t kind = input.byte();
            deleteKey(m, base, kind % 32 == 0 ? nullptr : kind % 32 == 1 ? "" : path.c_str());
            break;
        }
        case 9:
            enumKey(m, input, anyKey(input, m));
            break;
        case 10:
            enumValue(m, input, anyKey(input, m));
            break;
        case 11:
            closeKey(m, anyKey(input, m));
            break;
        case 12:
        case 13:
        case 14:
            managerStep(m, input, manager);
            break;
        case 15:
            if (input.byte() % 8 == 0) reopenAndCompare(m);
            break;
        }
    }
    reopenAndCompare(m);
    wipe(m, HKEY_LOCAL_MACHINE, "");
    char name[300];
    DWORD nameSize = sizeof name;
    require(RegEnumKeyExA(HKEY_LOCAL_MACHINE, 0, name, &nameSize, nullptr, nullptr, nullptr,
                          nullptr) == ERROR_NO_MORE_ITEMS);
    require(hostwin_open_keys() == 0);
    return 0;
}
