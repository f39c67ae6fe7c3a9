#include "store_file.h"

#include "query.h"
#include "roots.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hostwin {

namespace {

// "ctkr" as the application id, and the layout below as version 1: a file
// without both is not ours and is never written.
constexpr int64_t applicationId = 0x63746B72;
constexpr int64_t layoutVersion = 1;

// Written in rollback mode, so that all of it is in the file itself before
// the file is linked into place; the store's mode, WAL, comes last.
const char* const schema = R"(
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
static_assert(applicationId == 1668574066 && layoutVersion == 1, "the schema says the same");
// Run once per root, inside the schema's transaction.
const char* const insertRoot = "INSERT INTO keys VALUES (?1, 0, ?2, ?3)";

std::string pathFromEnvironment() {
    const char* named = std::getenv("CTLKIT_REGISTRY");
    // A relative name is kept from SQLite's special names (":memory:").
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

// The one-row answer of a pragma, or SQLite's failure.
int pragma(sqlite3* db, const char* text, std::string& value) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, text, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        Query query(statement);
        rc = query.step();
        if (rc == SQLITE_ROW) value = query.text(0);
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW ? SQLITE_OK : rc == SQLITE_DONE ? SQLITE_NOTADB : rc;
}

// Tells a store of ours from any other file by what SQLite reads of it; reads
// only, so a file that is not ours is left as it was.
int checkOurs(sqlite3* db, bool thorough) {
    std::string id, version, mode, verdict;
    int rc = pragma(db, "PRAGMA application_id", id);
    if (rc == SQLITE_OK) rc = pragma(db, "PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = pragma(db, "PRAGMA journal_mode", mode);
    if (rc != SQLITE_OK) return rc;
    if (id != std::to_string(applicationId) || version != std::to_string(layoutVersion) ||
        mode != "wal")
        return SQLITE_NOTADB;
    if (!thorough) return SQLITE_OK;
    rc = pragma(db, "PRAGMA quick_check(1)", verdict);
    return rc == SQLITE_OK && verdict != "ok" ? SQLITE_CORRUPT : rc;
}

// The names SQLite gives the log and the index of an open store.
std::string logName(const StoreFile& file) {
    const char* name =
        file.db ? sqlite3_filename_wal(sqlite3_db_filename(file.db, "main")) : nullptr;
    return name ? name : file.name + "-wal";
}
std::string indexName(const StoreFile& file) {
    return file.name + "-shm";
}

// Puts the finished store at `temporary` in place. Creators take turns on
// the folder, so that the log and index a missing store left behind are
// removed only while no store of this path is open anywhere.
LSTATUS linkStore(const std::string& temporary, const std::string& path) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
    int turn = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (turn < 0) return ERROR_CANTOPEN;
    LSTATUS answer = ERROR_SUCCESS;
    if (flock(turn, LOCK_EX) != 0) {
        answer = ERROR_CANTOPEN;
    } else if (access(path.c_str(), F_OK) != 0) {
        for (const char* suffix : {"-wal", "-shm"}) unlink((path + suffix).c_str());
        if (link(temporary.c_str(), path.c_str()) != 0 && errno != EEXIST &&
            renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0 &&
            errno != EEXIST)
            answer = ERROR_CANTOPEN;
    }
    ::close(turn); // releases the turn
    return answer;
}

void removeDatabase(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) unlink((path + suffix).c_str());
}

} // namespace

bool StoreLocation::refresh() {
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
    if (same) return false;
    std::string path = pathFromEnvironment();
    if (path == path_) return false;
    path_ = path;
    return true;
}

LSTATUS identify(const std::string& path, FileIdentity& identity) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? ERROR_FILE_NOT_FOUND : ERROR_CANTOPEN;
    identity = FileIdentity{info.st_dev, info.st_ino};
    return ERROR_SUCCESS;
}

LSTATUS openStoreFile(const std::string& path, const FileIdentity* checked, StoreFile& file) {
    FileIdentity before, after;
    LSTATUS answer = identify(path, before);
    if (answer != ERROR_SUCCESS) return answer;
    sqlite3* opened = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    StoreFile opening{opened, path, before, {}, {}};
    if (rc == SQLITE_OK) {
        sqlite3_busy_handler(opened, waitBusy, nullptr);
        if (const char* name = sqlite3_db_filename(opened, "main")) opening.name = name;
        rc = checkOurs(opened, !checked || *checked != before);
        // Its log and index exist once it has been read (if it is a WAL
        // database), and while this connection lives no other removes them.
        identify(logName(opening), opening.log);
        identify(indexName(opening), opening.index);
    }
    // Each commit reaches the log before the call returns; the log is synced
    // at checkpoints, as is usual for WAL. The page cache may grow to 16 MiB,
    // so that lookups stay in memory for stores of many values.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(opened, "PRAGMA synchronous = NORMAL; PRAGMA cache_size = -16384",
                          nullptr, nullptr, nullptr);
    // The file opened is the one that was at the path before and after.
    if (rc == SQLITE_OK && (identify(path, after) != ERROR_SUCCESS || after != before))
        rc = SQLITE_BUSY;
    if (rc != SQLITE_OK) {
        closeStoreFile(opening);
        return rc == SQLITE_CANTOPEN && identify(path, after) == ERROR_FILE_NOT_FOUND
                   ? ERROR_FILE_NOT_FOUND
                   : answerFor(rc);
    }
    file = opening;
    return ERROR_SUCCESS;
}

void closeStoreFile(StoreFile& file) {
    if (!file.db) return;
    // SQLite keeps the log of a store that was moved or deleted, under the
    // name the file at the path now goes by; the next opener would read our
    // pages as its own. The log is emptied into our file first.
    // It waits a moment at most for readers of the old store.
    FileIdentity now;
    if (identify(file.name, now) != ERROR_SUCCESS || now != file.database) {
        sqlite3_busy_timeout(file.db, 100);
        sqlite3_wal_checkpoint_v2(file.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    FileIdentity log, index;
    if (identify(logName(file), log) != ERROR_SUCCESS || log != file.log ||
        identify(indexName(file), index) != ERROR_SUCCESS || index != file.index) {
        int keep = 1;
        sqlite3_file_control(file.db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    }
    sqlite3_close_v2(file.db);
    file.db = nullptr;
}

LSTATUS createStoreFile(const std::string& path) {
    if (!makeFolders(path)) return ERROR_CANTOPEN;
    // The temporary file is ours alone until it is linked into place; SQLite
    // opens it after mkstemp has closed it.
    std::string temporary = path + ".new-XXXXXX";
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
    std::string mode;
    if (rc == SQLITE_OK && (rc = pragma(db, "PRAGMA journal_mode = WAL", mode)) == SQLITE_OK &&
        mode != "wal")
        rc = SQLITE_IOERR;
    if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_IOERR;
    LSTATUS answer = answerFor(rc);
    if (answer == ERROR_SUCCESS) answer = linkStore(temporary, path);
    removeDatabase(temporary);
    return answer;
}

} // namespace hostwin
