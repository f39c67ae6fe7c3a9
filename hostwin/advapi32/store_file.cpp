#include "store_file.h"

#include "query.h"
#include "roots.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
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
    // A relative name is taken from the folder the process is in now, once,
    // so that a later chdir does not move the store.
    if (named && *named) {
        if (named[0] == '/') return named;
        char here[4096];
        return getcwd(here, sizeof here) ? std::string(here) + "/" + named : std::string();
    }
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

// Waits out another process's transaction or lock: short naps first, about
// ten seconds in all. False once the wait is over.
bool nap(int attempt) {
    if (attempt > 10050) return false;
    usleep(attempt < 50 ? 20 * (attempt + 1) : 1000);
    return true;
}

int waitBusy(void*, int attempt) {
    return nap(attempt) ? 1 : 0;
}

// The folder `path` names a file in.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
}

// Makes the folders above `path` that are missing, owner-only.
bool makeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat info;
    return stat(folderOf(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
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

// Tells a store of ours from any other file by what SQLite reads of its
// first page; reads only, so a file that is not ours is left as it was.
// `empty` when SQLite read it as a database without a page.
int checkOurs(sqlite3* db, bool& empty, std::string& why) {
    std::string id, version, mode, pages;
    int rc = pragma(db, "PRAGMA application_id", id);
    if (rc == SQLITE_OK) rc = pragma(db, "PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = pragma(db, "PRAGMA journal_mode", mode);
    if (rc == SQLITE_OK) rc = pragma(db, "PRAGMA page_count", pages);
    if (rc != SQLITE_OK) return rc;
    empty = pages == "0";
    if (id != std::to_string(applicationId) || version != std::to_string(layoutVersion))
        return SQLITE_NOTADB;
    if (mode != "wal") {
        // Programs of ours learn of each other's commits through the log.
        why = "it is a registry store in SQLite's rollback-journal mode (\"" + mode +
              "\"; a copy made with VACUUM INTO is), which programs cannot share; the sqlite3 "
              "command's \"PRAGMA journal_mode = WAL\" on it, with no program using it, makes "
              "it the store again";
        return SQLITE_NOTADB;
    }
    return SQLITE_OK;
}

// SQLite makes the log and the index with the store's mode. Made while the
// store was read-only (by a reader), they would refuse every later writer,
// the sqlite3 command too, once the store is writable again; so ours get
// their owner's write bit back. Only their mode changes: no file is opened.
void keepSideFilesWritable(const std::string& name, const std::string& log) {
    for (const std::string& side : {log, name + "-shm"}) {
        struct stat info;
        if (lstat(side.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
            !(info.st_mode & S_IWUSR))
            chmod(side.c_str(), (info.st_mode & 07777) | S_IWUSR);
    }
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

// Creators, openers and closers of a store take turns on its folder (a lock
// on the folder itself, never on one of SQLite's files), so that the side
// files beside a store are made, set aside or removed by one process at a
// time. The turn is waited for as long as any other lock.
class Turn {
public:
    Turn(const std::string& path, const char* doing) {
        fd_ = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) {
            problem_ = "its folder cannot be opened: " + std::string(std::strerror(errno));
            return;
        }
        for (int attempt = 0; flock(fd_, LOCK_EX | LOCK_NB) != 0; ++attempt)
            if ((errno != EWOULDBLOCK && errno != EINTR) || !nap(attempt)) {
                problem_ = errno == EWOULDBLOCK ? std::string("another process kept its folder "
                                                              "locked while ") +
                                                      doing + " it"
                                                : "its folder cannot be locked: " +
                                                      std::string(std::strerror(errno));
                return;
            }
        held_ = true;
    }
    ~Turn() {
        if (fd_ >= 0) ::close(fd_); // gives the turn back
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

    bool held() const { return held_; }
    bool timedOut() const { return fd_ >= 0 && !held_; }
    // Why the turn was not had.
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    bool held_ = false;
    std::string problem_;
};

// SQLite names a store's log and index after its path, not its file: a
// store renamed over another finds the old one's side files under its own
// names, and would read the old store's pages laid over its own. So ours are
// marked with the file they serve, in an extended attribute read and written
// by name (no file is opened). Where the file system keeps no such
// attributes, side files go unmarked and are taken as the store's own, as
// SQLite takes them.
const char* const markAttribute = "user.ctlkit.store";

std::string markFor(const FileIdentity& store) {
    return std::to_string(store.device) + " " + std::to_string(store.inode) + " " +
           std::to_string(store.birth);
}

// Empty when the file has no mark or is not there.
std::string markOn(const std::string& side) {
    char text[96];
    ssize_t size = lgetxattr(side.c_str(), markAttribute, text, sizeof text);
    return size > 0 ? std::string(text, size) : std::string();
}

// Where a log left by a replaced store is kept: a name SQLite never reads,
// worked out from the log itself so that the programs that wrote it can
// remove it once its pages are back in their store.
std::string asideName(const std::string& log, const FileIdentity& identity) {
    return log + ".replaced-" + std::to_string(identity.inode);
}

// Removes the names beside `path` that begin with its own name and then
// `ending`, and whose rest `matches` takes.
template <class Matches>
void removeBeside(const std::string& path, const std::string& ending, Matches matches) {
    std::string prefix = path.substr(path.rfind('/') + 1) + ending;
    DIR* dir = opendir(folderOf(path).c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) == 0 && matches(name.substr(prefix.size())))
            unlinkat(dirfd(dir), name.c_str(), 0);
    }
    closedir(dir);
}

// Logs set aside before, by name. Their programs need no name to empty them
// into their store, so a name is left only by programs that ended without
// doing so (killed): what it holds goes to no file that can be opened again.
void removeEarlierAside(const std::string& log) {
    removeBeside(log, ".replaced-", [](const std::string& inode) {
        return !inode.empty() && inode.find_first_not_of("0123456789") == std::string::npos;
    });
}

// Side files marked for another file were left at these names by a store
// since replaced; the programs that still have it keep them through their
// descriptors, and this store gets fresh ones. The index holds nothing that
// is not in the log; a log that still holds pages is kept aside rather than
// lost. False when they cannot be moved (`problem` says why): the store must
// not be read with them.
bool setAsideForeign(const std::string& log, const std::string& index, const std::string& mark,
                     std::string& problem) {
    std::string onLog = markOn(log), onIndex = markOn(index);
    if ((onLog.empty() || onLog == mark) && (onIndex.empty() || onIndex == mark)) return true;
    removeEarlierAside(log);
    FileIdentity identity;
    bool moved =
        identify(log, identity) != ERROR_SUCCESS ||
        (identity.size == 0 ? unlink(log.c_str()) == 0
                            : renameat2(AT_FDCWD, log.c_str(), AT_FDCWD,
                                        asideName(log, identity).c_str(), RENAME_NOREPLACE) == 0);
    moved = moved && (unlink(index.c_str()) == 0 || errno == ENOENT);
    if (!moved)
        problem = "the log and index of the store it replaced cannot be set aside: " +
                  std::string(std::strerror(errno));
    return moved;
}

// Marks the side files SQLite made or found for this store, unless marked.
void markSideFiles(const std::string& log, const std::string& index, const std::string& mark) {
    for (const std::string* side : {&log, &index})
        lsetxattr(side->c_str(), markAttribute, mark.data(), mark.size(), XATTR_CREATE);
}

// Puts the finished store at `temporary` in place, never over another, and
// without giving it a second name even for a moment where the file system
// allows (a store with two names is refused).
bool placeStore(const std::string& temporary, const std::string& path) {
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST) return true;
    return errno == EINVAL && link(temporary.c_str(), path.c_str()) == 0;
}

void removeDatabase(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) unlink((path + suffix).c_str());
}

std::string problemOf(sqlite3* db, int rc) {
    // SQLite says "attempt to write" also to a reader that cannot make them.
    if (db && sqlite3_extended_errcode(db) == SQLITE_READONLY_DIRECTORY)
        return "its folder is read-only to this process, and SQLite reads a store only through "
               "the log and index that it makes beside it";
    // There SQLite says that a file is missing: the index it could not make.
    struct statvfs system;
    const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
    if (name && *name && ((rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_READONLY) &&
        statvfs(name, &system) == 0 && (system.f_flag & ST_RDONLY))
        return "it is on a read-only file system, and SQLite reads a store only through the log "
               "and index that it makes beside it";
    std::string problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    int code = db ? sqlite3_system_errno(db) : 0;
    if (code) problem += std::string(" (") + std::strerror(code) + ")";
    return problem;
}

// A creator that died left its half-made store under a temporary name, with
// SQLite's journal beside it; one that lives has the turn, which the caller
// has now, so every such file is a dead one's and goes. Other names in the
// folder are left alone.
void removeHalfMade(const std::string& path) {
    removeBeside(path, ".new-", [](const std::string& rest) {
        // mkstemp's six letters, then nothing or one of SQLite's endings
        if (rest.size() < 6 || !std::all_of(rest.begin(), rest.begin() + 6, [](char c) {
                return std::isalnum(static_cast<unsigned char>(c));
            }))
            return false;
        std::string ending = rest.substr(6);
        return ending.empty() || ending == "-journal" || ending == "-wal" || ending == "-shm";
    });
}

// SQLite takes a path that leaves room for its journal's ending within its
// longest name; a store is made under its path with a longer ending first.
const char* const temporaryEnding = ".new-XXXXXX";
bool fitsSQLite(const std::string& path, size_t ending, std::string& problem) {
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    size_t longest = vfs ? static_cast<size_t>(vfs->mxPathname) : 512;
    longest -= std::min(longest, std::strlen("-journal") + ending);
    if (path.size() <= longest) return true;
    problem = "its path is " + std::to_string(path.size()) + " bytes long; SQLite " +
              (ending ? "makes" : "opens") + " a store at a path of " + std::to_string(longest) +
              " bytes at most";
    return false;
}

// Builds the store under a temporary name, ours alone until it is put at
// `path` (SQLite opens it after mkstemp has closed it); the caller has the turn.
LSTATUS buildStoreFile(const std::string& path, std::string& problem) {
    std::string temporary = path + temporaryEnding;
    int fd = mkstemp(&temporary[0]);
    if (fd < 0) {
        problem = "it cannot be made: " + std::string(std::strerror(errno));
        return ERROR_CANTOPEN;
    }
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
    if (rc != SQLITE_OK) problem = "it cannot be made: " + problemOf(db, rc);
    if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_IOERR;
    LSTATUS answer = answerFor(rc);
    if (answer == ERROR_SUCCESS) {
        for (const char* suffix : {"-wal", "-shm"}) unlink((path + suffix).c_str());
        if (!placeStore(temporary, path)) {
            problem = "it cannot be put in place: " + std::string(std::strerror(errno));
            answer = ERROR_CANTOPEN;
        }
    }
    removeDatabase(temporary);
    return answer;
}

} // namespace

bool StoreLocation::refresh() {
    // The path depends on three variables, each only while those before it
    // leave it open (as pathFromEnvironment reads them); it is worked out
    // again only when one that counts changes. Each getenv reads the whole
    // environment, and every call looks.
    const char* const names[] = {"CTLKIT_REGISTRY", "XDG_STATE_HOME", "HOME"};
    bool same = resolved_;
    resolved_ = true;
    bool decided = false;
    for (int i = 0; i < 3; ++i) {
        const char* value = decided ? nullptr : std::getenv(names[i]);
        if (!value) value = "";
        decided = decided || (i == 0 ? *value != '\0' : *value == '/');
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
    struct statx info;
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? ERROR_FILE_NOT_FOUND : ERROR_CANTOPEN;
    identity.device = makedev(info.stx_dev_major, info.stx_dev_minor);
    identity.inode = info.stx_ino;
    identity.links = info.stx_nlink;
    identity.regular = S_ISREG(info.stx_mode);
    identity.size = static_cast<off_t>(info.stx_size);
    identity.birth = info.stx_mask & STATX_BTIME
                         ? info.stx_btime.tv_sec * 1000000000LL + info.stx_btime.tv_nsec
                         : 0;
    return ERROR_SUCCESS;
}

namespace {

// Closes the connection, the turn held when `turn` says so: without it, no
// side file is removed by name, as another process may be putting fresh
// ones in their place.
void closeConnection(StoreFile& file, bool turn) {
    // SQLite leaves the log of a store that was moved or deleted under its
    // name, unread by the file now at the path, but ours alone holds our
    // pages: they go into our file first, wherever it went. A log set aside
    // by the next opener is removed once it is empty.
    FileIdentity now, log;
    bool lost = identify(file.name, now) != ERROR_SUCCESS || now != file.database;
    if (lost) {
        sqlite3_busy_timeout(file.db, 100); // a moment at most for readers of the old store
        std::string aside = asideName(logName(file), file.log);
        if (sqlite3_wal_checkpoint_v2(file.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                      nullptr) == SQLITE_OK &&
            turn && identify(aside, log) == ERROR_SUCCESS && log == file.log && log.size == 0)
            unlink(aside.c_str());
    }
    if (!turn || !sideFilesInPlace(file)) {
        int keep = 1;
        sqlite3_file_control(file.db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    }
    sqlite3_close_v2(file.db);
    file.db = nullptr;
}

} // namespace

namespace {

// Whether the file SQLite opened is `expected` and still at `name`: looked at
// on both sides of SQLite's own look, which compares the file it has open
// with the one at the name, so that a rename in between is seen.
bool openedIs(sqlite3* db, const std::string& name, const FileIdentity& expected) {
    auto is = [&](const FileIdentity& seen) {
        return seen == expected && seen.birth == expected.birth;
    };
    FileIdentity first, second;
    int moved = 1;
    return identify(name, first) == ERROR_SUCCESS && is(first) &&
           sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
           !moved && identify(name, second) == ERROR_SUCCESS && is(second);
}

// One try at openStoreFile; `replaced` when the file at the path changed
// meanwhile, having read nothing of the new one's files or touched them.
LSTATUS openOnce(const std::string& path, StoreFile& file, std::string& problem, bool& replaced) {
    FileIdentity before, after;
    LSTATUS answer = identify(path, before);
    if (answer == ERROR_CANTOPEN) problem = std::strerror(errno);
    if (answer != ERROR_SUCCESS) return answer;
    if (!before.regular) {
        problem = "it is not a regular file";
        return ERROR_BADDB;
    }
    // The system's own files there tell no size and are no store.
    struct statfs system;
    if (statfs(path.c_str(), &system) == 0 &&
        (system.f_type == PROC_SUPER_MAGIC || system.f_type == SYSFS_MAGIC)) {
        problem = "it is a file of the system's (in /proc or /sys), not a registry store";
        return ERROR_BADDB;
    }
    if (!fitsSQLite(path, 0, problem)) return ERROR_CANTOPEN;
    // A second name of the store would get a log and an index of its own,
    // and writers through the two names would undo each other's commits. A
    // creator that cannot rename gives the file two names for a moment.
    for (int attempt = 0; before.links > 1 && attempt < 50; ++attempt) {
        usleep(1000);
        if (identify(path, before) != ERROR_SUCCESS) return ERROR_FILE_NOT_FOUND;
    }
    if (before.links > 1) {
        problem = "the file has " + std::to_string(before.links) +
                  " names (hard links); a store must have one, so that every program shares "
                  "its log. Copy it to a file of its own";
        return ERROR_CANTOPEN;
    }
    // Opening reads nothing: the log and the index are found at the first read.
    sqlite3* opened = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    StoreFile opening{opened, path, before, {}, {}};
    if (const char* name = rc == SQLITE_OK ? sqlite3_db_filename(opened, "main") : nullptr)
        opening.name = name;
    // No other opener or closer of ours works on these side files meanwhile.
    Turn turn(opening.name, "opening");
    std::string mark = markFor(before), why, foreign;
    bool empty = false;
    if (turn.timedOut()) {
        why = turn.problem();
        rc = SQLITE_BUSY;
    } else if (rc == SQLITE_OK && turn.held() && !openedIs(opened, opening.name, before)) {
        // Another file came while this one was being opened: the side files
        // at the name may be the new one's, in use, and are not this one's
        // to set aside or read.
        sqlite3_close_v2(opened);
        replaced = true;
        return ERROR_BUSY;
    } else if (rc == SQLITE_OK && turn.held() &&
               !setAsideForeign(logName(opening), indexName(opening), mark, why)) {
        rc = SQLITE_CANTOPEN;
    }
    if (rc == SQLITE_OK) {
        sqlite3_busy_handler(opened, waitBusy, nullptr);
        keepSideFilesWritable(opening.name, logName(opening));
        rc = checkOurs(opened, empty, foreign);
        keepSideFilesWritable(opening.name, logName(opening));
        // Its log and index exist once it has been read (if it is a WAL
        // database), and while this connection lives no other removes them.
        if (turn.held()) markSideFiles(logName(opening), indexName(opening), mark);
        identify(logName(opening), opening.log);
        identify(indexName(opening), opening.index);
    }
    // Each commit reaches the log before the call returns; the log is synced
    // at checkpoints, as is usual for WAL. The page cache may grow to 16 MiB,
    // so that lookups stay in memory for stores of many values. Once a
    // checkpoint has emptied it, the log is cut back to 4 MiB.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(opened,
                          "PRAGMA synchronous = NORMAL; PRAGMA cache_size = -16384; "
                          "PRAGMA journal_size_limit = 4194304",
                          nullptr, nullptr, nullptr);
    // The file opened is the one that was at the path before and after.
    replaced = rc == SQLITE_OK && (identify(path, after) != ERROR_SUCCESS || after != before);
    if (replaced) {
        closeConnection(opening, turn.held());
        return ERROR_BUSY;
    }
    if (rc != SQLITE_OK) {
        problem = !why.empty()       ? why
                  : !foreign.empty() ? foreign
                  : rc == SQLITE_NOTADB && empty && before.size == 0
                      ? "it is an empty file (the sqlite3 command makes one at a path where there "
                        "is none), not a registry store; once it is removed, the next write "
                        "makes the store"
                  : rc == SQLITE_NOTADB ? "it is not a registry store, or its first page is damaged"
                                        : problemOf(opened, rc);
        if (opened) closeConnection(opening, turn.held());
        if (!why.empty()) return rc == SQLITE_BUSY ? ERROR_BUSY : ERROR_CANTOPEN;
        return rc == SQLITE_CANTOPEN && identify(path, after) == ERROR_FILE_NOT_FOUND
                   ? ERROR_FILE_NOT_FOUND
                   : answerFor(rc);
    }
    file = opening;
    return ERROR_SUCCESS;
}

} // namespace

LSTATUS openStoreFile(const std::string& path, StoreFile& file, std::string& problem) {
    // A file renamed over the store while it was being opened is the store
    // now: it is opened in turn.
    constexpr int tries = 20;
    for (int attempt = 1;; ++attempt) {
        bool replaced = false;
        LSTATUS answer = openOnce(path, file, problem, replaced);
        if (!replaced) return answer;
        if (attempt == tries) {
            problem = "another file was put at its path each time it was opened (" +
                      std::to_string(tries) + " times)";
            return ERROR_BUSY;
        }
    }
}

bool sideFilesInPlace(const StoreFile& file) {
    FileIdentity log, index;
    return identify(logName(file), log) == ERROR_SUCCESS && log == file.log &&
           identify(indexName(file), index) == ERROR_SUCCESS && index == file.index;
}

LSTATUS checkStorePages(StoreFile& file, std::string& problem) {
    std::string verdict;
    int rc = pragma(file.db, "PRAGMA integrity_check(1)", verdict);
    if (rc == SQLITE_OK && verdict == "ok") return ERROR_SUCCESS;
    problem = rc == SQLITE_OK ? "it is damaged: " + verdict : problemOf(file.db, rc);
    return rc == SQLITE_OK ? ERROR_BADDB : answerFor(rc);
}

std::string sideFilesProblem(const StoreFile& file) {
    for (const std::string& side : {logName(file), indexName(file)}) {
        struct stat info;
        if (lstat(side.c_str(), &info) == 0 && access(side.c_str(), W_OK) != 0)
            return side + " belongs to user " + std::to_string(info.st_uid) +
                   ", who read the store, and this process may not write it: SQLite writes the "
                   "store only through its log and index. Remove them once no program has the "
                   "store open";
    }
    return std::string();
}

void closeStoreFile(StoreFile& file) {
    if (!file.db) return;
    Turn turn(file.name, "closing");
    closeConnection(file, turn.held());
}

namespace {

// Where a store made at `path` goes: a link that leads nowhere yet is
// followed to the file it names, as SQLite opens the store through it.
std::string linkTarget(const std::string& path) {
    std::string target = path;
    char to[4096];
    for (int links = 0; links < 40; ++links) {
        ssize_t length = readlink(target.c_str(), to, sizeof to);
        if (length <= 0 || length == sizeof to) break; // not a link
        size_t slash = target.rfind('/');
        std::string named(to, static_cast<size_t>(length));
        target = named[0] == '/' || slash == std::string::npos
                     ? named
                     : target.substr(0, slash + 1) + named;
    }
    return target;
}

} // namespace

LSTATUS createStoreFile(const std::string& link, std::string& problem) {
    // Its folders would be made, and the store then refused as no file.
    size_t slash = link.rfind('/');
    std::string last = slash == std::string::npos ? link : link.substr(slash + 1);
    if (last.empty() || last == "." || last == "..") {
        problem = "the path names a folder, not the store's file";
        return ERROR_CANTOPEN;
    }
    std::string path = linkTarget(link);
    if (!fitsSQLite(path, std::strlen(temporaryEnding), problem)) return ERROR_CANTOPEN;
    if (!makeFolders(path)) {
        problem = "its folder cannot be made: " + std::string(std::strerror(errno));
        return ERROR_CANTOPEN;
    }
    Turn turn(path, "making");
    if (!turn.held()) {
        problem = turn.problem();
        return turn.timedOut() ? ERROR_BUSY : ERROR_CANTOPEN; // waiting would not help
    }
    if (access(path.c_str(), F_OK) == 0) return ERROR_SUCCESS;
    removeHalfMade(path);
    return buildStoreFile(path, problem);
}

} // namespace hostwin
