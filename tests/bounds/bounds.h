// For the bounds suite: buffers of exactly the size a call is offered, and
// an owner window per test.
#ifndef CTLKIT_TESTS_BOUNDS_BOUNDS_H
#define CTLKIT_TESTS_BOUNDS_BOUNDS_H

#include "ctlkit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

// A heap buffer of exactly `size` bytes, so that the sanitizer build
// reports a byte read or written past it (a size of 0 has no byte at all),
// filled with '#' so that the bytes a call wrote show.
class Exact {
public:
    explicit Exact(size_t size) : size_(size), bytes_(new char[size]) {
        std::memset(bytes_.get(), '#', size);
    }
    char* data() { return bytes_.get(); }
    BYTE* bytes() { return reinterpret_cast<BYTE*>(bytes_.get()); }
    size_t size() const { return size_; }
    std::string all() const { return std::string(bytes_.get(), size_); }
    // The first bytes, then '#' up to the end.
    std::string expect(const std::string& head) const {
        return head + std::string(size_ - head.size(), '#');
    }

private:
    size_t size_;
    std::unique_ptr<char[]> bytes_;
};

// A text of `length` characters that shows where it was cut.
inline std::string pattern(size_t length, char first = 'a') {
    std::string s(length, first);
    for (size_t i = 0; i < length; ++i) s[i] = static_cast<char>(first + i % 26);
    return s;
}

inline std::string str(const apstring& s) {
    return std::string(s.c_str(), static_cast<size_t>(s.length()));
}

// An owner for the test's windows, destroyed with them when the test ends;
// its procedure is the test's to choose.
class Bounds : public testing::Test {
protected:
    void SetUp() override { owner = makeOwner(DefWindowProcA); }
    void TearDown() override {
        if (owner) DestroyWindow(owner);
    }
    static HWND makeOwner(WNDPROC proc) {
        static int serial = 0;
        std::string name = "ctlkit.bounds.owner." + std::to_string(++serial);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = proc;
        wc.lpszClassName = name.c_str();
        RegisterClassA(&wc);
        return CreateWindowExA(0, name.c_str(), "owner", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                               nullptr, nullptr, nullptr, nullptr);
    }
    void replaceOwner(WNDPROC proc) {
        DestroyWindow(owner);
        owner = makeOwner(proc);
    }

    HWND owner = nullptr;
};

#endif
