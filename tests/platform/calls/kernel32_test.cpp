// The everyday kernel calls, as Wine answers them: the same cases run over
// hostwin and under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr DWORD unchanged = 0xDEADBEEF; // a last error no call sets

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

#ifdef _WIN32
const char* const programName = "platform_calls_test.exe";
const char* const fixturesName = "fixtures.dll";
#else
const char* const programName = "platform_calls_test";
const char* const fixturesName = "libfixtures.so";
#endif

// --- Modules and the process ---------------------------------------------

TEST(Process, GetModuleFileNameGivesTheRealPath) {
    char path[1024];
    SetLastError(unchanged);
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(GetLastError(), 0u) << "Wine clears the last error";
    EXPECT_EQ(std::strlen(path), length);
    EXPECT_TRUE(endsWith(path, programName)) << path;
    char again[1024];
    EXPECT_EQ(GetModuleFileNameA(GetModuleHandleA(nullptr), again, sizeof again), length);
    EXPECT_STREQ(again, path);

    HMODULE fixtures = LoadLibraryA(FIXTURE_MODULE);
    ASSERT_NE(fixtures, nullptr);
    length = GetModuleFileNameA(fixtures, path, sizeof path);
    EXPECT_TRUE(length > 0 && endsWith(path, fixturesName)) << path;
    FreeLibrary(fixtures);
}

TEST(Process, GetModuleFileNameIntoSmallBuffers) {
    char path[1024];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    ASSERT_GT(length, 5u);
    struct Case {
        DWORD size, answer, error;
    } cases[] = {
        {5, 5, ERROR_INSUFFICIENT_BUFFER},
        {length, length, ERROR_INSUFFICIENT_BUFFER}, // no room for the NUL
        {length + 1, length, 0},
        {0, 0, ERROR_INSUFFICIENT_BUFFER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        char buffer[1024];
        std::memset(buffer, '#', sizeof buffer);
        SetLastError(unchanged);
        EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, c.size), c.answer);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(std::memcmp(buffer, path, c.answer), 0);
        EXPECT_EQ(buffer[c.answer], c.error ? '#' : '\0') << "a NUL only when it all fits";
    }
    SetLastError(unchanged);
    EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(0x12340000), path, sizeof path), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
}

TEST(Process, GetCurrentDirectoryTellsTheSizeItNeeds) {
    SetLastError(unchanged);
    const DWORD needed = GetCurrentDirectoryA(0, nullptr);
    ASSERT_GT(needed, 1u);
    EXPECT_EQ(GetLastError(), unchanged);
    char buffer[1024];
    for (DWORD size : {needed - 1, DWORD(3)}) {
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(GetCurrentDirectoryA(size, buffer), needed) << size;
        EXPECT_EQ(buffer[0], '#') << "untouched";
    }
    EXPECT_EQ(GetCurrentDirectoryA(needed, buffer), needed - 1);
    EXPECT_EQ(std::strlen(buffer), needed - 1);
}

#ifndef _WIN32
TEST(Process, OutputDebugStringWritesToStandardErrorOnTheHost) {
    testing::internal::CaptureStderr();
    OutputDebugStringA("first line\n");
    OutputDebugStringA(nullptr);
    OutputDebugStringA("second");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "first line\nsecond");
}
#endif

} // namespace
