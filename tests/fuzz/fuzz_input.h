// Reads a fuzzer's bytes as a stream of small choices; past the end every
// read answers zero, so a target never reads out of bounds. Also require(),
// the targets' check.
#ifndef CTLKIT_TESTS_FUZZ_INPUT_H
#define CTLKIT_TESTS_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Ends the run, naming the check that failed.
[[noreturn]] inline void failed(const char* check, int line) {
    std::fprintf(stderr, "check failed at line %d: %s\n", line, check);
    std::abort();
}
#define require(ok) ((ok) ? (void)0 : failed(#ok, __LINE__))

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }

    // Mostly small numbers, sometimes any 32-bit value, sometimes negative.
    int number() {
        uint8_t kind = byte();
        if (kind < 200) return kind % 40 - 4;
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = value << 8 | byte();
        return static_cast<int>(value);
    }

    // Sizes clustered around the boundaries that fixed buffers have.
    int size() {
        static const int edges[] = {0, 1, 2, 15, 16, 17, 255, 256, 257, 1023, 1024, 1025, 4096};
        uint8_t kind = byte();
        if (kind < 128) return edges[kind % 13];
        return static_cast<int>(
            (static_cast<unsigned>(edges[kind % 13]) + static_cast<unsigned>(number())) & 0x3FFF);
    }

    // Any byte but NUL.
    char letter() {
        uint8_t c = byte();
        return static_cast<char>(c ? c : 'x');
    }

    // A text without NULs, of a length up to `limit` or of a boundary size.
    std::string text(int limit) {
        uint8_t kind = byte();
        int length = kind & 0x80 ? size() : kind % (limit + 1);
        std::string s;
        uint8_t fill = byte();
        for (int i = 0; i < length; ++i)
            s += static_cast<char>(at_ < size_ ? letter() : 'a' + (fill + i) % 26);
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

#endif
