// The registry calls as the platform answers them. The same file runs over
// hostwin and under Wine against its real registry; where Wine's answer is
// not what the platform's documents lead one to expect, the test says so.
#include <windows.h>

#include "registry_support.h"

#ifndef _WIN32
#include <hostwin/hostwin.h>
#endif

#include <cstring>
#include <string>
#include <vector>

namespace {

using regtest::keyExists;
using regtest::RegistryTest;

HKEY createKey(const std::string& path, REGSAM access = KEY_ALL_ACCESS) {
    HKEY key = nullptr;
    LSTATUS answer = RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr,
                                     REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr);
    EXPECT_EQ(ERROR_SUCCESS, answer) << path;
    return key;
}

LSTATUS openKey(const std::string& path, HKEY& key, REGSAM access = KEY_READ) {
    return RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, access, &key);
}

LSTATUS setBytes(HKEY key, const char* name, DWORD type, const std::string& bytes) {
    return RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<DWORD>(bytes.size()));
}

LSTATUS setDword(HKEY key, const char* name, DWORD value) {
    return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
}

// A query into a 16-byte buffer prefilled with 0xcc, offering `room` bytes.
struct Read {
    LSTATUS answer;
    DWORD type;
    DWORD size;
    std::string buffer; // all 16 bytes
};
Read query(HKEY key, const char* name, DWORD room) {
    Read read{0, 0xdead, room, std::string(16, '\xcc')};
    read.answer = RegQueryValueExA(key, name, nullptr, &read.type,
                                   reinterpret_cast<BYTE*>(&read.buffer[0]), &read.size);
    return read;
}

std::string untouched(size_t bytes = 16) {
    return std::string(bytes, '\xcc');
}

// The names that an enumeration call gives, index by index.
template <class Enumerate> std::vector<std::string> namesOf(HKEY key, Enumerate enumerate) {
    std::vector<std::string> names;
    char name[300];
    DWORD size = sizeof name;
    for (DWORD i = 0; enumerate(key, i, name, &size) == ERROR_SUCCESS; ++i, size = sizeof name)
        names.push_back(name);
    return names;
}

std::vector<std::string> subKeys(HKEY key) {
    return namesOf(key, [](HKEY k, DWORD i, char* name, DWORD* size) {
        return RegEnumKeyExA(k, i, name, size, nullptr, nullptr, nullptr, nullptr);
    });
}

std::vector<std::string> valueNames(HKEY key) {
    return namesOf(key, [](HKEY k, DWORD i, char* name, DWORD* size) {
        return RegEnumValueA(k, i, name, size, nullptr, nullptr, nullptr, nullptr);
    });
}

// --- Key paths -------------------------------------------------------------

class KeyPaths : public RegistryTest {};

TEST_F(KeyPaths, CreateMakesTheWholePathAndReportsWhetherItWasNew) {
    HKEY key;
    DWORD disposition = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, sub("a\\b\\c").c_str(), 0, nullptr,
                                             0, KEY_ALL_ACCESS, nullptr, &key, &disposition));
    EXPECT_EQ(DWORD(REG_CREATED_NEW_KEY), disposition);
    RegCloseKey(key);
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, sub("a\\b").c_str(), 0, nullptr, 0,
                                             KEY_ALL_ACCESS, nullptr, &key, &disposition));
    EXPECT_EQ(DWORD(REG_OPENED_EXISTING_KEY), disposition);
    RegCloseKey(key);
    EXPECT_TRUE(keyExists(sub("a\\b\\c")));
    EXPECT_EQ(ERROR_INVALID_PARAMETER,
              RegCreateKeyExA(HKEY_LOCAL_MACHINE, sub("r").c_str(), 1, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr))
        << "reserved must be 0";
    EXPECT_FALSE(keyExists(sub("r")));
}

TEST_F(KeyPaths, SeparatorsAsThePlatformReadsThem) {
    HKEY key;
    // A leading separator is refused by every call that takes a path.
    for (const char* lead : {"\\lead", "\\"}) {
        std::string name = lead;
        EXPECT_EQ(ERROR_BAD_PATHNAME, RegCreateKeyExA(HKEY_LOCAL_MACHINE, name.c_str(), 0, nullptr,
                                                      0, KEY_ALL_ACCESS, nullptr, &key, nullptr))
            << name;
        EXPECT_EQ(ERROR_BAD_PATHNAME, openKey(name, key)) << name;
        EXPECT_EQ(ERROR_BAD_PATHNAME, RegDeleteKeyA(HKEY_LOCAL_MACHINE, name.c_str())) << name;
    }
    // Trailing and doubled separators are skipped.
    RegCloseKey(createKey(sub("trail\\")));
    RegCloseKey(createKey(sub("dbl\\\\x")));
    RegCloseKey(createKey(sub("many\\\\\\")));
    HKEY top;
    ASSERT_EQ(ERROR_SUCCESS, openKey(path, top));
    EXPECT_EQ((std::vector<std::string>{"dbl", "many", "trail"}), subKeys(top));
    RegCloseKey(top);
    ASSERT_EQ(ERROR_SUCCESS, openKey(sub("dbl"), top));
    EXPECT_EQ(std::vector<std::string>{"x"}, subKeys(top));
    RegCloseKey(top);
    EXPECT_TRUE(keyExists(sub("trail\\\\")));
    EXPECT_TRUE(keyExists(sub("dbl\\x\\")));
}

TEST_F(KeyPaths, EmptyOrNullPathOpensTheKeyItself) {
    HKEY key = createKey(path);
    ASSERT_EQ(ERROR_SUCCESS, setDword(key, "v", 7));
    for (const char* empty : {"", static_cast<const char*>(nullptr)}) {
        HKEY again = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(key, empty, 0, KEY_READ, &again));
        EXPECT_NE(key, again) << "a new handle";
        EXPECT_EQ(ERROR_SUCCESS, query(again, "v", 4).answer);
        RegCloseKey(again);
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(key, empty, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                                 &again, nullptr));
        EXPECT_NE(key, again);
        RegCloseKey(again);
    }
    RegCloseKey(key);
    // Opening a predefined key itself hands back the very same handle;
    // creating it gives a new one.
    HKEY root = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "", 0, KEY_READ, &root));
    EXPECT_EQ(HKEY_LOCAL_MACHINE, root);
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, nullptr, 0, KEY_READ, &root));
    EXPECT_EQ(HKEY_CURRENT_USER, root);
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, "", 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &root, nullptr));
    EXPECT_NE(HKEY_CURRENT_USER, root);
    RegCloseKey(root);
}

TEST_F(KeyPaths, OverLongNamesRefusedAsWine) {
    // Wine takes a key name of up to 256 characters (the platform's
    // documents say 255) and a path argument of up to 260.
    struct Case {
        const char* what;
        std::string name;
        LSTATUS answer;
    };
    std::string shortNames;
    while (shortNames.size() < 261) shortNames += "abcdefghi\\";
    const Case cases[] = {
        {"name of 256", std::string(256, 'k'), ERROR_SUCCESS},
        {"name of 257", std::string(257, 'k'), ERROR_INVALID_PARAMETER},
        {"name of 260", std::string(260, 'k'), ERROR_INVALID_PARAMETER},
        {"name of 261", std::string(261, 'k'), ERROR_MORE_DATA},
        {"name of 32766", std::string(32766, 'k'), ERROR_MORE_DATA},
        {"name of 32767", std::string(32767, 'k'), ERROR_INVALID_PARAMETER},
        {"path of 260", shortNames.substr(0, 259) + "z", ERROR_SUCCESS},
        {"path of 261", shortNames.substr(0, 260) + "z", ERROR_MORE_DATA},
    };
    HKEY base = createKey(path);
    for (const Case& c : cases) {
        HKEY key;
        EXPECT_EQ(c.answer, RegCreateKeyExA(base, c.name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                            nullptr, &key, nullptr))
            << c.what;
        if (c.answer == ERROR_SUCCESS) RegCloseKey(key);
        EXPECT_EQ(c.answer, RegOpenKeyExA(base, c.name.c_str(), 0, KEY_READ, &key)) << c.what;
        if (c.answer == ERROR_SUCCESS) RegCloseKey(key);
    }
    RegCloseKey(base);
}

TEST_F(KeyPaths, NamesMatchWithoutCaseAndKeepTheirFirstSpelling) {
    RegCloseKey(createKey(sub("CaseKey")));
    RegCloseKey(createKey(sub("CASEKEY\\Inner")));
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, openKey(path, key));
    EXPECT_EQ(std::vector<std::string>{"CaseKey"}, subKeys(key));
    RegCloseKey(key);
    ASSERT_EQ(ERROR_SUCCESS, openKey(sub("casekey\\INNER"), key));
    RegCloseKey(key);

    key = createKey(path);
    ASSERT_EQ(ERROR_SUCCESS, setDword(key, "MixedCase", 1));
    ASSERT_EQ(ERROR_SUCCESS, setBytes(key, "MIXEDCASE", REG_SZ, std::string("two", 4)));
    EXPECT_EQ(std::vector<std::string>{"MixedCase"}, valueNames(key));
    Read read = query(key, "mixedcase", 16);
    EXPECT_EQ(ERROR_SUCCESS, read.answer);
    EXPECT_EQ(DWORD(REG_SZ), read.type);
    EXPECT_EQ(std::string("two", 4), read.buffer.substr(0, 4));
    RegCloseKey(key);
}

TEST_F(KeyPaths, NamesThatLookLikeQueriesAreJustNames) {
    const char* const names[] = {
        "'; DROP TABLE keys; --", "a' OR '1'='1", "x\" OR \"1\"=\"1", "100%", "_", "a%b"};
    HKEY key = createKey(path);
    for (const char* name : names) {
        RegCloseKey(createKey(sub(name)));
        EXPECT_EQ(ERROR_SUCCESS, setBytes(key, name, REG_SZ, std::string(name) + '\0')) << name;
    }
    EXPECT_FALSE(keyExists(sub("aXb"))) << "% is no pattern";
    EXPECT_FALSE(keyExists(sub("-"))) << "_ is no pattern";
    for (const char* name : names) {
        char text[64] = "";
        DWORD size = sizeof text;
        EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, name, nullptr, nullptr,
                                                  reinterpret_cast<BYTE*>(text), &size))
            << name;
        EXPECT_STREQ(name, text);
        EXPECT_TRUE(keyExists(sub(name))) << name;
    }
    EXPECT_EQ(std::size(names), subKeys(key).size());
    EXPECT_EQ(std::size(names), valueNames(key).size());
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, query(key, "a'", 16).answer);
    RegCloseKey(key);
}

// A 64-bit process that asks for the 32-bit view with KEY_WOW64_32KEY
// reaches HKEY_LOCAL_MACHINE\Software through Software\Wow6432Node when it
// names the path from the root (not from a handle of Software); a 32-bit
// process of a 32-bit system has one view, and the flag changes nothing.
// KEY_WOW64_64KEY is a 64-bit process's own view.
TEST_F(KeyPaths, AThirtyTwoBitViewOfSoftwareInA64BitProcess) {
    constexpr bool wide = sizeof(void*) == 8;
    const std::string node = "Software\\Wow6432Node\\";
    const std::string inNode = node + path.substr(std::strlen("Software\\"));
    RegCloseKey(createKey(sub("v32"), KEY_ALL_ACCESS | KEY_WOW64_32KEY));
    EXPECT_EQ(keyExists(sub("v32")), !wide);
    EXPECT_EQ(keyExists(inNode + "\\v32"), wide);
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, openKey(sub("v32"), key, KEY_READ | KEY_WOW64_32KEY));
    RegCloseKey(key);

    HKEY software;
    ASSERT_EQ(ERROR_SUCCESS, openKey("Software", software, KEY_READ | KEY_WOW64_32KEY));
    std::string below = path.substr(std::strlen("Software\\")) + "\\v32";
    EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyExA(software, below.c_str(), 0, KEY_READ, &key))
        << "the handle is the view's";
    RegCloseKey(key);
    RegCloseKey(software);
    ASSERT_EQ(ERROR_SUCCESS, openKey("Software", software, KEY_READ));
    LSTATUS fromSoftware =
        RegOpenKeyExA(software, below.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &key);
    EXPECT_EQ(fromSoftware, wide ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS)
        << "from Software's handle";
    if (fromSoftware == ERROR_SUCCESS) RegCloseKey(key);
    RegCloseKey(software);

    EXPECT_EQ(ERROR_SUCCESS,
              RegDeleteKeyExA(HKEY_LOCAL_MACHINE, sub("v32").c_str(), KEY_WOW64_32KEY, 0));
    EXPECT_FALSE(keyExists(sub("v32")));
    EXPECT_FALSE(keyExists(inNode + "\\v32"));

    RegCloseKey(createKey(sub("v64"), KEY_ALL_ACCESS | KEY_WOW64_64KEY));
    EXPECT_TRUE(keyExists(sub("v64")));
    EXPECT_FALSE(keyExists(inNode + "\\v64"));
    if (wide) regtest::deleteTree(HKEY_LOCAL_MACHINE, node + "ctlkit-tests");
}

// --- Values ----------------------------------------------------------------

class Values : public RegistryTest {};

TEST_F(Values, EveryTypeAndSizeComesBackAsStored) {
    struct Case {
        const char* name;
        DWORD type;
        std::string bytes;
    };
    const Case cases[] = {
        {"dword", REG_DWORD, std::string("\xff\xff\xff\xff", 4)},
        {"short dword", REG_DWORD, std::string("\x01\x02\x03", 3)}, // Wine takes any size
        {"text", REG_SZ, std::string("abc", 4)},
        {"empty text", REG_SZ, std::string("", 1)},
        {"zero-byte text", REG_SZ, std::string()},
        {"block", REG_BINARY, std::string("\x00\x01\xfe", 3)},
        {"empty block", REG_BINARY, std::string()},
        {"own type", 12345, std::string("\x09\x08", 2)},
    };
    HKEY key = createKey(path);
    for (const Case& c : cases) ASSERT_EQ(ERROR_SUCCESS, setBytes(key, c.name, c.type, c.bytes));
    for (const Case& c : cases) {
        Read read = query(key, c.name, 16);
        EXPECT_EQ(ERROR_SUCCESS, read.answer) << c.name;
        EXPECT_EQ(c.type, read.type) << c.name;
        EXPECT_EQ(c.bytes.size(), read.size) << c.name;
        EXPECT_EQ(c.bytes + untouched(16 - c.bytes.size()), read.buffer) << c.name;
    }
    // Storing again replaces the value, its type and its size.
    ASSERT_EQ(ERROR_SUCCESS, setBytes(key, "text", REG_BINARY, "z"));
    Read read = query(key, "text", 16);
    EXPECT_EQ(DWORD(REG_BINARY), read.type);
    EXPECT_EQ(1u, read.size);
    RegCloseKey(key);
}

TEST_F(Values, NullAndEmptyNameBothMeanTheDefaultValue) {
    HKEY key = createKey(path);
    ASSERT_EQ(ERROR_SUCCESS, setDword(key, nullptr, 11));
    Read read = query(key, "", 4);
    EXPECT_EQ(ERROR_SUCCESS, read.answer);
    EXPECT_EQ(std::string("\x0b\0\0\0", 4), read.buffer.substr(0, 4));
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteValueA(key, ""));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, query(key, nullptr, 4).answer);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValueA(key, nullptr));
    RegCloseKey(key);
}

TEST_F(Values, OverLongValueNamesAsWine) {
    HKEY key = createKey(path);
    struct Case {
        size_t length;
        LSTATUS set, query, remove;
    };
    const Case cases[] = {
        {16383, ERROR_SUCCESS, ERROR_SUCCESS, ERROR_SUCCESS},
        {16384, ERROR_INVALID_PARAMETER, ERROR_FILE_NOT_FOUND, ERROR_FILE_NOT_FOUND},
        {32766, ERROR_INVALID_PARAMETER, ERROR_FILE_NOT_FOUND, ERROR_FILE_NOT_FOUND},
        {32767, ERROR_INVALID_PARAMETER, ERROR_INVALID_PARAMETER, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        std::string name(c.length, 'v');
        EXPECT_EQ(c.set, setDword(key, name.c_str(), 1)) << c.length;
        EXPECT_EQ(c.query, query(key, name.c_str(), 4).answer) << c.length;
        EXPECT_EQ(c.remove, RegDeleteValueA(key, name.c_str())) << c.length;
    }
    RegCloseKey(key);
}

TEST_F(Values, NullDataStoresOnlyAnEmptyValue) {
    HKEY key = createKey(path);
    EXPECT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "s", 0, REG_SZ, nullptr, 0));
    EXPECT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "b", 0, REG_BINARY, nullptr, 0));
    EXPECT_EQ(ERROR_NOACCESS, RegSetValueExA(key, "n", 0, REG_BINARY, nullptr, 5));
    EXPECT_EQ(0u, query(key, "s", 16).size);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, query(key, "n", 16).answer);
    RegCloseKey(key);
}

// --- Queries ---------------------------------------------------------------

class Queries : public RegistryTest {};

TEST_F(Queries, NullBufferAsksForTheSize) {
    HKEY key = createKey(path);
    ASSERT_EQ(ERROR_SUCCESS, setBytes(key, "s", REG_SZ, std::string("abcdef", 7)));
    DWORD type = 0, size = 3;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "s", nullptr, &type, nullptr, &size));
    EXPECT_EQ(7u, size);
    EXPECT_EQ(DWORD(REG_SZ), type);
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "s", nullptr, nullptr, nullptr, nullptr))
        << "asks only whether the value exists";
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
              RegQueryValueExA(key, "missing", nullptr, nullptr, nullptr, nullptr));
    BYTE buffer[8];
    EXPECT_EQ(ERROR_INVALID_PARAMETER, RegQueryValueExA(key, "s", nullptr, &type, buffer, nullptr))
        << "a buffer needs its size";
    RegCloseKey(key);
}

TEST_F(Queries, TooSmallBufferStaysUntouchedAndLearnsTheSize) {
    HKEY key = createKey(path);
    ASSERT_EQ(ERROR_SUCCESS, setBytes(key, "text", REG_SZ, std::string("abcdef", 7)));
    ASSERT_EQ(ERROR_SUCCESS, setBytes(key, "block", REG_BINARY, "\x01\x02\x03\x04\x05"));
    ASSERT_EQ(ERROR_SUCCESS, setDword(key, "dword", 0x11223344));
    struct Case {
        const char* name;
        DWORD room, needed, type;
    };
    const Case cases[] = {
        {"text", 0, 7, REG_SZ},      {"text", 3, 7, REG_SZ},     {"text", 6, 7, REG_SZ},
        {"block", 3, 5, REG_BINARY}, {"dword", 2, 4, REG_DWORD},
    };
    for (const Case& c : cases) {
        Read read = query(key, c.name, c.room);
        EXPECT_EQ(ERROR_MORE_DATA, read.answer) << c.name << " into " << c.room;
        EXPECT_EQ(c.needed, read.size) << c.name << " into " << c.room;
        EXPECT_EQ(c.type, read.type) << c.name << " into " << c.room;
        EXPECT_EQ(untouched(), read.buffer) << c.name << " into " << c.room;
    }
    Read exact = query(key, "text", 7);
    EXPECT_EQ(ERROR_SUCCESS, exact.answer);
    EXPECT_EQ(std::string("abcdef", 7) + untouched(9), exact.buffer);
    RegCloseKey(key);
}

TEST_F(Queries, UnterminatedTextCountsOnlyItsBytes) {
    // A text stored without its terminator: the size is what is stored, and
    // a terminator the size does not count follows when there is room.
    // (Stored from "abcd" with a count of 3: the byte after the count is not
    // a NUL, so it is not stored.)
    HKEY key = createKey(path);
    const char bytes[] = "abcd";
    for (DWORD type : {DWORD(REG_SZ), DWORD(REG_EXPAND_SZ), DWORD(REG_MULTI_SZ)}) {
        ASSERT_EQ(ERROR_SUCCESS,
                  RegSetValueExA(key, "u", 0, type, reinterpret_cast<const BYTE*>(bytes), 3));
        DWORD size = 0;
        EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "u", nullptr, nullptr, nullptr, &size));
        EXPECT_EQ(3u, size) << type;
        Read roomy = query(key, "u", 8);
        EXPECT_EQ(ERROR_SUCCESS, roomy.answer) << type;
        EXPECT_EQ(3u, roomy.size) << type;
        EXPECT_EQ(std::string("abc", 4) + untouched(12), roomy.buffer) << type;
        Read exact = query(key, "u", 3);
        EXPECT_EQ(ERROR_SUCCESS, exact.answer) << type;
        EXPECT_EQ(3u, exact.size) << type;
        EXPECT_EQ("abc" + untouched(13), exact.buffer) << "no room for the terminator: " << type;
        Read tight = query(key, "u", 2);
        EXPECT_EQ(ERROR_MORE_DATA, tight.answer) << type;
        EXPECT_EQ(3u, tight.size) << type;
        EXPECT_EQ(untouched(), tight.buffer) << type;
    }
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetValueExA(key, "b", 0, REG_BINARY, reinterpret_cast<const BYTE*>(bytes), 3));
    Read block = query(key, "b", 8);
    EXPECT_EQ(3u, block.size);
    EXPECT_EQ("abc" + untouched(13), block.buffer) << "only texts get a terminator";
    RegCloseKey(key);
}

// A text whose count leaves out its terminator, where a NUL follows in the
// caller's data, is stored with it; nothing else grows.
TEST_F(Values, TextCountedWithoutItsTerminatorStoresIt) {
    struct Case {
        DWORD type;
        std::string data; // what the caller's buffer holds
        DWORD count;
        DWORD stored;
    };
    const Case cases[] = {
        {REG_SZ, std::string("abc\0", 4), 3, 4},
        {REG_EXPAND_SZ, std::string("abc\0", 4), 3, 4},
        {REG_MULTI_SZ, std::string("a\0b\0\0", 5), 3, 4},
        {REG_SZ, std::string("abc\0", 4), 4, 4},  // counted already
        {REG_SZ, std::string("ab\0\0", 4), 3, 3}, // ends in a NUL already
        {REG_SZ, std::string("abc\0", 4), 2, 2},  // no NUL after the count
        {REG_SZ, std::string("abc\0", 4), 0, 0},
        {REG_BINARY, std::string("abc\0", 4), 3, 3}, // not a text
        {REG_DWORD, std::string("abc\0", 4), 3, 3},
    };
    HKEY key = createKey(path);
    for (const Case& c : cases) {
        ASSERT_EQ(ERROR_SUCCESS,
                  RegSetValueExA(key, "t", 0, c.type, reinterpret_cast<const BYTE*>(c.data.data()),
                                 c.count));
        Read read = query(key, "t", 16);
        EXPECT_EQ(ERROR_SUCCESS, read.answer);
        EXPECT_EQ(c.stored, read.size) << "type " << c.type << ", count " << c.count;
        EXPECT_EQ(c.data.substr(0, c.stored), read.buffer.substr(0, c.stored));
    }
    RegCloseKey(key);
}

TEST_F(Queries, UnterminatedTextIsListedAsItIsRead) {
    HKEY key = createKey(path);
    const char bytes[] = "abcd";
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetValueExA(key, "u", 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes), 3));
    for (DWORD room : {0u, 2u, 3u, 8u}) {
        char name[8];
        DWORD nameSize = sizeof name, type = 0, size = room;
        std::string listed(16, '\xcc');
        LSTATUS answer = RegEnumValueA(key, 0, name, &nameSize, nullptr, &type,
                                       room ? reinterpret_cast<BYTE*>(&listed[0]) : nullptr, &size);
        Read read = room ? query(key, "u", room) : Read{};
        if (!room) {
            read.size = 0;
            read.answer = RegQueryValueExA(key, "u", nullptr, nullptr, nullptr, &read.size);
            read.buffer = listed;
        }
        EXPECT_EQ(read.answer, answer) << "into " << room;
        EXPECT_EQ(read.size, size) << "into " << room;
        EXPECT_EQ(read.buffer, listed) << "into " << room;
    }
    RegCloseKey(key);
}

TEST_F(Queries, MissingValuesAndKeysAndReadsCreateNothing) {
    HKEY key = createKey(path);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, query(key, "missing", 16).answer);
    RegCloseKey(key);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, openKey(sub("missing\\deeper"), key));
    EXPECT_FALSE(keyExists(sub("missing")));
}

// --- Access rights ---------------------------------------------------------

class Access : public RegistryTest {};

TEST_F(Access, HandleForReadingCannotChangeValues) {
    HKEY writer = createKey(path);
    ASSERT_EQ(ERROR_SUCCESS, setDword(writer, "v", 1));
    RegCloseKey(createKey(sub("child")));
    RegCloseKey(writer);
    HKEY reader;
    ASSERT_EQ(ERROR_SUCCESS, openKey(path, reader, KEY_QUERY_VALUE));
    EXPECT_EQ(ERROR_ACCESS_DENIED, setDword(reader, "v", 2));
    EXPECT_EQ(ERROR_ACCESS_DENIED, setDword(reader, "new", 2));
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteValueA(reader, "v"));
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteValueA(reader, "missing"));
    Read read = query(reader, "v", 4);
    EXPECT_EQ(ERROR_SUCCESS, read.answer);
    EXPECT_EQ(std::string("\x01\0\0\0", 4), read.buffer.substr(0, 4));
    EXPECT_EQ(std::vector<std::string>{"v"}, valueNames(reader));
    char name[16];
    DWORD size = sizeof name;
    EXPECT_EQ(ERROR_ACCESS_DENIED,
              RegEnumKeyExA(reader, 0, name, &size, nullptr, nullptr, nullptr, nullptr))
        << "listing subkeys takes KEY_ENUMERATE_SUB_KEYS";
    // Wine does not ask the parent's handle for rights over its subkeys.
    HKEY child;
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExA(reader, "made", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                             &child, nullptr));
    RegCloseKey(child);
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyA(reader, "made"));
    EXPECT_EQ(ERROR_SUCCESS, RegFlushKey(reader));
    RegCloseKey(reader);
}

TEST_F(Access, RightsNotAskedForAreNotGiven) {
    RegCloseKey(createKey(path));
    for (REGSAM access : {REGSAM(0), REGSAM(KEY_SET_VALUE)}) {
        HKEY key;
        ASSERT_EQ(ERROR_SUCCESS, openKey(path, key, access)) << access;
        EXPECT_EQ(ERROR_ACCESS_DENIED, query(key, "v", 4).answer) << access;
        RegCloseKey(key);
    }
}

// --- Handles ---------------------------------------------------------------

class Handles : public RegistryTest {};

TEST_F(Handles, ClosedUnknownAndNullHandlesAreInvalid) {
    HKEY closed = createKey(path);
    ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(closed));
    for (HKEY key : {closed, reinterpret_cast<HKEY>(0x12345678), HKEY(nullptr)}) {
        HKEY result;
        BYTE data[4];
        DWORD size = sizeof data;
        char name[16];
        DWORD nameSize = sizeof name;
        EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(key));
        EXPECT_EQ(ERROR_INVALID_HANDLE, RegOpenKeyExA(key, "x", 0, KEY_READ, &result));
        EXPECT_EQ(ERROR_INVALID_HANDLE, RegCreateKeyExA(key, "x", 0, nullptr, 0, KEY_ALL_ACCESS,
                                                        nullptr, &result, nullptr));
        EXPECT_EQ(ERROR_INVALID_HANDLE, setDword(key, "v", 1));
        EXPECT_EQ(ERROR_INVALID_HANDLE, RegQueryValueExA(key, "v", nullptr, nullptr, data, &size));
        EXPECT_EQ(ERROR_INVALID_HANDLE, RegDeleteValueA(key, "v"));
        EXPECT_EQ(ERROR_INVALID_HANDLE, RegDeleteKeyA(key, "x"));
        EXPECT_EQ(ERROR_INVALID_HANDLE,
                  RegEnumKeyExA(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr));
        EXPECT_EQ(ERROR_INVALID_HANDLE,
                  RegEnumValueA(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr));
        EXPECT_EQ(ERROR_INVALID_HANDLE, RegFlushKey(key));
    }
}

TEST_F(Handles, PredefinedKeysStayUsableAfterClosing) {
    EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(HKEY_LOCAL_MACHINE));
    EXPECT_EQ(ERROR_SUCCESS, RegFlushKey(HKEY_LOCAL_MACHINE));
    RegCloseKey(createKey(path));
    EXPECT_TRUE(keyExists(path));
}

TEST_F(Handles, DeletedKeyAnswersKeyDeletedUntilClosed) {
    HKEY key = createKey(sub("gone"));
    ASSERT_EQ(ERROR_SUCCESS, setDword(key, "v", 1));
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyA(HKEY_LOCAL_MACHINE, sub("gone").c_str()));
    RegCloseKey(createKey(sub("gone\\again"))); // the same path, made anew
    HKEY result;
    BYTE data[4];
    DWORD size = sizeof data;
    char name[16];
    DWORD nameSize = sizeof name;
    EXPECT_EQ(ERROR_KEY_DELETED, setDword(key, "v", 2));
    EXPECT_EQ(ERROR_KEY_DELETED, RegQueryValueExA(key, "v", nullptr, nullptr, data, &size));
    EXPECT_EQ(ERROR_KEY_DELETED, RegDeleteValueA(key, "v"));
    EXPECT_EQ(ERROR_KEY_DELETED, RegOpenKeyExA(key, "", 0, KEY_READ, &result));
    EXPECT_EQ(ERROR_KEY_DELETED, RegOpenKeyExA(key, "again", 0, KEY_READ, &result));
    EXPECT_EQ(ERROR_KEY_DELETED, RegCreateKeyExA(key, "sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                                 &result, nullptr));
    EXPECT_EQ(ERROR_KEY_DELETED,
              RegEnumKeyExA(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(ERROR_KEY_DELETED,
              RegEnumValueA(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(ERROR_KEY_DELETED, RegFlushKey(key));
    EXPECT_EQ(ERROR_KEY_DELETED, RegDeleteKeyA(key, ""));
    EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(key));
    EXPECT_FALSE(keyExists(sub("gone\\sub")));
}

// --- Deleting keys ---------------------------------------------------------

class DeleteKeys : public RegistryTest {};

TEST_F(DeleteKeys, OnlyLeavesAreDeletedAndTheirValuesGoWithThem) {
    HKEY key = createKey(sub("dbl\\x"));
    ASSERT_EQ(ERROR_SUCCESS, setDword(key, "v", 1));
    RegCloseKey(key);
    HKEY top = createKey(path);
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKeyA(top, "dbl")) << "it has a subkey";
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteKeyA(top, "missing"));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, RegDeleteKeyA(top, nullptr));
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyA(top, "DBL\\X"));
    key = createKey(sub("dbl\\x"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, query(key, "v", 4).answer) << "the values went too";
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyA(key, "")) << "an empty path deletes the key itself";
    RegCloseKey(key);
    EXPECT_FALSE(keyExists(sub("dbl\\x")));
    RegCloseKey(top);
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKeyA(HKEY_LOCAL_MACHINE, ""));
}

// --- Enumeration -----------------------------------------------------------

class Enumeration : public RegistryTest {};

TEST_F(Enumeration, NamesComeInLowerCaseOrder) {
    // Wine orders by the names in lower case, byte by byte: "_" (0x5f) comes
    // before letters, and a name before the longer ones it begins.
    HKEY key = createKey(path);
    for (const char* name : {"zeta", "Alpha", "mid", "Beta", "_u", "a b", "[x]", "Z"})
        RegCloseKey(createKey(sub(name)));
    for (const char* name : {"zeta", "alpha", "Mid", "beta", "_v"})
        ASSERT_EQ(ERROR_SUCCESS, setDword(key, name, 1));
    EXPECT_EQ((std::vector<std::string>{"[x]", "_u", "a b", "Alpha", "Beta", "mid", "Z", "zeta"}),
              subKeys(key));
    EXPECT_EQ((std::vector<std::string>{"_v", "alpha", "beta", "Mid", "zeta"}), valueNames(key));
    char name[16];
    DWORD size = sizeof name;
    EXPECT_EQ(ERROR_NO_MORE_ITEMS,
              RegEnumKeyExA(key, 8, name, &size, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(ERROR_NO_MORE_ITEMS,
              RegEnumValueA(key, 5, name, &size, nullptr, nullptr, nullptr, nullptr));
    RegCloseKey(key);
}

TEST_F(Enumeration, SmallBuffersAsWine) {
    HKEY key = createKey(path);
    RegCloseKey(createKey(sub("abc")));
    ASSERT_EQ(ERROR_SUCCESS, setBytes(key, "beta", REG_SZ, std::string("xyz", 4)));
    char name[8];
    DWORD size = 3;
    std::memset(name, '#', sizeof name);
    EXPECT_EQ(ERROR_MORE_DATA,
              RegEnumKeyExA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(3u, size) << "the size is not changed";
    EXPECT_EQ(std::string(8, '#'), std::string(name, 8));
    size = 4;
    EXPECT_EQ(ERROR_SUCCESS,
              RegEnumKeyExA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(3u, size);
    EXPECT_STREQ("abc", name);

    // A value name that does not fit: Wine writes what fits, terminated,
    // and still reports the data's size.
    BYTE data[8];
    DWORD type = 0, dataSize = sizeof data;
    size = 3;
    std::memset(name, '#', sizeof name);
    EXPECT_EQ(ERROR_MORE_DATA, RegEnumValueA(key, 0, name, &size, nullptr, &type, data, &dataSize));
    EXPECT_EQ(3u, size);
    EXPECT_EQ(std::string("be\0#####", 8), std::string(name, 8));
    EXPECT_EQ(4u, dataSize);
    // Data that does not fit: the needed size, the buffer untouched.
    size = sizeof name;
    dataSize = 2;
    std::memset(data, 0xcc, sizeof data);
    EXPECT_EQ(ERROR_MORE_DATA, RegEnumValueA(key, 0, name, &size, nullptr, &type, data, &dataSize));
    EXPECT_EQ(4u, dataSize);
    EXPECT_EQ(DWORD(sizeof name), size);
    EXPECT_EQ(untouched(8), std::string(reinterpret_cast<char*>(data), 8));
    // No buffer: the size only.
    size = sizeof name;
    dataSize = 0;
    EXPECT_EQ(ERROR_SUCCESS,
              RegEnumValueA(key, 0, name, &size, nullptr, &type, nullptr, &dataSize));
    EXPECT_EQ(4u, dataSize);
    EXPECT_EQ(4u, size);
    EXPECT_EQ(DWORD(REG_SZ), type);
    RegCloseKey(key);
}

#ifndef _WIN32
// --- Host only: every handle is counted ------------------------------------

TEST_F(Handles, OpenKeysAreCountedUntilClosed) {
    size_t before = hostwin_open_keys();
    HKEY a = createKey(path);
    HKEY b;
    ASSERT_EQ(ERROR_SUCCESS, openKey(path, b));
    EXPECT_EQ(before + 2, hostwin_open_keys());
    HKEY root;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "", 0, KEY_READ, &root));
    EXPECT_EQ(before + 2, hostwin_open_keys()) << "the predefined key is no new handle";
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, openKey(sub("missing"), b));
    RegCloseKey(a);
    RegCloseKey(b);
    EXPECT_EQ(before, hostwin_open_keys());
}
#endif

} // namespace
