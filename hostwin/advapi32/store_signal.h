// Telling at almost no cost that nothing changed since the last look, so
// that a call can answer from kept answers without a system call to SQLite:
// the file at the store's path is still the one connected to (inotify on
// every folder along the path, where a stat is the fallback), and no
// connection has committed since the last read transaction began (the
// WAL-index header, read through SQLite's own mapping of the -shm, where
// PRAGMA data_version inside a read transaction is the fallback).
#ifndef HOSTWIN_ADVAPI32_STORE_SIGNAL_H
#define HOSTWIN_ADVAPI32_STORE_SIGNAL_H

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_file;
struct sqlite3_stmt;

namespace hostwin {

// The folders along a path and the file at its end.
class PathWatch {
public:
    PathWatch() = default;
    ~PathWatch();
    PathWatch(const PathWatch&) = delete;
    PathWatch& operator=(const PathWatch&) = delete;

    // Watches `path` (absolute) from now on: each folder from the root down
    // for its entry on the way, following links (a link's folder for the
    // link, then the way to its target), the last for the file and its side
    // files, and the file itself for a change of its links or mode. Does
    // nothing when inotify cannot watch it all.
    void watch(const std::string& path);
    // True while nothing along the path has changed since watch(), at one
    // read of the event queue. False once something may have, or when
    // nothing is watched: the caller then looks at the file and watches
    // again.
    bool quiet();
    void stop();
    // In a forked child: the queue is shared with the parent, whose events
    // this process must not take. It watches afresh at its next look.
    void forked() { stop(); }

private:
    struct Entry {
        int descriptor;
        std::string name; // looked up in that folder; empty for the file itself
    };
    bool relevant(int descriptor, const char* name, uint32_t mask) const;

    int queue_ = -1;
    bool armed_ = false;
    std::vector<Entry> entries_;
};

// Commits by any connection, seen in the WAL-index header that every writer
// updates at each commit and checkpoint restart.
class CommitSignal {
public:
    // Copies the header; called just before a read transaction begins, so
    // that the transaction sees at least what the copy describes.
    void record(sqlite3* db);
    // True when the header is, byte for byte, the copy record() made: no
    // connection has committed since that read began. False when there is
    // no copy, or the header cannot be read or is of another version.
    bool unchanged(sqlite3* db);
    // Also called whenever the connection closes.
    void forget() {
        recorded_ = writing_ = false;
        db_ = nullptr;
    }

    // This connection's own commit need not end the kept answers' time: the
    // caller has dropped what it changes. writing() is called holding the
    // write lock, before the commit, and notes whether the header is still
    // the copy; committed() right after it takes the header the commit left
    // as the copy, when the header's commit counter says that no other
    // commit came after it (each commit adds one to it, and nothing else
    // that changes what a reader sees does).
    void writing(sqlite3* db);
    void committed(sqlite3* db);

private:
    static constexpr int headerSize = 48;
    bool read(sqlite3* db, unsigned char (&header)[headerSize]);

    // SQLite's file of the database, looked up once per connection.
    sqlite3* db_ = nullptr;
    sqlite3_file* file_ = nullptr;
    bool recorded_ = false;
    unsigned char header_[headerSize] = {};
    bool writing_ = false; // writing() found the copy in place
};

// What commits changed, as triggers write it into the store itself, so that
// every writer, a plain sqlite3 command too, says which values and keys it
// touched: a row (key, folded name) for a value, (key, NULL) for a key.
class ChangeLog {
public:
    // The table and its triggers, made if missing, inside a write transaction.
    static const char* const schema;

    struct Change {
        int64_t key;
        bool wholeKey; // the key itself was changed or deleted
        std::string fold;
    };
    // Inside a read transaction: the changes since the last call, oldest
    // first. False when they cannot be told (no log, the log was cut past
    // the last look, its triggers changed, too many): then nothing kept
    // holds. The first call answers false.
    bool since(sqlite3* db, std::vector<Change>& changes);
    // Whether this connection has a log to read.
    bool available(sqlite3* db);
    void forget(); // before the connection closes, or for a new one
    // In a forked child: the statements are the parent's connection's.
    void abandon() {
        since_ = last_ = nullptr;
        tried_ = false;
        seen_ = -1;
    }

private:
    bool triggersInPlace(sqlite3* db);
    sqlite3_stmt* since_ = nullptr;
    sqlite3_stmt* last_ = nullptr;
    bool tried_ = false;
    int reprepared_ = 0;
    int64_t seen_ = -1; // the newest change seen; -1 before the first look
};

} // namespace hostwin

#endif
