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
constexpr int initialisedAt = 12;

} // namespace

bool CommitSignal::read(sqlite3* db, unsigned char (&header)[headerSize]) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods || file->pMethods->iVersion < 2 || !file->pMethods->xShmMap)
        return false;
    volatile void* mapped = nullptr;
    // Region 0 is mapped already once the connection has read: this only
    // hands back SQLite's pointer to it (no extending, no system call).
    if (file->pMethods->xShmMap(file, 0, 32768, 0, &mapped) != SQLITE_OK || !mapped) return false;
    const volatile unsigned char* copies = static_cast<const volatile unsigned char*>(mapped);
    unsigned char second[headerSize];
    for (int i = 0; i < headerSize; ++i) header[i] = copies[i];
    std::atomic_thread_fence(std::memory_order_seq_cst);
    for (int i = 0; i < headerSize; ++i) second[i] = copies[headerSize + i];
    uint32_t version;
    std::memcpy(&version, header, sizeof version);
    return std::memcmp(header, second, headerSize) == 0 && version == walIndexVersion &&
           header[initialisedAt] == 1;
}

void CommitSignal::record(sqlite3* db) {
    recorded_ = read(db, header_);
}

bool CommitSignal::unchanged(sqlite3* db) const {
    unsigned char now[headerSize];
    return recorded_ && read(db, now) && std::memcmp(now, header_, headerSize) == 0;
}

} // namespace hostwin
