// Random key paths, value names, types and sizes through the raw registry
// calls and CRegistryManager, against a model of the keys below
// HKEY_LOCAL_MACHINE that tracks state only. The model never works out an
// answer from the registry's rules (access, path syntax, name limits): those
// belong to the conformance suite, and a copy of them here would pass a
// fault present in both. It learns from each answer instead:
//  - a call that succeeds had the effect the model then applies, and could
//    only succeed on what exists (an open handle, a live key, a value there);
//  - a call that fails changed nothing;
//  - a call on plain input (names and paths as the generator writes them
//    without decoration, handles with all access) must succeed where the
//    state allows it, so that a store refusing everything fails too;
//  - every read delivers what the model holds, exactly, and writes nothing
//    beyond the room it was given.
// The model's own definitions of state are two: names, which it makes of
// ASCII only, compare in ASCII lower case; and a read counts the stored
// bytes, a text stored without its terminator getting one after them,
// uncounted, when the room allows.
// Every input ends with all handles closed, the connection to the store
// dropped and made afresh (every 256th input a forked process reads it too),
// the whole store read back against the model, and every key wiped, so the
// store stays small. The store is a file of this process's own.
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

// What a read into `room` bytes writes when the value fits: its bytes and,
// for a text stored without its terminator, one more if the room allows.
std::string readInto(const Value& v, size_t room) {
    bool bare = isText(v.type) && !v.data.empty() && v.data.back() != '\0';
    return bare && room > v.data.size() ? v.data + '\0' : v.data;
}

// A handle as the model knows it; HKEY_LOCAL_MACHINE is the key "" (id 0).
struct Handle {
    HKEY h;
    long id;          // the key it was opened on
    std::string path; // folded
    bool fullAccess;  // asked for KEY_ALL_ACCESS
};

struct Model {
    std::map<std::string, Key> keys{{"", Key{0, {}, {}}}}; // by folded path
    long nextId = 1;
    std::vector<Handle> open;
    std::vector<HKEY> closed;

    // The handle as the model holds it: HKEY_LOCAL_MACHINE or an open one.
    bool find(HKEY h, Handle& out) const {
        if (h == HKEY_LOCAL_MACHINE) {
            out = Handle{h, 0, "", true};
            return true;
        }
        for (const Handle& o : open)
            if (o.h == h) {
                out = o;
                return true;
            }
        return false;
    }
    // Its key still exists (and is the one it was opened on).
    bool alive(const Handle& h) const {
        auto it = keys.find(h.path);
        return it != keys.end() && it->second.id == h.id;
    }
    bool usable(HKEY h, Handle& out) const { return find(h, out) && alive(out); }
    const Value* value(const std::string& path, const char* name) const {
        auto key = keys.find(path);
        if (key == keys.end()) return nullptr;
        auto it = key->second.values.find(fold(name ? name : ""));
        return it == key->second.values.end() ? nullptr : &it->second;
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

// A name, and whether it is plain: one of the troublesome ones or a short
// random text (plain), or one of a long size at the limits (not plain).
// Key names never hold the separator: a name is one step of a path.
std::string name(FuzzInput& input, bool value, bool& plain) {
    uint8_t kind = input.byte();
    plain = true;
    if (kind < 96) return knownNames[kind % std::size(knownNames)];
    if (kind < 232) {
        std::string text = input.text(24);
        // ASCII only: the model compares names in ASCII lower case, and the
        // store matches other characters in every case (a byte outside UTF-8
        // as U+FFFD), which the registry suite checks on both platforms.
        for (char& c : text)
            if (c & 0x80) c = static_cast<char>(c & 0x7F ? c & 0x7F : 'x'); // never a NUL
        if (text.size() > 24 || text.empty()) plain = false;
        if (!value) std::replace(text.begin(), text.end(), '\\', '/');
        return text;
    }
    plain = false;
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

// A key path below a key, as written and as meant: read as steps between
// separators, empty steps skipped, it names the key `meant` (folded, from
// the root); `steps` are its non-empty steps as spelled. Plain when it has no
// decoration (no leading, doubled or trailing separator) and a few short
// steps only; a null path is the key itself.
struct KeyPath {
    std::string text;
    bool null = false;
    std::string base; // folded
    std::vector<std::string> steps;
    bool plain = true;
    const char* c_str() const { return null ? nullptr : text.c_str(); }
    std::string meant() const {
        std::string path = base;
        for (const std::string& step : steps) path = join(path, fold(step));
        return path;
    }
};

// Often a path to a key the model holds below `base`, in another case;
// otherwise fresh names, with or without decorations.
KeyPath keyPath(FuzzInput& input, const Model& m, const std::string& base) {
    KeyPath path;
    path.base = base;
    uint8_t kind = input.byte();
    if (kind % 32 == 31) {
        path.null = true;
        return path;
    }
    if (kind % 3 == 0) {
        std::vector<std::string> below;
        for (const auto& k : m.keys)
            if (!k.first.empty() && k.first.size() > base.size() &&
                (base.empty() ||
                 (k.first.compare(0, base.size(), base) == 0 && k.first[base.size()] == '\\')))
                below.push_back(k.first.substr(base.empty() ? 0 : base.size() + 1));
        if (!below.empty()) {
            // Any case names the same key.
            std::string chosen = randomCase(below[input.byte() % below.size()], input);
            for (size_t from = 0; from <= chosen.size();) {
                size_t end = chosen.find('\\', from);
                if (end == std::string::npos) end = chosen.size();
                path.steps.push_back(chosen.substr(from, end - from));
                from = end + 1;
            }
        }
    }
    if (path.steps.empty() || kind & 0x10) {
        int parts = 1 + input.byte() % 3;
        for (int i = 0; i < parts; ++i) {
            bool plain;
            path.steps.push_back(name(input, false, plain));
            path.plain = path.plain && plain;
        }
    }
    if (kind & 0x20) path.text += '\\';
    for (size_t i = 0; i < path.steps.size(); ++i) {
        if (i) path.text += kind & 0x40 ? "\\\\" : "\\";
        path.text += path.steps[i];
    }
    if (kind & 0x80) path.text += '\\';
    // Short as well, far from any limit: steps of a plain name's length at
    // most, a few of them.
    if (kind & (0x20 | 0x40 | 0x80) || path.text.size() > 100) path.plain = false;
    for (const std::string& step : path.steps)
        if (step.empty() || step.size() > 24) path.plain = false;
    path.steps.erase(std::remove(path.steps.begin(), path.steps.end(), std::string()),
                     path.steps.end());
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
KeyPath keyPathBelow(FuzzInput& input, const Model& m, HKEY base) {
    Handle from;
    return keyPath(input, m, m.find(base, from) ? from.path : "");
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

// --- the model's changes ---------------------------------------------------

// The keys down to the path's key exist afterwards, each new one spelled
// as the path spells it.
void makeKeys(Model& m, const KeyPath& path) {
    std::string at = path.base;
    for (const std::string& step : path.steps) {
        std::string parent = at;
        at = join(at, fold(step));
        if (m.keys.count(at)) continue;
        m.keys[at] = Key{m.nextId++, {}, {}};
        m.keys.at(parent).children[fold(step)] = step;
    }
}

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

// --- the raw calls ---------------------------------------------------------

void createKey(Model& m, HKEY base, const KeyPath& path, REGSAM access) {
    HKEY result = nullptr;
    DWORD disposition = 0xBAD;
    LSTATUS answer =
        RegCreateKeyExA(base, path.c_str(), 0, nullptr, 0, access, nullptr, &result, &disposition);
    Handle from;
    bool usable = m.usable(base, from);
    if (answer != ERROR_SUCCESS) {
        require(!(usable && from.fullAccess && path.plain)); // plain input is served
        return;
    }
    require(usable); // only an open handle to a live key makes keys below it
    std::string meant = path.meant();
    bool existed = m.keys.count(meant) != 0;
    makeKeys(m, path);
    require(disposition == DWORD(existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY));
    if (result == HKEY_LOCAL_MACHINE) {
        require(meant.empty());
        return;
    }
    require(result != nullptr);
    for (const Handle& o : m.open) require(o.h != result);
    m.open.push_back(Handle{result, m.keys.at(meant).id, meant, access == KEY_ALL_ACCESS});
}

void openKey(Model& m, HKEY base, const KeyPath& path, REGSAM access) {
    HKEY result = nullptr;
    LSTATUS answer = RegOpenKeyExA(base, path.c_str(), 0, access, &result);
    Handle from;
    bool usable = m.usable(base, from);
    std::string meant = path.meant();
    bool exists = m.keys.count(meant) != 0;
    if (answer != ERROR_SUCCESS) {
        require(!(usable && exists && path.plain));
        return;
    }
    require(usable && exists); // a missing key never opens
    if (result == HKEY_LOCAL_MACHINE) {
        require(meant.empty()); // the predefined key itself
        return;
    }
    require(result != nullptr);
    for (const Handle& o : m.open) require(o.h != result);
    m.open.push_back(Handle{result, m.keys.at(meant).id, meant, access == KEY_ALL_ACCESS});
}

LSTATUS setValue(Model& m, HKEY h, const char* name, bool plainName, DWORD type, const char* data,
                 DWORD size) {
    LSTATUS answer = RegSetValueExA(h, name, 0, type, reinterpret_cast<const BYTE*>(data), size);
    Handle key;
    bool usable = m.usable(h, key);
    if (answer != ERROR_SUCCESS) {
        require(!(usable && key.fullAccess && plainName && (data || !size)));
        return answer;
    }
    require(usable);
    storeValue(m, key.path, name, type, data, size);
    return answer;
}

// RegQueryValueExA with each argument present or not; the buffer holds
// exactly the room offered.
void queryValue(Model& m, FuzzInput& input, HKEY h, const char* name, bool plainName) {
    uint8_t shape = input.byte();
    bool withType = shape & 1, withData = shape & 2, withSize = !(shape & 4),
         reserved = shape == 0xFF;
    Handle key;
    bool usable = m.usable(h, key);
    const Value* v = usable ? m.value(key.path, name) : nullptr;
    size_t stored = v ? v->data.size() : 0;
    DWORD room = roomAround(input, stored);
    std::string out = v ? readInto(*v, room) : std::string();
    Buffer buffer(room);
    std::string before = buffer.all();
    DWORD type = 0xDEAD, size = room, reservedWord = 0;
    LSTATUS answer =
        RegQueryValueExA(h, name, reserved ? &reservedWord : nullptr, withType ? &type : nullptr,
                         withData ? reinterpret_cast<BYTE*>(buffer.data.get()) : nullptr,
                         withSize ? &size : nullptr);
    bool fits = !withData || stored <= room;
    bool plain = usable && key.fullAccess && plainName && !reserved && (withSize || !withData);
    if (answer == ERROR_SUCCESS) {
        require(v && fits); // only what is there is found, and only where it fits
        std::string after = before;
        if (withData) after.replace(0, out.size(), out);
        require(buffer.all() == after);
        require(type == (withType ? v->type : 0xDEAD));
        require(size == (withSize ? static_cast<DWORD>(stored) : room));
    } else if (answer == ERROR_MORE_DATA) {
        require(v && !fits);
        require(buffer.all() == before);
        require(!withSize || size == stored);
        require(!withType || type == v->type);
    } else {
        require(!(plain && v)); // a value there is found
        require(buffer.all() == before);
    }
}

void deleteValue(Model& m, HKEY h, const char* name, bool plainName) {
    LSTATUS answer = RegDeleteValueA(h, name);
    Handle key;
    bool usable = m.usable(h, key);
    const Value* v = usable ? m.value(key.path, name) : nullptr;
    if (answer != ERROR_SUCCESS) {
        require(!(v && key.fullAccess && plainName));
        return;
    }
    require(v); // only a value that is there can be deleted
    m.keys.at(key.path).values.erase(fold(name ? name : ""));
}

void deleteKey(Model& m, HKEY base, const KeyPath& path) {
    LSTATUS answer = RegDeleteKeyA(base, path.c_str());
    Handle from;
    bool usable = m.usable(base, from);
    std::string meant = path.meant();
    auto target = m.keys.find(meant);
    bool deletable =
        usable && target != m.keys.end() && !meant.empty() && target->second.children.empty();
    if (answer != ERROR_SUCCESS) {
        require(!(deletable && from.fullAccess && path.plain && !path.null));
        return;
    }
    // Only a key that is there, is no root and holds no keys can go.
    require(deletable);
    size_t slash = meant.rfind('\\');
    std::string parent = slash == std::string::npos ? "" : meant.substr(0, slash);
    m.keys.at(parent).children.erase(meant.substr(slash == std::string::npos ? 0 : slash + 1));
    m.keys.erase(target);
}

void enumKey(Model& m, FuzzInput& input, HKEY h) {
    DWORD index = input.byte() % 8;
    bool withName = input.byte() != 0;
    Handle key;
    bool usable = m.usable(h, key);
    const std::string* found = nullptr;
    size_t count = usable ? m.keys.at(key.path).children.size() : 0;
    if (usable && index < count) {
        auto it = m.keys.at(key.path).children.begin();
        std::advance(it, index);
        found = &it->second;
    }
    DWORD room = roomAround(input, found ? found->size() + 1 : 1);
    Buffer buffer(room);
    std::string before = buffer.all();
    DWORD size = room;
    FILETIME written = {1, 1};
    LSTATUS answer = RegEnumKeyExA(h, index, withName ? buffer.data.get() : nullptr, &size, nullptr,
                                   nullptr, nullptr, &written);
    if (answer == ERROR_SUCCESS) {
        require(found && room > found->size()); // in the model's order, where it fits
        std::string after = before;
        after.replace(0, found->size() + 1, *found + '\0');
        require(buffer.all() == after);
        require(size == static_cast<DWORD>(found->size()));
        return;
    }
    require(buffer.all() == before && size == room);
    if (answer == ERROR_NO_MORE_ITEMS) require(!found);
    if (answer == ERROR_MORE_DATA) require(found && room <= found->size());
    bool plain = usable && key.fullAccess && withName;
    require(!(plain && found && room > found->size())); // a key there is listed
    require(!(plain && !found) || answer == ERROR_NO_MORE_ITEMS);
}

void enumValue(Model& m, FuzzInput& input, HKEY h) {
    DWORD index = input.byte() % 8;
    uint8_t shape = input.byte();
    bool withType = shape & 1, withData = shape & 2, withSize = !(shape & 4),
         withName = shape != 0xFF;
    Handle key;
    bool usable = m.usable(h, key);
    const Value* v = nullptr;
    size_t count = usable ? m.keys.at(key.path).values.size() : 0;
    if (usable && index < count) {
        auto it = m.keys.at(key.path).values.begin();
        std::advance(it, index);
        v = &it->second;
    }
    std::string valueName = v ? v->name : std::string();
    size_t stored = v ? v->data.size() : 0;
    DWORD nameRoom = roomAround(input, valueName.size() + 1), dataRoom = roomAround(input, stored);
    std::string out = v ? readInto(*v, dataRoom) : std::string();
    Buffer nameBuffer(nameRoom), dataBuffer(dataRoom);
    std::string nameBefore = nameBuffer.all(), dataBefore = dataBuffer.all();
    DWORD nameSize = nameRoom, type = 0xDEAD, size = dataRoom;
    LSTATUS answer =
        RegEnumValueA(h, index, withName ? nameBuffer.data.get() : nullptr, &nameSize, nullptr,
                      withType ? &type : nullptr,
                      withData ? reinterpret_cast<BYTE*>(dataBuffer.data.get()) : nullptr,
                      withSize ? &size : nullptr);
    bool fits = nameRoom > valueName.size() && (!withData || stored <= dataRoom);
    if (answer == ERROR_SUCCESS) {
        require(v && fits);
        std::string nameAfter = nameBefore, dataAfter = dataBefore;
        nameAfter.replace(0, valueName.size() + 1, valueName + '\0');
        if (withData) dataAfter.replace(0, out.size(), out);
        require(nameBuffer.all() == nameAfter && dataBuffer.all() == dataAfter);
        require(nameSize == static_cast<DWORD>(valueName.size()));
        require(type == (withType ? v->type : 0xDEAD));
        require(size == (withSize ? static_cast<DWORD>(stored) : dataRoom));
        return;
    }
    if (answer == ERROR_NO_MORE_ITEMS) require(!v);
    if (answer == ERROR_MORE_DATA) {
        require(v && !fits);
        // A name that does not fit may leave as much of itself as fits,
        // terminated; nothing else is written.
        std::string head = nameRoom ? valueName.substr(0, nameRoom - 1) + '\0' : std::string();
        require(nameBuffer.all() == nameBefore ||
                nameBuffer.all() == nameBefore.replace(0, head.size(), head));
        require(dataBuffer.all() == dataBefore);
    } else {
        require(nameBuffer.all() == nameBefore && dataBuffer.all() == dataBefore);
    }
    bool plain = usable && key.fullAccess && withName && (withSize || !withData);
    require(!(plain && v && fits)); // a value there is listed
    require(!(plain && !v) || answer == ERROR_NO_MORE_ITEMS);
}

void closeKey(Model& m, HKEY h) {
    Handle key;
    bool known = m.find(h, key);
    LSTATUS answer = RegCloseKey(h);
    require((answer == ERROR_SUCCESS) == known); // exactly the handles there are
    m.forgetHandle(h);
}

// --- the manager -----------------------------------------------------------

// The value a manager's read finds when it reads the path as the model does.
const Value* managerFind(const Model& m, const KeyPath& path, const char* name) {
    return m.value(path.meant(), name);
}

// What a manager's write that answered 0 left: its key path may have been
// made before the value failed, and only the store can say.
void learnKeys(Model& m, const KeyPath& path) {
    HKEY key;
    if (path.null || RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != 0)
        return;
    RegCloseKey(key);
    makeKeys(m, path);
}

// A write's answer: 1 made the keys and stored the value; 0 stored nothing.
void managerWrite(Model& m, int answer, bool plain, const KeyPath& path, const char* name,
                  DWORD type, const char* data, DWORD size) {
    require(answer == 0 || answer == 1);
    if (answer == 0) {
        require(!plain);
        learnKeys(m, path);
        return;
    }
    makeKeys(m, path);
    storeValue(m, path.meant(), name, type, data, size);
}

void managerStep(Model& m, FuzzInput& input, CRegistryManager& manager) {
    KeyPath path = keyPath(input, m, "");
    bool plainName;
    std::string valueName = name(input, true, plainName);
    bool nullName = input.byte() % 16 == 0;
    const char* n = nullName ? nullptr : valueName.c_str();
    bool plain = path.plain && !path.null && (plainName || nullName);
    const char* p = path.c_str();
    switch (input.byte() % 6) {
    case 0: {
        int value = input.number();
        managerWrite(m, manager.WriteInt(p, n, value), plain, path, n, REG_DWORD,
                     reinterpret_cast<const char*>(&value), 4);
        break;
    }
    case 1: {
        int fallback = input.number();
        const Value* v = managerFind(m, path, n);
        int stored = fallback;
        if (v && v->type == REG_DWORD && v->data.size() == 4)
            std::memcpy(&stored, v->data.data(), 4);
        int got = manager.GetInt(p, n, fallback);
        require(got == stored || (!plain && got == fallback));
        break;
    }
    case 2: {
        uint8_t kind = input.byte();
        std::string text = input.text(40);
        if (kind % 8 == 0) {
            // No text: the key path is made and the value is gone.
            int answer = manager.WriteString(p, n, nullptr);
            require(answer == 0 || answer == 1);
            if (answer == 1) {
                makeKeys(m, path);
                m.keys.at(path.meant()).values.erase(fold(n ? n : ""));
            } else {
                require(!plain);
                learnKeys(m, path);
            }
        } else {
            managerWrite(m, manager.WriteString(p, n, text.c_str()), plain, path, n, REG_SZ,
                         text.c_str(), static_cast<DWORD>(text.size() + 1));
        }
        break;
    }
    case 3: {
        // Sizes around the stored text's length, and the default's.
        const Value* v = managerFind(m, path, n);
        size_t stored = v ? v->data.size() : 0;
        std::string fallback = input.text(40);
        bool nullDefault = input.byte() % 8 == 0;
        size_t size = roomAround(input, input.byte() & 1 ? stored : fallback.size() + 1);
        bool noBuffer = input.byte() == 0xFF;
        Buffer buffer(size);
        std::string untouched = buffer.all(), read = untouched, fell = untouched;
        // A text comes back terminated within the size: its own terminator,
        // or one after it where there is room.
        bool terminated = stored && v->data.back() == '\0';
        bool readable = v && v->type == REG_SZ && stored <= size && (terminated || stored < size);
        if (size) {
            std::string out = readable ? readInto(*v, size) : std::string();
            if (readable && !stored) out = std::string(1, '\0'); // an empty value reads as ""
            if (readable) read.replace(0, out.size(), out);
            // The default, cut to size - 1 and NUL-filled to the end.
            std::string cut = (nullDefault ? std::string() : fallback).substr(0, size - 1);
            fell.replace(0, size, cut + std::string(size - cut.size(), '\0'));
        }
        int got = manager.GetString(p, n, nullDefault ? nullptr : fallback.c_str(),
                                    noBuffer ? nullptr : buffer.data.get(), size);
        if (noBuffer || !size) {
            require(got == 0 && buffer.all() == untouched);
        } else if (got == 1) {
            require(readable && buffer.all() == read);
        } else {
            require(got == 0 && !(plain && readable) && buffer.all() == fell);
        }
        break;
    }
    case 4: {
        std::string data = bytes(input);
        bool none = input.byte() % 16 == 0;
        DWORD size = static_cast<DWORD>(data.size());
        managerWrite(m, manager.WriteByte(p, n, size, none ? nullptr : &data[0]),
                     plain && (!none || !size), path, n, REG_BINARY, none ? nullptr : data.data(),
                     size);
        break;
    }
    case 5: {
        const Value* v = managerFind(m, path, n);
        size_t size = roomAround(input, v ? v->data.size() : 0);
        Buffer buffer(size);
        std::string before = buffer.all(), read = before;
        bool fits = v && v->data.size() <= size;
        std::string out = fits ? readInto(*v, size) : std::string();
        if (fits) read.replace(0, out.size(), out); // the read happens whatever the type
        int got = manager.GetByte(p, n, size, buffer.data.get());
        if (got == 1) {
            require(fits && v->type == REG_BINARY && buffer.all() == read);
        } else {
            require(got == 0 && !(plain && fits && v->type == REG_BINARY));
            require(buffer.all() == before || buffer.all() == read);
        }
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
        std::vector<char> data(v.data.size() + 1);
        DWORD nameSize = static_cast<DWORD>(valueName.size()), type = 0,
              dataSize = static_cast<DWORD>(data.size());
        if (RegEnumValueA(h, index++, valueName.data(), &nameSize, nullptr, &type,
                          reinterpret_cast<BYTE*>(data.data()), &dataSize) != ERROR_SUCCESS ||
            std::string(valueName.data(), nameSize) != v.name || type != v.type ||
            std::string(data.data(), dataSize) != v.data)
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
            KeyPath path = keyPathBelow(input, m, base);
            (op == 2 ? openKey : createKey)(m, base, path, accessRights(input));
            break;
        }
        case 3:
        case 4: {
            HKEY h = anyKey(input, m);
            bool plain;
            std::string n = name(input, true, plain);
            DWORD type = valueType(input);
            // A byte that is not a NUL follows, so the store keeps exactly
            // the counted bytes (a NUL there would be stored as a terminator).
            std::string value = bytes(input) + '\x01';
            uint8_t kind = input.byte();
            setValue(m, h, kind % 16 == 0 ? nullptr : n.c_str(), plain || kind % 16 == 0, type,
                     kind % 16 == 1 ? nullptr : value.data(),
                     kind % 16 == 2 ? 0 : static_cast<DWORD>(value.size() - 1));
            break;
        }
        case 5:
        case 6: {
            HKEY h = anyKey(input, m);
            bool plain;
            std::string n = name(input, true, plain);
            bool null = input.byte() % 16 == 0;
            queryValue(m, input, h, null ? nullptr : n.c_str(), plain || null);
            break;
        }
        case 7: {
            HKEY h = anyKey(input, m);
            bool plain;
            std::string n = name(input, true, plain);
            bool null = input.byte() % 16 == 0;
            deleteValue(m, h, null ? nullptr : n.c_str(), plain || null);
            break;
        }
        case 8: {
            HKEY base = anyKey(input, m);
            KeyPath path = keyPathBelow(input, m, base);
            deleteKey(m, base, path);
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
