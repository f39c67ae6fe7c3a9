// Mutexes: names, ownership by threads, waiting and closing.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace {

TEST(Mutex, NamesTellThatAMutexExists) {
    SetLastError(0xdead);
    HANDLE first = CreateMutexA(nullptr, TRUE, "ctlkit calls mutex");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), 0u);
    SetLastError(0xdead);
    HANDLE second = CreateMutex(nullptr, FALSE, TEXT("ctlkit calls mutex"));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    HANDLE opened = OpenMutexA(SYNCHRONIZE, FALSE, "ctlkit calls mutex");
    EXPECT_NE(opened, nullptr);
    SetLastError(0xdead);
    HANDLE unnamed = CreateMutexA(nullptr, FALSE, nullptr);
    EXPECT_NE(unnamed, nullptr);
    EXPECT_EQ(GetLastError(), 0u);

    for (HANDLE h : {first, second, opened, unnamed}) EXPECT_TRUE(CloseHandle(h));
    SetLastError(0);
    EXPECT_FALSE(CloseHandle(first));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    SetLastError(0);
    EXPECT_EQ(OpenMutexA(SYNCHRONIZE, FALSE, "ctlkit calls mutex"), nullptr)
        << "gone with its handles";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST(Mutex, OwnedByOneThreadAtATime) {
    HANDLE mutex = CreateMutexA(nullptr, TRUE, nullptr);
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0) << "its owner takes it again";
    DWORD waited = 0, waitedLonger = 0;
    BOOL released = TRUE;
    DWORD releaseError = 0;
    std::thread other([&] {
        waited = WaitForSingleObject(mutex, 50);
        released = ReleaseMutex(mutex);
        releaseError = GetLastError();
    });
    other.join();
    EXPECT_EQ(waited, DWORD(WAIT_TIMEOUT));
    EXPECT_FALSE(released);
    EXPECT_EQ(releaseError, DWORD(ERROR_NOT_OWNER));

    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_TRUE(ReleaseMutex(mutex)) << "one release for each take";
    SetLastError(0);
    EXPECT_FALSE(ReleaseMutex(mutex));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_OWNER));
    std::thread taker([&] {
        waitedLonger = WaitForSingleObject(mutex, INFINITE);
        released = ReleaseMutex(mutex);
    });
    taker.join();
    EXPECT_EQ(waitedLonger, WAIT_OBJECT_0);
    EXPECT_TRUE(released);
    EXPECT_TRUE(CloseHandle(mutex));
    SetLastError(0);
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

#ifndef _WIN32
// Run by the test below in a process of its own: its exit status says
// whether the name was taken when it made its mutex.
TEST(MutexChild, ReportsWhetherTheNameExists) {
    const char* name = std::getenv("CTLKIT_CALLS_MUTEX");
    if (!name) GTEST_SKIP() << "run by Mutex.ANameHeldByAnotherProcessExists";
    CreateMutexA(nullptr, FALSE, name);
    std::exit(GetLastError() == ERROR_ALREADY_EXISTS ? 3 : 4);
}

// 3 when the child found the name taken, 4 when not.
int childSees(const std::string& name) {
    std::string variable = "CTLKIT_CALLS_MUTEX=" + name;
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(variable.data());
    env.push_back(nullptr);
    char filter[] = "--gtest_filter=MutexChild.*";
    // This program by its own path: under valgrind /proc/self/exe is valgrind.
    char program[4096] = {};
    if (readlink("/proc/self/exe", program, sizeof program - 1) <= 0) return -1;
    char* argv[] = {program, filter, nullptr};
    pid_t child;
    if (posix_spawn(&child, program, nullptr, nullptr, argv, env.data()) != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Mutex, ANameHeldByAnotherProcessExists) {
    const std::string name = "ctlkit calls mutex " + std::to_string(GetCurrentThreadId());
    EXPECT_EQ(childSees(name), 4);
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    EXPECT_EQ(childSees(name), 3);
    CloseHandle(mutex);
    EXPECT_EQ(childSees(name), 4) << "the name goes with the last handle";
}
#endif

} // namespace
