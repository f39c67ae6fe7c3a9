// A small side-by-side timing harness: each case runs several times after a
// warm-up, and the median is reported beside a reference on the same input.
// Output is one Markdown table row per case, so that the rows of several
// programs (host and Wine) can be joined into one table.
#ifndef CTLKIT_BENCH_HARNESS_H
#define CTLKIT_BENCH_HARNESS_H

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace bench {

// Median wall time of `body` in seconds over `runs` runs, after one warm-up.
template <class Body> double median(int runs, Body body) {
    body();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        body();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Peak resident memory of this process so far, in MiB (0 where unknown).
inline double peakMiB() {
#ifndef _WIN32
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
#else
    return 0;
#endif
}

inline std::string duration(double seconds) {
    char text[32];
    if (seconds >= 1)
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else if (seconds >= 1e-6)
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.0f ns", seconds * 1e9);
    return text;
}

// "| case | ours | reference | ratio | goal | peak |": ratio = reference / ours, so above 1 is
// faster.
inline void row(const std::string& name, double ours, double reference, double goal) {
    double ratio = reference / ours;
    std::printf("| %s | %s | %s | %.2f | %s%.2f | %.0f MiB |\n", name.c_str(),
                duration(ours).c_str(), duration(reference).c_str(), ratio,
                ratio >= goal ? ">= " : "MISSED >= ", goal, peakMiB());
    std::fflush(stdout);
}

// "<case> <items> <seconds per item> <peak MiB>": the line the platform and
// control benchmarks print per case.
inline void report(const char* name, int items, double seconds) {
    std::printf("%s %d %.9g %.1f\n", name, items, seconds / items, peakMiB());
    std::fflush(stdout);
}

// The k-th argument as a number, or `fallback` where it is not given.
inline int argument(int argc, char** argv, int k, int fallback) {
    return argc > k ? std::atoi(argv[k]) : fallback;
}

// What the window benchmarks take: <list items> <tree items> <edit bytes> <runs>.
struct WindowArguments {
    WindowArguments(int argc, char** argv)
        : listItems(argument(argc, argv, 1, 10000)), treeItems(argument(argc, argv, 2, 1000)),
          editBytes(argument(argc, argv, 3, 1 << 20)), runs(argument(argc, argv, 4, 5)) {}
    int listItems, treeItems, editBytes, runs;
};

// `count` words of eight lower-case letters, the same for the same seed on
// every platform.
inline std::vector<std::string> words(int count, uint32_t seed) {
    std::vector<std::string> out;
    uint32_t state = seed;
    for (int i = 0; i < count; ++i) {
        std::string w;
        for (int k = 0; k < 8; ++k) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            w += static_cast<char>('a' + state % 26);
        }
        out.push_back(w);
    }
    return out;
}

} // namespace bench

#endif
