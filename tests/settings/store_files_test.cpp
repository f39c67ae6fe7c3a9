// The host store's files kept sound under real use: a second name for the
// store, a creator that cannot get its turn, side files made while the store
// was read-only, a log that a long reader pinned, damage that only a full
// check sees, large values, a relative path, trees too deep, and a store
// replaced while programs have it open.
#include <ctlkit.h>

#include "registry_support.h"
#include "store_support.h"

#include <hostwin/hostwin.h>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <csignal>
#include <fstream>
#include <string>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using regtest::StoreAt;
using regtest::TemporaryFolder;
using storetest::inChild;

const char* const key = "Software\\ctlkit-tests\\files";

bool exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

off_t sizeOf(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_size : -1;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.' || entry->d_name[1] > '.') names.push_back(entry->d_name);
        closedir(dir);
    }
    return names;
}

// Runs body in a child process as a user who is not root (root writes any
// file whatever its mode), in `folder`, which becomes that user's.
int asUser(const std::string& folder, const std::function<int()>& body) {
    return inChild([&] {
        if (geteuid() == 0 &&
            (chown(folder.c_str(), 65534, 65534) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            return 100;
        return body();
    });
}

// The sqlite3 command holding a read transaction open on `path` until the
// object goes.
class PinningReader {
public:
    explicit PinningReader(const std::string& path) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0), dup2(out[1], 1);
            close(in[0]), close(in[1]), close(out[0]), close(out[1]);
            execlp(CTLKIT_SQLITE3, CTLKIT_SQLITE3, "-batch", path.c_str(), nullptr);
            _exit(127);
        }
        close(in[0]), close(out[1]);
        input_ = in[1];
        std::string start = "BEGIN; SELECT count(*) FROM vals; SELECT 'pinned';\n";
        ssize_t wrote = write(input_, start.data(), start.size());
        std::string seen;
        char c;
        while (wrote > 0 && seen.find("pinned") == std::string::npos && read(out[0], &c, 1) == 1)
            seen += c;
        close(out[0]);
    }
    ~PinningReader() {
        close(input_);
        storetest::finished(pid_);
    }
    PinningReader(const PinningReader&) = delete;
    PinningReader& operator=(const PinningReader&) = delete;

private:
    pid_t pid_ = -1;
    int input_ = -1;
};

// Opens `key` for all access and writes "n" = 2 through it: the write's
// answer and the problem it left, or ERROR_FILE_NOT_FOUND when the key did
// not open.
LSTATUS writeThroughAHeldKey(std::string& problem) {
    HKEY held;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_ALL_ACCESS, &held) != ERROR_SUCCESS)
        return ERROR_FILE_NOT_FOUND;
    DWORD n = 2;
    LSTATUS answer =
        RegSetValueExA(held, "n", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), sizeof n);
    problem = hostwin_registry_problem();
    RegCloseKey(held);
    return answer;
}

TEST(StoreFiles, StoreWithASecondNameIsRefusedAndSaysWhy) {
    TemporaryFolder folder;
    std::string path = folder.path + "/registry.db", other = folder.path + "/other.db";
    StoreAt at(path);
    CRegistryManager registry;
    ASSERT_EQ(1, registry.WriteInt(key, "n", 1));
    ASSERT_EQ(0, link(path.c_str(), other.c_str())) << "linked while in use";
    EXPECT_EQ(0, registry.WriteInt(key, "n", 2)) << "noticed at the next call";
    EXPECT_EQ(-1, registry.GetInt(key, "n", -1));
    HKEY opened;
    EXPECT_EQ(ERROR_CANTOPEN, RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &opened));
    std::string problem = hostwin_registry_problem();
    EXPECT_NE(std::string::npos, problem.find(path)) << problem;
    EXPECT_NE(std::string::npos, problem.find("hard links")) << problem;
    at.move(other);
    EXPECT_EQ(0, registry.WriteInt(key, "n", 3)) << "through the other name alike";
    unlink(other.c_str());
    at.move(path);
    EXPECT_EQ(1, registry.GetInt(key, "n", -1)) << "one name again: the store serves";
}

TEST(StoreFiles, CreatorGivesUpOnAHeldTurnLeavingNothing) {
    TemporaryFolder folder;
    std::string path = folder.path + "/registry.db";
    StoreAt at(path);
    int turn = open(folder.path.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(0, flock(turn, LOCK_EX)); // another open file: it holds the turn
    CRegistryManager registry;
    EXPECT_EQ(0, registry.WriteInt(key, "n", 1));
    EXPECT_EQ(std::vector<std::string>{}, namesIn(folder.path));
    close(turn);
    EXPECT_EQ(1, registry.WriteInt(key, "n", 1));
}

// What creators killed while making the store left goes with the next
// creator; names that are not a half-made store stay.
TEST(StoreFiles, CreatorRemovesWhatKilledCreatorsLeft) {
    TemporaryFolder folder;
    std::string path = folder.path + "/registry.db";
    StoreAt at(path);
    const std::vector<std::string> left = {"registry.db.new-Ab3dE9",
                                           "registry.db.new-Ab3dE9-journal",
                                           "registry.db.new-xY7kQ2"},
                                   kept = {"other.db.new-Ab3dE9", "registry.db.new-mine",
                                           "registry.db.new-Ab3dE9.txt"};
    for (const std::string& name : left) std::ofstream(folder.path + "/" + name) << "half";
    for (const std::string& name : kept) std::ofstream(folder.path + "/" + name) << "other";
    EXPECT_EQ(0, inChild([]() -> int {
                  std::exit(CRegistryManager().WriteInt(key, "n", 1) == 1 ? 0 : 1);
              }));
    std::vector<std::string> names = namesIn(folder.path);
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"other.db.new-Ab3dE9", "registry.db",
                                        "registry.db.new-Ab3dE9.txt", "registry.db.new-mine"}),
              names);
}

TEST(StoreFiles, ReadOfAReadOnlyStoreLeavesNoFileThatStopsALaterWriter) {
    TemporaryFolder folder;
    std::string path = folder.path + "/registry.db";
    StoreAt at(path);
    EXPECT_EQ(
        0, asUser(folder.path, [&] {
            if (CRegistryManager().WriteInt(key, "n", 1) != 1) return 1;
            // A reader that keeps its connection while the store is read-only,
            // so that it makes the log and the index, and leaves them.
            int read = inChild([&] {
                CRegistryManager registry;
                return chmod(path.c_str(), 0444) == 0 && registry.GetInt(key, "n", -1) == 1 ? 0 : 1;
            });
            if (read != 0) return 2;
            if (chmod(path.c_str(), 0644) != 0) return 3;
            if (inChild([] { return CRegistryManager().WriteInt(key, "n", 2) == 1 ? 0 : 1; }) != 0)
                return 4;
            std::string shell =
                storetest::sqlite3(path, "UPDATE vals SET data = data; SELECT 'wrote'");
            return shell == "wrote" ? 0 : 5;
        }));
}

// A folder this user may only read, where SQLite cannot make the log and
// index it reads a store through, or may not list, where no program can take
// its turn to make the store: each says so, and not that it is busy.
TEST(StoreFiles, FolderThisUserMayOnlyReadOrNotListSaysWhy) {
    struct Case {
        mode_t mode;
        bool existing;
        LSTATUS answer;
        const char* problem;
    };
    for (const Case& c :
         {Case{0500, true, ERROR_ACCESS_DENIED, "its folder is read-only"},
          Case{0300, false, ERROR_CANTOPEN, "its folder cannot be opened: Permission denied"}}) {
        TemporaryFolder folder;
        std::string path = folder.path + "/registry.db";
        StoreAt at(path);
        EXPECT_EQ(0, asUser(folder.path,
                            [&] {
                                if (c.existing && inChild([]() -> int {
                                        std::exit(
                                            CRegistryManager().WriteInt(key, "n", 1) == 1 ? 0 : 1);
                                    }))
                                    return 1;
                                if (chmod(folder.path.c_str(), c.mode) != 0) return 2;
                                return inChild([&] {
                                    HKEY held;
                                    LSTATUS answer =
                                        RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0,
                                                        KEY_ALL_ACCESS, nullptr, &held, nullptr);
                                    std::string problem = hostwin_registry_problem();
                                    if (answer != c.answer) return 3;
                                    return problem.find(path + ": " + c.problem) == 0 ? 0 : 4;
                                });
                            }))
            << std::oct << c.mode;
        chmod(folder.path.c_str(), 0700);
    }
}

// A store on a file system mounted read-only, beside which SQLite can make
// no log or index: a read and a write each say so, not that a file is missing.
TEST(StoreFiles, StoreOnAReadOnlyFileSystemSaysWhy) {
    if (geteuid() != 0) GTEST_SKIP() << "needs to mount a file system";
    TemporaryFolder folder;
    std::string path = folder.path + "/registry.db";
    StoreAt at(path);
    EXPECT_EQ(
        0, inChild([&] {
            if (unshare(CLONE_NEWNS) != 0 ||
                mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("tmpfs", folder.path.c_str(), "tmpfs", 0, "size=1m") != 0)
                return 10;
            if (inChild([]() -> int {
                    std::exit(CRegistryManager().WriteInt(key, "n", 1) == 1 ? 0 : 1);
                }))
                return 11;
            if (mount(nullptr, folder.path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                return 12;
            for (REGSAM access : {KEY_READ, KEY_ALL_ACCESS}) {
                int failed = inChild([&] {
                    HKEY held;
                    LSTATUS answer = RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, access, &held);
                    std::string problem = hostwin_registry_problem();
                    if (answer == ERROR_SUCCESS) return 1;
                    return problem.find(path + ": it is on a read-only file system") == 0 ? 0 : 2;
                });
                if (failed) return failed + (access == KEY_READ ? 0 : 2);
            }
            return 0;
        }));
}

// A write to a store this user may only read names the store and why.
TEST(StoreFiles, WriteToAReadOnlyStoreSaysWhyWithItsPath) {
    TemporaryFolder folder;
    std::string path = folder.path + "/registry.db";
    StoreAt at(path);
    EXPECT_EQ(0, asUser(folder.path, [&] {
                  if (CRegistryManager().WriteInt(key, "n", 1) != 1) return 1;
                  if (chmod(path.c_str(), 0444) != 0) return 2;
                  return inChild([&] {
                      std::string problem;
                      LSTATUS answer = writeThroughAHeldKey(problem);
                      if (answer == ERROR_FILE_NOT_FOUND) return 3;
                      if (answer != ERROR_ACCESS_DENIED) return 4;
                      return problem.find(path + ": ") == 0 &&
                                     problem.find("read-only") != std::string::npos
                                 ? 0
                                 : 5;
                  });
              }));
}

TEST(StoreFiles, LogShrinksOnceNoReaderPinsIt) {
    TemporaryFolder folder;
    std::string path = folder.path + "/registry.db";
    StoreAt at(path);
    CRegistryManager registry;
    std::vector<char> block(64 << 10, 'x');
    ASSERT_EQ(1, registry.WriteInt(key, "n", 1));
    {
        PinningReader reader(path);
        for (int i = 0; i < 160; ++i)
            ASSERT_EQ(1, registry.WriteByte(key, std::to_string(i).c_str(),
                                            static_cast<unsigned>(block.size()), block.data()));
        ASSERT_GT(sizeOf(path + "-wal"), 10 << 20) << "the reader pinned the log";
    }
    for (int i = 160; i < 320; ++i)
        ASSERT_EQ(1, registry.WriteByte(key, std::to_string(i).c_str(),
                                        static_cast<unsigned>(block.size()), block.data()));
    EXPECT_LT(sizeOf(path + "-wal"), 6 << 20);
}

TEST(StoreFiles, DamageOnlyAFullCheckSeesStopsWrites) {
    TemporaryFolder folder;
    std::string path = folder.path + "/registry.db";
    StoreAt at(path);
    ASSERT_EQ(0, inChild([] { return CRegistryManager().WriteInt(key, "n", 1) == 1 ? 0 : 1; }));
    // The index of keys by parent no longer matches the rows it indexes.
    ASSERT_EQ("", storetest::sqlite3(path,
                                     "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = "
                                     "'CREATE INDEX keys_by_parent ON keys(parent, name)' "
                                     "WHERE name = 'keys_by_parent'"));
    ASSERT_EQ("ok", storetest::sqlite3(path, "PRAGMA quick_check"));
    std::string before = regtest::readFile(path);
    EXPECT_EQ(0, inChild([] {
                  CRegistryManager registry;
                  return registry.GetInt(key, "n", -1) == 1 &&
                                 registry.WriteInt(key, "n", 2) == 0 &&
                                 registry.WriteInt("Software\\other", "n", 2) == 0
                             ? 0
                             : 1;
              }))
        << "reads go on; writes are refused";
    EXPECT_EQ(before, regtest::readFile(path));
}

// The process's resident memory in bytes.
size_t resident() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, rss = 0;
    statm >> pages >> rss;
    return rss * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

TEST(StoreFiles, KeptAnswersAreBoundedByBytes) {
    TemporaryFolder folder;
    StoreAt at(folder.path + "/registry.db");
    CRegistryManager registry;
    std::vector<char> block(1 << 20, 'v');
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(1, registry.WriteByte(key, std::to_string(i).c_str(),
                                        static_cast<unsigned>(block.size()), block.data()));
    size_t before = resident();
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(1, registry.GetByte(key, std::to_string(i).c_str(),
                                      static_cast<unsigned long>(block.size()), block.data()));
    EXPECT_LT(resident(), before + (24 << 20));
}

// A write refused by a size limit (as by a full disk) says so in words, with
// the store's path, and leaves the store as it was.
TEST(StoreFiles, WriteBeyondASizeLimitSaysWhyAndChangesNothing) {
    TemporaryFolder folder;
    std::string path = folder.path + "/registry.db";
    StoreAt at(path);
    CRegistryManager registry;
    ASSERT_EQ(1, registry.WriteInt(key, "kept", 1));
    EXPECT_EQ(0, inChild([&] {
                  signal(SIGXFSZ, SIG_IGN);
                  rlimit limit{256 << 10, 256 << 10};
                  setrlimit(RLIMIT_FSIZE, &limit);
                  HKEY held;
                  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS,
                                      nullptr, &held, nullptr) != ERROR_SUCCESS)
                      return 1;
                  std::string big(1 << 20, 'b');
                  hostwin_registry_begin();
                  RegSetValueExA(held, "big", 0, REG_BINARY,
                                 reinterpret_cast<const BYTE*>(big.data()),
                                 static_cast<DWORD>(big.size()));
                  LSTATUS answer = hostwin_registry_end(TRUE);
                  std::string problem = hostwin_registry_problem();
                  if (answer != ERROR_CANTWRITE) return 2;
                  return problem.find(path + ": ") == 0 &&
                                 problem.find("bytes at most") != std::string::npos
                             ? 0
                             : 3;
              }));
    EXPECT_EQ(1, registry.GetInt(key, "kept", -1));
    char byte;
    EXPECT_EQ(0, registry.GetByte(key, "big", 1, &byte)) << "nothing written";
}

TEST(StoreFiles, RelativePathIsTakenOnceFromTheFirstFolder) {
    TemporaryFolder first, second;
    char here[4096];
    ASSERT_TRUE(getcwd(here, sizeof here));
    StoreAt at("relative.db");
    ASSERT_EQ(0, chdir(first.path.c_str()));
    CRegistryManager registry;
    EXPECT_EQ(1, registry.WriteInt(key, "n", 7));
    ASSERT_EQ(0, chdir(second.path.c_str()));
    EXPECT_EQ(7, registry.GetInt(key, "n", -1));
    EXPECT_EQ(1, registry.WriteInt(key, "n", 8));
    ASSERT_EQ(0, chdir(here));
    EXPECT_FALSE(exists(second.path + "/relative.db"));
    EXPECT_TRUE(exists(first.path + "/relative.db"));
}

TEST(StoreFiles, KeysDeeperThanTheLimitAreNotMade) {
    TemporaryFolder folder;
    StoreAt at(folder.path + "/registry.db");
    // Software\ctlkit-tests\files is three levels below the root.
    HKEY at3;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &at3, nullptr));
    HKEY parent = at3;
    for (int depth = 4; depth <= 512; ++depth) {
        HKEY child;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(parent, "k", 0, nullptr, 0, KEY_ALL_ACCESS,
                                                 nullptr, &child, nullptr))
            << depth;
        if (parent != at3) RegCloseKey(parent);
        parent = child;
    }
    HKEY deeper;
    EXPECT_EQ(ERROR_INVALID_PARAMETER, RegCreateKeyExA(parent, "k\\k", 0, nullptr, 0,
                                                       KEY_ALL_ACCESS, nullptr, &deeper, nullptr));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, RegCreateKeyExA(parent, "k", 0, nullptr, 0, KEY_ALL_ACCESS,
                                                       nullptr, &deeper, nullptr));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExA(parent, "k", 0, KEY_READ, &deeper));
    RegCloseKey(parent);
    RegCloseKey(at3);
}

// A program that keeps the store open: i >= 0 writes "n<i>" = i, i < 0 reads "mark".
class Program : public storetest::Server {
public:
    Program()
        : Server([](int i) {
              CRegistryManager registry;
              if (i < 0) return registry.GetInt(key, "mark", -1);
              return registry.WriteInt(key, ("n" + std::to_string(i)).c_str(), i);
          }) {}
};

// Makes a store at `path` in a program of its own, holding "mark" = `mark`
// and `values` other values; the store is closed and whole when it returns.
void makeStore(const std::string& path, int mark, int values) {
    ASSERT_EQ(0, inChild([&]() -> int {
                  setenv("CTLKIT_REGISTRY", path.c_str(), 1);
                  CRegistryManager registry;
                  hostwin_registry_begin();
                  bool written = registry.WriteInt(key, "mark", mark) == 1;
                  for (int i = 0; i < values; ++i)
                      written &= registry.WriteInt(key, ("f" + std::to_string(i)).c_str(), i) == 1;
                  written &= hostwin_registry_end(TRUE) == ERROR_SUCCESS;
                  std::exit(written ? 0 : 1); // closes the store: its log goes into the file
              }));
}

// Each of `names` as the store at `path` holds it now (-1 when missing), and
// SQLite's verdict on the file.
std::string contents(const std::string& path, const std::vector<std::string>& names) {
    std::string seen;
    for (const std::string& name : names) {
        inChild([&] {
            CRegistryManager registry;
            return registry.GetInt(key, name.c_str(), -1) >= 0 ? 0 : 1;
        }) == 0
            ? seen += name + " "
            : seen += "-" + name + " ";
    }
    return seen + storetest::sqlite3(path, "PRAGMA integrity_check");
}

// Two programs have the store open when a copy is renamed over it: each
// takes the copy at its next call, and what either writes there stays,
// whichever lets the old file go first.
TEST(StoreFiles, WritesToACopyRenamedOverTheStoreStay) {
    TemporaryFolder folder;
    std::string path = folder.path + "/registry.db", copy = folder.path + "/copy.db";
    StoreAt at(path);
    Program first, second;
    ASSERT_EQ(1, first.ask(1));
    ASSERT_EQ(1, second.ask(2));
    ASSERT_EQ("", storetest::sqlite3(path, ".backup '" + copy + "'"));
    makeStore(copy, 7, 0);
    ASSERT_EQ(0, rename(copy.c_str(), path.c_str()));
    EXPECT_EQ(7, first.ask(-1)) << "the copy, at the next call";
    EXPECT_EQ(1, first.ask(3));
    EXPECT_EQ(7, second.ask(-1));
    EXPECT_EQ(1, second.ask(4));
    EXPECT_EQ(1, first.ask(5));
    EXPECT_EQ(0, second.stop()); // first: it holds the first one's pipes too
    EXPECT_EQ(0, first.stop());
    EXPECT_EQ("n1 n2 n3 n4 n5 mark ok", contents(path, {"n1", "n2", "n3", "n4", "n5", "mark"}));
}

// A program keeps the store open, with commits still in the log, when
// another store is renamed over it: a program started then reads the new
// store alone, not the old one's pages laid over it, and what both write
// afterwards stays.
TEST(StoreFiles, ProgramStartedAfterAReplacementReadsTheNewStoreAlone) {
    TemporaryFolder folder;
    std::string path = folder.path + "/registry.db", other = folder.path + "/other.db";
    StoreAt at(path);
    makeStore(path, 1, 0);
    Program running;
    for (int i = 0; i < 200; ++i) ASSERT_EQ(1, running.ask(i));
    makeStore(other, 7, 2000); // larger than the old store: more pages
    ASSERT_EQ(0, rename(other.c_str(), path.c_str()));
    EXPECT_EQ(0, inChild([] {
                  CRegistryManager registry;
                  return registry.GetInt(key, "mark", -1) == 7 &&
                                 registry.GetInt(key, "f1999", -1) == 1999 &&
                                 registry.GetInt(key, "n0", -1) == -1 &&
                                 registry.WriteInt(key, "late", 1) == 1
                             ? 0
                             : 1;
              }));
    bool aside = false;
    for (const std::string& name : namesIn(folder.path))
        aside |= name.rfind("registry.db-wal.replaced-", 0) == 0;
    EXPECT_TRUE(aside) << "the old log, with its pages, is kept aside";
    EXPECT_EQ(7, running.ask(-1));
    EXPECT_EQ(1, running.ask(1000));
    EXPECT_EQ(0, running.stop());
    EXPECT_EQ("-n0 n1000 late f1999 mark ok",
              contents(path, {"n0", "n1000", "late", "f1999", "mark"}));
    EXPECT_EQ(std::vector<std::string>{"registry.db"}, namesIn(folder.path))
        << "the old log, set aside, went once its pages were in the old store";
}

// Whether process `pid` has `folder` open, as one waiting for its turn on it
// has, other than as descriptor `inherited`.
bool holdsOpen(pid_t pid, const std::string& folder, int inherited) {
    std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const std::string& fd : namesIn(fds)) {
        if (fd == std::to_string(inherited)) continue;
        char target[4096];
        ssize_t length = readlink((fds + "/" + fd).c_str(), target, sizeof target);
        if (length > 0 && std::string(target, length) == folder) return true;
    }
    return false;
}

// A program opening the store waits for its turn with the file it found
// open, and meanwhile another store is renamed over it and a second program
// starts on that one: the first then reads the new store, and the second's
// log and index, holding its commits, stay where every program finds them.
TEST(StoreFiles, OpenerThatFindsTheStoreReplacedWhileItWaitsTakesTheNewOne) {
    TemporaryFolder folder;
    std::string path = folder.path + "/registry.db", other = folder.path + "/other.db";
    StoreAt at(path);
    makeStore(path, 1, 0);
    makeStore(other, 7, 0);
    int turn = open(folder.path.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(0, flock(turn, LOCK_EX));
    pid_t waiting = storetest::started([&] {
        close(turn); // the lock stays the parent's
        return CRegistryManager().GetInt(key, "mark", -1);
    });
    for (int i = 0; i < 10000 && !holdsOpen(waiting, folder.path, turn); ++i) usleep(1000);
    ASSERT_TRUE(holdsOpen(waiting, folder.path, turn)) << "at its turn";
    int stopped = 0;
    kill(waiting, SIGSTOP);
    ASSERT_EQ(waiting, waitpid(waiting, &stopped, WUNTRACED)) << "stopped before the turn is free";
    close(turn);
    ASSERT_EQ(0, rename(other.c_str(), path.c_str()));
    Program running;
    EXPECT_EQ(1, running.ask(1));
    kill(waiting, SIGCONT);
    EXPECT_EQ(7, storetest::finished(waiting));
    EXPECT_EQ(1, running.ask(2));
    EXPECT_EQ(0, inChild([] { return CRegistryManager().GetInt(key, "n2", -1) == 2 ? 0 : 1; }))
        << "a program started now sees what the second committed";
    EXPECT_EQ(0, running.stop());
    EXPECT_EQ("n1 n2 mark ok", contents(path, {"n1", "n2", "mark"}));
    EXPECT_EQ(std::vector<std::string>{"registry.db"}, namesIn(folder.path));
}

// SQLite takes paths of 512 bytes, its journal's ending included, and ours
// makes a store under a longer name first: a path one byte too long, to make
// a store or to open one, is refused with that reason, and nothing is made.
TEST(StoreFiles, PathTooLongForSQLiteIsRefusedWithTheReason) {
    TemporaryFolder folder;
    std::string deep = folder.path + "/" + std::string(200, 'd');
    ASSERT_EQ(0, mkdir(deep.c_str(), 0700));
    deep += "/" + std::string(200, 'e');
    ASSERT_EQ(0, mkdir(deep.c_str(), 0700));
    struct Case {
        size_t length;
        bool existing; // else it is made
        bool works;
    };
    for (const Case& c : {Case{493, false, true}, Case{494, false, false}, Case{504, true, true},
                          Case{505, true, false}}) {
        std::string path = deep + "/" + std::string(c.length - deep.size() - 1, 'r');
        if (c.existing) {
            makeStore(folder.path + "/short.db", 1, 0);
            ASSERT_EQ(0, rename((folder.path + "/short.db").c_str(), path.c_str()));
        }
        StoreAt at(path);
        EXPECT_EQ(0, inChild([&]() -> int {
                      CRegistryManager registry;
                      bool wrote = registry.WriteInt(key, "n", 1) == 1;
                      std::string problem = hostwin_registry_problem();
                      if (c.works) std::exit(wrote && registry.GetInt(key, "n", -1) == 1 ? 0 : 1);
                      std::vector<std::string> names = namesIn(deep);
                      return !wrote && problem.find(" bytes long; SQLite ") != std::string::npos &&
                                     names.size() == (c.existing ? 1 : 0)
                                 ? 0
                                 : 2;
                  }))
            << c.length;
        for (const std::string& name : namesIn(deep)) unlink((deep + "/" + name).c_str());
    }
}

// A program killed while it keeps a replaced store open never empties the
// log set aside for it. Such logs, one per replacement, do not pile up: they
// hold pages of files no program opens again.
TEST(StoreFiles, LogsSetAsideForKilledProgramsDoNotPileUp) {
    TemporaryFolder folder;
    std::string path = folder.path + "/registry.db", other = folder.path + "/other.db";
    StoreAt at(path);
    makeStore(path, 0, 0);
    for (int round = 1; round <= 3; ++round) {
        Program killed;
        for (int i = 0; i < 50; ++i) ASSERT_EQ(1, killed.ask(i));
        makeStore(other, round, 0);
        ASSERT_EQ(0, rename(other.c_str(), path.c_str()));
        EXPECT_EQ(0, inChild([&] {
                      return CRegistryManager().GetInt(key, "mark", -1) == round ? 0 : 1;
                  }));
        kill(killed.pid(), SIGKILL);
    }
    int aside = 0;
    for (const std::string& name : namesIn(folder.path))
        aside += name.rfind("registry.db-wal.replaced-", 0) == 0;
    EXPECT_LE(aside, 1);
    EXPECT_EQ(0, inChild([] { return CRegistryManager().GetInt(key, "mark", -1) == 3 ? 0 : 1; }));
}

// A link at the store's path that leads to no file yet: the store is made
// where it leads, and the link stays.
TEST(StoreFiles, StoreIsMadeWhereALinkLeads) {
    for (const char* target : {"real.db", "sub/deeper/real.db", "/absolute"}) {
        TemporaryFolder folder;
        std::string path = folder.path + "/registry.db";
        std::string to = target[0] == '/' ? folder.path + "/elsewhere" + target : target;
        ASSERT_EQ(0, symlink(to.c_str(), path.c_str()));
        StoreAt at(path);
        EXPECT_EQ(0, inChild([] { return CRegistryManager().WriteInt(key, "n", 5) == 1 ? 0 : 1; }))
            << target;
        EXPECT_EQ(0, inChild([] { return CRegistryManager().GetInt(key, "n", -1) == 5 ? 0 : 1; }))
            << target;
        struct stat info;
        EXPECT_TRUE(lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) << target;
        std::string made = to[0] == '/' ? to : folder.path + "/" + to;
        EXPECT_TRUE(stat(made.c_str(), &info) == 0 && S_ISREG(info.st_mode)) << target;
    }
}

// A path that names a folder (its last name empty, "." or "..") is no place
// for the store's file: a write says so and makes no folder there.
TEST(StoreFiles, PathNamingAFolderMakesNothing) {
    TemporaryFolder folder;
    for (const std::string& path :
         {folder.path + "/registry.db/", folder.path + "/new/.", folder.path + "/other/.."}) {
        StoreAt at(path);
        HKEY held;
        EXPECT_EQ(ERROR_CANTOPEN, RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0,
                                                  KEY_ALL_ACCESS, nullptr, &held, nullptr))
            << path;
        std::string problem = hostwin_registry_problem();
        EXPECT_EQ(0, problem.find(path + ": the path names a folder, not the store's file"))
            << problem;
    }
    EXPECT_EQ(std::vector<std::string>{}, namesIn(folder.path));
}

// What stands at the path is not taken for a store, never written, and the
// reason says what it is: an empty file (the sqlite3 command makes one at a
// path where there is none), a file of the system's that only seems empty,
// a copy of a store that SQLite left in rollback-journal mode (VACUUM INTO).
TEST(StoreFiles, FileThatIsNoStoreInUseIsLeftAndSaysWhatItIs) {
    TemporaryFolder folder;
    std::string empty = folder.path + "/empty.db", copy = folder.path + "/copy.db";
    {
        StoreAt at(folder.path + "/registry.db");
        HKEY made;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0,
                                                 KEY_ALL_ACCESS, nullptr, &made, nullptr));
        RegCloseKey(made);
        ASSERT_EQ("",
                  storetest::sqlite3(folder.path + "/registry.db", "VACUUM INTO '" + copy + "'"));
    }
    std::ofstream(empty).close();
    struct Case {
        std::string path;
        const char* says;
        const char* notSaid;
    };
    const Case cases[] = {
        {empty, "it is an empty file", nullptr},
        {"/proc/self/status", "it is a file of the system's", "empty"},
        {copy, "it is a registry store in SQLite's rollback-journal mode", "damaged"},
    };
    for (const Case& c : cases) {
        StoreAt at(c.path);
        off_t size = sizeOf(c.path);
        HKEY held;
        EXPECT_EQ(ERROR_BADDB, RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0,
                                               KEY_ALL_ACCESS, nullptr, &held, nullptr))
            << c.path;
        std::string problem = hostwin_registry_problem();
        EXPECT_EQ(0, problem.find(c.path + ": " + c.says)) << problem;
        if (c.notSaid) {
            EXPECT_EQ(std::string::npos, problem.find(c.notSaid)) << problem;
        }
        EXPECT_EQ(size, sizeOf(c.path)) << c.path;
    }
    EXPECT_NE(std::string::npos,
              [&] {
                  StoreAt at(empty);
                  HKEY held;
                  RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &held);
                  return std::string(hostwin_registry_problem());
              }()
                  .find("once it is removed"));
    EXPECT_EQ("delete", storetest::sqlite3(copy, "PRAGMA journal_mode")) << "left as it was";
}

// Another user who may read the store, in a folder both may write, leaves
// a log and an index of theirs, as SQLite does for a reader: the owner's
// writes then fail, saying whose files stop them.
TEST(StoreFiles, SideFilesOfAnotherUserAreNamedWhenTheyStopAWrite) {
    if (geteuid() != 0) GTEST_SKIP() << "needs two users";
    TemporaryFolder folder;
    ASSERT_EQ(0, chmod(folder.path.c_str(), 01777));
    std::string path = folder.path + "/registry.db";
    StoreAt at(path);
    auto as = [](uid_t user, const std::function<int()>& body) {
        return inChild([&] { return setgid(user) == 0 && setuid(user) == 0 ? body() : 100; });
    };
    ASSERT_EQ(0, as(65534, [&]() -> int {
                  bool made = CRegistryManager().WriteInt(key, "n", 1) == 1;
                  std::exit(made && chmod(path.c_str(), 0644) == 0 ? 0 : 1);
              }));
    ASSERT_EQ(0, as(4321, []() -> int {
                  std::exit(CRegistryManager().GetInt(key, "n", -1) == 1 ? 0 : 1);
              }));
    EXPECT_EQ(0, as(65534, [&] {
                  std::string problem;
                  LSTATUS answer = writeThroughAHeldKey(problem);
                  if (answer == ERROR_FILE_NOT_FOUND) return 1;
                  return answer == ERROR_ACCESS_DENIED &&
                                 problem.find("belongs to user 4321") != std::string::npos
                             ? 0
                             : 2;
              }));
}

// The store moved away and back while a program has it open, a program
// having opened the store that stood there meanwhile (which set the first
// one's log aside): the first program takes its store afresh at its next
// call, and keeps every write it made.
TEST(StoreFiles, StoreMovedAwayAndBackKeepsItsProgramsWrites) {
    TemporaryFolder folder;
    std::string path = folder.path + "/registry.db", away = folder.path + "/away.db",
                other = folder.path + "/other.db";
    StoreAt at(path);
    makeStore(path, 1, 0);
    makeStore(other, 7, 0);
    Program running;
    ASSERT_EQ(1, running.ask(1));
    ASSERT_EQ(0, rename(path.c_str(), away.c_str()));
    ASSERT_EQ(0, rename(other.c_str(), path.c_str()));
    EXPECT_EQ(0, inChild([]() -> int {
                  CRegistryManager registry;
                  std::exit(registry.GetInt(key, "mark", -1) == 7 ? 0 : 1);
              }));
    ASSERT_EQ(0, rename(path.c_str(), other.c_str()));
    ASSERT_EQ(0, rename(away.c_str(), path.c_str()));
    EXPECT_EQ(1, running.ask(-1)) << "its own store again";
    EXPECT_EQ(1, running.ask(2));
    EXPECT_EQ(0, running.stop());
    EXPECT_EQ("n1 n2 mark ok", contents(path, {"n1", "n2", "mark"}));
}

} // namespace
