// The clipboard and the global memory it takes, as the platform answers:
// opening and closing, the text formats made from one another, and a second
// program that sees what the first put there.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "controls.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

OwnerWindow ownerWindow;

// A moveable block holding the bytes.
HGLOBAL blockOf(const void* bytes, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    return block;
}

// Empties the clipboard and puts one block of the format there.
void put(UINT format, const void* bytes, size_t size) {
    ASSERT_TRUE(OpenClipboard(ownerWindow.hwnd()));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL block = blockOf(bytes, size);
    EXPECT_EQ(SetClipboardData(format, block), block);
    ASSERT_TRUE(CloseClipboard());
}

// The bytes of a format on the clipboard; "<none>" when there is no data.
std::string get(UINT format) {
    if (!OpenClipboard(ownerWindow.hwnd())) return "<not opened>";
    std::string bytes = "<none>";
    if (HANDLE data = GetClipboardData(format)) {
        const char* at = static_cast<const char*>(GlobalLock(data));
        bytes.assign(at, GlobalSize(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return bytes;
}

std::string wide(const char16_t* text, size_t units) {
    return std::string(reinterpret_cast<const char*>(text), units * 2);
}

TEST(GlobalMemory, MoveableBlocksCountTheirLocks) {
    HGLOBAL block = GlobalAlloc(GHND, 10);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 10u);
    char* first = static_cast<char*>(GlobalLock(block));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first, 10), std::string(10, '\0')); // GMEM_ZEROINIT
    EXPECT_EQ(GlobalLock(block), first);
    EXPECT_EQ(GlobalHandle(first), block);
    EXPECT_TRUE(GlobalUnlock(block)); // one lock left
    SetLastError(0xBAD);
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    SetLastError(0xBAD);
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, FixedBlocksAreTheirAddress) {
    HGLOBAL block = GlobalAlloc(GPTR, 4);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalLock(block), static_cast<void*>(block));
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_EQ(GlobalSize(block), 4u);
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
}

TEST(GlobalMemory, AnEmptyMoveableBlockLocksToNull) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(Clipboard, CallsThatNeedItOpenFailWithoutIt) {
    SetLastError(0xBAD);
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
    SetLastError(0xBAD);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
    HGLOBAL block = blockOf("x", 2);
    SetLastError(0xBAD);
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
    GlobalFree(block); // not taken
    SetLastError(0xBAD);
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
}

TEST(Clipboard, OpeningTwiceFromOneThreadSucceeds) {
    ASSERT_TRUE(OpenClipboard(ownerWindow.hwnd()));
    EXPECT_TRUE(OpenClipboard(ownerWindow.hwnd()));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
}

TEST(Clipboard, EmptyingLeavesNoFormat) {
    put(CF_TEXT, "gone", 5);
    ASSERT_TRUE(OpenClipboard(ownerWindow.hwnd()));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
}

// Each text format given alone; the other two are made from it when the
// clipboard closes, in the code pages of the locale (1252 and 437).
struct TextCase {
    const char* name;
    UINT given;
    std::string data;
    std::string text, oem, unicode;
};

TEST(Clipboard, TextFormatsAreMadeFromTheOneGiven) {
    const char16_t cafe[] = u"caf\u00e9";
    const char16_t euro[] = u"\u20ac\u3042 \u00e9"; // a character neither page has
    const TextCase cases[] = {
        {"ANSI", CF_TEXT, std::string("caf\xe9", 5), std::string("caf\xe9", 5),
         std::string("caf\x82", 5), wide(cafe, 5)},
        {"OEM", CF_OEMTEXT, std::string("caf\x82", 5), std::string("caf\xe9", 5),
         std::string("caf\x82", 5), wide(cafe, 5)},
        {"Unicode", CF_UNICODETEXT, wide(euro, 5), std::string("\x80? \xe9", 5),
         std::string("?? \x82", 5), wide(euro, 5)},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        put(c.given, c.data.data(), c.data.size());
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_OEMTEXT));
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_LOCALE));
        EXPECT_EQ(get(CF_TEXT), c.text);
        EXPECT_EQ(get(CF_OEMTEXT), c.oem);
        EXPECT_EQ(get(CF_UNICODETEXT), c.unicode);
    }
}

// The made text is as long as the block given, and its last character is
// 0 even where the given one was not.
TEST(Clipboard, MadeTextKeepsTheBlocksLength) {
    put(CF_TEXT, "abc\0def", 7);
    EXPECT_EQ(get(CF_UNICODETEXT), wide(u"abc\0de", 7));
    EXPECT_EQ(get(CF_TEXT), std::string("abc\0de\0", 7));
}

TEST(Clipboard, AFormatWithoutDataIsAvailable) {
    ASSERT_TRUE(OpenClipboard(ownerWindow.hwnd()));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_PRIVATEFIRST, nullptr), nullptr);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_PRIVATEFIRST));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(get(CF_PRIVATEFIRST), "<none>");
}

TEST(Clipboard, FormatsAreListedInTheOrderGivenWithTheMadeOnesAfter) {
    ASSERT_TRUE(OpenClipboard(ownerWindow.hwnd()));
    ASSERT_TRUE(EmptyClipboard());
    SetClipboardData(CF_PRIVATEFIRST + 1, blockOf("p", 1));
    SetClipboardData(CF_UNICODETEXT, blockOf(u"u", 4));
    ASSERT_TRUE(CloseClipboard());
    ASSERT_TRUE(OpenClipboard(ownerWindow.hwnd()));
    std::vector<UINT> formats;
    for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) formats.push_back(f);
    EXPECT_EQ(CountClipboardFormats(), static_cast<int>(formats.size()));
    CloseClipboard();
    ASSERT_GE(formats.size(), 2u);
    EXPECT_EQ(formats[0], static_cast<UINT>(CF_PRIVATEFIRST + 1));
    EXPECT_EQ(formats[1], static_cast<UINT>(CF_UNICODETEXT));
    for (UINT made : {CF_TEXT, CF_OEMTEXT, CF_LOCALE})
        EXPECT_NE(std::find(formats.begin() + 2, formats.end(), made), formats.end()) << made;
}

// --- A second program ------------------------------------------------------

// The second program opens the clipboard (answering 2 when it cannot) and,
// given a text, puts it there; else answers 1 when it finds "first" there.
int secondProgram(const char* text) {
    if (!OpenClipboard(nullptr)) return 2;
    int status = 0;
    if (*text) {
        EmptyClipboard();
        SetClipboardData(CF_TEXT, blockOf(text, std::strlen(text) + 1));
    } else if (HANDLE data = GetClipboardData(CF_TEXT)) {
        status = std::strcmp(static_cast<const char*>(GlobalLock(data)), "first") == 0;
        GlobalUnlock(data);
    }
    CloseClipboard();
    return status;
}

#ifdef _WIN32
// The second program is this executable with --second-program=TEXT: it
// runs before the tests and ends there.
const int secondProgramRuns = [] {
    const char* at = std::strstr(GetCommandLineA(), "--second-program=");
    if (at) ExitProcess(static_cast<UINT>(secondProgram(at + std::strlen("--second-program="))));
    return 0;
}();
#endif

// Runs the second program: this one again, told by its command line.
int runSecond(const char* text) {
#ifdef _WIN32
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string line = std::string("\"") + self + "\" --second-program=" + text;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return static_cast<int>(status);
#else
    pid_t child = fork();
    if (child == 0) _exit(secondProgram(text));
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

TEST(Clipboard, IsSharedWithAnotherProgram) {
    put(CF_TEXT, "first", 6);
    EXPECT_EQ(runSecond(""), 1);
    EXPECT_EQ(runSecond("second"), 0);
    EXPECT_EQ(get(CF_TEXT), std::string("second", 7)); // kept after the program ended
}

TEST(Clipboard, IsOpenForOneProgramAtATime) {
    ASSERT_TRUE(OpenClipboard(ownerWindow.hwnd()));
    EXPECT_EQ(runSecond("refused"), 2);
    CloseClipboard();
    EXPECT_EQ(runSecond("taken"), 0);
    EXPECT_EQ(get(CF_TEXT), std::string("taken", 6));
}

#ifndef _WIN32
// Without a runtime folder the clipboard lives in /tmp, where another user
// may have made the name first: a link there, or a folder open to others,
// is never written through or read, and the clipboard is refused instead.
// The user's own folder is moved aside for the test, under a name of this
// process's, and put back however the test ends.
class FallbackFolder {
public:
    FallbackFolder() {
        if (const char* value = std::getenv("CTLKIT_CLIPBOARD")) named_ = value;
        if (const char* value = std::getenv("XDG_RUNTIME_DIR")) runtime_ = value;
        unsetenv("CTLKIT_CLIPBOARD");
        unsetenv("XDG_RUNTIME_DIR");
        had_ = rename(path.c_str(), aside_.c_str()) == 0;
    }
    ~FallbackFolder() {
        for (const char* file : {"/clipboard", "/clipboard.lock"}) unlink((path + file).c_str());
        if (unlink(path.c_str()) != 0) rmdir(path.c_str());
        if (had_) rename(aside_.c_str(), path.c_str());
        if (!named_.empty()) setenv("CTLKIT_CLIPBOARD", named_.c_str(), 1);
        if (!runtime_.empty()) setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }
    FallbackFolder(const FallbackFolder&) = delete;
    FallbackFolder& operator=(const FallbackFolder&) = delete;
    const std::string path = "/tmp/ctlkit-" + std::to_string(getuid());

private:
    std::string aside_ = path + ".aside-" + std::to_string(getpid());
    std::string named_, runtime_;
    bool had_ = false;
};

TEST(Clipboard, TheTmpFolderMustBeTheUsersAlone) {
    FallbackFolder fallback;
    const std::string& folder = fallback.path;
    char elsewhere[] = "/tmp/clipboard-target-XXXXXX";
    ASSERT_TRUE(mkdtemp(elsewhere));

    ASSERT_EQ(symlink(elsewhere, folder.c_str()), 0) << std::strerror(errno);
    EXPECT_FALSE(OpenClipboard(ownerWindow.hwnd())) << "a link";
    EXPECT_NE(access((std::string(elsewhere) + "/clipboard.lock").c_str(), F_OK), 0);
    unlink(folder.c_str());
    rmdir(elsewhere);

    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0) << std::strerror(errno);
    chmod(folder.c_str(), 0777);
    EXPECT_FALSE(OpenClipboard(ownerWindow.hwnd())) << "a folder open to others";
    chmod(folder.c_str(), 0700);
    put(CF_TEXT, "mine", 5);
    EXPECT_EQ(get(CF_TEXT), std::string("mine", 5));
    EXPECT_EQ(access((folder + "/clipboard").c_str(), F_OK), 0);
}
#endif

} // namespace
