// Noticing other processes' changes and keeping answers: the answers of
// lookups are kept while no other connection has committed since they were
// read. What counts is SQLite's own word, PRAGMA data_version read inside the
// read transaction of the call; this connection's own commits, which it does
// not count, drop the answers they touch.
#ifndef HOSTWIN_ADVAPI32_STORE_CACHE_H
#define HOSTWIN_ADVAPI32_STORE_CACHE_H

#include "roots.h"

#include <windows.h>

#include <string>
#include <unordered_map>
#include <utility>

namespace hostwin {

struct StoredValue {
    std::string name;
    DWORD type = REG_NONE;
    std::string data;
};

class Answers {
public:
    // With the data version of the read transaction the lookups run in: a
    // version other than the last drops everything kept.
    void validate(int64_t dataVersion);
    void forget();

    // Found keys: the key at a folded path, reached from `base`.
    bool key(KeyId base, const std::string& path, KeyId& id) const;
    void keepKey(KeyId base, const std::string& path, KeyId id);
    // Whether a key exists: ERROR_SUCCESS or ERROR_KEY_DELETED.
    bool check(KeyId key, LSTATUS& answer) const;
    void keepCheck(KeyId key, LSTATUS answer);
    // A value lookup by folded name: its answer, and the value when found.
    const std::pair<LSTATUS, StoredValue>* value(KeyId key, const std::string& folded) const;
    void keepValue(KeyId key, const std::string& folded, LSTATUS answer, const StoredValue& value);

    // This connection changed a value (or may have, when the change failed).
    void changedValue(KeyId key, const std::string& folded);

private:
    struct Name {
        KeyId key;
        std::string text;
        bool operator==(const Name& other) const { return key == other.key && text == other.text; }
    };
    struct NameHash {
        size_t operator()(const Name& name) const {
            return std::hash<std::string>()(name.text) ^ std::hash<KeyId>()(name.key) * 31;
        }
    };

    int64_t version_ = -1;
    std::unordered_map<Name, KeyId, NameHash> keys_;
    std::unordered_map<KeyId, LSTATUS> checks_;
    std::unordered_map<Name, std::pair<LSTATUS, StoredValue>, NameHash> values_;
    size_t valueBytes_ = 0; // held by values_, roughly
};

} // namespace hostwin

#endif
