// The host's registry store: one SQLite database that every process of the
// user shares. Keys are rows named by their full path, folded to lower case
// (ASCII only), so a lookup is one indexed query; values are rows of their key.
// Every write is one transaction, committed before the call returns. Every
// call first makes sure it works on the file now at the path (store_file.h,
// store_signal.h); kept answers serve while no connection has committed
// since the last read transaction began (store_signal.h, store_cache.h), and
// the lookups that need the database run in one read transaction. The caller
// serialises every use (advapi32/registry.cpp holds one lock).
#ifndef HOSTWIN_ADVAPI32_STORE_H
#define HOSTWIN_ADVAPI32_STORE_H

#include "roots.h"
#include "store_cache.h"
#include "store_file.h"
#include "store_signal.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hostwin {

class Store {
public:
    enum Statement {
        CheckKey,
        FindKey,
        QueryValue,
        SubKey,
        ValueAt,
        InsertKey,
        UpdateValue,
        SetValue,
        DeleteValue,
        HasChildren,
        DeleteValues,
        DeleteKey,
        BeginRead,
        DataVersion,
        Begin,
        Commit,
        Rollback,
        Savepoint,
        Release,
        RollbackTo,
        SubKeyFrom,
        SubKeyAfter,
        ValueFrom,
        ValueAfter,
        SubKeyCount,
        ValueCount,
        AllSubKeys,
        AllValues,
        StatementCount
    };

    // At the start of each call outside a transaction: follows the
    // environment and, with confirmFile, the file at the path. When the path
    // names another store, or the file there is not the one connected to
    // (deleted, renamed over, replaced, a link moved), the old connection is
    // dropped and generation() advances. One stat of the path; no file is
    // opened. A call that only changes the store may skip the stat: its
    // commit confirms the file.
    void refresh(bool confirmFile);
    // Advances whenever the store moves to another file, so that handles
    // opened on the old one stop working.
    uint64_t generation() const { return generation_; }

    // Connects to the store if it exists. With create, a missing store is
    // made first. ERROR_SUCCESS also when the store is absent and create is
    // false: then every key but the roots is missing. ERROR_KEY_DELETED when
    // the file connected to is not the one this call began on.
    LSTATUS open(bool create);

    // Lookups; each answers ERROR_KEY_DELETED when `key` is gone.
    LSTATUS checkKey(KeyId key);
    LSTATUS findKey(KeyId base, const std::string& foldedPath, KeyId& id);
    // Fills in the type and data only: the caller knows the name.
    LSTATUS queryValue(KeyId key, const std::string& name, StoredValue& value);
    // One subkey or value of `key` in name order: by its index (SubKey,
    // ValueAt), or the first whose folded name is at least (SubKeyFrom,
    // ValueFrom) or after (SubKeyAfter, ValueAfter) `from`. ERROR_NO_MORE_ITEMS
    // past the last. A subkey's order is its folded path; it has no type or data.
    struct Item {
        std::string order;
        StoredValue value;
    };
    LSTATUS item(Statement which, KeyId key, DWORD index, const std::string& from, Item& item);
    struct KeyInfo {
        int64_t subKeys = 0, longestSubKey = 0;
        int64_t values = 0, longestValueName = 0, largestValue = 0;
    };
    LSTATUS info(KeyId key, KeyInfo& info);
    // All values and subkeys of a key, in name order.
    LSTATUS list(KeyId key, std::vector<StoredValue>& values,
                 std::vector<std::pair<KeyId, std::string>>& subKeys);

    // The lookups of one call: kept answers while the WAL-index header says
    // no connection committed since the last read began, and otherwise one
    // read transaction, which also tells whether another connection
    // committed since the kept answers were read; a walk of many keys reads
    // in one for all of them, so that it sees one picture. Inside a write
    // transaction there is nothing to start. Scopes nest.
    class Reading {
    public:
        explicit Reading(Store& store);
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;
        LSTATUS answer() const { return answer_; }

    private:
        Store& store_;
        bool inert_; // no connection: nothing to read
        LSTATUS answer_ = ERROR_SUCCESS;
    };

    // Changes, each one committed transaction before it returns, into the
    // file that is at the path when it returns: a change whose file was
    // replaced meanwhile answers ERROR_KEY_DELETED.
    LSTATUS createKey(KeyId base, const std::string& basePath,
                      const std::vector<std::string>& names, KeyId& id, bool& created);
    LSTATUS setValue(KeyId key, const std::string& name, DWORD type, const BYTE* data, DWORD size);
    LSTATUS deleteValue(KeyId key, const std::string& name);
    LSTATUS deleteKey(KeyId key);
    LSTATUS flush();

    // One transaction over many changes (hostwin_registry_begin/end): begin
    // takes the write lock; until end each change is a savepoint inside it
    // and lookups read the database, never kept answers. lost() is the
    // failure that ended it early, or ERROR_SUCCESS.
    LSTATUS begin();
    LSTATUS end(bool commit);
    bool inTransaction() const { return batch_; }
    LSTATUS lost() const { return lost_; }

    // Closes the connection if this process opened it; an open transaction
    // is rolled back and answers `reason` from then on.
    void close(LSTATUS reason);
    // What went wrong in the store itself at the last failure, in words;
    // the caller clears it at the start of each call.
    const std::string& problem() const { return problem_; }
    const std::string& path() const { return location_.path(); }
    void clearProblem() { problem_.clear(); }

    // Forgets a connection without closing it: for a forked child that
    // inherited one (fork handlers close it before, so normally there is none).
    void forked();

private:
    LSTATUS connect();
    LSTATUS beginRead();
    void makeLog();
    LSTATUS missing(KeyId key, LSTATUS absent);
    LSTATUS noRow(int rc, KeyId key, LSTATUS absent);
    bool stillAtPath();
    LSTATUS confirmFile();
    LSTATUS checkBeforeWriting();
    // The answer for a failed statement, its cause kept in problem_.
    LSTATUS failed(int rc);
    LSTATUS checked(int rc);  // ERROR_SUCCESS, or failed(rc)
    LSTATUS refuseReadOnly(); // ERROR_ACCESS_DENIED, saying why
    void lose();
    sqlite3_stmt* statement(Statement which) { return statements_[which]; }
    template <class Body> LSTATUS transaction(Body body);
    void finalizeStatements();
    void drop();

    StoreLocation location_;
    // The file last connected to, kept across a close (`connected_` once
    // there was one); `known_` while the path still names it.
    FileIdentity identity_;
    bool connected_ = false;
    bool known_ = false;
    bool pagesChecked_ = false; // of identity_, before this process first wrote to it
    std::string problem_;
    uint64_t generation_ = 0;
    uint64_t callGeneration_ = 0; // as refresh() found it
    StoreFile file_;              // the connection, when there is one
    pid_t owner_ = 0;
    bool readOnly_ = false;
    int reading_ = 0;         // depth of Reading scopes
    bool readBegun_ = false;  // the Reading scopes' read transaction is open
    bool readBefore_ = false; // the connection has read (its index is mapped)
    PathWatch watch_;
    CommitSignal commits_;
    ChangeLog log_;
    bool logMade_ = false; // made sure of, in this connection's first write
    std::vector<ChangeLog::Change> changes_;
    bool writing_ = false; // inside transaction(): lookups go to the database
    bool batch_ = false;   // begin() is in force
    LSTATUS lost_ = ERROR_SUCCESS;
    sqlite3_stmt* statements_[StatementCount] = {};
    Answers answers_;
};

} // namespace hostwin

#endif
