#include "store.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hostwin {

namespace {

// "ctkr" in the header's application field, and the layout below as version 1:
// a file without both is not ours and is never written.
constexpr uint32_t applicationId = 0x63746B72;
constexpr uint32_t layoutVersion = 1;

const char* const schema = R"(
PRAGMA journal_mode = WAL;
PRAGMA application_id = 1668574066;
PRAGMA user_version = 1;
BEGIN;
CREATE TABLE keys(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    parent INTEGER NOT NULL,
    name BLOB NOT NULL,
    path BLOB NOT NULL UNIQUE);
CREATE INDEX keys_by_parent ON keys(parent, path);
CREATE TABLE vals(
    key INTEGER NOT NULL,
    fold BLOB NOT NULL,
    name BLOB NOT NULL,
    type INTEGER NOT NULL,
    data BLOB NOT NULL,
    PRIMARY KEY(key, fold)) WITHOUT ROWID;
)";
// Run once per root, inside the schema's transaction.
const char* const insertRoot = "INSERT INTO keys VALUES (?1, 0, ?2, ?3)";

// Indexed by Store::Statement.
const char* const statementText[] = {
    "SELECT 1 FROM keys WHERE id = ?1",
    "SELECT id FROM keys WHERE path = ?1 AND EXISTS (SELECT 1 FROM keys WHERE id = ?2)",
    "SELECT v.type, v.data FROM keys k LEFT JOIN vals v ON v.key = k.id AND v.fold = ?2 "
    "WHERE k.id = ?1",
    "SELECT name FROM keys WHERE parent = ?1 ORDER BY path LIMIT 1 OFFSET ?2",
    "SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY fold LIMIT 1 OFFSET ?2",
    "INSERT INTO keys(parent, name, path) VALUES (?1, ?2, ?3)",
    "INSERT INTO vals(key, fold, name, type, data) SELECT ?1, ?2, ?3, ?4, ?5 "
    "WHERE EXISTS (SELECT 1 FROM keys WHERE id = ?1) "
    "ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data",
    "DELETE FROM vals WHERE key = ?1 AND fold = ?2",
    "SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1",
    "DELETE FROM vals WHERE key = ?1",
    "DELETE FROM keys WHERE id = ?1",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "SAVEPOINT change",
    "RELEASE change",
    "ROLLBACK TO change",
};
static_assert(sizeof statementText / sizeof *statementText == Store::StatementCount,
              "one text per statement");

LSTATUS answerFor(int rc) {
    switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return ERROR_SUCCESS;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ERROR_BUSY;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return ERROR_ACCESS_DENIED;
    case SQLITE_NOMEM:
    case SQLITE_TOOBIG:
        return ERROR_NOT_ENOUGH_MEMORY;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return ERROR_BADDB;
    case SQLITE_CANTOPEN:
        return ERROR_CANTOPEN;
    case SQLITE_FULL:
        return ERROR_CANTWRITE;
    default:
        return ERROR_REGISTRY_IO_FAILED;
    }
}

// One use of a prepared statement; resets it when done.
class Query {
public:
    explicit Query(sqlite3_stmt* statement) : s_(statement) {}
    ~Query() { sqlite3_reset(s_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& bind(int index, int64_t value) {
        sqlite3_bind_int64(s_, index, value);
        return *this;
    }
    Query& bind(int index, const std::string& bytes) {
        return bind(index, bytes.data(), bytes.size());
    }
    Query& bind(int index, const void* data, size_t size) {
        int rc = size == 0 ? sqlite3_bind_zeroblob(s_, index, 0) // a null pointer would bind NULL
                           : sqlite3_bind_blob64(s_, index, data, size, SQLITE_STATIC);
        if (rc != SQLITE_OK) failed_ = rc; // too big, say
        return *this;
    }
    int step() { return failed_ != SQLITE_OK ? failed_ : sqlite3_step(s_); }
    bool isNull(int column) { return sqlite3_column_type(s_, column) == SQLITE_NULL; }
    int64_t integer(int column) { return sqlite3_column_int64(s_, column); }
    std::string bytes(int column) {
        const void* data = sqlite3_column_blob(s_, column);
        int size = sqlite3_column_bytes(s_, column);
        return data ? std::string(static_cast<const char*>(data), size) : std::string();
    }

private:
    sqlite3_stmt* s_;
    int failed_ = SQLITE_OK;
};

// Where the store lives: $CTLKIT_REGISTRY, else under $XDG_STATE_HOME, else
// under the home folder. A relative name is kept from SQLite's special names.
std::string storePath() {
    const char* named = std::getenv("CTLKIT_REGISTRY");
    if (named && *named) return named[0] == '/' ? named : std::string("./") + named;
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') return std::string(state) + "/ctlkit/registry.db";
    std::string home;
    if (const char* variable = std::getenv("HOME")) home = variable;
    if (home.empty()) {
        passwd entry;
        passwd* found = nullptr;
        char buffer[4096];
        if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found)
            home = found->pw_dir;
    }
    return home.empty() ? std::string() : home + "/.local/state/ctlkit/registry.db";
}

uint32_t bigEndian32(const unsigned char* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

// Tells a store of ours from anything else by its header alone, before
// SQLite opens it (SQLite would take an empty file for a new database).
LSTATUS checkHeader(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_CANTOPEN;
    unsigned char header[100];
    ssize_t got = pread(fd, header, sizeof header, 0);
    ::close(fd);
    if (got != static_cast<ssize_t>(sizeof header)) return ERROR_BADDB;
    if (std::memcmp(header, "SQLite format 3", 16) != 0) return ERROR_BADDB;
    bool wal = header[18] == 2 && header[19] == 2;
    if (!wal || bigEndian32(header + 68) != applicationId ||
        bigEndian32(header + 60) != layoutVersion)
        return ERROR_BADDB;
    return ERROR_SUCCESS;
}

// Waits out another process's transaction: short naps first, about ten
// seconds in all.
int waitBusy(void*, int attempt) {
    if (attempt > 10050) return 0;
    usleep(attempt < 50 ? 20 * (attempt + 1) : 1000);
    return 1;
}

// Makes the folders above `path` that are missing, owner-only.
bool makeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat info;
    size_t last = path.rfind('/');
    return last == std::string::npos ||
           (stat(path.substr(0, last ? last : 1).c_str(), &info) == 0 && S_ISDIR(info.st_mode));
}

// Entries each cache map holds at most before it is emptied.
constexpr size_t cacheLimit = 16384;

template <class Map, class Key, class Value> void remember(Map& map, Key&& key, Value&& value) {
    if (map.size() >= cacheLimit) map.clear();
    map.emplace(std::forward<Key>(key), std::forward<Value>(value));
}

std::string cacheKey(KeyId key, const std::string& name) {
    return std::to_string(key) + '|' + name;
}

void removeDatabase(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) unlink((path + suffix).c_str());
}

} // namespace

std::string fold(const std::string& name) {
    std::string folded = name;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

void Store::refresh() {
    // The path depends on three variables; it is worked out again only when
    // one of them changes.
    const char* const names[] = {"CTLKIT_REGISTRY", "XDG_STATE_HOME", "HOME"};
    bool same = resolved_;
    resolved_ = true;
    for (int i = 0; i < 3; ++i) {
        const char* value = std::getenv(names[i]);
        if (!value) value = "";
        if (environment_[i] != value) {
            environment_[i] = value;
            same = false;
        }
    }
    if (same) return;
    std::string path = storePath();
    if (path != path_) {
        drop();
        path_ = path;
        ++generation_;
    }
}

// A forked child: the parent's connection and its locks are not ours to use
// or to close; the child opens its own when it needs one.
void Store::forked() {
    unwatch();
    db_ = nullptr;
    std::fill(std::begin(statements_), std::end(statements_), nullptr);
}

LSTATUS Store::open(bool create) {
    if (db_) return ERROR_SUCCESS;
    if (path_.empty()) return create ? ERROR_CANTOPEN : ERROR_SUCCESS;
    LSTATUS answer = connect();
    if (answer == ERROR_FILE_NOT_FOUND) {
        if (!create) return ERROR_SUCCESS;
        answer = createFile();
        if (answer == ERROR_SUCCESS) answer = connect();
    }
    return answer;
}

LSTATUS Store::connect() {
    LSTATUS answer = checkHeader(path_);
    if (answer != ERROR_SUCCESS) return answer;
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_handler(db, waitBusy, nullptr);
        // Each commit reaches the log before the call returns; the log is
        // synced at checkpoints, as is usual for WAL.
        rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(check);
            const unsigned char* verdict = sqlite3_column_text(check, 0);
            bool sound =
                rc == SQLITE_ROW && verdict && std::strcmp((const char*)verdict, "ok") == 0;
            if (rc == SQLITE_ROW) rc = sound ? sqlite3_step(check) : SQLITE_CORRUPT;
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        sqlite3_finalize(check);
    }
    for (int i = 0; rc == SQLITE_OK && i < StatementCount; ++i)
        if (sqlite3_prepare_v3(db, statementText[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i],
                               nullptr) != SQLITE_OK)
            rc = SQLITE_NOTADB; // tables not as we made them
    if (rc != SQLITE_OK) {
        finalizeStatements();
        sqlite3_close_v2(db);
        return answerFor(rc);
    }
    db_ = db;
    owner_ = getpid();
    readOnly_ = sqlite3_db_readonly(db, "main") == 1;
    if (!readOnly_) watch();
    return ERROR_SUCCESS;
}

// Builds the store under a temporary name and links it into place, so that
// no process ever sees a half-made store; if another process got there
// first, its store is kept.
LSTATUS Store::createFile() {
    if (!makeFolders(path_)) return ERROR_CANTOPEN;
    std::string temporary = path_ + ".new-XXXXXX";
    int fd = mkstemp(&temporary[0]);
    if (fd < 0) return ERROR_CANTOPEN;
    ::close(fd);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, schema, nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, insertRoot, -1, &insert, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < rootCount(); ++i) {
        const hostwin_root_key& root = rootAt(i);
        std::string name = root.name;
        rc = Query(insert).bind(1, rootId(root)).bind(2, name).bind(3, fold(name)).step();
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(insert);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_IOERR;
    LSTATUS answer = answerFor(rc);
    if (answer == ERROR_SUCCESS && link(temporary.c_str(), path_.c_str()) != 0 && errno != EEXIST &&
        renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE) != 0 &&
        errno != EEXIST)
        answer = ERROR_CANTOPEN;
    removeDatabase(temporary);
    return answer;
}

void Store::finalizeStatements() {
    for (sqlite3_stmt*& s : statements_) {
        sqlite3_finalize(s);
        s = nullptr;
    }
}

void Store::drop() {
    unwatch();
    if (db_) {
        finalizeStatements();
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void Store::close(LSTATUS reason) {
    if (!db_ || owner_ != getpid()) return;
    if (batch_ && lost_ == ERROR_SUCCESS) lost_ = reason;
    drop(); // closing rolls back what is not committed
}

LSTATUS Store::begin() {
    if (readOnly_) return ERROR_ACCESS_DENIED;
    LSTATUS answer = answerFor(Query(statement(Begin)).step());
    if (answer != ERROR_SUCCESS) return answer;
    batch_ = writing_ = true;
    lost_ = ERROR_SUCCESS;
    return ERROR_SUCCESS;
}

LSTATUS Store::end(bool commit) {
    LSTATUS answer = lost_;
    if (answer == ERROR_SUCCESS && db_) {
        if (commit) answer = answerFor(Query(statement(Commit)).step());
        if (!sqlite3_get_autocommit(db_)) Query(statement(Rollback)).step();
    }
    batch_ = writing_ = false;
    lost_ = ERROR_SUCCESS;
    forget();
    return commit ? answer : ERROR_SUCCESS;
}

// Runs body inside one write transaction: committed when it answers
// ERROR_SUCCESS, rolled back otherwise. Inside begin()'s transaction it is a
// savepoint: on failure only body's changes are undone.
template <class Body> LSTATUS Store::transaction(Body body) {
    if (readOnly_) return ERROR_ACCESS_DENIED;
    if (batch_) {
        if (lost_ != ERROR_SUCCESS) return lost_;
        LSTATUS answer = answerFor(Query(statement(Savepoint)).step());
        if (answer == ERROR_SUCCESS) answer = body();
        if (answer == ERROR_SUCCESS) answer = answerFor(Query(statement(Release)).step());
        if (answer != ERROR_SUCCESS && !sqlite3_get_autocommit(db_)) {
            Query(statement(RollbackTo)).step();
            Query(statement(Release)).step();
        }
        if (sqlite3_get_autocommit(db_)) lost_ = answer != ERROR_SUCCESS ? answer : ERROR_BUSY;
        return answer;
    }
    LSTATUS answer = answerFor(Query(statement(Begin)).step());
    if (answer != ERROR_SUCCESS) return answer;
    writing_ = true;
    answer = body();
    writing_ = false;
    if (answer == ERROR_SUCCESS) answer = answerFor(Query(statement(Commit)).step());
    if (answer != ERROR_SUCCESS && !sqlite3_get_autocommit(db_)) Query(statement(Rollback)).step();
    if (answer == ERROR_BADDB) drop(); // look at the file afresh next time
    return answer;
}

// Every commit, by any process, rewrites the header of the index that
// SQLite shares between processes in the -shm file beside the store: two
// copies of 48 bytes, the second written first. While the header reads as it
// did when the cache was filled, the store is unchanged and the cache holds.
// The file stays in place while this process has the store open.
void Store::watch() {
    int fd = ::open((path_ + "-shm").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info;
    void* head = MAP_FAILED;
    if (fstat(fd, &info) == 0 && info.st_size >= 4096)
        head = mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (head != MAP_FAILED) shm_ = static_cast<const unsigned char*>(head);
}

void Store::unwatch() {
    if (shm_) munmap(const_cast<unsigned char*>(shm_), 4096);
    shm_ = nullptr;
    forget();
}

void Store::forget() {
    knownKeys_.clear();
    checkedKeys_.clear();
    knownValues_.clear();
}

// Empties the cache if the store may have changed since it was filled, and
// answers whether the cache may be used now.
bool Store::cacheUsable() {
    if (!shm_ || writing_) return false;
    unsigned char first[48], second[48];
    std::memcpy(first, shm_, sizeof first);
    std::atomic_thread_fence(std::memory_order_acquire);
    std::memcpy(second, shm_ + 48, sizeof second);
    bool settled = std::memcmp(first, second, sizeof first) == 0 && first[12] == 1;
    if (settled && std::memcmp(first, seen_, sizeof first) == 0) return true;
    forget();
    if (settled) std::memcpy(seen_, first, sizeof seen_);
    return settled;
}

LSTATUS Store::checkKey(KeyId key) {
    if (!db_) return findRoot(key) ? ERROR_SUCCESS : ERROR_KEY_DELETED;
    bool cached = cacheUsable();
    if (cached) {
        auto known = checkedKeys_.find(key);
        if (known != checkedKeys_.end()) return known->second;
    }
    Query query(statement(CheckKey));
    int rc = query.bind(1, key).step();
    LSTATUS answer = rc == SQLITE_ROW    ? ERROR_SUCCESS
                     : rc == SQLITE_DONE ? ERROR_KEY_DELETED
                                         : answerFor(rc);
    if (cached && (answer == ERROR_SUCCESS || answer == ERROR_KEY_DELETED))
        remember(checkedKeys_, key, answer);
    return answer;
}

// What a lookup that found nothing answers: `absent` while the key exists.
LSTATUS Store::missing(KeyId key, LSTATUS absent) {
    LSTATUS answer = checkKey(key);
    return answer == ERROR_SUCCESS ? absent : answer;
}

LSTATUS Store::findKey(KeyId base, const std::string& foldedPath, KeyId& id) {
    if (!db_) return missing(base, ERROR_FILE_NOT_FOUND);
    bool cached = cacheUsable();
    std::string known = cached ? cacheKey(base, foldedPath) : std::string();
    if (cached) {
        auto found = knownKeys_.find(known);
        if (found != knownKeys_.end()) {
            id = found->second;
            return ERROR_SUCCESS;
        }
    }
    int rc;
    {
        Query query(statement(FindKey));
        rc = query.bind(1, foldedPath).bind(2, base).step();
        if (rc == SQLITE_ROW) {
            id = query.integer(0);
            if (cached) remember(knownKeys_, std::move(known), id);
            return ERROR_SUCCESS;
        }
    }
    if (rc != SQLITE_DONE) return answerFor(rc);
    return missing(base, ERROR_FILE_NOT_FOUND);
}

LSTATUS Store::queryValue(KeyId key, const std::string& name, StoredValue& value) {
    if (!db_) return missing(key, ERROR_FILE_NOT_FOUND);
    bool cached = cacheUsable();
    std::string folded = fold(name);
    std::string known = cached ? cacheKey(key, folded) : std::string();
    if (cached) {
        auto found = knownValues_.find(known);
        if (found != knownValues_.end()) {
            value = found->second.second;
            return found->second.first;
        }
    }
    LSTATUS answer = ERROR_SUCCESS;
    {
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
    }
    if (cached) remember(knownValues_, std::move(known), std::make_pair(answer, value));
    return answer;
}

LSTATUS Store::subKey(KeyId key, DWORD index, std::string& name) {
    if (!db_) return missing(key, ERROR_NO_MORE_ITEMS);
    int rc;
    {
        Query query(statement(SubKey));
        rc = query.bind(1, key).bind(2, static_cast<int64_t>(index)).step();
        if (rc == SQLITE_ROW) {
            name = query.bytes(0);
            return ERROR_SUCCESS;
        }
    }
    if (rc != SQLITE_DONE) return answerFor(rc);
    return missing(key, ERROR_NO_MORE_ITEMS);
}

LSTATUS Store::value(KeyId key, DWORD index, StoredValue& value) {
    if (!db_) return missing(key, ERROR_NO_MORE_ITEMS);
    int rc;
    {
        Query query(statement(ValueAt));
        rc = query.bind(1, key).bind(2, static_cast<int64_t>(index)).step();
        if (rc == SQLITE_ROW) {
            value.name = query.bytes(0);
            value.type = static_cast<DWORD>(query.integer(1));
            value.data = query.bytes(2);
            return ERROR_SUCCESS;
        }
    }
    if (rc != SQLITE_DONE) return answerFor(rc);
    return missing(key, ERROR_NO_MORE_ITEMS);
}

LSTATUS Store::createKey(KeyId base, const std::string& basePath,
                         const std::vector<std::string>& names, KeyId& id, bool& created) {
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
                if (rc != SQLITE_DONE) return answerFor(rc);
                id = sqlite3_last_insert_rowid(db_);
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
    return transaction([&]() -> LSTATUS {
        Query query(statement(SetValue));
        int rc = query.bind(1, key)
                     .bind(2, fold(name))
                     .bind(3, name)
                     .bind(4, static_cast<int64_t>(type))
                     .bind(5, data, size)
                     .step();
        if (rc != SQLITE_DONE) return answerFor(rc);
        return sqlite3_changes(db_) ? ERROR_SUCCESS : ERROR_KEY_DELETED;
    });
}

LSTATUS Store::deleteValue(KeyId key, const std::string& name) {
    if (!db_) return missing(key, ERROR_FILE_NOT_FOUND);
    return transaction([&]() -> LSTATUS {
        Query query(statement(DeleteValue));
        int rc = query.bind(1, key).bind(2, fold(name)).step();
        if (rc != SQLITE_DONE) return answerFor(rc);
        if (sqlite3_changes(db_)) return ERROR_SUCCESS;
        return missing(key, ERROR_FILE_NOT_FOUND);
    });
}

LSTATUS Store::deleteKey(KeyId key) {
    if (!db_) return ERROR_KEY_DELETED; // only roots exist, and they are never deleted
    return transaction([&]() -> LSTATUS {
        LSTATUS answer = checkKey(key);
        if (answer != ERROR_SUCCESS) return answer;
        int rc = Query(statement(HasChildren)).bind(1, key).step();
        if (rc == SQLITE_ROW) return ERROR_ACCESS_DENIED;
        if (rc != SQLITE_DONE) return answerFor(rc);
        rc = Query(statement(DeleteValues)).bind(1, key).step();
        if (rc == SQLITE_DONE) rc = Query(statement(DeleteKey)).bind(1, key).step();
        return rc == SQLITE_DONE ? ERROR_SUCCESS : answerFor(rc);
    });
}

LSTATUS Store::flush() {
    if (db_ && !readOnly_ && !batch_)
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return ERROR_SUCCESS;
}

} // namespace hostwin
