// CRegistryManager as a client uses it, 10,000 values of each kind by
// default; the same source runs over the host store and under Wine's
// registry. Prints "<case> <values> <seconds per call> <peak MiB>". On the
// host, GetIntWhileWriting reads while another process commits a write
// after another, so that every read must look past the kept answers, and
// the Raw cases do the same work with SQLite alone on the store's file: a
// prepared point read in a read transaction of its own (RawRead,
// RawReadWhileWriting) and a one-row commit (RawCommit). A case named as the
// third argument runs alone (after the values are written), so that its
// system calls can be counted.
#include <ctlkit.h>

#include "harness.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

volatile int sink;
const char* const key = "Software\\ctlkit\\bench";

#ifndef _WIN32
// SQLite alone on the store: the statements a point read and a one-row
// commit need, prepared once.
class Raw {
public:
    Raw() {
        const char* path = std::getenv("CTLKIT_REGISTRY");
        if (!path || sqlite3_open_v2(path, &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return;
        sqlite3_busy_timeout(db_, 10000);
        // As the store's own connections are set, so that both sides keep
        // the same pages in memory and sync alike.
        sqlite3_exec(db_,
                     "PRAGMA synchronous = NORMAL; PRAGMA cache_size = -16384; "
                     "PRAGMA journal_size_limit = 4194304",
                     nullptr, nullptr, nullptr);
        prepare(begin_, "BEGIN");
        prepare(beginWrite_, "BEGIN IMMEDIATE");
        prepare(commit_, "COMMIT");
        prepare(read_, "SELECT v.data FROM keys k JOIN vals v ON v.key = k.id "
                       "WHERE k.path = CAST('hkey_local_machine\\software\\ctlkit\\bench' AS BLOB) "
                       "AND v.fold = ?1");
        prepare(write_,
                "UPDATE vals SET data = ?2 WHERE fold = ?1 AND key = (SELECT id FROM keys "
                "WHERE path = CAST('hkey_local_machine\\software\\ctlkit\\bench' AS BLOB))");
    }
    ~Raw() {
        for (sqlite3_stmt* s : {begin_, beginWrite_, commit_, read_, write_}) sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    bool ready() const { return read_ && write_; }
    int read(const std::string& folded) {
        step(begin_);
        sqlite3_bind_blob(read_, 1, folded.data(), static_cast<int>(folded.size()), SQLITE_STATIC);
        int value = -1;
        if (sqlite3_step(read_) == SQLITE_ROW && sqlite3_column_bytes(read_, 0) == sizeof value)
            std::memcpy(&value, sqlite3_column_blob(read_, 0), sizeof value);
        sqlite3_reset(read_);
        step(commit_);
        return value;
    }
    // A commit that failed or changed no row is no one-row commit: counted, and the bench fails.
    void write(const std::string& folded, int value) {
        if (step(beginWrite_) != SQLITE_DONE) ++failed_;
        sqlite3_bind_blob(write_, 1, folded.data(), static_cast<int>(folded.size()), SQLITE_STATIC);
        sqlite3_bind_blob(write_, 2, &value, sizeof value, SQLITE_STATIC);
        if (step(write_) != SQLITE_DONE || sqlite3_changes(db_) != 1) ++failed_;
        if (step(commit_) != SQLITE_DONE) ++failed_;
    }

    int failed() const { return failed_; }

private:
    void prepare(sqlite3_stmt*& s, const char* text) {
        if (db_) sqlite3_prepare_v3(db_, text, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    }
    static int step(sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc;
    }
    int failed_ = 0;
    sqlite3* db_ = nullptr;
    sqlite3_stmt *begin_ = nullptr, *beginWrite_ = nullptr, *commit_ = nullptr;
    sqlite3_stmt *read_ = nullptr, *write_ = nullptr;
};
#endif

} // namespace

// settings_bench <values> <runs> [case]
int main(int argc, char** argv) {
    int values = bench::argument(argc, argv, 1, 10000);
    int runs = bench::argument(argc, argv, 2, 3);
    const char* only = argc > 3 ? argv[3] : nullptr;
    auto measure = [&](const char* name, auto body) {
        if (!only || std::strcmp(only, name) == 0)
            bench::report(name, values, bench::median(runs, body));
    };
    std::vector<std::string> names;
    for (int i = 0; i < values; ++i) names.push_back("value" + std::to_string(i));
    CRegistryManager registry;
    char text[64] = "a setting of some thirty characters";
    char block[16] = "0123456789abcde";
    char buffer[64];

    for (int i = 0; only && i < values; ++i) registry.WriteInt(key, names[i].c_str(), i);
    measure("WriteInt", [&] {
        for (int i = 0; i < values; ++i) sink = registry.WriteInt(key, names[i].c_str(), i);
    });
    measure("GetInt", [&] {
        for (int i = 0; i < values; ++i) sink = registry.GetInt(key, names[i].c_str(), -1);
    });
    measure("WriteString", [&] {
        for (int i = 0; i < values; ++i) sink = registry.WriteString(key, names[i].c_str(), text);
    });
    measure("GetString", [&] {
        for (int i = 0; i < values; ++i)
            sink = registry.GetString(key, names[i].c_str(), "", buffer, sizeof buffer);
    });
    measure("WriteByte", [&] {
        for (int i = 0; i < values; ++i)
            sink = registry.WriteByte(key, names[i].c_str(), sizeof block, block);
    });
    measure("GetByte", [&] {
        for (int i = 0; i < values; ++i)
            sink = registry.GetByte(key, names[i].c_str(), sizeof buffer, buffer);
    });
#ifndef _WIN32
    const std::vector<std::string>& folded = names; // lower case already
    {
        Raw raw;
        if (!raw.ready()) return 1;
        measure("RawCommit", [&] {
            for (int i = 0; i < values; ++i) raw.write(folded[i], i);
        });
        raw.write(folded[values - 1], values - 1);
        if (raw.failed()) {
            std::fprintf(stderr, "settings_bench: %d raw commits failed\n", raw.failed());
            return 1;
        }
        if (raw.read(folded[values - 1]) != values - 1) return 1; // the statements found the value
        measure("RawRead", [&] {
            for (int i = 0; i < values; ++i) sink = raw.read(folded[i]);
        });
    } // closed before the fork: no connection crosses it
    bool writing = !only || std::strstr(only, "WhileWriting");
    pid_t writer = writing ? fork() : -1;
    if (writer == 0) {
        CRegistryManager other;
        for (int i = 0;; ++i) other.WriteInt(key, "other", i);
    }
    measure("GetIntWhileWriting", [&] {
        for (int i = 0; i < values; ++i) sink = registry.GetInt(key, names[i].c_str(), -1);
    });
    Raw raw;
    measure("RawReadWhileWriting", [&] {
        for (int i = 0; i < values; ++i) sink = raw.read(folded[i]);
    });
    if (writer > 0) {
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
    }
#endif
    return 0;
}
