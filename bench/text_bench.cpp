// apstring against std::string on the same generated input, in one run.
#include "apstring.h"
#include "harness.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

// Deterministic text: lines of 0 to 120 characters, words of 1 to 12
// letters separated by one or two spaces or tabs.
std::string generate(size_t bytes) {
    std::string text;
    text.reserve(bytes + 200);
    uint32_t state = 12345;
    auto next = [&state](uint32_t range) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % range;
    };
    size_t lineStart = 0;
    while (text.size() < bytes) {
        size_t word = 1 + next(12);
        for (size_t i = 0; i < word; ++i) text += static_cast<char>('a' + next(26));
        if (text.size() - lineStart > next(120)) {
            text += '\n';
            lineStart = text.size();
        } else {
            text += next(4) ? ' ' : '\t';
            if (!next(8)) text += ' ';
        }
    }
    return text;
}

template <class String, class Read> size_t readAll(const std::string& text, Read read) {
    std::istringstream in(text);
    String s;
    size_t total = 0;
    while (read(in, s)) total += s.length();
    return total + s.length();
}

volatile size_t sink;

} // namespace

int main() {
    const int runs = 5;
    const std::string text = generate(64u << 20);

    double ours = bench::median(runs, [&] {
        sink = readAll<apstring>(
            text, [](std::istream& in, apstring& s) -> bool { return bool(getline(in, s)); });
    });
    double reference = bench::median(runs, [&] {
        sink = readAll<std::string>(text, [](std::istream& in, std::string& s) -> bool {
            return bool(std::getline(in, s));
        });
    });
    bench::row("text: getline over 64 MiB", ours, reference, 0.8);

    ours = bench::median(runs, [&] {
        sink = readAll<apstring>(
            text, [](std::istream& in, apstring& s) -> bool { return bool(in >> s); });
    });
    reference = bench::median(runs, [&] {
        sink = readAll<std::string>(
            text, [](std::istream& in, std::string& s) -> bool { return bool(in >> s); });
    });
    bench::row("text: word extraction over 64 MiB", ours, reference, 0.8);

    const size_t built = 16u << 20;
    ours = bench::median(runs, [&] {
        apstring s;
        for (size_t i = 0; i < built; ++i) s += static_cast<char>('a' + (i & 15));
        sink = s.length();
    });
    reference = bench::median(runs, [&] {
        std::string s;
        for (size_t i = 0; i < built; ++i) s += static_cast<char>('a' + (i & 15));
        sink = s.length();
    });
    bench::row("text: build 16 MiB one character at a time", ours, reference, 0.8);

    // The pattern's first byte recurs every 16 bytes; the whole pattern only at the end.
    std::string haystack = text.substr(0, 1u << 20);
    for (size_t i = 0; i < haystack.size(); i += 16) haystack[i] = 'Q';
    const std::string needle = "Qzyxwvutsrqponml";
    haystack.replace(haystack.size() - needle.size(), needle.size(), needle);
    const apstring apHaystack(haystack.c_str()), apNeedle(needle.c_str());
    // 32 searches a run, so that a run is long enough to time steadily.
    ours = bench::median(runs * 4, [&] {
        for (int i = 0; i < 32; ++i) sink = apHaystack.find(apNeedle);
    });
    reference = bench::median(runs * 4, [&] {
        for (int i = 0; i < 32; ++i) sink = haystack.find(needle);
    });
    bench::row("text: find a 16-byte pattern in 1 MiB (32 times)", ours, reference, 0.8);

    // Sorting-style comparisons of words that share long prefixes; eight
    // passes a run, so that a run is long enough to time steadily.
    std::vector<std::string> words;
    std::vector<apstring> apWords;
    for (size_t i = 0; i < 4096; ++i) {
        words.push_back("common-prefix-" + text.substr(i * 7, 8));
        apWords.emplace_back(words.back().c_str());
    }
    ours = bench::median(runs, [&] {
        size_t less = 0;
        for (int pass = 0; pass < 8; ++pass)
            for (size_t i = 0; i < apWords.size(); ++i)
                for (size_t j = 0; j < 256; ++j) less += apWords[i] < apWords[(i + j) & 4095];
        sink = less;
    });
    reference = bench::median(runs, [&] {
        size_t less = 0;
        for (int pass = 0; pass < 8; ++pass)
            for (size_t i = 0; i < words.size(); ++i)
                for (size_t j = 0; j < 256; ++j) less += words[i] < words[(i + j) & 4095];
        sink = less;
    });
    bench::row("text: 8M comparisons", ours, reference, 0.8);
    return 0;
}
