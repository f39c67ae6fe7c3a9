// One version everywhere: the header's numbers and text agree, and on
// Windows ctlkit.dll's version resource says the same.
#include "ctlkit.h"

#include <gtest/gtest.h>
#include <string>

#define CTLKIT_TEXT(x) #x
#define CTLKIT_NUMBER(x) CTLKIT_TEXT(x)

TEST(Version, TextMatchesTheNumbers) {
    EXPECT_STREQ(CTLKIT_VERSION, CTLKIT_NUMBER(CTLKIT_VERSION_MAJOR) "." CTLKIT_NUMBER(
                                     CTLKIT_VERSION_MINOR) "." CTLKIT_NUMBER(CTLKIT_VERSION_PATCH));
}

#ifdef _WIN32
#include <vector>

class DllVersion : public ::testing::Test {
protected:
    void SetUp() override {
        DWORD ignored = 0;
        DWORD size = GetFileVersionInfoSizeA("ctlkit.dll", &ignored);
        ASSERT_GT(size, 0u) << "no version resource in ctlkit.dll: " << GetLastError();
        block.resize(size);
        ASSERT_TRUE(GetFileVersionInfoA("ctlkit.dll", 0, size, block.data()));
    }
    std::string text(const char* name) {
        std::string path = std::string("\\StringFileInfo\\040904B0\\") + name;
        char* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length))
            return "(missing)";
        return value;
    }
    std::vector<char> block;
};

TEST_F(DllVersion, FixedPartHoldsTheNumbers) {
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const DWORD high = MAKELONG(CTLKIT_VERSION_MINOR, CTLKIT_VERSION_MAJOR);
    const DWORD low = MAKELONG(0, CTLKIT_VERSION_PATCH);
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
}

TEST_F(DllVersion, TextsNameTheProductAndItsVersion) {
    EXPECT_EQ(text("ProductName"), "ctlkit");
    EXPECT_EQ(text("ProductVersion"), CTLKIT_VERSION);
    EXPECT_EQ(text("FileVersion"), CTLKIT_VERSION);
    EXPECT_NE(text("FileDescription").find("ctlkit"), std::string::npos) << text("FileDescription");
    EXPECT_EQ(text("OriginalFilename"), "ctlkit.dll");
}
#endif
