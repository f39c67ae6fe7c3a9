// Names and texts in several scripts, in a program whose code page is UTF-8:
// the platform matches names whatever their case in every script, and keeps
// texts in UTF-16, so a count that cuts a character stores U+FFFD there
// (the host keeps the bytes).
#include <windows.h>

#include "registry_support.h"

#include <cstring>
#include <string>

namespace {

using regtest::RegistryTest;

class RegistryScripts : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        RegCloseKey(key);
        RegistryTest::TearDown();
    }
    LSTATUS set(const char* name, const char* text) {
        return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                              static_cast<DWORD>(std::strlen(text) + 1));
    }
    // The value's bytes as a query gives them, and the size it answers.
    std::string get(const char* name, DWORD* size = nullptr) {
        char buffer[64] = {};
        DWORD room = sizeof buffer - 1, type = 0;
        if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &room) !=
            ERROR_SUCCESS)
            return "(none)";
        if (size) *size = room;
        return std::string(buffer, room);
    }
    HKEY key = nullptr;
};

TEST_F(RegistryScripts, NamesMatchWhateverTheirCase) {
    const struct {
        const char* stored;
        const char* asked;
    } cases[] = {
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"},               // été, ÉTÉ
        {"\xD0\x96\xD1\x83\xD0\xBA", "\xD0\xB6\xD0\xA3\xD0\x9A"}, // Жук, жУК
        {"\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1", "\xCF\x89\xCE\x9C\xCE\x88\xCE\x93\xCE\x91"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(set(c.stored, "x"), ERROR_SUCCESS) << c.stored;
        EXPECT_EQ(get(c.asked), std::string("x", 2)) << c.asked;
    }
    // Both names are one value: the second write replaces the first's data.
    ASSERT_EQ(set("\xC3\x89T\xC3\x89", "y"), ERROR_SUCCESS);
    EXPECT_EQ(get("\xC3\xA9t\xC3\xA9"), std::string("y", 2));
    char name[32];
    DWORD size = sizeof name;
    ASSERT_EQ(RegEnumValueA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_STREQ(name, "\xC3\xA9t\xC3\xA9") << "the name as first written";
}

// Texts in several scripts read back whole; on the platform a count that
// ends inside a character stores U+FFFD for what it kept of it.
TEST_F(RegistryScripts, TextsKeepWholeCharacters) {
    const struct {
        const char* name;
        const char* data;
        DWORD count;
        std::string read;
    } cases[] = {
        {"whole",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xCE\xB1 \xD0\xB6 \xE6\x97\xA5 \xF0\x9F\x98\x80",
         23,
         std::string("Gr\xC3\xBC\xC3\x9F"
                     "e \xCE\xB1 \xD0\xB6 \xE6\x97\xA5 \xF0\x9F\x98\x80",
                     23)},
#ifdef _WIN32
        {"cut after a lead byte", "ab\xC3\xA9", 3, "ab\xEF\xBF\xBD"},
        {"cut inside CJK", "a\xE6\x97\xA5", 3, "a\xEF\xBF\xBD"},
        // The last lead byte takes the terminator with it, as the platform
        // reads a sequence that the count ends inside.
        {"no UTF-8", "\xE9t\xE9", 4, "\xEF\xBF\xBDt\xEF\xBF\xBD"},
#else
        // A known divergence: the host keeps the bytes as they came, so that
        // ctlkit-reg carries any byte through a .reg file and back.
        {"cut after a lead byte", "ab\xC3\xA9", 3, "ab\xC3"},
        {"no UTF-8", "\xE9t\xE9", 4, std::string("\xE9t\xE9", 4)},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(
            RegSetValueExA(key, c.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(c.data), c.count),
            ERROR_SUCCESS);
        DWORD size = 0;
        EXPECT_EQ(get(c.name, &size), c.read);
        EXPECT_EQ(size, c.read.size());
    }
}

} // namespace
