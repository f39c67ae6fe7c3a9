// Listings and walks of the host store while other programs change it: a
// handle's enumeration goes on from the name it reached, and a walk of a tree
// (hostwin_registry_walk, as ctlkit-reg's export and query use it) sees one
// picture of the store.
#include <ctlkit.h>

#include "registry_support.h"
#include "store_support.h"

#include <hostwin/hostwin.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using regtest::StoreAt;
using regtest::TemporaryFolder;

const char* const key = "Software\\ctlkit-tests\\walk";

HKEY created(const std::string& path) {
    HKEY opened = nullptr;
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0,
                                             KEY_ALL_ACCESS, nullptr, &opened, nullptr));
    return opened;
}

void setText(HKEY at, const std::string& name, const std::string& text) {
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(at, name.c_str(), 0, REG_SZ,
                                            reinterpret_cast<const BYTE*>(text.c_str()),
                                            static_cast<DWORD>(text.size() + 1)));
}

std::string name(const char* prefix, int i) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%05d", prefix, i);
    return text;
}

TEST(Walk, EnumerationGoesOnFromTheNameItReached) {
    TemporaryFolder folder;
    StoreAt at(folder.path + "/registry.db");
    HKEY walked = created(key), other = created(key);
    for (const char* value : {"a", "b", "c", "d", "e"}) setText(walked, value, value);
    for (const char* sub : {"ka", "kb", "kc"}) RegCloseKey(created(std::string(key) + "\\" + sub));
    char found[16];
    DWORD size = sizeof found;
    std::vector<std::string> seen;
    for (DWORD i = 0;; ++i) {
        size = sizeof found;
        DWORD type, bytes = 0;
        LSTATUS answer = RegEnumValueA(walked, i, found, &size, nullptr, &type, nullptr, &bytes);
        if (answer == ERROR_NO_MORE_ITEMS) break;
        ASSERT_EQ(ERROR_SUCCESS, answer);
        seen.push_back(found);
        if (seen.back() == "b") {
            // Another handle deletes a name already passed, and the next
            // value grows.
            ASSERT_EQ(ERROR_SUCCESS, RegDeleteValueA(other, "a"));
            setText(other, "c", "a longer text than the buffer holds");
        }
        if (seen.back() == "c") {
            char data[8];
            DWORD room = sizeof data;
            size = sizeof found;
            EXPECT_EQ(ERROR_MORE_DATA, RegEnumValueA(walked, i, found, &size, nullptr, &type,
                                                     reinterpret_cast<BYTE*>(data), &room))
                << "the same index again is the same value, now larger";
        }
    }
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d", "e"}), seen);

    seen.clear();
    for (DWORD i = 0;; ++i) {
        size = sizeof found;
        LSTATUS answer = RegEnumKeyExA(walked, i, found, &size, nullptr, nullptr, nullptr, nullptr);
        if (answer == ERROR_NO_MORE_ITEMS) break;
        ASSERT_EQ(ERROR_SUCCESS, answer);
        seen.push_back(found);
        if (i == 0) {
            ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyA(other, "ka"));
        }
    }
    EXPECT_EQ((std::vector<std::string>{"ka", "kb", "kc"}), seen);
    size = sizeof found;
    EXPECT_EQ(ERROR_SUCCESS,
              RegEnumKeyExA(walked, 1, found, &size, nullptr, nullptr, nullptr, nullptr))
        << "an index out of turn counts from the start";
    EXPECT_EQ(std::string("kc"), found);

    // Index 0 begins a walk afresh: a name that now sorts first is found
    // there, whatever the handle found there before.
    size = sizeof found;
    ASSERT_EQ(ERROR_SUCCESS,
              RegEnumValueA(walked, 0, found, &size, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(std::string("b"), found);
    setText(other, "", "the key's default value");
    size = sizeof found;
    ASSERT_EQ(ERROR_SUCCESS,
              RegEnumValueA(walked, 0, found, &size, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(std::string(""), found);
    RegCloseKey(walked);
    RegCloseKey(other);
}

// What one walk saw of the key: its values' names and data.
struct Seen {
    LSTATUS answer = ERROR_SUCCESS;
    std::vector<std::pair<std::string, std::string>> values;
    size_t keys = 0;
};

LSTATUS record(void* context, const char*, const hostwin_value* values, size_t count,
               const char* const*, size_t) {
    Seen& seen = *static_cast<Seen*>(context);
    ++seen.keys;
    for (size_t i = 0; i < count; ++i)
        seen.values.emplace_back(
            values[i].name,
            std::string(reinterpret_cast<const char*>(values[i].data), values[i].size));
    return ERROR_SUCCESS;
}

TEST(Walk, WalkSeesOnePictureWhileAnotherProgramWrites) {
    TemporaryFolder folder;
    StoreAt at(folder.path + "/registry.db");
    HKEY walked = created(key);
    ASSERT_EQ(ERROR_SUCCESS, hostwin_registry_begin());
    for (int i = 0; i < 2000; ++i) setText(walked, name("v", i), "stays");
    ASSERT_EQ(ERROR_SUCCESS, hostwin_registry_end(TRUE));
    RegCloseKey(created(std::string(key) + "\\sub"));
    // The writer adds and deletes a value among them, and changes two
    // values of a subkey together, one transaction at a time.
    pid_t writer = storetest::started([] {
        HKEY held = created(key), sub = created(std::string(key) + "\\sub");
        for (int i = 0;; ++i) {
            std::string n = name("v", i % 2000) + "x";
            setText(held, n, "comes and goes");
            RegDeleteValueA(held, n.c_str());
            hostwin_registry_begin();
            setText(sub, "left", std::to_string(i));
            setText(sub, "right", std::to_string(i));
            hostwin_registry_end(TRUE);
        }
        return 0;
    });
    for (int round = 0; round < 40; ++round) {
        Seen seen;
        ASSERT_EQ(ERROR_SUCCESS, hostwin_registry_walk(walked, TRUE, record, &seen));
        std::map<std::string, std::string> byName;
        size_t stays = 0;
        for (const auto& value : seen.values) {
            EXPECT_TRUE(byName.emplace(value.first, value.second).second)
                << value.first << " twice";
            stays += value.second == std::string("stays", 6);
        }
        ASSERT_EQ(2000u, stays) << "round " << round;
        EXPECT_EQ(byName["left"], byName["right"]) << "committed together, seen together";
        EXPECT_EQ(2u, seen.keys);
    }
    kill(writer, SIGKILL);
    storetest::finished(writer);
    RegCloseKey(walked);
}

// A visitor given as a function of its own.
struct Visitor {
    std::function<LSTATUS(const std::string& path)> visit;
    static LSTATUS call(void* context, const char* path, const hostwin_value*, size_t,
                        const char* const*, size_t) {
        return static_cast<Visitor*>(context)->visit(path);
    }
};

std::string text(HKEY at, const char* name) {
    char data[64] = "";
    DWORD size = sizeof data;
    LSTATUS answer =
        RegQueryValueExA(at, name, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
    return answer == ERROR_SUCCESS ? data : "error " + std::to_string(answer);
}

// The walk holds the store while its visitor runs: the visitor's own
// registry calls fail at once rather than wait for the walk forever, and the
// walk does as the visitor's answer says.
TEST(Walk, RegistryCallsFromAVisitorFailAtOnce) {
    TemporaryFolder folder;
    StoreAt at(folder.path + "/registry.db");
    HKEY walked = created(key);
    setText(walked, "name", "before");
    HKEY sub = created(std::string(key) + "\\sub");
    const BYTE after[] = "after";
    const std::vector<std::pair<const char*, std::function<LSTATUS()>>> calls = {
        {"RegQueryValueExA",
         [&] { return RegQueryValueExA(walked, "name", nullptr, nullptr, nullptr, nullptr); }},
        {"RegSetValueExA",
         [&] { return RegSetValueExA(walked, "name", 0, REG_SZ, after, sizeof after); }},
        {"RegDeleteValueA", [&] { return RegDeleteValueA(walked, "name"); }},
        {"RegCreateKeyExA",
         [&] {
             HKEY made;
             return RegCreateKeyExA(walked, "new", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &made,
                                    nullptr);
         }},
        {"RegDeleteTreeA", [&] { return RegDeleteTreeA(walked, "sub"); }},
        {"RegGetValueA",
         [&] {
             return RegGetValueA(walked, nullptr, "name", RRF_RT_ANY, nullptr, nullptr, nullptr);
         }},
        {"RegEnumValueA",
         [&] {
             char found[16];
             DWORD size = sizeof found;
             return RegEnumValueA(walked, 0, found, &size, nullptr, nullptr, nullptr, nullptr);
         }},
        {"RegCloseKey", [&] { return RegCloseKey(sub); }},
        {"hostwin_registry_walk",
         [&] {
             Seen seen;
             return hostwin_registry_walk(walked, FALSE, record, &seen);
         }},
        {"hostwin_registry_begin", [] { return hostwin_registry_begin(); }},
        {"hostwin_registry_end", [] { return hostwin_registry_end(TRUE); }},
    };
    std::vector<std::string> paths;
    Visitor visitor{[&](const std::string& path) {
        paths.push_back(path);
        for (const auto& call : calls)
            EXPECT_EQ(ERROR_INVALID_FUNCTION, call.second()) << call.first;
        return ERROR_SUCCESS;
    }};
    ASSERT_EQ(ERROR_SUCCESS, hostwin_registry_walk(walked, TRUE, Visitor::call, &visitor));
    EXPECT_EQ((std::vector<std::string>{"", "sub"}), paths) << "the walk went on";
    EXPECT_EQ("before", text(walked, "name")) << "nothing changed";
    EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(sub)) << "the handle stayed open";
    HKEY opened;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExA(walked, "new", 0, KEY_READ, &opened));

    // A visitor's answer ends the walk, and the calls work again after it.
    paths.clear();
    visitor.visit = [&](const std::string& path) {
        paths.push_back(path);
        return RegSetValueExA(walked, "name", 0, REG_SZ, after, sizeof after);
    };
    EXPECT_EQ(ERROR_INVALID_FUNCTION, hostwin_registry_walk(walked, TRUE, Visitor::call, &visitor));
    EXPECT_EQ(std::vector<std::string>{""}, paths);
    EXPECT_EQ(ERROR_SUCCESS, RegSetValueExA(walked, "name", 0, REG_SZ, after, sizeof after));
    EXPECT_EQ("after", text(walked, "name"));

    // So within a transaction of the walking thread.
    ASSERT_EQ(ERROR_SUCCESS, hostwin_registry_begin());
    visitor.visit = [&](const std::string&) {
        EXPECT_EQ(ERROR_INVALID_FUNCTION, RegDeleteValueA(walked, "name"));
        return ERROR_SUCCESS;
    };
    EXPECT_EQ(ERROR_SUCCESS, hostwin_registry_walk(walked, FALSE, Visitor::call, &visitor));
    EXPECT_EQ(ERROR_SUCCESS, hostwin_registry_end(TRUE));
    EXPECT_EQ("after", text(walked, "name"));
    RegCloseKey(walked);
}

// Another thread's call during a walk waits for it, and then succeeds.
TEST(Walk, AnotherThreadWaitsForAWalk) {
    TemporaryFolder folder;
    StoreAt at(folder.path + "/registry.db");
    HKEY walked = created(key);
    setText(walked, "name", "before");
    std::atomic<bool> done{false};
    LSTATUS answer = ERROR_INVALID_FUNCTION;
    std::thread other;
    Visitor visitor{[&](const std::string&) {
        other = std::thread([&] {
            const BYTE after[] = "after";
            answer = RegSetValueExA(walked, "name", 0, REG_SZ, after, sizeof after);
            done = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(done) << "the other thread's call did not wait for the walk";
        return ERROR_SUCCESS;
    }};
    ASSERT_EQ(ERROR_SUCCESS, hostwin_registry_walk(walked, FALSE, Visitor::call, &visitor));
    other.join();
    EXPECT_EQ(ERROR_SUCCESS, answer);
    EXPECT_EQ("after", text(walked, "name"));
    RegCloseKey(walked);
}

TEST(Walk, InfoCountsAndMeasuresAsThePlatform) {
    TemporaryFolder folder;
    StoreAt at(folder.path + "/registry.db");
    HKEY walked = created(key);
    setText(walked, "name", "longest text");
    setText(walked, "a longer name", "x");
    RegCloseKey(created(std::string(key) + "\\sub"));
    RegCloseKey(created(std::string(key) + "\\longer sub"));
    DWORD subKeys = 9, longestSub = 9, values = 9, longestName = 9, largest = 9;
    EXPECT_EQ(ERROR_SUCCESS,
              RegQueryInfoKeyA(walked, nullptr, nullptr, nullptr, &subKeys, &longestSub, nullptr,
                               &values, &longestName, &largest, nullptr, nullptr));
    EXPECT_EQ((std::vector<DWORD>{2, 10, 2, 13, 13}),
              (std::vector<DWORD>{subKeys, longestSub, values, longestName, largest}));
    RegCloseKey(walked);
}

} // namespace
