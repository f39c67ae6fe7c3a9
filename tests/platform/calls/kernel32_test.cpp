// The everyday kernel calls, as Wine answers them: the same cases run over
// hostwin and under Wine.
#include <windows.h>
#include <commctrl.h>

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

// --- Messages -------------------------------------------------------------

std::string formatted(DWORD flags, const char* source, DWORD code, DWORD size = 200,
                      const DWORD_PTR* array = nullptr) {
    char buffer[200];
    std::memset(buffer, '#', sizeof buffer);
    DWORD length =
        FormatMessageA(flags | (array ? FORMAT_MESSAGE_ARGUMENT_ARRAY : 0), source, code, 0, buffer,
                       size, reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(array)));
    return length ? std::string(buffer, length) : "<" + std::to_string(GetLastError()) + ">";
}

TEST(Messages, SystemTextsOfTheCodesHostwinSets) {
    const DWORD system = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    struct Case {
        DWORD code;
        const char* text;
    } cases[] = {
        {ERROR_SUCCESS, "Success.\r\n"},
        {ERROR_FILE_NOT_FOUND, "File not found.\r\n"},
        {ERROR_INVALID_PARAMETER, "Invalid parameter.\r\n"},
        {ERROR_BAD_EXE_FORMAT, "Bad EXE format for %1.\r\n"},
        {ERROR_INVALID_WINDOW_HANDLE, "Invalid window handle.\r\n"},
        {ERROR_RESOURCE_NAME_NOT_FOUND, "Resource name not found.\r\n"},
        {ERROR_NOT_OWNER, "Mutex not owned by caller.\r\n"},
        {ERROR_CLASS_ALREADY_EXISTS, "Class already exists.\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatted(system, nullptr, c.code), c.text) << c.code;
    EXPECT_EQ(formatted(system, nullptr, 0x12345), "<317>") << "ERROR_MR_MID_NOT_FOUND";
    EXPECT_EQ(formatted(system, nullptr, ERROR_FILE_NOT_FOUND, 5), "<122>");
    EXPECT_EQ(formatted(system | FORMAT_MESSAGE_MAX_WIDTH_MASK, nullptr, ERROR_FILE_NOT_FOUND),
              "File not found. ");
    const DWORD_PTR name[] = {reinterpret_cast<DWORD_PTR>("one")};
    EXPECT_EQ(formatted(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_BAD_EXE_FORMAT, 200, name),
              "Bad EXE format for one.\r\n");
    EXPECT_EQ(formatted(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS,
                        reinterpret_cast<const char*>(GetModuleHandleA(nullptr)), 2),
              "<1812>")
        << "no message tables";

    LPSTR allocated = nullptr;
    DWORD length = FormatMessageA(system | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr,
                                  ERROR_ACCESS_DENIED, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                  reinterpret_cast<LPSTR>(&allocated), 0, nullptr);
    ASSERT_NE(allocated, nullptr);
    EXPECT_EQ(std::string(allocated, length), "Access denied.\r\n");
    EXPECT_EQ(LocalFree(allocated), nullptr);
}

TEST(Messages, InsertsAndEscapes) {
    const DWORD_PTR args[] = {reinterpret_cast<DWORD_PTR>("one"), 42,
                              reinterpret_cast<DWORD_PTR>("three")};
    const DWORD string = FORMAT_MESSAGE_FROM_STRING;
    EXPECT_EQ(formatted(string, "a %1 b %2!d! c %3%n%%%0 tail", 0, 200, args),
              "a one b 42 c three\r\n%");
    EXPECT_EQ(formatted(string, "%1!5s!|%2!-4d!|%2!x!", 0, 200, args), "  one|42  |2a");
    EXPECT_EQ(formatted(string | FORMAT_MESSAGE_IGNORE_INSERTS, "x %1 y\r\nz", 0), "x %1 y\r\nz");
    EXPECT_EQ(formatted(string, "a%.b%!c% d%te", 0), "a.b!c d\te");
    EXPECT_EQ(formatted(string, "ab\r\ncd\nef", 0), "ab\r\ncd\r\nef");
    EXPECT_EQ(formatted(string | FORMAT_MESSAGE_MAX_WIDTH_MASK, "ab\r\ncd\nef%ngh", 0),
              "ab cd ef\r\ngh");
    EXPECT_EQ(formatted(string, "abc%", 0), "<87>");
    EXPECT_EQ(formatted(string, "abc", 0, 3), "<122>") << "no room for the NUL";
}

// The generic names of these calls, as programs written for both
// character sets spell them, are the A calls here.
// --- Local memory ---------------------------------------------------------

// Local and global blocks are one kind: each call takes the other's blocks.
TEST(LocalMemory, IsGlobalMemory) {
    auto* local = static_cast<char*>(LocalAlloc(LPTR, 5));
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(std::string(local, 5), std::string(5, '\0'));
    EXPECT_EQ(GlobalSize(local), 5u);
    EXPECT_EQ(GlobalLock(local), static_cast<void*>(local));
    EXPECT_TRUE(GlobalUnlock(local));
    EXPECT_EQ(GlobalHandle(local), static_cast<HGLOBAL>(local));
    EXPECT_EQ(GlobalFree(local), nullptr);

    HLOCAL empty = LocalAlloc(LMEM_FIXED, 0);
    ASSERT_NE(empty, nullptr) << "an empty fixed block has an address too";
    EXPECT_EQ(GlobalSize(empty), 0u);
    EXPECT_EQ(GlobalFree(empty), nullptr);

    for (UINT flags : {GMEM_FIXED, GMEM_MOVEABLE}) {
        SCOPED_TRACE(flags);
        HGLOBAL global = GlobalAlloc(flags, 6);
        ASSERT_NE(global, nullptr);
        EXPECT_EQ(LocalFree(global), nullptr);
    }
    HGLOBAL freed = GlobalAlloc(GMEM_MOVEABLE, 6);
    ASSERT_EQ(LocalFree(freed), nullptr);
    SetLastError(unchanged);
    EXPECT_EQ(LocalFree(freed), freed) << "freed already";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    SetLastError(unchanged);
    EXPECT_EQ(GlobalFree(freed), freed);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    SetLastError(unchanged);
    EXPECT_EQ(LocalFree(nullptr), nullptr);
    EXPECT_EQ(GetLastError(), unchanged);
}

// --- Handles --------------------------------------------------------------

// CloseHandle closes a kernel object's handle, once. A handle of anything
// else is no kernel object's, and stays as it was.
TEST(Handles, CloseHandleTakesOnlyLiveKernelHandles) {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, nullptr);
    ASSERT_NE(mutex, nullptr);
    EXPECT_TRUE(CloseHandle(mutex));
    HGLOBAL moveable = GlobalAlloc(GMEM_MOVEABLE, 4), fixed = GlobalAlloc(GMEM_FIXED, 4);
    const struct {
        const char* what;
        HANDLE handle;
    } others[] = {
        {"closed", mutex},
        {"NULL", nullptr},
        {"never given", reinterpret_cast<HANDLE>(uintptr_t(0x00FFFFF0))},
        {"the process heap", GetProcessHeap()},
        {"a moveable memory block", moveable},
        {"a fixed memory block", fixed},
        {"the program's module", GetModuleHandleA(nullptr)},
    };
    for (const auto& other : others) {
        SCOPED_TRACE(other.what);
        SetLastError(unchanged);
        EXPECT_FALSE(CloseHandle(other.handle));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    }
    EXPECT_EQ(GlobalFree(moveable), nullptr) << "the blocks are still there";
    EXPECT_EQ(GlobalFree(fixed), nullptr);
}

TEST(GenericNames, MeanTheAnsiCalls) {
    TCHAR buffer[MAX_PATH];
    EXPECT_GT(GetModuleFileName(nullptr, buffer, MAX_PATH), 0u);
    EXPECT_GT(GetCurrentDirectory(MAX_PATH, buffer), 0u);
    EXPECT_EQ(wsprintf(buffer, TEXT("%d"), 7), 1);
    EXPECT_EQ(lstrlen(buffer), 1);
    EXPECT_EQ(lstrcpyn(buffer, TEXT("ab"), 2), buffer);
    OutputDebugString(TEXT(""));
    EXPECT_GT(FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                            ERROR_SUCCESS, 0, buffer, MAX_PATH, nullptr),
              0u);
    EXPECT_EQ(GetPrivateProfileString(TEXT("s"), TEXT("k"), TEXT("d"), buffer, MAX_PATH,
                                      TEXT("calls-generic-none.ini")),
              1u);
    EXPECT_NE(RegisterWindowMessage(TEXT("calls generic")), 0u);
    HANDLE mutex = CreateMutex(nullptr, FALSE, nullptr);
    EXPECT_TRUE(CloseHandle(mutex));
    EXPECT_EQ(RegGetValue(HKEY_LOCAL_MACHINE, TEXT("Software\\no such key of calls"), nullptr,
                          RRF_RT_ANY, nullptr, nullptr, nullptr),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteTree(HKEY_LOCAL_MACHINE, TEXT("Software\\no such key of calls")),
              ERROR_FILE_NOT_FOUND);
    LPTSTR callback = LPSTR_TEXTCALLBACK;
    EXPECT_EQ(callback, LPSTR_TEXTCALLBACKA);
}

} // namespace
