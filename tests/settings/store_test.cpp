// The host store under the manager: where it lives, several processes at
// once, writers killed mid-write, and stores that are broken or cannot be
// written, which must fail cleanly and stay exactly as they were.
#include <ctlkit.h>

#include "registry_support.h"
#include "store_support.h"

#include <hostwin/hostwin.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using regtest::readFile;
using regtest::StoreAt;
using regtest::TemporaryFolder;
using regtest::writeFile;
using storetest::finished;
using storetest::inChild;
using storetest::started;

const char* const key = "Software\\ctlkit-tests\\store";

// Every file of a folder with its bytes: what "unchanged" is measured by.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                files[entry->d_name] = readFile(folder + "/" + entry->d_name);
        closedir(dir);
    }
    return files;
}

mode_t modeOf(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

bool exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

// "r3_17": the value that writer (or round) 3 wrote 17th.
std::string valueName(char kind, int writer, int i) {
    return kind + std::to_string(writer) + "_" + std::to_string(i);
}

// A store with a few values, closed cleanly (no log beside it).
void makeStore(const std::string& path) {
    {
        StoreAt at(path);
        CRegistryManager registry;
        ASSERT_EQ(1, registry.WriteInt(key, "n", 42));
        ASSERT_EQ(1, registry.WriteString(key, "s", "kept"));
    }
    RegFlushKey(HKEY_LOCAL_MACHINE); // follows the environment off `path`, closing that store
    ASSERT_FALSE(exists(path + "-wal"));
}

TEST(Store, LivesWhereTheEnvironmentSaysAndIsMadeOnFirstWrite) {
    TemporaryFolder folder;
    struct Case {
        const char* variable;
        std::string value;
        std::string file;    // the store that results
        std::string created; // the outermost folder made for it
    };
    const Case cases[] = {
        {"CTLKIT_REGISTRY", folder.path + "/a/b/own.db", folder.path + "/a/b/own.db",
         folder.path + "/a"},
        {"XDG_STATE_HOME", folder.path + "/state", folder.path + "/state/ctlkit/registry.db",
         folder.path + "/state"},
        {"HOME", folder.path + "/home", folder.path + "/home/.local/state/ctlkit/registry.db",
         folder.path + "/home"},
    };
    StoreAt restore(folder.path + "/unused.db");
    for (const Case& c : cases) {
        unsetenv("CTLKIT_REGISTRY");
        unsetenv("XDG_STATE_HOME");
        setenv(c.variable, c.value.c_str(), 1);
        CRegistryManager registry;
        EXPECT_EQ(5, registry.GetInt(key, "n", 5));
        EXPECT_FALSE(exists(c.created)) << "a read makes nothing: " << c.variable;
        EXPECT_EQ(1, registry.WriteInt(key, "n", 6)) << c.variable;
        EXPECT_EQ(6, registry.GetInt(key, "n", 5)) << c.variable;
        EXPECT_EQ(0600u, modeOf(c.file)) << c.file;
        for (std::string made = c.file.substr(0, c.file.rfind('/'));
             made.size() >= c.created.size(); made = made.substr(0, made.rfind('/')))
            EXPECT_EQ(0700u, modeOf(made)) << made;
        unsetenv(c.variable);
    }
    // A variable that does not count while one before it names the store
    // counts again once that one goes.
    CRegistryManager registry;
    setenv("CTLKIT_REGISTRY", cases[0].file.c_str(), 1);
    EXPECT_EQ(6, registry.GetInt(key, "n", 5));
    setenv("HOME", (folder.path + "/later").c_str(), 1);
    EXPECT_EQ(6, registry.GetInt(key, "n", 5)) << "HOME does not count";
    unsetenv("CTLKIT_REGISTRY");
    EXPECT_EQ(5, registry.GetInt(key, "n", 5));
    EXPECT_EQ(1, registry.WriteInt(key, "n", 7));
    EXPECT_TRUE(exists(folder.path + "/later/.local/state/ctlkit/registry.db"));
}

TEST(Store, ProcessesSeeEachOthersWrites) {
    TemporaryFolder folder;
    StoreAt at(folder.path + "/registry.db");
    CRegistryManager registry;
    ASSERT_EQ(1, registry.WriteInt(key, "parent", 1)); // the parent holds the store open
    // The child starts with a copy of the parent's open store, which it must
    // not use.
    int child = inChild([&] {
        if (registry.GetInt(key, "parent", 0) != 1) return 1;
        return registry.WriteInt(key, "child", 2) == 1 ? 0 : 2;
    });
    ASSERT_EQ(0, child);
    EXPECT_EQ(2, registry.GetInt(key, "child", 0));
    ASSERT_EQ(0, inChild([&] { return registry.WriteInt(key, "child", 3) == 1 ? 0 : 1; }));
    EXPECT_EQ(3, registry.GetInt(key, "child", 0)) << "a later change, seen on an open store";
    // Deletions by another process are seen as well, of values and of keys.
    std::string sub = std::string(key) + "\\sub";
    ASSERT_EQ(1, registry.WriteInt(sub.c_str(), "v", 5));
    ASSERT_EQ(5, registry.GetInt(sub.c_str(), "v", 0));
    ASSERT_EQ(0, inChild([&] {
                  return registry.WriteString(key, "child", nullptr) == 1 &&
                                 RegDeleteKeyA(HKEY_LOCAL_MACHINE, sub.c_str()) == ERROR_SUCCESS
                             ? 0
                             : 1;
              }));
    EXPECT_EQ(-1, registry.GetInt(key, "child", -1));
    EXPECT_EQ(-1, registry.GetInt(sub.c_str(), "v", -1));
    HKEY gone;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
              RegOpenKeyExA(HKEY_LOCAL_MACHINE, sub.c_str(), 0, KEY_READ, &gone));
    EXPECT_EQ(1, registry.WriteInt(key, "parent", 4));
}

TEST(Store, KilledWriterLosesNoAcknowledgedWrite) {
    TemporaryFolder folder;
    StoreAt at(folder.path + "/registry.db");
    CRegistryManager registry;
    ASSERT_EQ(1, registry.WriteInt(key, "start", 1));
    std::random_device seed;
    unsigned first = seed();
    std::mt19937 random(first);
    SCOPED_TRACE("seed " + std::to_string(first));
    int acknowledgedInAll = 0;
    for (int round = 0; round < 20; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(0, pipe(pipeEnds));
        pid_t pid = started([&] {
            close(pipeEnds[0]);
            for (int i = 0;; ++i) {
                std::string name = valueName('r', round, i);
                if (registry.WriteInt(key, name.c_str(), i) != 1) return 3;
                if (write(pipeEnds[1], &i, sizeof i) != sizeof i) return 4;
            }
        });
        close(pipeEnds[1]);
        usleep(std::uniform_int_distribution<int>(1000, 40000)(random));
        kill(pid, SIGKILL);
        int status;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        int acknowledged = 0, i;
        while (read(pipeEnds[0], &i, sizeof i) == sizeof i) {
            ASSERT_EQ(acknowledged, i);
            ++acknowledged;
        }
        close(pipeEnds[0]);
        for (int j = 0; j < acknowledged; ++j) {
            std::string name = valueName('r', round, j);
            ASSERT_EQ(j, registry.GetInt(key, name.c_str(), -1)) << name << " was acknowledged";
        }
        acknowledgedInAll += acknowledged;
    }
    EXPECT_GT(acknowledgedInAll, 20) << "the writers hardly wrote";
    EXPECT_EQ(1, registry.WriteInt(key, "after", 1));
}

TEST(Store, ConcurrentWritersLoseNothing) {
    TemporaryFolder folder;
    StoreAt at(folder.path + "/registry.db");
    CRegistryManager registry;
    ASSERT_EQ(1, registry.WriteInt(key, "start", 1));
    const int writers = 8, values = 1000;
    std::vector<pid_t> pids;
    for (int w = 0; w < writers; ++w)
        pids.push_back(started([&] {
            int failed = 0;
            for (int i = 0; i < values; ++i) {
                std::string name = valueName('w', w, i);
                failed += registry.WriteInt(key, name.c_str(), w * values + i) != 1;
            }
            return failed ? 1 : 0;
        }));
    for (pid_t pid : pids) EXPECT_EQ(0, finished(pid)) << "a write failed";
    int missing = 0;
    for (int w = 0; w < writers; ++w)
        for (int i = 0; i < values; ++i) {
            std::string name = valueName('w', w, i);
            missing += registry.GetInt(key, name.c_str(), -1) != w * values + i;
        }
    EXPECT_EQ(0, missing);
}

// A store at `path` holding n = `n`, made by a process of its own and closed
// as it exits (no log beside it).
void storeWith(const std::string& path, int n) {
    ASSERT_EQ(0, inChild([&]() -> int {
                  setenv("CTLKIT_REGISTRY", path.c_str(), 1);
                  CRegistryManager registry;
                  std::exit(registry.WriteInt(key, "n", n) == 1 ? 0 : 1); // closes the store
              }));
}

TEST(Store, ProgramsOpeningAndClosingTheStoreNeverStopAWriter) {
    TemporaryFolder folder;
    std::string path = folder.path + "/registry.db";
    storeWith(path, 1); // sqlite3 would make an empty file of a missing one
    StoreAt at(path);
    // The writer goes on until the readers below have had their turns: on a
    // fast disk (or /tmp in memory) a fixed number of writes can be over
    // before the first reader starts.
    int stop[2];
    ASSERT_EQ(0, pipe(stop));
    const int atLeast = 1500, readersWanted = 4;
    pid_t writer = started([&] {
        close(stop[1]);
        fcntl(stop[0], F_SETFL, O_NONBLOCK);
        CRegistryManager registry;
        char byte;
        int i = 0;
        for (; i < atLeast || read(stop[0], &byte, 1) != 0; ++i) {
            std::string name = valueName('w', 0, i);
            if (registry.WriteInt(key, name.c_str(), i) != 1) return 1;
        }
        return registry.WriteInt(key, "written", i) == 1 ? 0 : 1;
    });
    close(stop[0]);
    // Each reader may be the first to open the store since the others closed
    // it; the writer's connection must stay intact all the same.
    int status = 0, readers = 0;
    while (waitpid(writer, &status, WNOHANG) == 0) {
        EXPECT_EQ(0, inChild([] {
                      CRegistryManager registry;
                      return registry.GetInt(key, "w0_0", 0) == 0 ? 0 : 1;
                  }));
        std::string count = storetest::sqlite3(path, "SELECT count(*) FROM vals");
        EXPECT_EQ(std::string::npos, count.find("exit")) << count;
        if (++readers == readersWanted) close(stop[1]); // the writer stops at its end of file
    }
    if (readers < readersWanted) close(stop[1]);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer: " << status;
    EXPECT_GE(readers, readersWanted);
    CRegistryManager registry;
    int written = registry.GetInt(key, "written", -1), missing = 0;
    EXPECT_GE(written, atLeast);
    for (int i = 0; i < written; ++i)
        missing += registry.GetInt(key, valueName('w', 0, i).c_str(), -1) != i;
    EXPECT_EQ(0, missing);
    EXPECT_EQ("ok", storetest::sqlite3(path, "PRAGMA integrity_check"));
}

TEST(Store, ForkedChildKeepsEveryWriteAfterItsParentExits) {
    TemporaryFolder folder;
    std::string path = folder.path + "/registry.db";
    StoreAt at(path);
    const int before = 100, after = 100, fromParent = 50;
    int acks[2];
    ASSERT_EQ(0, pipe(acks));
    // The parent writes, forks and returns from main, as a program that
    // starts a service does; the child writes before and after it is gone.
    // Each acknowledged write goes down the pipe.
    pid_t parent = fork();
    if (parent == 0) {
        close(acks[0]);
        CRegistryManager registry;
        auto write = [&](char kind, int i) {
            std::string name = valueName(kind, 0, i);
            if (registry.WriteInt(key, name.c_str(), i) != 1 ||
                registry.GetInt(key, name.c_str(), -1) != i)
                _exit(2);
            int ack = kind == 'p' ? -1 - i : i;
            if (::write(acks[1], &ack, sizeof ack) != sizeof ack) _exit(3);
        };
        write('p', 0);
        pid_t self = getpid();
        if (fork() == 0) {
            for (int i = 0; i < before + after; ++i) {
                if (i == before)
                    while (getppid() == self) usleep(1000);
                write('c', i);
            }
            std::exit(0);
        }
        for (int i = 1; i < fromParent; ++i) write('p', i);
        std::exit(0);
    }
    close(acks[1]);
    EXPECT_EQ(0, finished(parent));
    std::vector<int> acknowledged;
    for (int ack; read(acks[0], &ack, sizeof ack) == sizeof ack;) acknowledged.push_back(ack);
    close(acks[0]);
    EXPECT_EQ(size_t(before + after + fromParent), acknowledged.size()) << "a write failed";
    // A third process finds every acknowledged write, and so does sqlite3.
    EXPECT_EQ(0, inChild([&] {
                  CRegistryManager registry;
                  int missing = 0;
                  for (int ack : acknowledged) {
                      int i = ack < 0 ? -1 - ack : ack;
                      std::string name = valueName(ack < 0 ? 'p' : 'c', 0, i);
                      missing += registry.GetInt(key, name.c_str(), -1) != i;
                  }
                  return missing;
              }));
    EXPECT_EQ(std::to_string(acknowledged.size()),
              storetest::sqlite3(path, "SELECT count(*) FROM vals"));
    EXPECT_EQ("ok", storetest::sqlite3(path, "PRAGMA integrity_check"));
}

// "n=2 m=3": the values another process reads at `path` (-1 when missing).
std::string seenAt(const std::string& path) {
    int ends[2];
    if (pipe(ends) != 0) return "no pipe";
    inChild([&] {
        setenv("CTLKIT_REGISTRY", path.c_str(), 1);
        CRegistryManager registry;
        std::string seen = "n=" + std::to_string(registry.GetInt(key, "n", -1)) +
                           " m=" + std::to_string(registry.GetInt(key, "m", -1));
        return write(ends[1], seen.data(), seen.size()) == ssize_t(seen.size()) ? 0 : 1;
    });
    close(ends[1]);
    char buffer[64];
    ssize_t got = read(ends[0], buffer, sizeof buffer);
    close(ends[0]);
    return std::string(buffer, got > 0 ? got : 0);
}

TEST(Store, FollowsTheFileNowAtThePath) {
    struct Case {
        const char* what;
        bool linked; // the path is a link to a.db
        std::function<void(const std::string&)> replace;
        int n; // what the file at the path then holds
    };
    auto unlinkAll = [](const std::string& file) {
        for (const char* suffix : {"", "-wal", "-shm"}) unlink((file + suffix).c_str());
    };
    const Case cases[] = {
        {"renamed over", false,
         [](const std::string& dir) {
             rename((dir + "/other.db").c_str(), (dir + "/registry.db").c_str());
         },
         2},
        {"deleted", false, [](const std::string& dir) { unlink((dir + "/registry.db").c_str()); },
         -1},
        {"deleted with its log and index", false,
         [&](const std::string& dir) { unlinkAll(dir + "/registry.db"); }, -1},
        {"its link moved", true,
         [](const std::string& dir) {
             symlink("other.db", (dir + "/new").c_str());
             rename((dir + "/new").c_str(), (dir + "/registry.db").c_str());
         },
         2},
        {"the link's target renamed over", true,
         [](const std::string& dir) {
             rename((dir + "/other.db").c_str(), (dir + "/a.db").c_str());
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder;
        std::string path = folder.path + "/registry.db";
        if (c.linked) {
            storeWith(folder.path + "/a.db", 1);
            ASSERT_EQ(0, symlink("a.db", path.c_str()));
        } else {
            storeWith(path, 1);
        }
        storeWith(folder.path + "/other.db", 2);
        StoreAt at(path);
        CRegistryManager registry;
        ASSERT_EQ(1, registry.GetInt(key, "n", -1));
        HKEY held;
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_ALL_ACCESS, &held));

        c.replace(folder.path);
        DWORD late = 5;
        EXPECT_NE(ERROR_SUCCESS, RegSetValueExA(held, "late", 0, REG_DWORD,
                                                reinterpret_cast<const BYTE*>(&late), sizeof late))
            << "a write into a file no longer at the path is not acknowledged";
        RegCloseKey(held);
        EXPECT_EQ(1, registry.WriteInt(key, "m", 3));
        EXPECT_EQ(c.n, registry.GetInt(key, "n", -1)) << "read from the file now at the path";
        EXPECT_EQ("n=" + std::to_string(c.n) + " m=3", seenAt(path));
        EXPECT_EQ("ok", storetest::sqlite3(path, "PRAGMA integrity_check"));
    }
}

// Kept answers serve only while nothing changed: a commit by a plain sqlite3
// shell, the store's folder moved away with another store put in its place,
// or a second name given to the store is noticed at the next call.
TEST(Store, NoticesAnyChangeAtTheNextCall) {
    struct Case {
        const char* what;
        std::function<void(const std::string& top, const std::string& path)> change;
        int n; // what a read then answers
    };
    const Case cases[] = {
        {"a sqlite3 shell commits",
         [](const std::string&, const std::string& path) {
             storetest::sqlite3(path, "UPDATE vals SET data = X'07000000' WHERE fold = "
                                      "CAST('n' AS BLOB)");
         },
         7},
        // In this process, so that no file comes or goes and no fork closes
        // the store: only the WAL-index header tells of the commit.
        {"another connection commits",
         [](const std::string&, const std::string& path) {
             sqlite3* db = nullptr;
             sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
             sqlite3_exec(db, "UPDATE vals SET data = X'08000000' WHERE fold = CAST('n' AS BLOB)",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         8},
        {"another connection drops a trigger that logs changes, then commits",
         [](const std::string&, const std::string& path) {
             sqlite3* db = nullptr;
             sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
             sqlite3_exec(db,
                          "DROP TRIGGER log_value_changed; UPDATE vals SET data = X'09000000' "
                          "WHERE fold = CAST('n' AS BLOB)",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         9},
        {"a folder above is moved and another put there",
         [](const std::string& top, const std::string& path) {
             rename((top + "/a").c_str(), (top + "/old").c_str());
             mkdir((top + "/a").c_str(), 0700);
             mkdir((top + "/a/b").c_str(), 0700);
             storeWith(path, 2);
         },
         2},
        {"the store gets a second name",
         [](const std::string& top, const std::string& path) {
             link(path.c_str(), (top + "/second.db").c_str());
         },
         -1},
    };
    // Also when this process, through a key it opened before, commits a
    // change of its own after the other one and then reads: its commit is
    // not the only one since its last read.
    for (bool writes : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (writes ? ", then this process writes" : ""));
            TemporaryFolder folder;
            std::string path = folder.path + "/a/b/registry.db";
            mkdir((folder.path + "/a").c_str(), 0700);
            mkdir((folder.path + "/a/b").c_str(), 0700);
            storeWith(path, 1);
            StoreAt at(path);
            CRegistryManager registry;
            ASSERT_EQ(1, registry.GetInt(key, "n", -1));
            ASSERT_EQ(1, registry.GetInt(key, "n", -1)) << "kept";
            HKEY own = nullptr;
            if (writes) {
                ASSERT_EQ(ERROR_SUCCESS,
                          RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_SET_VALUE, &own));
            }
            c.change(folder.path, path);
            if (writes) {
                DWORD one = 1;
                RegSetValueExA(own, "own", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one),
                               sizeof one);
                RegCloseKey(own);
            }
            EXPECT_EQ(c.n, registry.GetInt(key, "n", -1));
        }
}

TEST(Store, NullTextOnAStoreItMayOnlyReadSaysTheValueStays) {
    TemporaryFolder folder;
    std::string path = folder.path + "/registry.db";
    StoreAt at(path);
    {
        CRegistryManager registry;
        ASSERT_EQ(1, registry.WriteString(key, "s", "kept"));
    }
    // A process that keeps the store open, so that its log and index stay,
    // open to everyone; the store itself only to its owner.
    int ready[2], hold[2];
    ASSERT_EQ(0, pipe(ready));
    ASSERT_EQ(0, pipe(hold));
    pid_t holder = started([&] {
        close(ready[0]), close(hold[1]);
        CRegistryManager registry;
        char c = registry.GetInt(key, "s", 0) == 0 ? 'y' : 'n';
        if (write(ready[1], &c, 1) != 1) return 1;
        return read(hold[0], &c, 1) == 0 ? 0 : 1;
    });
    close(ready[1]), close(hold[0]);
    char c = 0;
    ASSERT_EQ(1, read(ready[0], &c, 1));
    for (const char* suffix : {"-wal", "-shm"}) chmod((path + suffix).c_str(), 0666);
    chmod(path.c_str(), 0644);
    chmod(folder.path.c_str(), 0755);
    int answer = inChild([] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 100;
        CRegistryManager registry;
        char text[8];
        if (registry.GetString(key, "s", "", text, sizeof text) != 1 || std::string(text) != "kept")
            return 101; // not even readable: the case proves nothing
        return registry.WriteString(key, "s", nullptr);
    });
    EXPECT_EQ(0, answer) << "the delete was refused, and the answer must say so";
    close(hold[1]);
    EXPECT_EQ(0, finished(holder));
    CRegistryManager registry;
    char text[8];
    EXPECT_EQ(1, registry.GetString(key, "s", "", text, sizeof text));
}

// Every manager call on a store that cannot serve: 0 or the default, and
// nothing is read or written. Answers the number of calls that did not.
int callsThatMisbehave() {
    CRegistryManager registry;
    char buffer[8];
    char block[2] = {1, 2};
    int wrong = 0;
    wrong += registry.WriteInt(key, "n", 1) != 0;
    wrong += registry.WriteString(key, "s", "x") != 0;
    wrong += registry.WriteString(key, "s", nullptr) != 0;
    wrong += registry.WriteByte(key, "b", 2, block) != 0;
    wrong += registry.WriteInt("Software\\new", "n", 1) != 0;
    wrong += registry.GetInt(key, "n", -7) != -7;
    wrong += registry.GetString(key, "s", "d", buffer, sizeof buffer) != 0;
    wrong += std::memcmp(buffer, "d\0\0\0\0\0\0\0", 8) != 0;
    wrong += registry.GetByte(key, "b", sizeof buffer, buffer) != 0;
    wrong += hostwin_open_keys() != 0;
    return wrong;
}

TEST(Store, BrokenOrUnwritableStoresFailCleanlyAndStayAsTheyWere) {
    TemporaryFolder folder;
    std::string good = folder.path + "/good.db";
    makeStore(good);
    std::string store = readFile(good);
    ASSERT_GT(store.size(), 4096u);
    std::string garbage(8192, '\0');
    std::mt19937 random(5);
    for (char& c : garbage) c = static_cast<char>(random());
    std::string header = store;
    header[68] ^= 1; // another program's database

    struct Case {
        const char* what;
        std::string bytes; // the store file
        bool asOtherUser;  // read-only to the caller, not merely by its mode
    };
    const Case cases[] = {
        {"garbage", garbage, false},
        {"empty file", "", false},
        {"cut inside the header", store.substr(0, 60), false},
        {"cut to its first page", store.substr(0, 4096), false},
        {"cut short by a page", store.substr(0, store.size() - 4096), false},
        {"another program's database", header, false},
        {"read-only", store, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string dir = folder.path + "/" + std::to_string(&c - cases);
        ASSERT_EQ(0, mkdir(dir.c_str(), 0755));
        writeFile(dir + "/registry.db", c.bytes);
        chmod(dir.c_str(), 0755);
        chmod((dir + "/registry.db").c_str(), 0644);
        auto before = snapshot(dir);
        StoreAt at(dir + "/registry.db");
        if (c.asOtherUser) {
            // Root may write any file, so the caller becomes someone else.
            chmod(folder.path.c_str(), 0755);
            int wrong = inChild([] {
                if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 100;
                return callsThatMisbehave();
            });
            EXPECT_EQ(0, wrong);
        } else {
            EXPECT_EQ(0, callsThatMisbehave());
        }
        EXPECT_EQ(before, snapshot(dir)) << "the store was changed";
    }
    // A folder that cannot be made: a file is in the way.
    writeFile(folder.path + "/file", "x");
    StoreAt at(folder.path + "/file/sub/registry.db");
    EXPECT_EQ(0, callsThatMisbehave());
    EXPECT_EQ("x", readFile(folder.path + "/file"));
}

} // namespace
