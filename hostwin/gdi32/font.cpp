// Fonts: each is its logical description and the measures Wine gives it,
// looked up in the measured table (font_table.inc) by face, weight and
// height.
#include "gdi32/gdi.h"
#include "kernel32/utf8.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <unordered_map>

namespace hostwin {
namespace {

#include "gdi32/font_table.inc"

constexpr int stockNumbers[] = {OEM_FIXED_FONT,  ANSI_FIXED_FONT,     ANSI_VAR_FONT,
                                SYSTEM_FONT,     DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT,
                                DEFAULT_GUI_FONT};

// The stock fonts' descriptions, as GetObjectA gives them under Wine.
struct StockLogical {
    LONG height, width, weight;
    BYTE charSet, pitchAndFamily;
    const char* face;
};
constexpr StockLogical stockLogical[] = {
    {12, 0, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN, ""},
    {12, 0, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier"},
    {12, 0, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"},
    {16, 7, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System"},
    {16, 0, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System"},
    {16, 0, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier"},
    {-11, 0, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg"},
};

// The faces Wine gives its Tahoma for; every other name gets its other face.
bool isTahoma(const char* face) {
    for (const char* name : {"Tahoma", "MS Shell Dlg", "MS Shell Dlg 2", "System"})
        if (strcasecmp(face, name) == 0) return true;
    return false;
}

int scaled(int value, int to, int from) {
    return static_cast<int>(std::lround(double(value) * to / from));
}

// Heights past the table's ends scale its last measured one.
MeasuredFont measuresOf(const LOGFONTA& logical) {
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, logical.lfFaceName, LF_FACESIZE);
    const auto& family = isTahoma(face) ? tahomaFonts : sansFonts;
    const auto& row = family[logical.lfWeight >= FW_SEMIBOLD ? 1 : 0];
    int height = std::clamp<int>(logical.lfHeight, firstHeight, lastHeight);
    MeasuredFont m = measuredFonts[row[height - firstHeight]];
    if (height == logical.lfHeight) return m;
    int to = std::abs(static_cast<int>(logical.lfHeight)), from = std::abs(height);
    for (int16_t* field : {&m.height, &m.ascent, &m.descent, &m.internalLeading, &m.externalLeading,
                           &m.average, &m.maximum})
        *field = static_cast<int16_t>(scaled(*field, to, from));
    for (uint8_t& width : m.widths)
        width = static_cast<uint8_t>(std::min(255, scaled(width, to, from)));
    return m;
}

std::shared_ptr<const Font> fontOf(HGDIOBJ handle) {
    auto font = handle ? findFont(handle) : nullptr;
    return font ? font : stockFont(SYSTEM_FONT);
}

// The table is by the bytes of code page 1252; the host's text is UTF-8,
// so ASCII and Latin-1 measure as measured, and every other character as
// the font's average.
int widthOf(const MeasuredFont& m, char32_t c) {
    if (c < 32) return m.widths[0];
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return m.widths[c - 32];
    return m.average;
}

} // namespace

std::shared_ptr<const Font> stockFont(int index) {
    static const auto fonts = [] {
        std::unordered_map<int, std::shared_ptr<const Font>> made;
        for (size_t i = 0; i < sizeof stockNumbers / sizeof *stockNumbers; ++i) {
            const StockLogical& s = stockLogical[i];
            Font font = {};
            font.logical.lfHeight = s.height;
            font.logical.lfWidth = s.width;
            font.logical.lfWeight = s.weight;
            font.logical.lfCharSet = s.charSet;
            font.logical.lfPitchAndFamily = s.pitchAndFamily;
            std::strncpy(font.logical.lfFaceName, s.face, LF_FACESIZE - 1);
            font.measures = measuredFonts[stockFonts[i]];
            made[stockNumbers[i]] = std::make_shared<const Font>(font);
        }
        return made;
    }();
    auto it = fonts.find(index);
    return it != fonts.end() ? it->second : nullptr;
}

int textWidth(HFONT font, const char* text, size_t count) {
    auto f = fontOf(font);
    int width = 0;
    std::string_view in(text, count);
    for (size_t at = 0; at < in.size();) width += widthOf(f->measures, utf8::decode(in, at));
    return width;
}

int fontHeight(HFONT font) {
    return fontOf(font)->measures.height;
}

int averageCharWidth(HFONT font) {
    return fontOf(font)->measures.average;
}

} // namespace hostwin

using namespace hostwin;

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* logical) {
    if (!logical) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Font font = {*logical, measuresOf(*logical)};
    font.logical.lfFaceName[LF_FACESIZE - 1] = '\0';
    return addFont(font);
}

HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight,
                         DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                         DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                         DWORD pitchAndFamily, LPCSTR face) {
    LOGFONTA logical = {};
    logical.lfHeight = height;
    logical.lfWidth = width;
    logical.lfEscapement = escapement;
    logical.lfOrientation = orientation;
    logical.lfWeight = weight;
    logical.lfItalic = static_cast<BYTE>(italic);
    logical.lfUnderline = static_cast<BYTE>(underline);
    logical.lfStrikeOut = static_cast<BYTE>(strikeOut);
    logical.lfCharSet = static_cast<BYTE>(charSet);
    logical.lfOutPrecision = static_cast<BYTE>(outPrecision);
    logical.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    logical.lfQuality = static_cast<BYTE>(quality);
    logical.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (face) std::strncpy(logical.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&logical);
}

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
    return findFont(object) ? selectFont(dc, object) : nullptr;
}

BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
    HFONT font = static_cast<HFONT>(selectedFont(dc));
    if (!font || count < 0 || (!text && count > 0) || !size) return FALSE;
    size->cx = textWidth(font, text, static_cast<size_t>(count));
    size->cy = count > 0 ? fontHeight(font) : 0; // an empty text has no height
    return TRUE;
}

BOOL WINAPI GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics) {
    HGDIOBJ selected = selectedFont(dc);
    if (!selected || !metrics) return FALSE;
    auto font = fontOf(selected);
    const MeasuredFont& m = font->measures;
    *metrics = TEXTMETRICA{};
    metrics->tmHeight = m.height;
    metrics->tmAscent = m.ascent;
    metrics->tmDescent = m.descent;
    metrics->tmInternalLeading = m.internalLeading;
    metrics->tmExternalLeading = m.externalLeading;
    metrics->tmAveCharWidth = m.average;
    metrics->tmMaxCharWidth = m.maximum;
    metrics->tmWeight = m.weight;
    metrics->tmDigitizedAspectX = metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = 30;
    metrics->tmLastChar = 255;
    metrics->tmDefaultChar = 31;
    metrics->tmBreakChar = 32;
    metrics->tmItalic = font->logical.lfItalic ? 255 : 0;
    metrics->tmUnderlined = font->logical.lfUnderline ? 255 : 0;
    metrics->tmStruckOut = font->logical.lfStrikeOut ? 255 : 0;
    metrics->tmPitchAndFamily = m.pitchAndFamily;
    metrics->tmCharSet = ANSI_CHARSET;
    return TRUE;
}
