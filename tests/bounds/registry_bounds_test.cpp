// The registry's buffers at their edges, each exactly the size offered:
// names of the longest kinds enumerated, values read into rooms around what
// they deliver, the manager's reads around the text's length, the store's
// 100-byte header, and ctlkit-reg's name and number buffers.
#include "bounds.h"
#include "registry_support.h"

#include <hostwin/hostwin.h>

#include <vector>

namespace {

using regtest::readFile;
using regtest::RegistryTest;
using regtest::StoreAt;
using regtest::TemporaryFolder;
using regtest::writeFile;

class RegistryBounds : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0,
                                                 KEY_ALL_ACCESS, nullptr, &key, nullptr));
    }
    void TearDown() override {
        RegCloseKey(key);
        RegistryTest::TearDown();
    }
    HKEY child(const std::string& name) {
        HKEY made = nullptr;
        EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExA(key, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                                 nullptr, &made, nullptr));
        return made;
    }
    // Stores exactly `data`: the byte after it is not a NUL, which the
    // registry would store as a text's terminator.
    void set(HKEY at, const std::string& name, DWORD type, const std::string& data) {
        std::string padded = data + '\x01';
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(at, name.c_str(), 0, type,
                                                reinterpret_cast<const BYTE*>(padded.data()),
                                                static_cast<DWORD>(data.size())));
    }
    HKEY key = nullptr;
};

// The longest key names (256) and value names (16383) into name buffers of
// their length (no room for the terminator), one more, and two more. A key
// name that does not fit leaves buffer and size alone; a value name gives
// what fits, terminated.
TEST_F(RegistryBounds, LongestNamesEnumeratedAroundTheirLength) {
    for (size_t length : {size_t(255), size_t(256)}) {
        std::string name = pattern(length, 'A');
        HKEY parent = child("keys" + std::to_string(length));
        HKEY made = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(parent, name.c_str(), 0, nullptr, 0,
                                                 KEY_ALL_ACCESS, nullptr, &made, nullptr));
        RegCloseKey(made);
        for (size_t room : {length, length + 1, length + 2}) {
            SCOPED_TRACE(testing::Message() << "key name of " << length << " into " << room);
            Exact buffer(room);
            DWORD size = static_cast<DWORD>(room);
            bool fits = room > length;
            EXPECT_EQ(
                fits ? ERROR_SUCCESS : ERROR_MORE_DATA,
                RegEnumKeyExA(parent, 0, buffer.data(), &size, nullptr, nullptr, nullptr, nullptr));
            EXPECT_EQ(size, fits ? length : room);
            EXPECT_EQ(buffer.all(), buffer.expect(fits ? name + '\0' : ""));
        }
        RegCloseKey(parent);
    }
    for (size_t length : {size_t(255), size_t(256), size_t(16383)}) {
        std::string name = pattern(length, 'a');
        HKEY parent = child("values" + std::to_string(length));
        set(parent, name, REG_DWORD, "\1\2\3\4");
        for (size_t room : {length, length + 1, length + 2}) {
            SCOPED_TRACE(testing::Message() << "value name of " << length << " into " << room);
            Exact buffer(room);
            DWORD size = static_cast<DWORD>(room), type = 0, dataSize = 0;
            bool fits = room > length;
            EXPECT_EQ(
                fits ? ERROR_SUCCESS : ERROR_MORE_DATA,
                RegEnumValueA(parent, 0, buffer.data(), &size, nullptr, &type, nullptr, &dataSize));
            EXPECT_EQ(size, fits ? length : room);
            EXPECT_EQ(buffer.all(), buffer.expect(name.substr(0, fits ? length : room - 1) + '\0'));
            EXPECT_EQ(type, DWORD(REG_DWORD));
            EXPECT_EQ(dataSize, 4u);
        }
        RegCloseKey(parent);
    }
}

// Data into rooms one short of what a value holds, exactly that, and one
// more, through RegQueryValueExA and RegEnumValueA alike. A text stored
// without its terminator gets one, uncounted, only when there is room.
TEST_F(RegistryBounds, DataReadIntoRoomsAroundWhatIsStored) {
    struct Case {
        const char* name;
        DWORD type;
        std::string stored;
        bool bare; // a text without its terminator
    } cases[] = {
        {"text", REG_SZ, pattern(255) + '\0', false},
        {"bare text", REG_SZ, pattern(256), true},
        {"bare list", REG_MULTI_SZ, std::string("a\0b", 3), true},
        {"block", REG_BINARY, pattern(4096), false},
        {"number", REG_DWORD, "\1\2\3\4", false},
        {"nothing", REG_BINARY, "", false},
    };
    for (const Case& c : cases) {
        HKEY parent = child(c.name);
        set(parent, c.name, c.type, c.stored);
        size_t needed = c.stored.size();
        for (size_t room : {needed ? needed - 1 : 0, needed, needed + 1}) {
            SCOPED_TRACE(testing::Message() << c.name << " into " << room);
            bool fits = room >= needed;
            LSTATUS answer = fits ? ERROR_SUCCESS : ERROR_MORE_DATA;
            Exact queried(room), listed(room);
            DWORD size = static_cast<DWORD>(room), type = 0;
            EXPECT_EQ(answer,
                      RegQueryValueExA(parent, c.name, nullptr, &type, queried.bytes(), &size));
            EXPECT_EQ(size, needed);
            EXPECT_EQ(type, c.type);
            std::string read = c.stored + (c.bare && room > needed ? std::string(1, '\0') : "");
            EXPECT_EQ(queried.all(), queried.expect(fits ? read : ""));
            char name[32];
            DWORD nameSize = sizeof name;
            size = static_cast<DWORD>(room);
            EXPECT_EQ(answer, RegEnumValueA(parent, 0, name, &nameSize, nullptr, &type,
                                            listed.bytes(), &size));
            EXPECT_EQ(size, needed);
            EXPECT_EQ(listed.all(), queried.all());
        }
        RegCloseKey(parent);
    }
}

// GetString's buffer around the stored text's length: a text comes back only
// with room for its terminator, else the default does, cut to fit. GetByte
// takes a block only when the whole of it fits.
TEST_F(RegistryBounds, ManagerReadsAroundTheValuesSize) {
    CRegistryManager registry;
    struct Text {
        const char* name;
        std::string stored; // REG_SZ bytes
        size_t length;      // characters
    } texts[] = {
        {"terminated", pattern(255) + '\0', 255},
        {"terminated long", pattern(256) + '\0', 256},
        {"bare", pattern(255), 255},
    };
    for (const Text& t : texts) {
        set(key, t.name, REG_SZ, t.stored);
        for (size_t size : {t.length, t.length + 1, t.length + 2}) {
            SCOPED_TRACE(testing::Message() << t.name << " into " << size);
            Exact buffer(size);
            bool fits = size > t.length;
            EXPECT_EQ(fits ? 1 : 0,
                      registry.GetString(path.c_str(), t.name, "default", buffer.data(), size));
            std::string expected = fits ? buffer.expect(pattern(t.length) + '\0')
                                        : "default" + std::string(size - 7, '\0');
            EXPECT_EQ(buffer.all(), expected);
        }
    }
    std::string block = pattern(256);
    ASSERT_EQ(1, registry.WriteByte(path.c_str(), "block", 256, &block[0]));
    for (size_t size : {size_t(255), size_t(256), size_t(257)}) {
        Exact buffer(size);
        bool fits = size >= 256;
        EXPECT_EQ(fits ? 1 : 0, registry.GetByte(path.c_str(), "block", size, buffer.data()))
            << size;
        EXPECT_EQ(buffer.all(), buffer.expect(fits ? block : "")) << size;
    }
}

// The store is recognised by its first 100 bytes. A file cut to one short of
// them, to exactly them or to one more is refused as a broken store, and
// stays as it was.
TEST(StoreBounds, FilesCutAroundTheHeader) {
    TemporaryFolder folder;
    std::string made = folder.path + "/made.db";
    StoreAt at(made);
    CRegistryManager registry;
    ASSERT_EQ(1, registry.WriteInt("Software\\bounds", "n", 1));
    std::string store = readFile(made);
    ASSERT_GT(store.size(), 101u);
    for (size_t length : {size_t(99), size_t(100), size_t(101)}) {
        SCOPED_TRACE(length);
        std::string file = folder.path + "/cut" + std::to_string(length) + ".db";
        writeFile(file, store.substr(0, length));
        at.move(file);
        HKEY opened;
        EXPECT_EQ(ERROR_BADDB,
                  RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\bounds", 0, KEY_READ, &opened));
        EXPECT_EQ(0, registry.WriteInt("Software\\bounds", "n", 2));
        EXPECT_EQ(7, registry.GetInt("Software\\bounds", "n", 7));
        EXPECT_EQ(readFile(file), store.substr(0, length));
        EXPECT_NE(0, access((file + "-wal").c_str(), F_OK)) << "no log made beside it";
    }
    at.move(folder.path + "/none.db");
    RegFlushKey(HKEY_LOCAL_MACHINE); // lets go of the last store
    EXPECT_EQ(hostwin_open_keys(), 0u);
}

// ctlkit-reg, run as a user runs it, on a store of its own.
struct Outcome {
    int status;
    std::string out;
};

Outcome tool(const std::string& store, const std::vector<std::string>& args) {
    TemporaryFolder scratch;
    std::string out = scratch.path + "/out";
    int status = regtest::runOnStore(CTLKIT_REG_TOOL, args, store, "/dev/null", out, "/dev/null");
    return {status, readFile(out)};
}

// The tool lists subkeys and values through name buffers just longer than
// the longest names, and prints numbers through small fixed buffers: the
// longest names and the widest numbers come out whole, in a listing and in
// an exported file (the 8-bit form, to look for lines in it) that imports
// back into the same file.
TEST(ToolBounds, LongestNamesAndWidestNumbers) {
    TemporaryFolder folder;
    std::string store = folder.path + "/registry.db", fresh = folder.path + "/fresh.db";
    std::string keyName = pattern(256, 'K'), valueName = pattern(16383, 'v');
    StoreAt at(store);
    HKEY key, sub;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\wide", 0, nullptr, 0,
                                             KEY_ALL_ACCESS, nullptr, &key, nullptr));
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(key, keyName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &sub, nullptr));
    const std::string ones(8, '\xff');
    struct Value {
        std::string name;
        DWORD type;
        std::string data;
    } values[] = {
        {valueName, REG_SZ, std::string("long name", 10)}, // with its terminator
        {"odd type", 0xFFFFFFFF, ones.substr(0, 4)},
        {"dword", REG_DWORD, ones.substr(0, 4)},
        {"qword", REG_QWORD, ones},
    };
    for (const Value& v : values)
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(sub, v.name.c_str(), 0, v.type,
                                                reinterpret_cast<const BYTE*>(v.data.data()),
                                                static_cast<DWORD>(v.data.size())));
    RegCloseKey(sub);
    RegCloseKey(key);
    at.move(fresh);
    RegFlushKey(HKEY_LOCAL_MACHINE); // lets go of the store before the tool uses it

    Outcome listed = tool(store, {"query", "HKLM\\Software\\wide", "/s"});
    EXPECT_EQ(0, listed.status);
    for (const std::string& line : {"\nHKEY_LOCAL_MACHINE\\Software\\wide\\" + keyName + "\n",
                                    "    " + valueName + "    REG_SZ    long name\n",
                                    std::string("    odd type    0xffffffff    FFFFFFFF\n"),
                                    std::string("    dword    REG_DWORD    0xffffffff\n"),
                                    std::string("    qword    REG_QWORD    0xffffffffffffffff\n")})
        EXPECT_NE(listed.out.find(line), std::string::npos) << line.substr(0, 80);

    std::string exported = folder.path + "/wide.reg", again = folder.path + "/again.reg";
    ASSERT_EQ(0, tool(store, {"export", "HKLM\\Software\\wide", exported, "/a"}).status);
    std::string text = readFile(exported);
    for (const std::string& line : {"[HKEY_LOCAL_MACHINE\\Software\\wide\\" + keyName + "]\r\n",
                                    "\"" + valueName + "\"=\"long name\"\r\n",
                                    std::string("\"odd type\"=hex(ffffffff):ff,ff,ff,ff\r\n"),
                                    std::string("\"dword\"=dword:ffffffff\r\n"),
                                    std::string("\"qword\"=hex(b):ff,ff,ff,ff,ff,ff,ff,ff\r\n")})
        EXPECT_NE(text.find(line), std::string::npos) << line.substr(0, 80);
    ASSERT_EQ(0, tool(fresh, {"import", exported}).status);
    ASSERT_EQ(0, tool(fresh, {"export", "HKLM\\Software\\wide", again, "/a"}).status);
    EXPECT_EQ(readFile(again), text);
}

} // namespace
