// The host store under every kind of change at once, for a given time:
// writers that are killed at random and started again, a plain sqlite3
// command that writes, checkpoints of every mode, and the store's file
// replaced by a copy; meanwhile two readers, one of which writes too,
// check every answer against what was committed before it began. Each
// writer counts up one value of its own and says, once its commit has
// returned, which count it reached; a read that answers less than the count
// said before it began is stale.
//   store_torture <seconds> [empty folder for the store]
// Exits 1 on any stale read, or more failed ones than two a replacement,
// printing the counts.
#include <ctlkit.h>

#include <atomic>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const key = "Software\\torture";
constexpr int writers = 3; // ours; one more count is the sqlite3 command's
const int shellWriter = writers;

struct Shared {
    std::atomic<long> committed[writers + 1]; // the count each writer has reached
    std::atomic<long> reads, stale, failed;
    std::atomic<bool> stop;
    std::atomic<bool> replacing; // writers hold back, so that the replacer gets its turn
};
Shared* shared;
std::string top, store, lockPath;

std::string valueName(int writer) {
    return "w" + std::to_string(writer);
}

// Writers and the replacer take turns: a copy of the store must hold every
// commit said to be made.
struct Turn {
    explicit Turn(int how) {
        while (how == LOCK_SH && shared->replacing) usleep(1000);
        fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        while (flock(fd, how) != 0 && errno == EINTR) {
        }
    }
    ~Turn() { close(fd); }
    int fd = -1;
};

int run(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

int sqlite3(const std::string& sql, const std::string& path = store) {
    return run({CTLKIT_SQLITE3, "-batch", "-cmd", ".timeout 10000", path, sql});
}

[[noreturn]] void writer(int me) {
    CRegistryManager registry;
    std::string name = valueName(me);
    long count = std::max<long>(shared->committed[me], registry.GetInt(key, name.c_str(), 0));
    while (!shared->stop) {
        Turn turn(LOCK_SH);
        if (registry.WriteInt(key, name.c_str(), static_cast<int>(count + 1)) == 1)
            shared->committed[me] = ++count;
    }
    _exit(0);
}

[[noreturn]] void shellWriterLoop() {
    long count = shared->committed[shellWriter];
    while (!shared->stop) {
        Turn turn(LOCK_SH);
        char sql[160];
        unsigned long next = static_cast<unsigned long>(count + 1);
        std::snprintf(sql, sizeof sql,
                      "UPDATE vals SET data = X'%02lx%02lx%02lx%02lx' WHERE fold = CAST('w%d' AS "
                      "BLOB)",
                      next & 255, next >> 8 & 255, next >> 16 & 255, next >> 24 & 255, shellWriter);
        if (sqlite3(sql) == 0) shared->committed[shellWriter] = ++count;
    }
    _exit(0);
}

// One reader only reads; the other writes a value of its own before each
// round, so that it reads after its own commits too.
[[noreturn]] void reader(bool writes) {
    CRegistryManager registry;
    for (int round = 0; !shared->stop; ++round) {
        if (writes) {
            Turn turn(LOCK_SH);
            registry.WriteInt(key, "reader", round);
        }
        for (int w = 0; w <= writers; ++w) {
            long before = shared->committed[w];
            int seen = registry.GetInt(key, valueName(w).c_str(), INT_MIN);
            ++shared->reads;
            if (seen == INT_MIN)
                ++shared->failed;
            else if (seen < before)
                ++shared->stale;
        }
    }
    _exit(0);
}

// A program of ours that opens the store, reads and ends: 0 when it read.
int opened() {
    pid_t pid = fork();
    if (pid == 0) {
        CRegistryManager registry;
        std::exit(registry.GetInt(key, valueName(0).c_str(), INT_MIN) == INT_MIN ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

pid_t start(void (*body)(int), int arg) {
    pid_t pid = fork();
    if (pid == 0) body(arg);
    return pid;
}

} // namespace

int main(int argc, char** argv) {
    int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    char folder[] = "/tmp/ctlkit-torture-XXXXXX";
    bool ownFolder = argc <= 2;
    if (ownFolder && !mkdtemp(folder)) return 2;
    top = ownFolder ? std::string(folder) : argv[2];
    store = top + "/registry.db";
    lockPath = top + "/turn";
    mkdir((top + "/g0").c_str(), 0700);
    setenv("CTLKIT_REGISTRY", store.c_str(), 1);
    void* memory =
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return 2;
    shared = new (memory) Shared{};
    {
        pid_t first = fork(); // the store is made by a process that ends
        if (first == 0) {
            setenv("CTLKIT_REGISTRY", (top + "/g0/registry.db").c_str(), 1);
            CRegistryManager registry;
            for (int w = 0; w <= writers; ++w)
                if (registry.WriteInt(key, valueName(w).c_str(), 0) != 1) _exit(1);
            _exit(0);
        }
        int status;
        waitpid(first, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 2;
        if (symlink((top + "/g0/registry.db").c_str(), store.c_str()) != 0) return 2;
    }

    std::vector<pid_t> ours;
    for (int w = 0; w < writers; ++w) ours.push_back(start([](int me) { writer(me); }, w));
    pid_t shell = start([](int) { shellWriterLoop(); }, 0);
    pid_t readers[] = {start([](int) { reader(false); }, 0), start([](int) { reader(true); }, 0)};

    std::mt19937 random(12345);
    const char* const modes[] = {"PASSIVE", "FULL", "RESTART", "TRUNCATE"};
    long kills = 0, checkpoints = 0, replacements = 0;
    timespec begun;
    clock_gettime(CLOCK_MONOTONIC, &begun);
    for (;;) {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec - begun.tv_sec >= seconds) break;
        usleep(20000 + random() % 200000);
        switch (random() % (std::getenv("TORTURE_NO_REPLACE") ? 3 : 4)) {
        case 0:
        case 1: { // a writer killed wherever it is, and started again
            int w = static_cast<int>(random() % writers);
            kill(ours[w], SIGKILL);
            waitpid(ours[w], nullptr, 0);
            ours[w] = start([](int me) { writer(me); }, w);
            ++kills;
            break;
        }
        case 2:
            sqlite3(std::string("PRAGMA wal_checkpoint(") + modes[random() % 4] + ")");
            ++checkpoints;
            break;
        default: { // a copy of the store takes its place
            shared->replacing = true;
            Turn turn(LOCK_EX);
            shared->replacing = false;
            if (sqlite3("PRAGMA wal_checkpoint(TRUNCATE)") != 0) break;
            char target[4096];
            ssize_t size = readlink(store.c_str(), target, sizeof target - 1);
            if (size <= 0) break;
            std::string current(target, static_cast<size_t>(size));
            if (replacements % 2 == 0) {
                // Renamed over the file itself: it finds the old file's log
                // and index under its names, until one of ours opens it (a
                // plain sqlite3 that wrote first would pair the two, as
                // SQLite warns), here before the writers go on.
                std::string copy = current + ".copy";
                if (run({"/bin/cp", current, copy}) == 0 &&
                    rename(copy.c_str(), current.c_str()) == 0 && opened() == 0)
                    ++replacements;
            } else {
                // The store's path is a link; a copy in a folder of its own
                // takes its place.
                std::string generation = top + "/g" + std::to_string(replacements + 1);
                std::string copy = generation + "/registry.db", link = top + "/link.new";
                mkdir(generation.c_str(), 0700);
                if (run({"/bin/cp", current, copy}) == 0 &&
                    symlink(copy.c_str(), link.c_str()) == 0 &&
                    rename(link.c_str(), store.c_str()) == 0)
                    ++replacements;
            }
            break;
        }
        }
    }
    shared->stop = true;
    for (pid_t pid : ours) kill(pid, SIGKILL);
    for (pid_t pid : ours) waitpid(pid, nullptr, 0);
    waitpid(shell, nullptr, 0);
    for (pid_t pid : readers) waitpid(pid, nullptr, 0);
    long commits = 0;
    for (int w = 0; w <= writers; ++w) commits += shared->committed[w];
    std::printf("store torture: %d s, %ld reads, %ld stale, %ld failed; %ld commits, %ld writers "
                "killed, %ld checkpoints, %ld replacements\n",
                seconds, shared->reads.load(), shared->stale.load(), shared->failed.load(), commits,
                kills, checkpoints, replacements);
    if (ownFolder) run({"/bin/rm", "-rf", folder});
    // A read whose key was opened on the file just replaced fails, clearly
    // (its handle belongs to the old file): at most one a replacement and reader.
    bool sound = shared->stale == 0 && shared->failed <= 2 * replacements && shared->reads > 0 &&
                 replacements > 0 && commits > 0;
    return sound ? 0 : 1;
}
