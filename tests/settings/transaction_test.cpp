// The host's registry transaction (hostwin_registry_begin/end): all of a
// thread's changes or none, seen by other processes only once committed;
// other threads wait for it; it ends cleanly however its thread ends.
#include <ctlkit.h>

#include "registry_support.h"
#include "store_support.h"

#include <hostwin/hostwin.h>

#include <atomic>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

class Transaction : public regtest::RegistryTest {
protected:
    const char* key() const { return path.c_str(); }
    CRegistryManager registry;
};

// A process started now, before any transaction, that reads `name` below
// `key` each time it is asked and answers the integer it got.
class Reader : public storetest::Server {
public:
    Reader(const std::string& key, const char* name)
        : Server([key, name](int) { return CRegistryManager().GetInt(key.c_str(), name, -1); }) {}
    int value() { return ask(0); }
};

TEST_F(Transaction, CommitsAllChangesAtOnceAndOthersSeeNoneBefore) {
    ASSERT_EQ(1, registry.WriteInt(key(), "n", 1));
    Reader other(path, "n");
    ASSERT_EQ(1, other.value());

    ASSERT_EQ(ERROR_SUCCESS, hostwin_registry_begin());
    EXPECT_EQ(1, registry.WriteInt(key(), "n", 2));
    EXPECT_EQ(1, registry.WriteInt(sub("a\\b").c_str(), "m", 3)) << "keys made inside";
    EXPECT_EQ(1, registry.WriteString(key(), "gone", nullptr));
    EXPECT_EQ(2, registry.GetInt(key(), "n", -1)) << "the thread sees its own changes";
    EXPECT_EQ(3, registry.GetInt(sub("a\\b").c_str(), "m", -1));
    EXPECT_EQ(1, other.value()) << "another process sees the store as it was";
    EXPECT_EQ(ERROR_SUCCESS, hostwin_registry_end(TRUE));

    EXPECT_EQ(2, other.value());
    EXPECT_EQ(3, registry.GetInt(sub("a\\b").c_str(), "m", -1));
}

TEST_F(Transaction, EndWithoutCommitDiscardsEverythingItChanged) {
    ASSERT_EQ(1, registry.WriteInt(key(), "n", 1));
    ASSERT_EQ(1, registry.GetInt(key(), "n", -1)); // answers kept from before
    ASSERT_EQ(ERROR_SUCCESS, hostwin_registry_begin());
    ASSERT_EQ(1, registry.WriteInt(key(), "n", 2));
    ASSERT_EQ(1, registry.WriteInt(sub("new").c_str(), "m", 3));
    ASSERT_EQ(2, registry.GetInt(key(), "n", -1));
    EXPECT_EQ(ERROR_SUCCESS, hostwin_registry_end(FALSE));

    EXPECT_EQ(1, registry.GetInt(key(), "n", -1)) << "no answer from inside outlives it";
    EXPECT_FALSE(regtest::keyExists(sub("new")));
    Reader other(path, "n");
    EXPECT_EQ(1, other.value());
}

TEST_F(Transaction, FailedChangeInsideIsUndoneAloneAndTheRestCommits) {
    ASSERT_EQ(1, registry.WriteInt(sub("parent\\child").c_str(), "v", 1));
    ASSERT_EQ(ERROR_SUCCESS, hostwin_registry_begin());
    ASSERT_EQ(1, registry.WriteInt(key(), "before", 1));
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKeyA(HKEY_LOCAL_MACHINE, sub("parent").c_str()))
        << "a key with subkeys stays";
    ASSERT_EQ(1, registry.WriteInt(key(), "after", 2));
    EXPECT_EQ(ERROR_SUCCESS, hostwin_registry_end(TRUE));
    EXPECT_EQ(1, registry.GetInt(key(), "before", -1));
    EXPECT_EQ(2, registry.GetInt(key(), "after", -1));
    EXPECT_EQ(1, registry.GetInt(sub("parent\\child").c_str(), "v", -1));
}

TEST_F(Transaction, NestedBeginAndStrayEndChangeNothing) {
    EXPECT_EQ(ERROR_INVALID_FUNCTION, hostwin_registry_end(TRUE)) << "no transaction";
    ASSERT_EQ(ERROR_SUCCESS, hostwin_registry_begin());
    ASSERT_EQ(1, registry.WriteInt(key(), "n", 1));
    EXPECT_EQ(ERROR_INVALID_FUNCTION, hostwin_registry_begin());
    EXPECT_EQ(1, registry.GetInt(key(), "n", -1)) << "the open one goes on";
    EXPECT_EQ(ERROR_SUCCESS, hostwin_registry_end(FALSE));
    EXPECT_EQ(ERROR_INVALID_FUNCTION, hostwin_registry_end(FALSE));
    EXPECT_EQ(-1, registry.GetInt(key(), "n", -1));
}

TEST_F(Transaction, OtherThreadsWaitForTheEnd) {
    ASSERT_EQ(ERROR_SUCCESS, hostwin_registry_begin());
    ASSERT_EQ(1, registry.WriteInt(key(), "n", 1));
    std::atomic<bool> done{false};
    int seen = 0;
    std::thread other([&] {
        seen = registry.GetInt(key(), "n", -1);
        registry.WriteInt(key(), "n", 2);
        done = true;
    });
    usleep(50000);
    EXPECT_FALSE(done) << "another thread ran inside the transaction";
    ASSERT_EQ(ERROR_SUCCESS, hostwin_registry_end(TRUE));
    other.join();
    EXPECT_EQ(1, seen) << "it ran after the commit";
    EXPECT_EQ(2, registry.GetInt(key(), "n", -1));
}

TEST_F(Transaction, ThreadThatExitsInsideDiscardsIt) {
    std::thread owner([&] {
        ASSERT_EQ(ERROR_SUCCESS, hostwin_registry_begin());
        ASSERT_EQ(1, registry.WriteInt(key(), "n", 1));
    });
    owner.join();
    EXPECT_EQ(-1, registry.GetInt(key(), "n", -1));
    EXPECT_EQ(1, registry.WriteInt(key(), "n", 2)) << "the store is free again";
    EXPECT_EQ(ERROR_INVALID_FUNCTION, hostwin_registry_end(TRUE));
}

TEST_F(Transaction, ForkDiscardsItAndBothProcessesGoOn) {
    ASSERT_EQ(ERROR_SUCCESS, hostwin_registry_begin());
    ASSERT_EQ(1, registry.WriteInt(key(), "n", 1));
    EXPECT_EQ(0, storetest::inChild([&] {
                  // The forking thread's transaction is lost in the child too.
                  bool ok = registry.WriteInt(key(), "c", 1) == 0 &&
                            hostwin_registry_end(TRUE) == ERROR_BUSY &&
                            registry.WriteInt(key(), "c", 2) == 1;
                  return ok ? 0 : 1;
              }));
    EXPECT_EQ(0, registry.WriteInt(key(), "p", 1)) << "calls inside a lost transaction fail";
    EXPECT_EQ(ERROR_BUSY, hostwin_registry_end(TRUE));
    EXPECT_EQ(-1, registry.GetInt(key(), "n", -1)) << "nothing of it was committed";
    EXPECT_EQ(2, registry.GetInt(key(), "c", -1));
    EXPECT_EQ(1, registry.WriteInt(key(), "p", 2));
}

} // namespace
