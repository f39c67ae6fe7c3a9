#include "store_signal.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hostwin {

PathWatch::~PathWatch() {
    stop();
}

void PathWatch::stop() {
    if (queue_ >= 0) close(queue_);
    queue_ = -1;
    armed_ = false;
    entries_.clear();
}

void PathWatch::watch(const std::string& path) {
    stop();
    if (path.empty() || path[0] != '/') return;
    queue_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (queue_ < 0) return;
    const uint32_t folderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB |
                                  IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
    // Walked as the system resolves it: a link's folder is watched for the
    // link, and then the way to its target.
    std::string rest = path, folder = "/";
    int links = 0;
    for (size_t at = 1; at <= rest.size();) {
        size_t end = rest.find('/', at);
        if (end == std::string::npos) end = rest.size();
        std::string name = rest.substr(at, end - at);
        at = end + 1;
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            folder = folder.substr(0, std::max<size_t>(1, folder.rfind('/')));
            continue;
        }
        int descriptor = inotify_add_watch(queue_, folder.c_str(), folderEvents);
        if (descriptor < 0) return stop();
        entries_.push_back({descriptor, name});
        std::string next = folder + (folder.size() > 1 ? "/" : "") + name;
        struct stat info;
        if (lstat(next.c_str(), &info) != 0) return stop();
        if (!S_ISLNK(info.st_mode)) {
            folder = next;
            continue;
        }
        char target[4096];
        ssize_t length = readlink(next.c_str(), target, sizeof target);
        if (length <= 0 || length == sizeof target || ++links > 40) return stop();
        std::string remaining = at <= rest.size() ? "/" + rest.substr(at) : "";
        std::string to(target, static_cast<size_t>(length));
        rest = (to[0] == '/' ? to : folder + "/" + to) + remaining;
        folder = "/";
        at = 1;
    }
    int descriptor =
        inotify_add_watch(queue_, folder.c_str(), IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF);
    if (descriptor < 0) return stop();
    entries_.push_back({descriptor, ""});
    armed_ = true;
}

// Whether an event in a watched folder concerns the way to the file: its
// entry there or, in the file's own folder, the file's log, index or
// journal, whose coming and going can mean another journal mode; not their
// owner or mode.
bool PathWatch::relevant(int descriptor, const char* name, uint32_t mask) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (entry.descriptor != descriptor) continue;
        if (entry.name.empty() || !name) return true;
        size_t length = entry.name.size();
        if (std::strncmp(name, entry.name.c_str(), length) != 0) continue;
        if (name[length] == '\0') return true;
        // (A sqlite3 command run by root gives them their owner at each open.)
        if (i + 2 == entries_.size() && name[length] == '-' && !(mask & IN_ATTRIB)) return true;
    }
    return false;
}

bool PathWatch::quiet() {
    if (!armed_) return false;
    alignas(inotify_event) char events[4096];
    for (;;) {
        ssize_t got = read(queue_, events, sizeof events);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno == EAGAIN;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            bool changed = (event->mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF |
                                           IN_MOVE_SELF | IN_UNMOUNT)) != 0 ||
                           relevant(event->wd, event->len ? event->name : nullptr, event->mask);
            if (changed) {
                armed_ = false;
                return false;
            }
        }
    }
}

namespace {

// The WAL-index header as SQLite's documented WAL format lays it out: two
// copies of 48 bytes, the second written first by a writer, so that equal
// copies are a whole header. The version field and the "initialised" byte
// say whether it is one this code knows.
constexpr uint32_t walIndexVersion = 3007000;
constexpr int changeCounterAt = 8;
constexpr int initialisedAt = 12;

uint32_t changeCounter(const unsigned char* header) {
    uint32_t counter;
    std::memcpy(&counter, header + changeCounterAt, sizeof counter);
    return counter;
}

} // namespace

bool CommitSignal::read(sqlite3* db, unsigned char (&header)[headerSize]) {
    if (db != db_) {
        file_ = nullptr;
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file_) != SQLITE_OK)
            file_ = nullptr;
        db_ = db;
    }
    sqlite3_file* file = file_;
    if (!file || !file->pMethods || file->pMethods->iVersion < 2 || !file->pMethods->xShmMap)
        return false;
    volatile void* mapped = nullptr;
    // Region 0 is mapped already once the connection has read: this only
    // hands back SQLite's pointer to it (no extending, no system call).
    if (file->pMethods->xShmMap(file, 0, 32768, 0, &mapped) != SQLITE_OK || !mapped) return false;
    // A word at a time: the mapping is page aligned.
    constexpr int words = headerSize / 4;
    const volatile uint32_t* copies = static_cast<const volatile uint32_t*>(mapped);
    uint32_t first[words], second[words];
    for (int i = 0; i < words; ++i) first[i] = copies[i];
    std::atomic_thread_fence(std::memory_order_seq_cst);
    for (int i = 0; i < words; ++i) second[i] = copies[words + i];
    std::memcpy(header, first, headerSize);
    uint32_t version;
    std::memcpy(&version, header, sizeof version);
    return std::memcmp(first, second, headerSize) == 0 && version == walIndexVersion &&
           header[initialisedAt] == 1;
}

void CommitSignal::record(sqlite3* db) {
    recorded_ = read(db, header_);
}

bool CommitSignal::unchanged(sqlite3* db) {
    unsigned char now[headerSize];
    return recorded_ && read(db, now) && std::memcmp(now, header_, headerSize) == 0;
}

void CommitSignal::writing(sqlite3* db) {
    writing_ = unchanged(db);
}

void CommitSignal::committed(sqlite3* db) {
    unsigned char now[headerSize];
    bool ours = writing_ && read(db, now) && changeCounter(now) == changeCounter(header_) + 1;
    writing_ = false;
    if (ours)
        std::memcpy(header_, now, headerSize);
    else
        forget();
}

const char* const ChangeLog::schema = R"(
CREATE TABLE IF NOT EXISTS changes(seq INTEGER PRIMARY KEY, key INTEGER NOT NULL, fold BLOB);
CREATE TRIGGER IF NOT EXISTS log_value_added AFTER INSERT ON vals BEGIN
    INSERT INTO changes(key, fold) VALUES (NEW.key, NEW.fold); END;
CREATE TRIGGER IF NOT EXISTS log_value_changed AFTER UPDATE ON vals BEGIN
    INSERT INTO changes(key, fold) SELECT OLD.key, OLD.fold
        WHERE OLD.key IS NOT NEW.key OR OLD.fold IS NOT NEW.fold;
    INSERT INTO changes(key, fold) VALUES (NEW.key, NEW.fold); END;
CREATE TRIGGER IF NOT EXISTS log_value_deleted AFTER DELETE ON vals BEGIN
    INSERT INTO changes(key, fold) VALUES (OLD.key, OLD.fold); END;
CREATE TRIGGER IF NOT EXISTS log_key_changed AFTER UPDATE ON keys BEGIN
    INSERT INTO changes(key, fold) VALUES (OLD.id, NULL); END;
CREATE TRIGGER IF NOT EXISTS log_key_deleted AFTER DELETE ON keys BEGIN
    INSERT INTO changes(key, fold) VALUES (OLD.id, NULL); END;
CREATE TRIGGER IF NOT EXISTS log_cut AFTER INSERT ON changes WHEN NEW.seq % 1024 = 0 BEGIN
    DELETE FROM changes WHERE seq <= NEW.seq - 4096; END;
)";

namespace {

constexpr int logTriggers = 6;
constexpr size_t mostChanges = 1024; // more, and forgetting everything is cheaper

} // namespace

bool ChangeLog::available(sqlite3* db) {
    if (!tried_) {
        tried_ = true;
        if (sqlite3_prepare_v3(db,
                               "SELECT seq, key, fold FROM changes WHERE seq >= ?1 ORDER BY seq",
                               -1, SQLITE_PREPARE_PERSISTENT, &since_, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v3(db, "SELECT coalesce(max(seq), 0) FROM changes", -1,
                               SQLITE_PREPARE_PERSISTENT, &last_, nullptr) != SQLITE_OK ||
            !triggersInPlace(db))
            forget(), tried_ = true;
        if (since_) reprepared_ = sqlite3_stmt_status(since_, SQLITE_STMTSTATUS_REPREPARE, 0);
    }
    return since_ != nullptr;
}

bool ChangeLog::triggersInPlace(sqlite3* db) {
    sqlite3_stmt* count = nullptr;
    bool inPlace =
        sqlite3_prepare_v2(db,
                           "SELECT count(*) FROM sqlite_schema WHERE type = 'trigger' AND name IN "
                           "('log_value_added', 'log_value_changed', 'log_value_deleted', "
                           "'log_key_changed', 'log_key_deleted', 'log_cut')",
                           -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW && sqlite3_column_int(count, 0) == logTriggers;
    sqlite3_finalize(count);
    return inPlace;
}

void ChangeLog::forget() {
    sqlite3_finalize(since_);
    sqlite3_finalize(last_);
    since_ = last_ = nullptr;
    tried_ = false;
    seen_ = -1;
}

bool ChangeLog::since(sqlite3* db, std::vector<Change>& changes) {
    changes.clear();
    if (!available(db)) return false;
    bool told = seen_ >= 0;
    int rc = SQLITE_ROW;
    if (told) {
        sqlite3_bind_int64(since_, 1, seen_);
        // The first row must be the newest seen before: then none between
        // was cut away.
        bool first = true;
        while (told && (rc = sqlite3_step(since_)) == SQLITE_ROW) {
            int64_t seq = sqlite3_column_int64(since_, 0);
            if (first) {
                told = seq == seen_;
                first = false;
                continue;
            }
            seen_ = seq;
            bool whole = sqlite3_column_type(since_, 2) == SQLITE_NULL;
            const char* fold = static_cast<const char*>(sqlite3_column_blob(since_, 2));
            changes.push_back(
                {sqlite3_column_int64(since_, 1), whole,
                 whole ? std::string()
                       : std::string(fold ? fold : "",
                                     static_cast<size_t>(sqlite3_column_bytes(since_, 2)))});
            told = changes.size() <= mostChanges;
        }
        told = told && !first && rc == SQLITE_DONE;
        sqlite3_reset(since_);
        // Its text was prepared again: the schema changed, perhaps the triggers.
        int reprepared = sqlite3_stmt_status(since_, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (reprepared != reprepared_) {
            reprepared_ = reprepared;
            if (!triggersInPlace(db)) {
                forget();
                tried_ = true; // no log for this connection from now on
                return false;
            }
            told = false;
        }
    }
    if (!told) {
        changes.clear();
        seen_ = sqlite3_step(last_) == SQLITE_ROW ? sqlite3_column_int64(last_, 0) : -1;
        sqlite3_reset(last_);
    }
    return told;
}

} // namespace hostwin
