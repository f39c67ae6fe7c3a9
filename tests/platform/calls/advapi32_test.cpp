// The registry calls made of the others: RegDeleteTreeA, RegDeleteKeyExA and
// RegGetValueA, each on a key of its own test.
#include <windows.h>

#include "../registry/registry_support.h"

#include <cstring>
#include <string>

namespace {

using regtest::keyExists;
using RegistryCalls = regtest::RegistryTest;

HKEY create(const std::string& path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS)
        << path;
    return key;
}

void setText(HKEY key, const char* name, DWORD type, const char* text, DWORD size) {
    ASSERT_EQ(RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(text), size),
              ERROR_SUCCESS);
}

TEST_F(RegistryCalls, DeleteTreeRemovesEverythingBelow) {
    HKEY top = create(sub("top"));
    RegCloseKey(create(sub("top\\a\\deep\\deeper")));
    HKEY b = create(sub("top\\b"));
    setText(b, "v", REG_SZ, "x", 2);
    RegCloseKey(b);
    setText(top, "kept?", REG_SZ, "y", 2);

    // With no subkey: the subkeys and values go, the key stays.
    EXPECT_EQ(RegDeleteTreeA(top, nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(keyExists(sub("top")));
    EXPECT_FALSE(keyExists(sub("top\\a")));
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(top, "kept?", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    RegCloseKey(top);

    RegCloseKey(create(sub("top\\a\\deep")));
    HKEY parent = create(path);
    EXPECT_EQ(RegDeleteTreeA(parent, "top"), ERROR_SUCCESS);
    EXPECT_FALSE(keyExists(sub("top")));
    EXPECT_EQ(RegDeleteTreeA(parent, "top"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(parent);
}

TEST_F(RegistryCalls, DeleteKeyExIsDeleteKey) {
    RegCloseKey(create(sub("leaf")));
    RegCloseKey(create(sub("inner\\child")));
    HKEY parent = create(path);
    EXPECT_EQ(RegDeleteKeyExA(parent, "leaf", KEY_WOW64_32KEY, 0), ERROR_SUCCESS);
    EXPECT_FALSE(keyExists(sub("leaf")));
    EXPECT_EQ(RegDeleteKeyExA(parent, "leaf", 0, 0), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyEx(parent, "inner", KEY_WOW64_64KEY, 0),
              RegDeleteKeyA(HKEY_LOCAL_MACHINE, sub("inner").c_str()))
        << "a key with subkeys answers as RegDeleteKeyA";
    RegCloseKey(parent);
}

TEST_F(RegistryCalls, GetValueByTypeWithTheNul) {
    HKEY key = create(sub("values"));
    setText(key, "text", REG_SZ, "abc", 4);
    setText(key, "bare", REG_SZ, "abcd", 4); // stored without its NUL
    DWORD number = 0x12345678;
    RegSetValueExA(key, "number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
    RegSetValueExA(key, "blob", 0, REG_BINARY, reinterpret_cast<const BYTE*>("\1\2\3"), 3);
    RegCloseKey(key);
    HKEY parent = create(path);

    char buffer[16];
    DWORD type = 0, size = sizeof buffer;
    EXPECT_EQ(RegGetValueA(parent, "values", "text", RRF_RT_REG_SZ, &type, buffer, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_EQ(size, 4u);
    EXPECT_STREQ(buffer, "abc");

    size = sizeof buffer;
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(RegGetValueA(parent, "values", "bare", RRF_RT_ANY, &type, buffer, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(size, 5u) << "the NUL is added";
    EXPECT_STREQ(buffer, "abcd");

    DWORD value = 0;
    size = sizeof value;
    EXPECT_EQ(RegGetValueA(parent, "values", "number", RRF_RT_DWORD, &type, &value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(value, number);
    size = sizeof value;
    EXPECT_EQ(RegGetValueA(parent, "values", "blob", RRF_RT_DWORD, nullptr, &value, &size),
              ERROR_DATATYPE_MISMATCH);

    // Sizes, and the types that are not asked for.
    size = 0;
    EXPECT_EQ(RegGetValueA(parent, "values", "text", RRF_RT_REG_SZ, nullptr, nullptr, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(size, 4u);
    size = 2;
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(RegGetValueA(parent, "values", "text", RRF_RT_REG_SZ | RRF_ZEROONFAILURE, nullptr,
                           buffer, &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[1], 0);
    EXPECT_EQ(buffer[2], '#') << "only the room it was given";
    size = sizeof buffer;
    EXPECT_EQ(RegGetValueA(parent, "values", "number", RRF_RT_REG_SZ, &type, buffer, &size),
              ERROR_UNSUPPORTED_TYPE);
    EXPECT_EQ(RegGetValueA(parent, "values", "missing", RRF_RT_ANY, nullptr, nullptr, nullptr),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegGetValueA(parent, "no such key", "text", RRF_RT_ANY, nullptr, nullptr, nullptr),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegGetValueA(parent, "values", "text", 0, nullptr, nullptr, nullptr),
              ERROR_UNSUPPORTED_TYPE)
        << "no type is allowed";
    EXPECT_EQ(RegGetValueA(parent, "values", "text", RRF_RT_ANY, nullptr, buffer, nullptr),
              ERROR_INVALID_PARAMETER);
    RegCloseKey(parent);
}

TEST_F(RegistryCalls, GetValueExpandsUnlessAsked) {
    HKEY key = create(sub("expand"));
    setText(key, "path", REG_EXPAND_SZ, "%CTLKIT_CALLS%\\x", 17);
    RegCloseKey(key);
#ifdef _WIN32
    SetEnvironmentVariableA("CTLKIT_CALLS", "here");
#else
    setenv("CTLKIT_CALLS", "here", 1);
#endif
    char buffer[64];
    DWORD type = 0, size = sizeof buffer;
    EXPECT_EQ(RegGetValueA(HKEY_LOCAL_MACHINE, sub("expand").c_str(), "path", RRF_RT_REG_SZ, &type,
                           buffer, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_STREQ(buffer, "here\\x");
    size = sizeof buffer;
    EXPECT_EQ(RegGetValueA(HKEY_LOCAL_MACHINE, sub("expand").c_str(), "path",
                           RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type, buffer, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_EXPAND_SZ));
    EXPECT_STREQ(buffer, "%CTLKIT_CALLS%\\x");
}

} // namespace
