// For the registry suites: each test gets a key of its own below
// HKEY_LOCAL_MACHINE, empty when it starts and removed when it ends; on the
// host the test program also gets a store of its own in a fresh folder.
#ifndef CTLKIT_TESTS_REGISTRY_SUPPORT_H
#define CTLKIT_TESTS_REGISTRY_SUPPORT_H

#include <windows.h>

#include <gtest/gtest.h>
#include <string>

#ifndef _WIN32
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <map>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#endif

namespace regtest {

// Removes a key and everything below it, leaf first, with the platform's
// calls only; names are taken relative to their parent, so depth is no limit.
inline LSTATUS deleteTree(HKEY parent, const std::string& name) {
    HKEY key;
    LSTATUS answer = RegOpenKeyExA(parent, name.c_str(), 0, KEY_READ, &key);
    if (answer != ERROR_SUCCESS) return answer;
    char child[300];
    DWORD size = sizeof child;
    while (RegEnumKeyExA(key, 0, child, &size, nullptr, nullptr, nullptr, nullptr) ==
               ERROR_SUCCESS &&
           deleteTree(key, child) == ERROR_SUCCESS)
        size = sizeof child;
    RegCloseKey(key);
    return RegDeleteKeyA(parent, name.c_str());
}

// Whether the key at `path` below HKEY_LOCAL_MACHINE opens.
inline bool keyExists(const std::string& path) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// path: "Software\ctlkit-tests\<suite>\<test>".
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        suite = std::string("Software\\ctlkit-tests\\") + test->test_suite_name();
        path = suite + "\\" + test->name();
        deleteTree(HKEY_LOCAL_MACHINE, path);
    }
    void TearDown() override {
        LSTATUS answer = deleteTree(HKEY_LOCAL_MACHINE, path);
        EXPECT_TRUE(answer == ERROR_SUCCESS || answer == ERROR_FILE_NOT_FOUND)
            << path << ": " << answer;
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, suite.c_str()); // fails while other suites' keys remain
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\ctlkit-tests");
    }
    std::string sub(const std::string& name) const { return path + "\\" + name; }

    std::string suite;
    std::string path;
};

#ifndef _WIN32
// A fresh folder, removed with its contents at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        char name[] = "/tmp/ctlkit-registry-XXXXXX";
        if (!mkdtemp(name)) { // a full /tmp: say so rather than test nothing
            std::fprintf(stderr, "cannot make a folder in /tmp: %s\n", std::strerror(errno));
            std::exit(2);
        }
        path = name;
    }
    ~TemporaryFolder() {
        nftw(
            path.c_str(),
            [](const char* file, const struct stat*, int, struct FTW*) { return ::remove(file); },
            16, FTW_DEPTH | FTW_PHYS);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    std::string path;
};

// Points the store at `path` until the end of the scope; afterwards every
// variable that places the store is as it was.
class StoreAt {
public:
    explicit StoreAt(const std::string& path) {
        for (const char* name : variables)
            if (const char* value = std::getenv(name)) saved_[name] = value;
        move(path);
    }
    ~StoreAt() {
        for (const char* name : variables) {
            auto it = saved_.find(name);
            if (it == saved_.end())
                unsetenv(name);
            else
                setenv(name, it->second.c_str(), 1);
        }
    }
    StoreAt(const StoreAt&) = delete;
    StoreAt& operator=(const StoreAt&) = delete;
    // Another store, for the rest of the scope.
    void move(const std::string& path) { setenv("CTLKIT_REGISTRY", path.c_str(), 1); }

private:
    static constexpr const char* variables[] = {"CTLKIT_REGISTRY", "XDG_STATE_HOME", "HOME"};
    std::map<std::string, std::string> saved_;
};

inline std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs `program` with `args` on the store at `store`, its standard streams
// read from and written to the three files; answers its exit status, or -1
// when it did not exit. `usage`, when given, takes the program's own use of
// the machine (its peak memory among it).
inline int runOnStore(const char* program, const std::vector<std::string>& args,
                      const std::string& store, const std::string& in, const std::string& out,
                      const std::string& err, rusage* usage = nullptr) {
    pid_t pid = fork();
    if (pid == 0) {
        setenv("CTLKIT_REGISTRY", store.c_str(), 1);
        dup2(open(in.c_str(), O_RDONLY), 0);
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    int status = 0;
    wait4(pid, &status, 0, usage);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program's store: never the user's own. The folder is held from a
// global, so that a forked child that exits (and must not remove it) leaves
// no leak behind for the leak checker.
class TemporaryStore : public ::testing::Environment {
public:
    void SetUp() override {
        folder() = new TemporaryFolder;
        setenv("CTLKIT_REGISTRY", (folder()->path + "/registry.db").c_str(), 1);
    }
    void TearDown() override {
        delete folder();
        folder() = nullptr;
    }
    static TemporaryFolder*& folder() {
        static TemporaryFolder* held = nullptr;
        return held;
    }
};
inline ::testing::Environment* const temporaryStore =
    ::testing::AddGlobalTestEnvironment(new TemporaryStore);
#endif

} // namespace regtest

#endif
