// For the tests of the ctlkit-reg command: values as stored, read and
// written with the registry calls of this process, and the command run as a
// user runs it.
#ifndef CTLKIT_TESTS_REG_TOOL_SUPPORT_H
#define CTLKIT_TESTS_REG_TOOL_SUPPORT_H

#include "registry_support.h"

#include <hostwin/hostwin.h>

#include <ostream>
#include <string>
#include <vector>

namespace regtool {

// Host texts beyond ASCII (UTF-8): one in the BMP, and U+1D11E beyond it.
inline const std::string umlaut = "gr\xc3\xbc\xc3\x9f"
                                  "e \xe2\x98\x83";
inline const std::string clef = "\xf0\x9d\x84\x9e";

struct Value {
    std::string name;
    DWORD type;
    std::string data;
};

inline bool operator==(const Value& a, const Value& b) {
    return a.name == b.name && a.type == b.type && a.data == b.data;
}

inline std::ostream& operator<<(std::ostream& out, const Value& value) {
    out << "{\"" << value.name << "\", " << value.type << ", \"";
    for (unsigned char c : value.data) {
        const char* digits = "0123456789abcdef";
        if (c >= 0x20 && c < 0x7f && c != '\\')
            out << c;
        else
            out << "\\x" << digits[c >> 4] << digits[c & 15];
    }
    return out << "\"}";
}

// Stores the values under root\path with the registry calls, creating the
// key.
inline void put(HKEY root, const std::string& path, const std::vector<Value>& values) {
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &key, nullptr));
    // The byte after the data is not a NUL, so that a text stored without its
    // terminator stays so (the registry would take a NUL there as its own).
    for (const Value& v : values) {
        std::string padded = v.data + '\x01';
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, v.name.c_str(), 0, v.type,
                                                reinterpret_cast<const BYTE*>(padded.data()),
                                                static_cast<DWORD>(v.data.size())))
            << v;
    }
    RegCloseKey(key);
}

// Every value of root\path, as stored, in the store's order; none when the
// key does not open.
inline std::vector<Value> values(HKEY root, const std::string& path) {
    std::vector<Value> read;
    HKEY key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return read;
    std::vector<char> name(HOSTWIN_MAX_VALUE_NAME + 1);
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = static_cast<DWORD>(name.size()), type = 0, size = 0;
        if (RegEnumValueA(key, i, name.data(), &nameSize, nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS)
            break;
        std::string data(size, '\0');
        nameSize = static_cast<DWORD>(name.size());
        EXPECT_EQ(ERROR_SUCCESS, RegEnumValueA(key, i, name.data(), &nameSize, nullptr, &type,
                                               reinterpret_cast<BYTE*>(&data[0]), &size));
        data.resize(size);
        read.push_back({std::string(name.data(), nameSize), type, data});
    }
    RegCloseKey(key);
    return read;
}

// ASCII text as UTF-16LE bytes.
inline std::string wide(const std::string& ascii) {
    std::string bytes;
    for (char c : ascii) bytes += std::string{c, '\0'};
    return bytes;
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// A folder of the test's own, holding the store that commands and this
// process's own registry calls both use.
class ToolTest : public ::testing::Test {
protected:
    ToolTest() { useStore(folder.path + "/registry.db"); }

    void useStore(const std::string& path) {
        store = path;
        setenv("CTLKIT_REGISTRY", store.c_str(), 1);
    }

    // ctlkit-reg on the store, with `input` as its standard input.
    Outcome run(const std::vector<std::string>& args, const std::string& input = "") {
        std::string in = folder.path + "/in", out = folder.path + "/out",
                    err = folder.path + "/err";
        regtest::writeFile(in, input);
        int status = regtest::runOnStore(CTLKIT_REG_TOOL, args, store, in, out, err);
        return {status, regtest::readFile(out), regtest::readFile(err)};
    }

    regtest::TemporaryFolder folder;
    std::string store;
};

} // namespace regtool

#endif
