#include "store.h"

#include "query.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace hostwin {

namespace {

// Indexed by Store::Statement.
const char* const statementText[] = {
    "SELECT 1 FROM keys WHERE id = ?1",
    "SELECT id FROM keys WHERE path = ?1 AND EXISTS (SELECT 1 FROM keys WHERE id = ?2)",
    "SELECT v.type, v.data FROM keys k LEFT JOIN vals v ON v.key = k.id AND v.fold = ?2 "
    "WHERE k.id = ?1",
    "SELECT path, name FROM keys WHERE parent = ?1 ORDER BY path LIMIT 1 OFFSET ?2",
    "SELECT fold, name, type, data FROM vals WHERE key = ?1 ORDER BY fold LIMIT 1 OFFSET ?2",
    "INSERT INTO keys(parent, name, path) VALUES (?1, ?2, ?3)",
    "UPDATE vals SET type = ?4, data = ?5 WHERE key = ?1 AND fold = ?2 "
    "AND EXISTS (SELECT 1 FROM keys WHERE id = ?1)",
    "INSERT INTO vals(key, fold, name, type, data) SELECT ?1, ?2, ?3, ?4, ?5 "
    "WHERE EXISTS (SELECT 1 FROM keys WHERE id = ?1) "
    "ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data",
    "DELETE FROM vals WHERE key = ?1 AND fold = ?2",
    "SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1",
    "DELETE FROM vals WHERE key = ?1",
    "DELETE FROM keys WHERE id = ?1",
    "BEGIN",
    "PRAGMA data_version",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "SAVEPOINT change",
    "RELEASE change",
    "ROLLBACK TO change",
    "SELECT path, name FROM keys WHERE parent = ?1 AND path >= ?2 ORDER BY path LIMIT 1",
    "SELECT path, name FROM keys WHERE parent = ?1 AND path > ?2 ORDER BY path LIMIT 1",
    "SELECT fold, name, type, data FROM vals WHERE key = ?1 AND fold >= ?2 ORDER BY fold LIMIT 1",
    "SELECT fold, name, type, data FROM vals WHERE key = ?1 AND fold > ?2 ORDER BY fold LIMIT 1",
    "SELECT count(*), coalesce(max(length(name)), 0) FROM keys WHERE parent = ?1",
    "SELECT count(*), coalesce(max(length(name)), 0), coalesce(max(length(data)), 0) "
    "FROM vals WHERE key = ?1",
    "SELECT id, name FROM keys WHERE parent = ?1 ORDER BY path",
    "SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY fold",
};
static_assert(sizeof statementText / sizeof *statementText == Store::StatementCount,
              "one text per statement");

} // namespace

// Kept answers serve while the WAL-index header is as it was before the last
// read transaction began; otherwise the call reads in a transaction of its
// own, begun before its first use of a kept answer.
Store::Reading::Reading(Store& store) : store_(store), inert_(!store.file_.db) {
    if (inert_ || store.writing_ || store.reading_++ > 0) return;
    if (!store.commits_.unchanged(store.file_.db)) answer_ = store.beginRead();
}

Store::Reading::~Reading() {
    if (inert_ || store_.writing_ || --store_.reading_ > 0) return;
    if (store_.readBegun_ && !sqlite3_get_autocommit(store_.file_.db))
        Query(store_.statement(Commit)).step();
    store_.readBegun_ = false;
}

// Inside a Reading scope: from here on the call reads the database, in a
// read transaction that tells whether another connection committed since
// the kept answers were read.
LSTATUS Store::beginRead() {
    if (writing_ || readBegun_ || !file_.db) return ERROR_SUCCESS;
    if (readBefore_)
        commits_.record(file_.db); // the connection's index is mapped once it has read
    else
        commits_.forget();
    int rc = Query(statement(BeginRead)).step();
    if (rc == SQLITE_DONE && log_.available(file_.db)) {
        // What other connections changed drops only the answers it touches.
        rc = SQLITE_ROW;
        if (!log_.since(file_.db, changes_)) answers_.forget();
        for (const ChangeLog::Change& change : changes_) {
            if (change.wholeKey) {
                answers_.forget();
                break;
            }
            answers_.changedValue(change.key, change.fold);
        }
    } else if (rc == SQLITE_DONE) {
        Query version(statement(DataVersion));
        rc = version.step();
        if (rc == SQLITE_ROW) answers_.validate(version.integer(0));
    }
    readBegun_ = !sqlite3_get_autocommit(file_.db);
    if (rc != SQLITE_ROW) {
        commits_.forget();
        return failed(rc);
    }
    readBefore_ = true;
    return ERROR_SUCCESS;
}

void Store::refresh(bool confirmFile) {
    if (location_.refresh()) {
        lose();
    } else if (known_ && confirmFile && !watch_.quiet() && !stillAtPath()) {
        lose();
    }
    callGeneration_ = generation_;
}

// Whether the path still names the file connected to, with its side files.
bool Store::stillAtPath() {
    // Watched before the look, so that no change slips in between.
    watch_.watch(location_.path());
    commits_.forget(); // a side file may have come or gone
    FileIdentity now;
    return identify(location_.path(), now) == ERROR_SUCCESS && now == identity_ && now.links == 1 &&
           (!file_.db || sideFilesInPlace(file_));
}

// The path no longer names the file connected to: handles on it stop working.
void Store::lose() {
    drop();
    known_ = false;
    pagesChecked_ = false; // a file made later may be given the same inode
    ++generation_;
}

void Store::forked() {
    file_.db = nullptr;
    std::fill(std::begin(statements_), std::end(statements_), nullptr);
    reading_ = 0;
    readBegun_ = readBefore_ = false;
    commits_.forget();
    log_.abandon();
    watch_.forked();
    answers_.forget();
}

LSTATUS Store::open(bool create) {
    if (file_.db) return ERROR_SUCCESS;
    const std::string& path = location_.path();
    if (path.empty()) {
        if (create) problem_ = "no place for it: set CTLKIT_REGISTRY, XDG_STATE_HOME or HOME";
        return create ? ERROR_CANTOPEN : ERROR_SUCCESS;
    }
    LSTATUS answer = connect();
    if (answer == ERROR_FILE_NOT_FOUND) {
        if (!create) return ERROR_SUCCESS;
        answer = createStoreFile(path, problem_);
        if (answer == ERROR_SUCCESS) answer = connect();
    }
    if (answer == ERROR_SUCCESS && generation_ != callGeneration_) answer = ERROR_KEY_DELETED;
    return answer;
}

LSTATUS Store::connect() {
    // Watched before the file is identified, so that no change slips in between.
    watch_.watch(location_.path());
    StoreFile file;
    LSTATUS answer = openStoreFile(location_.path(), file, problem_);
    if (answer != ERROR_SUCCESS) return answer;
    sqlite3* db = file.db;
    const FileIdentity& identity = file.database;
    int rc = SQLITE_OK;
    for (int i = 0; rc == SQLITE_OK && i < StatementCount; ++i)
        if (sqlite3_prepare_v3(db, statementText[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i],
                               nullptr) != SQLITE_OK)
            rc = SQLITE_NOTADB; // tables not as we made them
    if (rc != SQLITE_OK) {
        problem_ = "its tables are not a registry store's";
        finalizeStatements();
        closeStoreFile(file);
        return answerFor(rc);
    }
    if (known_ && identity != identity_) ++generation_; // replaced since refresh()
    if (!connected_ || identity != identity_) pagesChecked_ = false;
    identity_ = identity;
    known_ = connected_ = true;
    file_ = file;
    owner_ = getpid();
    readOnly_ = sqlite3_db_readonly(db, "main") == 1;
    answers_.forget();
    return ERROR_SUCCESS;
}

void Store::finalizeStatements() {
    log_.forget();
    logMade_ = false;
    for (sqlite3_stmt*& s : statements_) {
        sqlite3_finalize(s);
        s = nullptr;
    }
}

void Store::drop() {
    answers_.forget();
    commits_.forget();
    readBegun_ = readBefore_ = false;
    if (!file_.db) return;
    finalizeStatements();
    closeStoreFile(file_); // rolls back what is not committed
    reading_ = 0;
}

void Store::close(LSTATUS reason) {
    if (!file_.db || owner_ != getpid()) return;
    if (batch_ && lost_ == ERROR_SUCCESS) lost_ = reason;
    drop();
}

// A commit counts only while its file is still at the path; otherwise it went
// to a file no process will find again.
LSTATUS Store::confirmFile() {
    if (watch_.quiet() || stillAtPath()) return ERROR_SUCCESS;
    lose();
    return ERROR_KEY_DELETED;
}

// Before the first change this process makes to a file, all of it is read
// once: damage that the lookups would not notice must not be written over.
LSTATUS Store::checkBeforeWriting() {
    if (pagesChecked_) return ERROR_SUCCESS;
    LSTATUS answer = checkStorePages(file_, problem_);
    if (answer == ERROR_BADDB) lose(); // look at the file afresh next time
    pagesChecked_ = answer == ERROR_SUCCESS;
    return answer;
}

// Once per connection, inside its first write transaction: stores made
// before the change log get it then, so that readers need not forget every
// kept answer at each commit of another process.
void Store::makeLog() {
    if (logMade_) return;
    logMade_ = true;
    if (sqlite3_exec(file_.db, ChangeLog::schema, nullptr, nullptr, nullptr) == SQLITE_OK)
        log_.forget(); // looked for again at the next read
}

LSTATUS Store::failed(int rc) {
    problem_ = file_.db ? sqlite3_errmsg(file_.db) : sqlite3_errstr(rc);
    int code = file_.db ? sqlite3_system_errno(file_.db) : 0;
    if (code) problem_ += std::string(" (") + std::strerror(code) + ")";
    if ((rc & 0xff) == SQLITE_READONLY && file_.db) {
        std::string side = sideFilesProblem(file_); // not "attempt to write a readonly database"
        if (!side.empty()) problem_ = side;
    }
    // A write the disk or a size limit refused is no damage to the store.
    // SQLite reports a full disk itself, but not always the cause of a
    // failed write, which a file size limit explains.
    if ((rc & 0xff) == SQLITE_IOERR && (code == ENOSPC || code == EFBIG || code == EDQUOT))
        return ERROR_CANTWRITE;
    rlimit limit{};
    if (file_.db && sqlite3_extended_errcode(file_.db) == SQLITE_IOERR_WRITE &&
        getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        problem_ += "; this process may write files of " + std::to_string(limit.rlim_cur) +
                    " bytes at most";
        return ERROR_CANTWRITE;
    }
    return answerFor(rc);
}

LSTATUS Store::checked(int rc) {
    return rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW ? ERROR_SUCCESS : failed(rc);
}

// The store's file is one this process may only read.
LSTATUS Store::refuseReadOnly() {
    problem_ = "the store is read-only to this process; its file's mode or folder keep it from "
               "writing";
    return ERROR_ACCESS_DENIED;
}

LSTATUS Store::begin() {
    if (readOnly_) return refuseReadOnly();
    if (LSTATUS checked = checkBeforeWriting()) return checked;
    LSTATUS answer = checked(Query(statement(Begin)).step());
    if (answer != ERROR_SUCCESS) return answer;
    makeLog();
    batch_ = writing_ = true;
    lost_ = ERROR_SUCCESS;
    return ERROR_SUCCESS;
}

LSTATUS Store::end(bool commit) {
    LSTATUS answer = lost_;
    if (answer == ERROR_SUCCESS && file_.db) {
        if (commit) answer = checked(Query(statement(Commit)).step());
        if (!sqlite3_get_autocommit(file_.db)) Query(statement(Rollback)).step();
    }
    batch_ = writing_ = false;
    lost_ = ERROR_SUCCESS;
    answers_.forget();
    if (commit && answer == ERROR_SUCCESS) answer = confirmFile();
    return commit ? answer : ERROR_SUCCESS;
}

// Runs body inside one write transaction: committed when it answers
// ERROR_SUCCESS, rolled back otherwise. Inside begin()'s transaction it is a
// savepoint: on failure only body's changes are undone.
template <class Body> LSTATUS Store::transaction(Body body) {
    if (readOnly_) return refuseReadOnly();
    if (batch_) {
        if (lost_ != ERROR_SUCCESS) return lost_;
        LSTATUS answer = checked(Query(statement(Savepoint)).step());
        if (answer == ERROR_SUCCESS) answer = body();
        if (answer == ERROR_SUCCESS) answer = checked(Query(statement(Release)).step());
        if (answer != ERROR_SUCCESS && !sqlite3_get_autocommit(file_.db)) {
            Query(statement(RollbackTo)).step();
            Query(statement(Release)).step();
        }
        // SQLite itself ended the transaction (an I/O error, a full disk).
        if (sqlite3_get_autocommit(file_.db)) lost_ = answer != ERROR_SUCCESS ? answer : ERROR_BUSY;
        return answer;
    }
    if (LSTATUS checked = checkBeforeWriting()) return checked;
    int rc = Query(statement(Begin)).step();
    if (rc != SQLITE_DONE) return failed(rc);
    commits_.writing(file_.db);
    makeLog();
    writing_ = true;
    LSTATUS answer = body();
    writing_ = false;
    if (answer == ERROR_SUCCESS && (rc = Query(statement(Commit)).step()) != SQLITE_DONE)
        answer = failed(rc);
    if (answer == ERROR_SUCCESS)
        commits_.committed(file_.db); // the caller dropped the kept answers it changes
    else if (!sqlite3_get_autocommit(file_.db))
        Query(statement(Rollback)).step();
    if (answer == ERROR_SUCCESS) answer = confirmFile();
    if (answer == ERROR_BADDB) lose(); // look at the file afresh next time
    return answer;
}

LSTATUS Store::checkKey(KeyId key) {
    if (!file_.db) return findRoot(key) ? ERROR_SUCCESS : ERROR_KEY_DELETED;
    Reading reading(*this);
    if (reading.answer() != ERROR_SUCCESS) return reading.answer();
    LSTATUS answer;
    if (!writing_ && answers_.check(key, answer)) return answer;
    if ((answer = beginRead()) != ERROR_SUCCESS) return answer;
    Query query(statement(CheckKey));
    int rc = query.bind(1, key).step();
    answer = rc == SQLITE_ROW    ? ERROR_SUCCESS
             : rc == SQLITE_DONE ? ERROR_KEY_DELETED
                                 : answerFor(rc);
    if (!writing_ && (answer == ERROR_SUCCESS || answer == ERROR_KEY_DELETED))
        answers_.keepCheck(key, answer);
    return answer;
}

// What a lookup that found nothing answers: `absent` while the key exists.
LSTATUS Store::missing(KeyId key, LSTATUS absent) {
    LSTATUS answer = checkKey(key);
    return answer == ERROR_SUCCESS ? absent : answer;
}

// What a lookup answers whose statement ended at `rc` without its row.
LSTATUS Store::noRow(int rc, KeyId key, LSTATUS absent) {
    return rc == SQLITE_DONE ? missing(key, absent) : answerFor(rc);
}

LSTATUS Store::findKey(KeyId base, const std::string& foldedPath, KeyId& id) {
    if (!file_.db) return missing(base, ERROR_FILE_NOT_FOUND);
    Reading reading(*this);
    if (reading.answer() != ERROR_SUCCESS) return reading.answer();
    if (!writing_ && answers_.key(base, foldedPath, id)) return ERROR_SUCCESS;
    if (LSTATUS begun = beginRead()) return begun;
    Query query(statement(FindKey));
    int rc = query.bind(1, foldedPath).bind(2, base).step();
    if (rc != SQLITE_ROW) return noRow(rc, base, ERROR_FILE_NOT_FOUND);
    id = query.integer(0);
    if (!writing_) answers_.keepKey(base, foldedPath, id);
    return ERROR_SUCCESS;
}

LSTATUS Store::queryValue(KeyId key, const std::string& name, StoredValue& value) {
    if (!file_.db) return missing(key, ERROR_FILE_NOT_FOUND);
    Reading reading(*this);
    if (reading.answer() != ERROR_SUCCESS) return reading.answer();
    std::string folded = fold(name);
    if (!writing_)
        if (const auto* kept = answers_.value(key, folded)) {
            value = kept->second;
            return kept->first;
        }
    LSTATUS answer = beginRead();
    if (answer != ERROR_SUCCESS) return answer;
    Query query(statement(QueryValue));
    int rc = query.bind(1, key).bind(2, folded).step();
    if (rc == SQLITE_DONE) {
        answer = ERROR_KEY_DELETED;
    } else if (rc != SQLITE_ROW) {
        return answerFor(rc);
    } else if (query.isNull(0)) {
        answer = ERROR_FILE_NOT_FOUND;
    } else {
        value.type = static_cast<DWORD>(query.integer(0));
        value.data = query.bytes(1);
    }
    if (!writing_) answers_.keepValue(key, folded, answer, value);
    return answer;
}

LSTATUS Store::item(Statement which, KeyId key, DWORD index, const std::string& from, Item& item) {
    if (!file_.db) return missing(key, ERROR_NO_MORE_ITEMS);
    Reading reading(*this);
    if (reading.answer() != ERROR_SUCCESS) return reading.answer();
    if (LSTATUS begun = beginRead()) return begun;
    Query query(statement(which));
    query.bind(1, key);
    if (which == SubKey || which == ValueAt)
        query.bind(2, static_cast<int64_t>(index));
    else
        query.bind(2, from);
    int rc = query.step();
    if (rc != SQLITE_ROW) return noRow(rc, key, ERROR_NO_MORE_ITEMS);
    item.order = query.bytes(0);
    item.value.name = query.bytes(1);
    bool isValue = which == ValueAt || which == ValueFrom || which == ValueAfter;
    item.value.type = isValue ? static_cast<DWORD>(query.integer(2)) : REG_NONE;
    item.value.data = isValue ? query.bytes(3) : std::string();
    return ERROR_SUCCESS;
}

LSTATUS Store::info(KeyId key, KeyInfo& info) {
    info = KeyInfo();
    if (!file_.db) return missing(key, ERROR_SUCCESS);
    Reading reading(*this);
    if (reading.answer() != ERROR_SUCCESS) return reading.answer();
    LSTATUS answer = checkKey(key);
    if (answer == ERROR_SUCCESS) answer = beginRead();
    if (answer != ERROR_SUCCESS) return answer;
    Query keys(statement(SubKeyCount));
    int rc = keys.bind(1, key).step();
    if (rc != SQLITE_ROW) return failed(rc);
    info.subKeys = keys.integer(0);
    info.longestSubKey = keys.integer(1);
    Query values(statement(ValueCount));
    if ((rc = values.bind(1, key).step()) != SQLITE_ROW) return failed(rc);
    info.values = values.integer(0);
    info.longestValueName = values.integer(1);
    info.largestValue = values.integer(2);
    return ERROR_SUCCESS;
}

LSTATUS Store::list(KeyId key, std::vector<StoredValue>& values,
                    std::vector<std::pair<KeyId, std::string>>& subKeys) {
    values.clear();
    subKeys.clear();
    if (!file_.db) return missing(key, ERROR_SUCCESS);
    Reading reading(*this);
    if (reading.answer() != ERROR_SUCCESS) return reading.answer();
    LSTATUS answer = checkKey(key);
    if (answer == ERROR_SUCCESS) answer = beginRead(); // one picture for all of a walk
    if (answer != ERROR_SUCCESS) return answer;
    Query vals(statement(AllValues));
    int rc;
    for (vals.bind(1, key); (rc = vals.step()) == SQLITE_ROW;)
        values.push_back({vals.bytes(0), static_cast<DWORD>(vals.integer(1)), vals.bytes(2)});
    if (rc != SQLITE_DONE) return failed(rc);
    Query keys(statement(AllSubKeys));
    for (keys.bind(1, key); (rc = keys.step()) == SQLITE_ROW;)
        subKeys.emplace_back(keys.integer(0), keys.bytes(1));
    return rc == SQLITE_DONE ? ERROR_SUCCESS : failed(rc);
}

LSTATUS Store::createKey(KeyId base, const std::string& basePath,
                         const std::vector<std::string>& names, KeyId& id, bool& created) {
    // New keys take ids never used before (AUTOINCREMENT), so no kept
    // answer speaks of them.
    return transaction([&]() -> LSTATUS {
        LSTATUS answer = checkKey(base);
        if (answer != ERROR_SUCCESS) return answer;
        std::string path = basePath;
        KeyId parent = base;
        for (const std::string& name : names) {
            path += '\\';
            path += fold(name);
            answer = findKey(parent, path, id);
            created = answer == ERROR_FILE_NOT_FOUND;
            if (created) {
                Query insert(statement(InsertKey));
                int rc = insert.bind(1, parent).bind(2, name).bind(3, path).step();
                if (rc != SQLITE_DONE) return failed(rc);
                id = sqlite3_last_insert_rowid(file_.db);
            } else if (answer != ERROR_SUCCESS) {
                return answer;
            }
            parent = id;
        }
        return ERROR_SUCCESS;
    });
}

LSTATUS Store::setValue(KeyId key, const std::string& name, DWORD type, const BYTE* data,
                        DWORD size) {
    std::string folded = fold(name);
    answers_.changedValue(key, folded);
    return transaction([&]() -> LSTATUS {
        // Most writes rewrite a value that is there. An INSERT ... SELECT
        // would first copy its one row into a temporary table, as SQLite
        // does for an insert into a table with triggers.
        for (Statement which : {UpdateValue, SetValue}) {
            Query query(statement(which));
            query.bind(1, key)
                .bind(2, folded)
                .bind(4, static_cast<int64_t>(type))
                .bind(5, data, size);
            if (which == SetValue) query.bind(3, name);
            int rc = query.step();
            if (rc != SQLITE_DONE) return failed(rc);
            if (sqlite3_changes(file_.db)) return ERROR_SUCCESS;
        }
        return ERROR_KEY_DELETED;
    });
}

LSTATUS Store::deleteValue(KeyId key, const std::string& name) {
    if (!file_.db) return missing(key, ERROR_FILE_NOT_FOUND);
    std::string folded = fold(name);
    answers_.changedValue(key, folded);
    return transaction([&]() -> LSTATUS {
        Query query(statement(DeleteValue));
        int rc = query.bind(1, key).bind(2, folded).step();
        if (rc != SQLITE_DONE) return failed(rc);
        if (sqlite3_changes(file_.db)) return ERROR_SUCCESS;
        return missing(key, ERROR_FILE_NOT_FOUND);
    });
}

LSTATUS Store::deleteKey(KeyId key) {
    if (!file_.db) return ERROR_KEY_DELETED; // only roots exist, and they are never deleted
    answers_.forget();                       // its path, its existence and its values
    return transaction([&]() -> LSTATUS {
        LSTATUS answer = checkKey(key);
        if (answer != ERROR_SUCCESS) return answer;
        int rc = Query(statement(HasChildren)).bind(1, key).step();
        if (rc == SQLITE_ROW) return ERROR_ACCESS_DENIED;
        if (rc != SQLITE_DONE) return failed(rc);
        rc = Query(statement(DeleteValues)).bind(1, key).step();
        if (rc == SQLITE_DONE) rc = Query(statement(DeleteKey)).bind(1, key).step();
        return rc == SQLITE_DONE ? ERROR_SUCCESS : failed(rc);
    });
}

LSTATUS Store::flush() {
    if (file_.db && !readOnly_ && !batch_)
        sqlite3_wal_checkpoint_v2(file_.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return ERROR_SUCCESS;
}

} // namespace hostwin
