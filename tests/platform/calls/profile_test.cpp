// Profile files, as Wine reads and writes them: the same file names, the
// same answers and the same bytes in the file on both.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class Profile : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[MAX_PATH];
        GetCurrentDirectoryA(sizeof folder, folder);
#ifdef _WIN32
        path = std::string(folder) + "\\calls-profile.ini";
#else
        path = std::string(folder) + "/calls-profile.ini";
#endif
        std::remove(path.c_str());
    }
    void TearDown() override {
        std::remove(path.c_str());
    }

    std::string contents() const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    void write(const std::string& bytes) const {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // The answer and the bytes up to and including the buffer's last NUL.
    std::string get(const char* section, const char* key, const char* fallback = "def",
                    DWORD size = 100, DWORD* answer = nullptr) const {
        char buffer[100];
        std::memset(buffer, '#', sizeof buffer);
        DWORD length = GetPrivateProfileStringA(section, key, fallback, buffer, size, path.c_str());
        if (answer) *answer = length;
        std::string bytes(buffer, std::min<size_t>(size, sizeof buffer));
        size_t end = bytes.find_last_of('\0');
        return end == std::string::npos ? std::string() : bytes.substr(0, end + 1);
    }

    std::string path;
};

TEST_F(Profile, WritesLinesAsWineDoes) {
    EXPECT_TRUE(WritePrivateProfileStringA("Sec", "key", "value", path.c_str()));
    EXPECT_EQ(contents(), "[Sec]\r\nkey=value\r\n");
    EXPECT_TRUE(WritePrivateProfileStringA("Sec", "Other", "  spaced  ", path.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("Two", "a", "1", path.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("sec", "KEY", "changed", path.c_str()));
    EXPECT_EQ(contents(), "[Sec]\r\nkey=changed\r\nOther=spaced\r\n[Two]\r\na=1\r\n");

    EXPECT_TRUE(WritePrivateProfileStringA("Sec", "Other", nullptr, path.c_str()));
    EXPECT_EQ(contents(), "[Sec]\r\nkey=changed\r\n[Two]\r\na=1\r\n");
    EXPECT_TRUE(WritePrivateProfileStringA("Two", nullptr, nullptr, path.c_str()));
    EXPECT_EQ(contents(), "[Sec]\r\nkey=changed\r\n");
    EXPECT_TRUE(WritePrivateProfileStringA("Nope", "x", nullptr, path.c_str()));
    EXPECT_EQ(contents(), "[Sec]\r\nkey=changed\r\n");
#ifdef _WIN32
    const char* nowhere = "C:\\no such folder\\x.ini";
#else
    const char* nowhere = "/no such folder/x.ini";
#endif
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", nowhere));
}

TEST_F(Profile, ReadsValuesDefaultsAndLists) {
    write("[Sec]\r\nkey=changed\r\nOther=spaced\r\n[Two]\r\na=1\r\n");
    DWORD n = 0;
    EXPECT_EQ(get("SEC", "key", "def", 100, &n), std::string("changed\0", 8));
    EXPECT_EQ(n, 7u);
    EXPECT_EQ(get("Sec", "none", "  def  ", 100, &n), std::string("  def\0", 6));
    EXPECT_EQ(get("Sec", "none", nullptr, 100, &n), std::string("\0", 1));
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(get("Sec", "key", "def", 4, &n), std::string("cha\0", 4));
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(get("Sec", "none", "abcdef", 4, &n), std::string("abc\0", 4));
    EXPECT_EQ(get("Sec", nullptr, "def", 100, &n), std::string("key\0Other\0\0", 11));
    EXPECT_EQ(n, 10u);
    EXPECT_EQ(get(nullptr, nullptr, "def", 100, &n), std::string("Sec\0Two\0\0", 9));
    EXPECT_EQ(n, 8u);
    // Cut lists hold whole names.
    EXPECT_EQ(get(nullptr, nullptr, "def", 5, &n), std::string("Sec\0", 4));
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(get("Sec", nullptr, "def", 6, &n), std::string("key\0\0", 5));
    EXPECT_EQ(n, 4u);
    char buffer[4] = "##";
    EXPECT_EQ(GetPrivateProfileStringA("Sec", "key", "def", buffer, 0, path.c_str()), 0u);
    EXPECT_EQ(buffer[0], '#');
    std::remove(path.c_str());
    EXPECT_EQ(get("Sec", "key", "def", 100, &n), std::string("def\0", 4)) << "no file";
}

TEST_F(Profile, TakesFilesWrittenByHand) {
    write("; comment\r\n[A]\r\n x = \"quoted\" \r\nnoequals\r\ny='single'\r\nz=\"half\r\n=empty\r\n"
          "[B]\nlf=yes\n[A]\nw=second A\n");
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {{"x", "quoted"}, {" x ", "quoted"}, {"noequals", "def"}, {"y", "single"},
                 {"z", "\"half"}, {"w", "def"},      {"", "empty"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::string value = get("A", c.key);
        EXPECT_EQ(value.substr(0, value.size() - 1), c.value);
    }
    EXPECT_EQ(get("B", "lf"), std::string("yes\0", 4));
    EXPECT_EQ(get("A", nullptr), std::string("x\0y\0z\0\0\0", 8));
    EXPECT_EQ(get(nullptr, nullptr), std::string("A\0B\0A\0\0", 7));
    EXPECT_EQ(GetPrivateProfileIntA("B", "lf", 7, path.c_str()), 0u);
    EXPECT_EQ(GetPrivateProfileIntA("B", "none", 7, path.c_str()), 7u);

    EXPECT_TRUE(WritePrivateProfileStringA("B", "new", "v", path.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("A", "x", "X2", path.c_str()));
    EXPECT_TRUE(WritePrivateProfileString(TEXT("B"), TEXT("n"), TEXT("-12x"), path.c_str()));
    EXPECT_EQ(contents(), "; comment\r\n[A]\r\nx=X2\r\nnoequals\r\ny='single'\r\nz=\"half\r\n"
                          "=empty\r\n[B]\r\nlf=yes\r\nnew=v\r\nn=-12x\r\n[A]\r\nw=second A\r\n");
    EXPECT_EQ(int(GetPrivateProfileInt(TEXT("B"), TEXT("n"), 7, path.c_str())), -12);
}

} // namespace
