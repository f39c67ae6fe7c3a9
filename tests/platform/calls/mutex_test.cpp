// Mutexes: names, ownership by threads, waiting and closing.
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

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

} // namespace
