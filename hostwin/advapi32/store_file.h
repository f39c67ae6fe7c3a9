// Finding and creating the store's file. Our code reaches the database, its
// -wal and its -shm only through SQLite: it never opens, maps, reads or
// closes them itself (on POSIX, closing any descriptor of a file drops every
// lock the process holds on it, SQLite's included).
#ifndef HOSTWIN_ADVAPI32_STORE_FILE_H
#define HOSTWIN_ADVAPI32_STORE_FILE_H

#include <windows.h>

#include <string>
#include <sys/types.h>

struct sqlite3;

namespace hostwin {

// Where the store lives: $CTLKIT_REGISTRY, else under $XDG_STATE_HOME, else
// under the home folder; empty when none of them gives a place.
class StoreLocation {
public:
    // Reads the environment again; answers whether the path changed.
    bool refresh();
    const std::string& path() const { return path_; }

private:
    std::string environment_[3]; // what the path was worked out from
    bool resolved_ = false;
    std::string path_;
};

// Which file a path names: stat follows links, so a link is its target.
// How many names it has and whether it is a regular file go with it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    nlink_t links = 0;
    bool regular = false;
    off_t size = 0;
    long long birth = 0; // nanoseconds; 0 where the file system does not keep it
    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode;
    }
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

// ERROR_FILE_NOT_FOUND when nothing is at the path.
LSTATUS identify(const std::string& path, FileIdentity& identity);

// A connection to the store and the files it was opened on: the database,
// and the log (-wal) and index (-shm) SQLite keeps beside it, whose names
// come from the database's path.
struct StoreFile {
    sqlite3* db = nullptr;
    std::string name; // as SQLite resolved the path, links followed
    FileIdentity database, log, index;
};

// Whether the log and the index SQLite keeps for the connection are still at
// their names. An opener sets them aside when another store stood at the
// path meanwhile (one moved away and back, say): the file is ours again, but
// other programs now log its commits elsewhere.
bool sideFilesInPlace(const StoreFile& file);

// Connects to the store at `path`, never creating it: ERROR_FILE_NOT_FOUND
// when there is none, ERROR_BADDB when the file is not a store of ours (by
// its first page, so that opening costs the same whatever its size),
// ERROR_CANTOPEN when it has more than one name. On failure nothing is open,
// the file is as it was and `problem` says why in words. The log and the
// index are left writable to their owner whatever the store's mode, and
// marked with the file they serve: a log and an index marked for another
// file, left at their names by a store since replaced, are set aside first
// (ERROR_CANTOPEN when they cannot be; logs set aside earlier go), so that the old store's pages
// are never read as this one's. A file put at the path while it is being opened is opened instead;
// ERROR_BUSY when that goes on and on.
LSTATUS openStoreFile(const std::string& path, StoreFile& file, std::string& problem);
// Reads every page of the store and checks every index against its table
// (PRAGMA integrity_check): ERROR_BADDB with `problem` when it is damaged.
LSTATUS checkStorePages(StoreFile& file, std::string& problem);

// Why this process cannot write the store's log or index while it may write
// the store: another user made them when reading the store. Empty otherwise.
std::string sideFilesProblem(const StoreFile& file);

// Closes the connection. The last connection to a store checkpoints its log
// and removes the log and the index by name; when those names no longer
// lead to the files it opened, they are left alone. A store that is no
// longer at its path has its log emptied into it first, wherever the file
// went, and a log of its that an opener set aside is removed once empty.
void closeStoreFile(StoreFile& file);

// Makes a store at `path` (folders 0700, file 0600) unless one is there; a
// link there that leads to no file yet leads to where it is made. It
// is built under a temporary name and renamed into place, so no process ever
// sees a half-made store; if another process got there first, its store is
// kept. Creators, openers and closers take turns on the folder; one that
// waits as long as for any other lock gives up with ERROR_BUSY, having made
// nothing. A log or index left beside the missing store
// belongs to no store that can be opened again (a program that still has a deleted store open keeps
// its descriptors); it goes first, or SQLite would read it as the new store's.
LSTATUS createStoreFile(const std::string& path, std::string& problem);

} // namespace hostwin

#endif
