// The host store under the manager: where it lives, several processes at
// once, writers killed mid-write, and stores that are broken or cannot be
// written, which must fail cleanly and stay exactly as they were.
#include <ctlkit.h>

#include "registry_support.h"

#include <hostwin/hostwin.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using regtest::readFile;
using regtest::StoreAt;
using regtest::TemporaryFolder;
using regtest::writeFile;

const char* const key = "Software\\ctlkit-tests\\store";

// Starts body in a child process, which exits with what body answers.
pid_t started(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    return pid;
}

// Runs body in a child process; answers its exit status (or 128 + signal).
int inChild(const std::function<int()>& body) {
    pid_t pid = started(body);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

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
    for (pid_t pid : pids) {
        int status;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    int missing = 0;
    for (int w = 0; w < writers; ++w)
        for (int i = 0; i < values; ++i) {
            std::string name = valueName('w', w, i);
            missing += registry.GetInt(key, name.c_str(), -1) != w * values + i;
        }
    EXPECT_EQ(0, missing);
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
