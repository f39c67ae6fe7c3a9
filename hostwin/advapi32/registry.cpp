// The registry calls over the host store. Answers follow the platform as Wine
// gives it, including its limits on names: a key path of more than 260
// characters, a key name of more than 256 and a value name of more than
// 16383 are refused the way Wine refuses them.
#include "key_walk.h"
#include "store.h"
#include "views.h"

#include "gdi32/handle_table.h"
#include "hostwin/hostwin.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace hostwin {

namespace {

constexpr DWORD genericRead = 0x80000000;
constexpr DWORD genericWrite = 0x40000000;
constexpr DWORD genericExecute = 0x20000000;
constexpr DWORD genericAll = 0x10000000;
constexpr DWORD maximumAllowed = 0x02000000;

constexpr size_t maxPathLength = HOSTWIN_MAX_KEY_PATH;
constexpr size_t maxConvertible = 32767; // longer texts cannot even be converted
constexpr size_t maxKeyName = HOSTWIN_MAX_KEY_NAME;
constexpr size_t maxValueName = HOSTWIN_MAX_VALUE_NAME;
constexpr size_t maxDepth = 512; // levels below a root, as the platform allows

// What went wrong in the store at this thread's last call, with its path.
thread_local std::string lastProblem;

struct OpenKey {
    KeyId id;
    std::string path; // folded, from the root's name down
    REGSAM access;
    uint64_t generation;
    mutable Cursor values{}, subKeys{}; // where the handle's enumerations are
};

// How long a call waits for another thread's transaction, as long as SQLite
// waits for another process's.
constexpr auto transactionWait = std::chrono::seconds(10);

// One lock for the store and the handles; fork keeps it consistent.
struct Registry {
    std::mutex lock;
    Store store;
    HandleTable<OpenKey> keys{0x00260000, 4};
    // In the order of the root table; a root belongs to every store, whatever its generation.
    std::vector<std::shared_ptr<const OpenKey>> rootKeys;
    // The thread whose transaction (hostwin_registry_begin) is open, if any.
    std::thread::id transactionOwner;
    std::condition_variable transactionEnded;

    Registry() {
        for (size_t i = 0; i < rootCount(); ++i)
            rootKeys.push_back(std::make_shared<const OpenKey>(
                OpenKey{rootId(rootAt(i)), fold(rootAt(i).name), KEY_ALL_ACCESS, 0}));
        // No connection crosses fork(): the child would share SQLite's lock
        // bookkeeping with the copy it inherited, take no locks of its own
        // and lose its writes. Closing rolls back an open transaction, which
        // its thread then learns.
        pthread_atfork(
            [] {
                get().lock.lock();
                get().store.close(ERROR_BUSY);
            },
            [] { get().lock.unlock(); },
            [] {
                Registry& registry = get();
                registry.store.forked();
                if (registry.inTransaction() &&
                    registry.transactionOwner != std::this_thread::get_id())
                    registry.endTransaction(false); // its thread is not in the child
                registry.lock.unlock();
            });
        std::atexit([] {
            std::lock_guard<std::mutex> hold(get().lock);
            get().store.close(ERROR_BUSY);
        });
    }
    static Registry& get() {
        static Registry* registry = new Registry; // outlives every other static
        return *registry;
    }

    bool inTransaction() const { return store.inTransaction(); }
    // Waits while another thread's transaction is open; then ERROR_SUCCESS,
    // or what this thread's transaction answers since the store ended it.
    LSTATUS takeTurn(std::unique_lock<std::mutex>& hold, bool confirmFile) {
        auto ours = [&] {
            return !inTransaction() || transactionOwner == std::this_thread::get_id();
        };
        if (!ours() && !transactionEnded.wait_for(hold, transactionWait, ours)) return ERROR_BUSY;
        if (inTransaction()) return store.lost();
        store.refresh(confirmFile); // a transaction keeps its store
        return ERROR_SUCCESS;
    }
    void noteProblem() {
        if (!store.problem().empty()) lastProblem = store.path() + ": " + store.problem();
    }
    LSTATUS endTransaction(bool commit) {
        LSTATUS answer = store.end(commit);
        transactionOwner = std::thread::id();
        transactionEnded.notify_all();
        return answer;
    }
};

// Discards the transaction of a thread that exits inside it.
struct TransactionGuard {
    ~TransactionGuard() {
        Registry& registry = Registry::get();
        std::lock_guard<std::mutex> hold(registry.lock);
        if (registry.inTransaction() && registry.transactionOwner == std::this_thread::get_id())
            registry.endTransaction(false);
    }
};

REGSAM grantedAccess(REGSAM access) {
    if (access & (genericAll | maximumAllowed)) access |= KEY_ALL_ACCESS;
    if (access & genericRead) access |= KEY_READ;
    if (access & genericWrite) access |= KEY_WRITE;
    if (access & genericExecute) access |= KEY_EXECUTE;
    return access;
}

// The key a handle names: a predefined root or an open key of this store;
// null for any other handle.
std::shared_ptr<const OpenKey> resolve(Registry& registry, HKEY handle) {
    if (const hostwin_root_key* root = findRoot(handle))
        return registry.rootKeys[rootId(*root) - 1];
    std::shared_ptr<const OpenKey> open = registry.keys.find(reinterpret_cast<uintptr_t>(handle));
    return open && open->generation == registry.store.generation() ? open : nullptr;
}

HKEY addHandle(Registry& registry, KeyId id, std::string path, REGSAM access) {
    auto key = std::make_shared<OpenKey>(
        OpenKey{id, std::move(path), grantedAccess(access), registry.store.generation()});
    return reinterpret_cast<HKEY>(registry.keys.add(std::move(key)));
}

// Splits a key path the way the platform reads it: doubled and trailing
// separators are skipped, a leading one is refused.
LSTATUS splitPath(const char* subKey, std::vector<std::string>& names) {
    if (!subKey) return ERROR_SUCCESS;
    size_t length = std::strlen(subKey);
    if (length >= maxConvertible) return ERROR_INVALID_PARAMETER;
    if (length > maxPathLength) return ERROR_MORE_DATA;
    if (subKey[0] == '\\') return ERROR_BAD_PATHNAME;
    names.reserve(names.size() + std::count(subKey, subKey + length, '\\') + 1);
    for (const char* p = subKey; *p;) {
        const char* end = std::strchr(p, '\\');
        if (!end) end = p + std::strlen(p);
        if (static_cast<size_t>(end - p) > maxKeyName) return ERROR_INVALID_PARAMETER;
        if (end > p) names.emplace_back(p, end);
        p = *end ? end + 1 : end;
    }
    return ERROR_SUCCESS;
}

std::string joinPath(const std::string& base, const std::vector<std::string>& names) {
    size_t length = base.size();
    for (const std::string& name : names) length += 1 + name.size();
    std::string path;
    path.reserve(length); // folding keeps most names' lengths
    path = base;
    for (const std::string& name : names) {
        path += '\\';
        path += fold(name);
    }
    return path;
}

// Value names: a name that is too long to be stored cannot be found either.
LSTATUS checkValueName(const char* name, bool storing) {
    size_t length = name ? std::strlen(name) : 0;
    if (length >= maxConvertible) return ERROR_INVALID_PARAMETER;
    if (length > maxValueName) return storing ? ERROR_INVALID_PARAMETER : ERROR_FILE_NOT_FOUND;
    return ERROR_SUCCESS;
}

bool isText(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// A text whose count leaves out its terminator, where the caller's data has
// one right after the counted bytes, is stored with it, as the platform and
// Wine do (so the byte after the count is read).
DWORD countWithTerminator(DWORD type, const BYTE* data, DWORD size) {
    if (isText(type) && data && size && data[size - 1] != 0 && data[size] == 0) return size + 1;
    return size;
}

// A read counts the stored bytes. A text stored without its terminator gets
// one after them, uncounted, when the room allows, as Wine does.
DWORD storedSize(const StoredValue& value) {
    return static_cast<DWORD>(value.data.size());
}

void deliver(const StoredValue& value, LPBYTE data, DWORD room) {
    std::memcpy(data, value.data.data(), value.data.size());
    bool unterminated = isText(value.type) && !value.data.empty() && value.data.back() != '\0';
    if (unterminated && room > value.data.size()) data[value.data.size()] = 0;
}

// What a call does with the key its handle names. A call that changes it
// confirms the store's file once its change is committed, so it need not
// look at the file first.
enum class Use { Reads, Changes };

// A call from inside a walk's visit would wait for the lock that the walk
// holds until the visit returns: it fails at once instead. A retry cannot
// help there, so the answer is not ERROR_BUSY.
bool refusedInVisit() {
    if (!visiting()) return false;
    lastProblem.clear();
    return true;
}

// Runs body(registry, key) under the lock, for the key a handle names, when
// the handle grants the access the call needs.
template <class Body> LSTATUS withKey(HKEY handle, REGSAM needed, Use use, Body body) {
    if (refusedInVisit()) return ERROR_INVALID_FUNCTION;
    Registry& registry = Registry::get();
    std::unique_lock<std::mutex> hold(registry.lock);
    lastProblem.clear();
    registry.store.clearProblem();
    LSTATUS answer = registry.takeTurn(hold, use == Use::Reads);
    if (answer != ERROR_SUCCESS) return answer;
    std::shared_ptr<const OpenKey> key = resolve(registry, handle);
    if (!key) return ERROR_INVALID_HANDLE;
    if ((key->access & needed) != needed) return ERROR_ACCESS_DENIED;
    answer = body(registry, *key);
    if (answer != ERROR_SUCCESS) registry.noteProblem();
    return answer;
}

// The key `names` leads to from base (base itself when there are none).
LSTATUS locate(Store& store, const OpenKey& base, const std::vector<std::string>& names,
               const std::string& path, KeyId& id) {
    id = base.id;
    return names.empty() ? store.checkKey(base.id) : store.findKey(base.id, path, id);
}

} // namespace

} // namespace hostwin

using namespace hostwin;

LSTATUS WINAPI RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR, DWORD, REGSAM access,
                               const SECURITY_ATTRIBUTES*, PHKEY result, LPDWORD disposition) {
    return withKey(key, 0, Use::Reads, [&](Registry& registry, const OpenKey& base) -> LSTATUS {
        if (reserved || !result) return ERROR_INVALID_PARAMETER;
        std::vector<std::string> names;
        LSTATUS answer = splitPath(subKey, names);
        enterView(base.path, access, names);
        Store& store = registry.store;
        if (answer == ERROR_SUCCESS) answer = store.open(false);
        if (answer != ERROR_SUCCESS) return answer;
        std::string path = joinPath(base.path, names);
        KeyId id;
        bool created = false;
        answer = locate(store, base, names, path, id);
        if (answer == ERROR_FILE_NOT_FOUND &&
            static_cast<size_t>(std::count(path.begin(), path.end(), '\\')) > maxDepth)
            return ERROR_INVALID_PARAMETER; // too deep to be made
        if (answer == ERROR_FILE_NOT_FOUND && (answer = store.open(true)) == ERROR_SUCCESS)
            answer = store.createKey(base.id, base.path, names, id, created);
        if (answer != ERROR_SUCCESS) return answer;
        *result = addHandle(registry, id, path, access);
        if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        return ERROR_SUCCESS;
    });
}

LSTATUS WINAPI RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM access, PHKEY result) {
    return withKey(key, 0, Use::Reads, [&](Registry& registry, const OpenKey& base) -> LSTATUS {
        if (!result) return ERROR_INVALID_PARAMETER;
        std::vector<std::string> names;
        LSTATUS answer = splitPath(subKey, names);
        if (answer != ERROR_SUCCESS) return answer;
        enterView(base.path, access, names);
        if (names.empty() && findRoot(key)) {
            *result = key; // the platform hands back the predefined key itself
            return ERROR_SUCCESS;
        }
        std::string path = joinPath(base.path, names);
        KeyId id;
        if ((answer = registry.store.open(false)) != ERROR_SUCCESS ||
            (answer = locate(registry.store, base, names, path, id)) != ERROR_SUCCESS)
            return answer;
        *result = addHandle(registry, id, path, access);
        return ERROR_SUCCESS;
    });
}

LSTATUS WINAPI RegCloseKey(HKEY key) {
    if (findRoot(key)) return ERROR_SUCCESS;
    if (refusedInVisit()) return ERROR_INVALID_FUNCTION;
    Registry& registry = Registry::get();
    std::lock_guard<std::mutex> hold(registry.lock);
    return registry.keys.remove(reinterpret_cast<uintptr_t>(key)) ? ERROR_SUCCESS
                                                                  : ERROR_INVALID_HANDLE;
}

LSTATUS WINAPI RegSetValueExA(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data,
                              DWORD size) {
    size = countWithTerminator(type, data, size);
    return withKey(key, KEY_SET_VALUE, Use::Changes,
                   [&](Registry& registry, const OpenKey& open) -> LSTATUS {
                       LSTATUS answer = checkValueName(name, true);
                       if (answer == ERROR_SUCCESS && !data && size) answer = ERROR_NOACCESS;
                       if (answer == ERROR_SUCCESS) answer = registry.store.open(true);
                       if (answer != ERROR_SUCCESS) return answer;
                       return registry.store.setValue(open.id, name ? name : "", type, data, size);
                   });
}

LSTATUS WINAPI RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                LPDWORD size) {
    return withKey(key, KEY_QUERY_VALUE, Use::Reads,
                   [&](Registry& registry, const OpenKey& open) -> LSTATUS {
                       if (reserved || (data && !size)) return ERROR_INVALID_PARAMETER;
                       StoredValue value;
                       LSTATUS answer = checkValueName(name, false);
                       if (answer == ERROR_SUCCESS) answer = registry.store.open(false);
                       if (answer == ERROR_SUCCESS)
                           answer = registry.store.queryValue(open.id, name ? name : "", value);
                       if (answer != ERROR_SUCCESS) return answer;
                       DWORD needed = storedSize(value);
                       if (type) *type = value.type;
                       if (data && needed > *size)
                           answer = ERROR_MORE_DATA; // the buffer stays as it was
                       else if (data)
                           deliver(value, data, *size);
                       if (size) *size = needed;
                       return answer;
                   });
}

LSTATUS WINAPI RegDeleteValueA(HKEY key, LPCSTR name) {
    return withKey(key, KEY_SET_VALUE, Use::Changes,
                   [&](Registry& registry, const OpenKey& open) -> LSTATUS {
                       LSTATUS answer = checkValueName(name, false);
                       if (answer == ERROR_SUCCESS) answer = registry.store.open(false);
                       if (answer != ERROR_SUCCESS) return answer;
                       return registry.store.deleteValue(open.id, name ? name : "");
                   });
}

LSTATUS WINAPI RegDeleteKeyA(HKEY key, LPCSTR subKey) {
    return withKey(key, 0, Use::Changes, [&](Registry& registry, const OpenKey& base) -> LSTATUS {
        if (!subKey) return ERROR_INVALID_PARAMETER;
        std::vector<std::string> names;
        KeyId target;
        LSTATUS answer = splitPath(subKey, names);
        if (answer == ERROR_SUCCESS) answer = registry.store.open(false);
        if (answer == ERROR_SUCCESS)
            answer = locate(registry.store, base, names, joinPath(base.path, names), target);
        if (answer != ERROR_SUCCESS) return answer;
        if (findRoot(target)) return ERROR_ACCESS_DENIED;
        return registry.store.deleteKey(target);
    });
}

LSTATUS WINAPI RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD,
                             LPSTR keyClass, LPDWORD classSize, PFILETIME lastWrite) {
    return withKey(key, KEY_ENUMERATE_SUB_KEYS, Use::Reads,
                   [&](Registry& registry, const OpenKey& open) -> LSTATUS {
                       if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
                       StoredValue item;
                       LSTATUS answer = registry.store.open(false);
                       if (answer == ERROR_SUCCESS)
                           answer = open.subKeys.step(registry.store, open.id, false, index, item);
                       if (answer != ERROR_SUCCESS) return answer;
                       const std::string& found = item.name;
                       if (*nameSize <= found.size())
                           return ERROR_MORE_DATA; // name and size stay as they were
                       std::memcpy(name, found.c_str(), found.size() + 1);
                       *nameSize = static_cast<DWORD>(found.size());
                       if (keyClass && classSize && *classSize) *keyClass = '\0';
                       if (classSize) *classSize = 0;
                       if (lastWrite) *lastWrite = FILETIME{0, 0}; // not kept
                       return ERROR_SUCCESS;
                   });
}

LSTATUS WINAPI RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD,
                             LPDWORD type, LPBYTE data, LPDWORD size) {
    return withKey(key, KEY_QUERY_VALUE, Use::Reads,
                   [&](Registry& registry, const OpenKey& open) -> LSTATUS {
                       if (!name || !nameSize || (data && !size)) return ERROR_INVALID_PARAMETER;
                       StoredValue value;
                       LSTATUS answer = registry.store.open(false);
                       if (answer == ERROR_SUCCESS)
                           answer = open.values.step(registry.store, open.id, true, index, value);
                       if (answer != ERROR_SUCCESS) return answer;
                       DWORD needed = storedSize(value);
                       DWORD room = size ? *size : 0;
                       if (type) *type = value.type;
                       if (size) *size = needed;
                       if (*nameSize <= value.name.size()) {
                           // Wine leaves as much of the name as fits, terminated.
                           if (*nameSize) {
                               std::memcpy(name, value.name.data(), *nameSize - 1);
                               name[*nameSize - 1] = '\0';
                           }
                           return ERROR_MORE_DATA;
                       }
                       if (data && needed > room) return ERROR_MORE_DATA;
                       std::memcpy(name, value.name.c_str(), value.name.size() + 1);
                       *nameSize = static_cast<DWORD>(value.name.size());
                       if (data) deliver(value, data, room);
                       return ERROR_SUCCESS;
                   });
}

LSTATUS WINAPI RegQueryInfoKeyA(HKEY key, LPSTR keyClass, LPDWORD classSize, LPDWORD reserved,
                                LPDWORD subKeys, LPDWORD longestSubKey, LPDWORD longestClass,
                                LPDWORD values, LPDWORD longestValueName, LPDWORD largestValue,
                                LPDWORD securityBytes, PFILETIME lastWrite) {
    return withKey(key, KEY_QUERY_VALUE, Use::Reads,
                   [&](Registry& registry, const OpenKey& open) -> LSTATUS {
                       if (reserved || (keyClass && !classSize)) return ERROR_INVALID_PARAMETER;
                       Store::KeyInfo info;
                       LSTATUS answer = registry.store.open(false);
                       if (answer == ERROR_SUCCESS) answer = registry.store.info(open.id, info);
                       if (answer != ERROR_SUCCESS) return answer;
                       auto put = [](LPDWORD out, int64_t value) {
                           if (out) *out = static_cast<DWORD>(value);
                       };
                       if (keyClass && *classSize) *keyClass = '\0'; // no key has a class
                       put(classSize, 0);
                       put(subKeys, info.subKeys);
                       put(longestSubKey, info.longestSubKey);
                       put(longestClass, 0);
                       put(values, info.values);
                       put(longestValueName, info.longestValueName);
                       put(largestValue, info.largestValue);
                       put(securityBytes, 0);
                       if (lastWrite) *lastWrite = FILETIME{0, 0}; // not kept
                       return ERROR_SUCCESS;
                   });
}

LSTATUS WINAPI RegFlushKey(HKEY key) {
    return withKey(key, 0, Use::Reads, [&](Registry& registry, const OpenKey& open) -> LSTATUS {
        LSTATUS answer = registry.store.open(false);
        if (answer == ERROR_SUCCESS && !findRoot(key)) answer = registry.store.checkKey(open.id);
        return answer == ERROR_SUCCESS ? registry.store.flush() : answer;
    });
}

size_t hostwin_open_keys(void) {
    Registry& registry = Registry::get();
    return registry.keys.size();
}

LSTATUS hostwin_registry_walk(HKEY key, BOOL deep, hostwin_key_visitor visit, void* context) {
    if (!visit) return ERROR_INVALID_PARAMETER;
    return withKey(key, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, Use::Reads,
                   [&](Registry& registry, const OpenKey& open) -> LSTATUS {
                       LSTATUS answer = registry.store.open(false);
                       if (answer != ERROR_SUCCESS) return answer;
                       std::vector<hostwin_value> values;
                       std::vector<const char*> names;
                       return walkKeys(
                           registry.store, open.id, deep != FALSE,
                           [&](const std::string& path, const std::vector<StoredValue>& stored,
                               const std::vector<std::string>& subKeys) {
                               values.clear();
                               names.clear();
                               for (const StoredValue& v : stored)
                                   values.push_back({v.name.c_str(), v.type,
                                                     reinterpret_cast<const BYTE*>(v.data.data()),
                                                     static_cast<DWORD>(v.data.size())});
                               for (const std::string& name : subKeys)
                                   names.push_back(name.c_str());
                               return visit(context, path.c_str(), values.data(), values.size(),
                                            names.data(), names.size());
                           });
                   });
}

const char* hostwin_registry_problem(void) {
    return lastProblem.c_str();
}

const char* hostwin_registry_file(void) {
    static thread_local std::string path;
    if (!visiting()) { // a walk's visitor runs under the lock: its store's path is kept
        Registry& registry = Registry::get();
        std::lock_guard<std::mutex> hold(registry.lock);
        path = registry.store.path();
    }
    return path.c_str();
}

LSTATUS hostwin_registry_begin(void) {
    static thread_local TransactionGuard guard;
    (void)guard;
    if (refusedInVisit()) return ERROR_INVALID_FUNCTION;
    Registry& registry = Registry::get();
    std::unique_lock<std::mutex> hold(registry.lock);
    lastProblem.clear();
    registry.store.clearProblem();
    if (registry.inTransaction() && registry.transactionOwner == std::this_thread::get_id())
        return ERROR_INVALID_FUNCTION;
    LSTATUS answer = registry.takeTurn(hold, true);
    if (answer == ERROR_SUCCESS) answer = registry.store.open(true);
    if (answer == ERROR_SUCCESS) answer = registry.store.begin();
    if (answer == ERROR_SUCCESS)
        registry.transactionOwner = std::this_thread::get_id();
    else
        registry.noteProblem();
    return answer;
}

LSTATUS hostwin_registry_end(BOOL commit) {
    if (refusedInVisit()) return ERROR_INVALID_FUNCTION;
    Registry& registry = Registry::get();
    std::lock_guard<std::mutex> hold(registry.lock);
    if (!registry.inTransaction() || registry.transactionOwner != std::this_thread::get_id())
        return ERROR_INVALID_FUNCTION;
    lastProblem.clear();
    registry.store.clearProblem();
    LSTATUS answer = registry.endTransaction(commit != FALSE);
    if (answer != ERROR_SUCCESS) registry.noteProblem();
    return answer;
}
