// A Windows program without the UTF-8 manifest keeps the system's ANSI code
// page (1252 on a Western system, as under Wine here): its A calls read
// UTF-8 bytes as that many characters. The host has no such code page.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

TEST(WithoutTheManifest, TheCodePageIsTheSystems) {
#ifndef _WIN32
    GTEST_SKIP() << "the host's code page is always UTF-8";
#else
    EXPECT_EQ(GetACP(), 1252u);
    CPINFO info;
    ASSERT_TRUE(GetCPInfo(CP_ACP, &info));
    EXPECT_EQ(info.MaxCharSize, 1u);
    // "é" as UTF-8 is two characters here, "\xC3\xA9"; an edit field holds both.
    HWND field = CreateWindowExA(0, "EDIT", "caf\xC3\xA9", WS_POPUP, 0, 0, 100, 20, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(SendMessageA(field, EM_LINELENGTH, 0, 0), 5);
    WCHAR units[8];
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xC3\xA9", -1, units, 8), 3);
    EXPECT_EQ(units[0], 0x00C3);
    EXPECT_EQ(units[1], 0x00A9);
    // Case mapping works on the code page's own letters.
    char text[] = "caf\xE9";
    CharUpperA(text);
    EXPECT_STREQ(text, "CAF\xC9");
    DestroyWindow(field);
#endif
}
