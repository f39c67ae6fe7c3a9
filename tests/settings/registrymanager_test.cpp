// CRegistryManager over the platform's registry: over the host store, and
// under Wine against its real registry.
#include <ctlkit.h>

#include "registry_support.h"

#ifndef _WIN32
#include <hostwin/hostwin.h>
#endif

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using regtest::keyExists;

class Manager : public regtest::RegistryTest {
protected:
    const char* key() const { return path.c_str(); }

    // Stores raw bytes the way another writer might.
    void store(const char* name, DWORD type, const std::string& bytes) {
        HKEY handle;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, key(), 0, nullptr, 0,
                                                 KEY_ALL_ACCESS, nullptr, &handle, nullptr));
        ASSERT_EQ(ERROR_SUCCESS,
                  RegSetValueExA(handle, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())));
        RegCloseKey(handle);
    }

    // The stored type and bytes, or type REG_NONE when there is no value.
    std::pair<DWORD, std::string> stored(const char* name) {
        HKEY handle;
        DWORD type = REG_NONE;
        char data[64];
        DWORD size = sizeof data;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
            return {REG_NONE, ""};
        if (RegQueryValueExA(handle, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) !=
            ERROR_SUCCESS)
            type = REG_NONE, size = 0;
        RegCloseKey(handle);
        return {type, std::string(data, size)};
    }

    CRegistryManager registry;
};

// A 16-byte buffer prefilled with '#', to see every byte a read touches.
struct Buffer {
    char bytes[16];
    Buffer() { std::memset(bytes, '#', sizeof bytes); }
    std::string all() const { return std::string(bytes, sizeof bytes); }
};
std::string filler(size_t count) {
    return std::string(count, '#');
}

TEST_F(Manager, RootIsLocalMachine) {
    EXPECT_EQ(HKEY_LOCAL_MACHINE, registry.rootKey);
}

TEST_F(Manager, IntegersRoundTrip) {
    for (int value : {-1, 0, 42, INT_MIN, INT_MAX}) {
        ASSERT_EQ(1, registry.WriteInt(key(), "n", value));
        EXPECT_EQ(value, registry.GetInt(key(), "n", 7)) << value;
    }
    EXPECT_EQ((std::pair<DWORD, std::string>{REG_DWORD, std::string("\xff\xff\xff\x7f", 4)}),
              stored("n"))
        << "four bytes, least significant first";
}

TEST_F(Manager, MissingValuesGiveTheDefaultAndReadsCreateNothing) {
    Buffer buffer;
    EXPECT_EQ(7, registry.GetInt(key(), "n", 7));
    EXPECT_EQ(0, registry.GetString(key(), "s", "abc", buffer.bytes, 8));
    EXPECT_EQ(std::string("abc\0\0\0\0\0", 8) + filler(8), buffer.all());
    EXPECT_EQ(0, registry.GetByte(key(), "b", 8, buffer.bytes));
    EXPECT_FALSE(keyExists(path)) << "the key path stays missing";
    ASSERT_EQ(1, registry.WriteInt(key(), "other", 1));
    EXPECT_EQ(7, registry.GetInt(key(), "n", 7));
}

TEST_F(Manager, TypeMismatchesGiveTheDefault) {
    ASSERT_EQ(1, registry.WriteString(key(), "s", "12"));
    ASSERT_EQ(1, registry.WriteInt(key(), "n", 12));
    char block[4] = {1, 2, 3, 4};
    ASSERT_EQ(1, registry.WriteByte(key(), "b", 4, block));
    Buffer buffer;
    EXPECT_EQ(-5, registry.GetInt(key(), "s", -5));
    EXPECT_EQ(-5, registry.GetInt(key(), "b", -5));
    EXPECT_EQ(0, registry.GetString(key(), "n", "dflt", buffer.bytes, 8));
    EXPECT_EQ(std::string("dflt\0\0\0\0", 8), buffer.all().substr(0, 8));
    EXPECT_EQ(0, registry.GetString(key(), "b", "dflt", buffer.bytes, 8));
    EXPECT_EQ(0, registry.GetByte(key(), "n", 8, buffer.bytes));
    EXPECT_EQ(0, registry.GetByte(key(), "s", 8, buffer.bytes));
}

TEST_F(Manager, StringsRoundTripWithTheirTerminator) {
    Buffer buffer;
    ASSERT_EQ(1, registry.WriteString(key(), "s", "hello"));
    EXPECT_EQ((std::pair<DWORD, std::string>{REG_SZ, std::string("hello", 6)}), stored("s"));
    EXPECT_EQ(1, registry.GetString(key(), "s", "x", buffer.bytes, 16));
    EXPECT_EQ(std::string("hello", 6) + filler(10), buffer.all()) << "the rest is not touched";

    ASSERT_EQ(1, registry.WriteString(key(), "empty", ""));
    EXPECT_EQ((std::pair<DWORD, std::string>{REG_SZ, std::string(1, '\0')}), stored("empty"));
    Buffer other;
    EXPECT_EQ(1, registry.GetString(key(), "empty", "x", other.bytes, 16));
    EXPECT_EQ(std::string(1, '\0') + filler(15), other.all());

    store("zero", REG_SZ, ""); // zero bytes, as another writer may leave it
    Buffer zero;
    EXPECT_EQ(1, registry.GetString(key(), "zero", "x", zero.bytes, 16));
    EXPECT_EQ(std::string(1, '\0') + filler(15), zero.all());
}

// Texts in several scripts, and names that differ only in the case of
// letters outside ASCII, in a program whose code page is UTF-8.
TEST_F(Manager, TextsAndNamesInSeveralScripts) {
    const char* const texts[] = {"Caf\xC3\xA9", "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1",
                                 "\xD0\x9C\xD0\xB8\xD1\x80", "\xE6\x97\xA5\xE6\x9C\xAC",
                                 "\xF0\x9F\x98\x80"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ASSERT_EQ(1, registry.WriteString(key(), text, text));
        char buffer[32] = {};
        EXPECT_EQ(1, registry.GetString(key(), text, "", buffer, sizeof buffer));
        EXPECT_STREQ(buffer, text);
    }
    char buffer[32] = {};
    EXPECT_EQ(1, registry.GetString(key(), "CAF\xC3\x89", "", buffer, sizeof buffer)); // CAFÉ
    EXPECT_STREQ(buffer, "Caf\xC3\xA9");
    EXPECT_EQ(1, registry.GetString(key(), "\xD0\xBC\xD0\x98\xD0\xA0", "", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "\xD0\x9C\xD0\xB8\xD1\x80"); // мИР finds Мир
}

TEST_F(Manager, DefaultIsCutAndTerminatedWithinTheSize) {
    struct Case {
        const char* defaultText;
        unsigned long size;
        std::string expected; // the whole 16-byte buffer afterwards
    };
    const Case cases[] = {
        {"abc", 8, std::string("abc\0\0\0\0\0", 8) + filler(8)},
        {"abcd", 4, std::string("abc\0", 4) + filler(12)},
        {"abcdefgh", 4, std::string("abc\0", 4) + filler(12)},
        {nullptr, 4, std::string(4, '\0') + filler(12)},
        {"abc", 1, std::string(1, '\0') + filler(15)},
        {"abc", 0, filler(16)},
    };
    for (const Case& c : cases) {
        Buffer buffer;
        EXPECT_EQ(0, registry.GetString(key(), "missing", c.defaultText, buffer.bytes, c.size));
        EXPECT_EQ(c.expected, buffer.all())
            << (c.defaultText ? c.defaultText : "(null)") << " into " << c.size;
    }
}

TEST_F(Manager, ValueLargerThanTheBufferIsNotRead) {
    ASSERT_EQ(1, registry.WriteString(key(), "s", "abcdefgh"));
    Buffer text;
    EXPECT_EQ(0, registry.GetString(key(), "s", "xy", text.bytes, 4));
    EXPECT_EQ(std::string("xy\0\0", 4) + filler(12), text.all());
    Buffer exact;
    EXPECT_EQ(1, registry.GetString(key(), "s", "xy", exact.bytes, 9));
    EXPECT_EQ(std::string("abcdefgh", 9) + filler(7), exact.all());

    char block[5] = {1, 2, 3, 4, 5};
    ASSERT_EQ(1, registry.WriteByte(key(), "b", 5, block));
    Buffer bytes;
    EXPECT_EQ(0, registry.GetByte(key(), "b", 3, bytes.bytes));
    EXPECT_EQ(filler(13), bytes.all().substr(3)) << "nothing beyond the size";

    store("long", REG_DWORD, "12345678");
    EXPECT_EQ(-3, registry.GetInt(key(), "long", -3));
    store("short", REG_DWORD, "123");
    EXPECT_EQ(-3, registry.GetInt(key(), "short", -3)) << "three bytes are no integer";
}

TEST_F(Manager, UnterminatedStoredTextIsTerminatedWhenItFits) {
    store("u", REG_SZ, "abc");
    for (unsigned long size : {8ul, 4ul}) {
        Buffer buffer;
        EXPECT_EQ(1, registry.GetString(key(), "u", "xy", buffer.bytes, size)) << size;
        EXPECT_EQ(std::string("abc", 4), buffer.all().substr(0, 4)) << size;
        EXPECT_EQ(filler(16 - size), buffer.all().substr(size)) << size;
    }
    Buffer tight;
    EXPECT_EQ(0, registry.GetString(key(), "u", "xy", tight.bytes, 3));
    EXPECT_EQ(std::string("xy\0", 3) + filler(13), tight.all());
}

TEST_F(Manager, NullTextDeletesTheValue) {
    ASSERT_EQ(1, registry.WriteString(key(), "s", "x"));
    EXPECT_EQ(1, registry.WriteString(key(), "s", nullptr));
    EXPECT_EQ(DWORD(REG_NONE), stored("s").first);
    EXPECT_EQ(1, registry.WriteString(key(), "s", nullptr)) << "also when there is none";
    std::string fresh = sub("fresh\\path");
    EXPECT_EQ(1, registry.WriteString(fresh.c_str(), "s", nullptr));
    EXPECT_TRUE(keyExists(fresh)) << "the key path is created, empty";
}

TEST_F(Manager, BlocksRoundTripAndLeaveTheRestOfTheBuffer) {
    char none[1] = {'x'};
    ASSERT_EQ(1, registry.WriteByte(key(), "empty", 0, none));
    EXPECT_EQ((std::pair<DWORD, std::string>{REG_BINARY, ""}), stored("empty"));
    Buffer buffer;
    EXPECT_EQ(1, registry.GetByte(key(), "empty", 8, buffer.bytes));
    EXPECT_EQ(filler(16), buffer.all());

    char three[3] = {'\0', '\x7f', '\xff'};
    ASSERT_EQ(1, registry.WriteByte(key(), "three", 3, three));
    EXPECT_EQ(1, registry.GetByte(key(), "three", 8, buffer.bytes));
    EXPECT_EQ(std::string(three, 3) + filler(13), buffer.all());

    std::string every;
    for (int i = 0; i < 256; ++i) every += static_cast<char>(i);
    ASSERT_EQ(1, registry.WriteByte(key(), "every", 256, &every[0]));
    std::string back(256, '\0');
    EXPECT_EQ(1, registry.GetByte(key(), "every", 256, &back[0]));
    EXPECT_EQ(every, back);
}

TEST_F(Manager, FailedCallsAnswerZeroOrTheDefault) {
    // A key path the platform refuses (a leading separator), and a value
    // name too long to be stored.
    const std::string longName(16384, 'v');
    struct Case {
        const char* keyPath;
        const char* name;
    };
    const Case cases[] = {{"\\leading", "v"}, {key(), longName.c_str()}};
    char block[2] = {1, 2};
    for (const Case& c : cases) {
        Buffer buffer;
        EXPECT_EQ(0, registry.WriteInt(c.keyPath, c.name, 1));
        EXPECT_EQ(0, registry.WriteString(c.keyPath, c.name, "x"));
        EXPECT_EQ(0, registry.WriteByte(c.keyPath, c.name, 2, block));
        EXPECT_EQ(9, registry.GetInt(c.keyPath, c.name, 9));
        EXPECT_EQ(0, registry.GetString(c.keyPath, c.name, "d", buffer.bytes, 4));
        EXPECT_EQ(std::string("d\0\0\0", 4), buffer.all().substr(0, 4));
        EXPECT_EQ(0, registry.GetByte(c.keyPath, c.name, 4, buffer.bytes));
    }
    EXPECT_EQ(0, registry.WriteString("\\leading", "v", nullptr));
    EXPECT_EQ(0, registry.WriteByte(key(), "null", 2, nullptr)) << "no data to store";
}

TEST_F(Manager, SizesBeyondThirtyTwoBitsDoNotWrap) {
    if (sizeof(unsigned long) <= 4) GTEST_SKIP() << "unsigned long is 32 bits here";
    ASSERT_EQ(1, registry.WriteString(key(), "s", "abc"));
    char three[3] = {1, 2, 3};
    ASSERT_EQ(1, registry.WriteByte(key(), "b", 3, three));
    // Cut to 32 bits these would be sizes 2 and 1, too small for the values.
    Buffer text;
    EXPECT_EQ(1, registry.GetString(key(), "s", "", text.bytes,
                                    static_cast<unsigned long>(0x100000002ull)));
    EXPECT_EQ(std::string("abc", 4) + filler(12), text.all());
    Buffer bytes;
    EXPECT_EQ(
        1, registry.GetByte(key(), "b", static_cast<unsigned long>(0x100000001ull), bytes.bytes));
    EXPECT_EQ(std::string(three, 3) + filler(13), bytes.all());
}

TEST_F(Manager, ThreadsShareOneManager) {
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                std::string name = "t" + std::to_string(t) + "_" + std::to_string(i);
                if (registry.WriteInt(key(), name.c_str(), t * 1000 + i) != 1 ||
                    registry.GetInt(key(), name.c_str(), -1) != t * 1000 + i)
                    ++wrong[t];
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(std::vector<int>(4, 0), wrong);
}

#ifndef _WIN32
TEST_F(Manager, EveryCallClosesWhatItOpens) {
    char block[4] = {1, 2, 3, 4};
    Buffer buffer;
    const std::string longName(16384, 'v');
    const char* ln = longName.c_str();
    store("s", REG_SZ, "abcdefgh");
    store("u", REG_SZ, "abc");
    store("n", REG_DWORD, "1234");
    size_t before = hostwin_open_keys();
    struct Step {
        const char* what;
        std::function<void()> call;
    };
    const Step steps[] = {
        {"WriteInt", [&] { registry.WriteInt(key(), "n", 1); }},
        {"WriteInt bad name", [&] { registry.WriteInt(key(), ln, 1); }},
        {"WriteInt bad path", [&] { registry.WriteInt("\\x", "n", 1); }},
        {"WriteString", [&] { registry.WriteString(key(), "t", "x"); }},
        {"WriteString bad name", [&] { registry.WriteString(key(), ln, "x"); }},
        {"WriteString null", [&] { registry.WriteString(key(), "t", nullptr); }},
        {"WriteByte", [&] { registry.WriteByte(key(), "b", 4, block); }},
        {"WriteByte null data", [&] { registry.WriteByte(key(), "b", 4, nullptr); }},
        {"GetInt", [&] { registry.GetInt(key(), "n", 0); }},
        {"GetInt missing key", [&] { registry.GetInt(sub("none").c_str(), "n", 0); }},
        {"GetInt wrong type", [&] { registry.GetInt(key(), "s", 0); }},
        {"GetString", [&] { registry.GetString(key(), "s", "", buffer.bytes, 16); }},
        {"GetString too small", [&] { registry.GetString(key(), "s", "", buffer.bytes, 4); }},
        {"GetString unterminated", [&] { registry.GetString(key(), "u", "", buffer.bytes, 3); }},
        {"GetString missing", [&] { registry.GetString(key(), "x", "", buffer.bytes, 16); }},
        {"GetByte", [&] { registry.GetByte(key(), "b", 16, buffer.bytes); }},
        {"GetByte too small", [&] { registry.GetByte(key(), "b", 2, buffer.bytes); }},
        {"GetByte wrong type", [&] { registry.GetByte(key(), "n", 16, buffer.bytes); }},
    };
    for (const Step& step : steps) {
        step.call();
        EXPECT_EQ(before, hostwin_open_keys()) << step.what;
    }
}
#endif

} // namespace
