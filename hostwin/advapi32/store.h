// The host's registry store: one SQLite database that every process of the
// user shares. Keys are rows named by their full path, folded to lower case
// (ASCII only), so a lookup is one indexed query; values are rows of their key.
// Every write is one transaction, committed before the call returns; reads
// are answered from memory while no process has committed anything since
// (see Store::cacheUsable). The caller serialises every use
// (advapi32/registry.cpp holds one lock).
#ifndef HOSTWIN_ADVAPI32_STORE_H
#define HOSTWIN_ADVAPI32_STORE_H

#include "roots.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hostwin {

// ASCII lower case: the form names are compared and ordered in.
std::string fold(const std::string& name);

struct StoredValue {
    std::string name;
    DWORD type = REG_NONE;
    std::string data;
};

class Store {
public:
    // Follows the environment: when the store it names changes (or this is
    // a forked child), the old connection is dropped. No file access.
    void refresh();
    // Advances whenever refresh() moves to another store, so that handles
    // opened on the old one stop working.
    uint64_t generation() const { return generation_; }

    // Connects to the store if it exists. With create, a missing store is
    // made first (folders 0700, file 0600). ERROR_SUCCESS also when the store
    // is absent and create is false: then every key but the roots is missing.
    LSTATUS open(bool create);

    // Lookups; each answers ERROR_KEY_DELETED when `key` is gone.
    LSTATUS checkKey(KeyId key);
    LSTATUS findKey(KeyId base, const std::string& foldedPath, KeyId& id);
    // Fills in the type and data only: the caller knows the name.
    LSTATUS queryValue(KeyId key, const std::string& name, StoredValue& value);
    LSTATUS subKey(KeyId key, DWORD index, std::string& name);
    LSTATUS value(KeyId key, DWORD index, StoredValue& value);

    // Changes, each one committed transaction before it returns.
    LSTATUS createKey(KeyId base, const std::string& basePath,
                      const std::vector<std::string>& names, KeyId& id, bool& created);
    LSTATUS setValue(KeyId key, const std::string& name, DWORD type, const BYTE* data, DWORD size);
    LSTATUS deleteValue(KeyId key, const std::string& name);
    LSTATUS deleteKey(KeyId key);
    LSTATUS flush();

    // One transaction over many changes (hostwin_registry_begin/end): begin
    // takes the write lock; until end each change is a savepoint inside it
    // and lookups read the database, never the cache. lost() is the failure
    // that ended it early, or ERROR_SUCCESS.
    LSTATUS begin();
    LSTATUS end(bool commit);
    bool inTransaction() const { return batch_; }
    LSTATUS lost() const { return lost_; }

    // Closes the connection if this process opened it; an open transaction
    // is rolled back and answers `reason` from then on.
    void close(LSTATUS reason = ERROR_BUSY);
    // Forgets the connection without closing it: for a forked child.
    void forked();

    enum Statement {
        CheckKey,
        FindKey,
        QueryValue,
        SubKey,
        ValueAt,
        InsertKey,
        SetValue,
        DeleteValue,
        HasChildren,
        DeleteValues,
        DeleteKey,
        Begin,
        Commit,
        Rollback,
        Savepoint,
        Release,
        RollbackTo,
        StatementCount
    };

private:
    LSTATUS connect();
    LSTATUS missing(KeyId key, LSTATUS absent);
    void watch();
    void unwatch();
    bool cacheUsable();
    LSTATUS createFile();
    void forget();
    sqlite3_stmt* statement(Statement which) { return statements_[which]; }
    template <class Body> LSTATUS transaction(Body body);
    void finalizeStatements();
    void drop();

    std::string environment_[3]; // what the store's path was worked out from
    bool resolved_ = false;
    std::string path_;
    uint64_t generation_ = 0;
    sqlite3* db_ = nullptr;
    pid_t owner_ = 0;
    bool readOnly_ = false;
    bool writing_ = false; // inside transaction(): lookups go to the database
    bool batch_ = false;   // begin() is in force
    LSTATUS lost_ = ERROR_SUCCESS;
    sqlite3_stmt* statements_[StatementCount] = {};

    // Lookups answered from memory while the store is as it was when they
    // were made (see cacheUsable); keyed by "<key id>|<folded name or path>".
    const unsigned char* shm_ = nullptr; // the head of SQLite's -shm file
    unsigned char seen_[48] = {};
    std::unordered_map<std::string, KeyId> knownKeys_;
    std::unordered_map<KeyId, LSTATUS> checkedKeys_;
    std::unordered_map<std::string, std::pair<LSTATUS, StoredValue>> knownValues_;
};

} // namespace hostwin

#endif
