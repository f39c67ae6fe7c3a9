// DrawTextA as a measure: nothing is painted on the host, so what a program
// sees is the height it answers and the rectangle DT_CALCRECT gives, both
// from the device context's font as GetTextExtentPoint32A measures it.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Measure {
    HDC dc;
    UINT format;
    int tabWidth;

    // The width of one line's bytes, marks and tabs taken as drawn.
    int width(const std::string& line) const {
        int x = 0;
        size_t from = 0;
        for (size_t at = 0; at <= line.size(); ++at) {
            bool tab = at < line.size() && line[at] == '\t' && (format & DT_EXPANDTABS);
            if (at < line.size() && !tab) continue;
            SIZE size{};
            GetTextExtentPoint32A(dc, line.data() + from, int(at - from), &size);
            x += size.cx;
            if (tab) x = (x / tabWidth + 1) * tabWidth;
            from = at + 1;
        }
        return x;
    }
};

// The text with its marks taken out: "&x" is "x" and "&&" is "&".
std::string unmarked(const std::string& text) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        else if (text[i] == '&')
            continue;
        shown += text[i];
    }
    return shown;
}

// The lines of a paragraph broken between words to fit `room`; a word wider
// than it stands alone on its line.
void breakWords(const Measure& m, const std::string& paragraph, int room,
                std::vector<std::string>& lines) {
    size_t start = 0;
    while (true) {
        size_t end = paragraph.find(' ', start), fits = std::string::npos;
        while (true) {
            size_t wordEnd = end == std::string::npos ? paragraph.size() : end;
            if (fits != std::string::npos &&
                m.width(paragraph.substr(start, wordEnd - start)) > room)
                break;
            fits = wordEnd;
            if (end == std::string::npos) break;
            end = paragraph.find(' ', end + 1);
        }
        // The space the line broke at is part of it where it fits, as the
        // platform measures it.
        std::string line = paragraph.substr(start, fits - start);
        if (fits < paragraph.size() && m.width(line + ' ') <= room) line += ' ';
        lines.push_back(line);
        start = paragraph.find_first_not_of(' ', fits);
        if (start == std::string::npos) return;
    }
}

} // namespace

int WINAPI DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
    if (!dc || !text || !rect) return 0;
    std::string all(text, count < 0 ? std::strlen(text) : size_t(count));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    int tabStops = (format & DT_TABSTOP) ? int((format >> 8) & 0xFF) : 8;
    Measure m{dc, format, std::max(1, tabStops) * std::max(1, int(metrics.tmAveCharWidth))};
    int lineHeight =
        metrics.tmHeight + ((format & DT_EXTERNALLEADING) ? metrics.tmExternalLeading : 0);
    if (!(format & DT_NOPREFIX)) all = unmarked(all);

    std::vector<std::string> lines;
    if (format & DT_SINGLELINE) {
        lines.push_back(all);
    } else {
        // A line break is "\r\n", "\n" or "\r"; one at the very end starts no line.
        for (size_t start = 0; start < all.size() || lines.empty();) {
            size_t end = all.find_first_of("\r\n", start);
            std::string paragraph = all.substr(start, end == std::string::npos ? end : end - start);
            if (format & DT_WORDBREAK)
                breakWords(m, paragraph, rect->right - rect->left, lines);
            else
                lines.push_back(paragraph);
            if (end == std::string::npos) break;
            start = end + (all.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
    }

    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, m.width(line));
    int top = rect->top, height = lineHeight * int(lines.size());
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top) / 2 - lineHeight / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - lineHeight;
    }
    if (format & DT_CALCRECT) {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + (all.empty() && !(format & DT_SINGLELINE) ? 0 : height);
    }
    return top - rect->top + height;
}
