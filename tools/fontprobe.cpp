// Measures the fonts that a program gets on the platform, for hostwin's font
// table (hostwin/gdi32/font_table.inc, made by tools/fontprobe.sh): for each
// stock font and each face, weight and height asked of CreateFontA, the text
// metrics and the width of every character from 32 to 255. Built with the
// Windows toolchain and run in the Windows suite's prefix:
//   i686-w64-mingw32-g++-posix -O1 -static tools/fontprobe.cpp -lgdi32 -o fontprobe.exe
//   scripts/wine-run fontprobe.exe > probe.txt   (from build/windows)
#include <windows.h>

#include <cstdio>
#include <initializer_list>

namespace {

void measure(const char* name, int weight, int height, HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    std::printf("%s %d %d %ld %ld %ld %ld %ld %ld %ld %ld %d", name, weight, height, tm.tmHeight,
                tm.tmAscent, tm.tmDescent, tm.tmInternalLeading, tm.tmExternalLeading,
                tm.tmAveCharWidth, tm.tmMaxCharWidth, tm.tmWeight, tm.tmPitchAndFamily);
    for (int c = 32; c < 256; ++c) {
        char one = static_cast<char>(c);
        SIZE size = {};
        GetTextExtentPoint32A(dc, &one, 1, &size);
        std::printf(" %ld", size.cx);
    }
    std::printf("\n");
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
}

} // namespace

int main() {
    for (int stock : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,
                      DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT}) {
        char name[16];
        std::snprintf(name, sizeof name, "stock%d", stock);
        measure(name, 0, 0, static_cast<HFONT>(GetStockObject(stock)));
    }
    for (const char* face : {"Tahoma", "Arial", "Courier"})
        for (int weight : {FW_NORMAL, FW_BOLD})
            for (int height = -40; height <= 48; ++height) {
                HFONT font = CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                                         0, face);
                measure(face, weight, height, font);
                DeleteObject(font);
            }
    return 0;
}
