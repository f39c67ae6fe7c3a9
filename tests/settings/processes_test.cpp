// Many programs on one store, as users run them, for a fixed number of
// rounds: several writers, one of them killed with kill -9; a writer that
// forks and exits, leaving its child to write on; readers that open and
// close the store over and over; ctlkit-reg query and export; the plain
// sqlite3 command; and, from the second round on, the store replaced under a
// running program. After every round: no program crashed, every
// acknowledged write is there, and SQLite finds the store sound.
#include <ctlkit.h>

#include "registry_support.h"
#include "store_support.h"

#include <csignal>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using regtest::StoreAt;
using regtest::TemporaryFolder;
using storetest::finished;
using storetest::inChild;
using storetest::output;
using storetest::sqlite3;
using storetest::started;

const std::string base = "Software\\ctlkit-tests\\processes";

// A child that writes values named "<prefix><i>" = i below `key` and sends
// each i down a pipe once its write is acknowledged.
struct Writer {
    pid_t pid = -1;
    int acks = -1; // read end
    std::string prefix;

    // Every i the pipe brought, until the writer and its children are gone.
    std::vector<int> acknowledged() {
        std::vector<int> seen;
        for (int i; read(acks, &i, sizeof i) == sizeof i;) seen.push_back(i);
        close(acks);
        return seen;
    }
};

// body(write) runs in a child; write(i) stores the value and acknowledges it.
template <class Body>
Writer startWriter(const std::string& key, const std::string& prefix, Body body) {
    int ends[2];
    if (pipe(ends) != 0) return {};
    Writer writer{-1, ends[0], prefix};
    writer.pid = started([&] {
        close(ends[0]);
        CRegistryManager registry;
        auto write = [&](int i) {
            std::string name = prefix + std::to_string(i);
            if (registry.WriteInt(key.c_str(), name.c_str(), i) != 1) return false;
            return ::write(ends[1], &i, sizeof i) == sizeof i;
        };
        return body(write);
    });
    close(ends[1]);
    return writer;
}

// Values below `key` that are not `i` for a name "<prefix><i>" in `written`.
int missing(const std::string& key, const std::string& prefix, const std::vector<int>& written) {
    CRegistryManager registry;
    int wrong = 0;
    for (int i : written)
        wrong += registry.GetInt(key.c_str(), (prefix + std::to_string(i)).c_str(), -1) != i;
    return wrong;
}

TEST(Processes, RoundsOfProgramsAsUsersRunThem) {
    TemporaryFolder folder;
    std::string path = folder.path + "/registry.db";
    StoreAt at(path);
    std::random_device seed;
    unsigned first = seed();
    std::mt19937 random(first);
    SCOPED_TRACE("seed " + std::to_string(first));

    const int rounds = 4, writers = 3, values = 400;
    std::string programKey = base + "\\running";
    {
        CRegistryManager registry;
        ASSERT_EQ(1, registry.WriteInt(programKey.c_str(), "start", 1));
    }
    // The running program: keeps the store open all along and writes value
    // "m<i>" each time it is sent i; the replacement of the store happens
    // under it.
    storetest::Server program([&](int i) {
        CRegistryManager registry;
        return registry.WriteInt(programKey.c_str(), ("m" + std::to_string(i)).c_str(), i);
    });
    std::vector<int> programWrote;
    int programWrites = 0;

    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string key = base + "\\r" + std::to_string(round);
        if (round > 0) {
            // A copy made through SQLite takes the store's place while the
            // program has it open; the program's next write goes to the copy.
            std::string copy = folder.path + "/copy.db";
            ASSERT_EQ("", sqlite3(path, ".backup '" + copy + "'"));
            ASSERT_EQ(0, rename(copy.c_str(), path.c_str()));
        }
        ASSERT_EQ(1, program.ask(programWrites));
        programWrote.push_back(programWrites++);

        std::vector<Writer> started;
        for (int w = 0; w < writers; ++w)
            started.push_back(startWriter(key, "w" + std::to_string(w) + "_", [&](auto write) {
                for (int i = 0; i < values; ++i)
                    if (!write(i)) return 1;
                return 0;
            }));
        // The writer that forks and exits: the child goes on writing once
        // its parent is gone.
        started.push_back(startWriter(key, "f", [&](auto write) {
            for (int i = 0; i < values / 2; ++i)
                if (!write(i)) return 1;
            pid_t parent = getpid();
            if (fork() == 0) {
                while (getppid() == parent) usleep(1000);
                for (int i = values / 2; i < values; ++i)
                    if (!write(i)) std::exit(1);
                std::exit(0);
            }
            std::exit(0); // returns from main: the store is closed at exit
        }));

        // Meanwhile: readers that open and close the store, the command line
        // tools, and the running program.
        usleep(std::uniform_int_distribution<int>(500, 5000)(random));
        kill(started[0].pid, SIGKILL);
        for (int step = 0; step < 6; ++step) {
            EXPECT_EQ(0, inChild([&] {
                          CRegistryManager registry;
                          return registry.GetInt(programKey.c_str(), "start", 0) == 1 ? 0 : 1;
                      }));
            int status;
            std::string listing = output({CTLKIT_REG_TOOL, "query", "HKLM\\" + base, "/s"}, status);
            EXPECT_EQ(0, status) << listing;
            std::string exported = folder.path + "/export" + std::to_string(step) + ".reg";
            output({CTLKIT_REG_TOOL, "export", "HKLM\\" + base, exported, "/y"}, status);
            EXPECT_EQ(0, status);
            std::string count = sqlite3(path, "SELECT count(*) FROM vals");
            EXPECT_EQ(std::string::npos, count.find("exit")) << count;
            ASSERT_EQ(1, program.ask(programWrites));
            programWrote.push_back(programWrites++);
        }

        for (size_t w = 0; w < started.size(); ++w) {
            int status = finished(started[w].pid);
            if (w == 0)
                EXPECT_TRUE(status == 0 || status == 128 + SIGKILL) << "killed writer: " << status;
            else
                EXPECT_EQ(0, status) << "writer " << w;
            std::vector<int> written = started[w].acknowledged();
            EXPECT_EQ(0, missing(key, started[w].prefix, written)) << "writer " << w;
            if (w > 0) {
                EXPECT_EQ(size_t(values), written.size()) << "writer " << w;
            }
        }
        EXPECT_EQ(0, missing(programKey, "m", programWrote));
        EXPECT_EQ("ok", sqlite3(path, "PRAGMA integrity_check"));
    }
    EXPECT_EQ(0, program.stop());
    EXPECT_EQ(0, missing(programKey, "m", programWrote)) << "after the program closed the store";
}

} // namespace
