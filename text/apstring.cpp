#include "apstring.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>

// The null-text check is part of the interface, so it holds in every build
// type: re-include the assertion with NDEBUG lifted.
#ifdef NDEBUG
#undef NDEBUG
#endif
#include <cassert>

namespace {

char* newBuffer(int size) {
    return new char[size];
}

// The most characters a string holds: with its NUL, a size an int holds.
constexpr size_t longest = INT_MAX - 1;

// A length the class cannot hold fails as an allocation that cannot be
// made, before anything is changed.
int holdable(size_t length) {
    if (length > longest) throw std::bad_alloc();
    return static_cast<int>(length);
}

bool isSpace(char c) {
    switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
        return true;
    default:
        return false;
    }
}

} // namespace

apstring::apstring() : count(0), capacity(1), chars(newBuffer(1)) {
    chars[0] = '\0';
}

apstring::apstring(const char* s) {
    assert(s != 0);
    count = holdable(std::strlen(s));
    capacity = count + 1;
    chars = newBuffer(capacity);
    std::memcpy(chars, s, capacity);
}

apstring::apstring(const apstring& other)
    : count(other.count), capacity(other.count + 1), chars(newBuffer(other.count + 1)) {
    std::memcpy(chars, other.chars, capacity);
}

apstring::~apstring() {
    delete[] chars;
}

void apstring::grow(int newCapacity) {
    char* fresh = newBuffer(newCapacity);
    std::memcpy(fresh, chars, count + 1);
    delete[] chars;
    chars = fresh;
    capacity = newCapacity;
}

void apstring::growForOne() {
    holdable(static_cast<size_t>(count) + 1);
    long long doubled = 2LL * (count + 2);
    grow(doubled > INT_MAX ? INT_MAX : static_cast<int>(doubled));
}

// Assignment keeps a buffer that fits; otherwise the old contents are not
// needed, so nothing is copied.
void apstring::makeRoom(int size) {
    if (capacity >= size) return;
    delete[] chars;
    chars = newBuffer(size);
    capacity = size;
}

apstring& apstring::operator=(const apstring& other) {
    if (this == &other) return *this;
    makeRoom(other.count + 1);
    count = other.count;
    std::memcpy(chars, other.chars, count + 1);
    return *this;
}

apstring& apstring::operator=(const char* s) {
    assert(s != 0);
    int n = holdable(std::strlen(s));
    // s may be a tail of our own buffer: then it fits, and stays where it is.
    makeRoom(n + 1);
    count = n;
    std::memmove(chars, s, n + 1);
    return *this;
}

apstring& apstring::operator=(char c) {
    makeRoom(2);
    count = 1;
    chars[0] = c;
    chars[1] = '\0';
    return *this;
}

void apstring::indexFault(int k) const {
    std::cerr << "index out of range: " << k << " string: " << chars << std::endl;
    std::exit(1);
}

apstring& apstring::operator+=(const apstring& addition) {
    int added = addition.count;
    if (added == 1) return *this += addition.chars[0];
    int newLength = holdable(static_cast<size_t>(count) + added);
    if (newLength >= capacity) {
        // Copy first: the addition may be this very string.
        char* fresh = newBuffer(newLength + 1);
        std::memcpy(fresh, chars, count);
        std::memcpy(fresh + count, addition.chars, added + 1);
        delete[] chars;
        chars = fresh;
        capacity = newLength + 1;
    } else {
        std::memmove(chars + count, addition.chars, added);
        chars[newLength] = '\0';
    }
    count = newLength;
    return *this;
}

apstring apstring::substr(int position, int length) const {
    if (position < 0) position = 0;
    apstring result;
    if (position >= count || length <= 0) return result;
    int n = count - position < length ? count - position : length;
    result.grow(n + 1);
    std::memcpy(result.chars, chars + position, n);
    result.chars[n] = '\0';
    result.count = n;
    return result;
}

int apstring::find(const apstring& pattern) const {
    int m = pattern.count;
    if (m == 0) return 0;
#ifdef __GLIBC__
    // The C library's search: the same lowest position, found faster.
    const void* hit = memmem(chars, count, pattern.chars, m);
    return hit ? static_cast<int>(static_cast<const char*>(hit) - chars) : -1;
#else
    // Candidates are the places of the pattern's first byte.
    const char* end = chars + count - m + 1;
    const char first = pattern.chars[0];
    for (const char* at = chars; at < end; ++at) {
        at = static_cast<const char*>(std::memchr(at, first, end - at));
        if (!at) return -1;
        if (std::memcmp(at + 1, pattern.chars + 1, m - 1) == 0) return static_cast<int>(at - chars);
    }
    return -1;
#endif
}

int apstring::find(char c) const {
    const void* hit = std::memchr(chars, c, count);
    return hit ? static_cast<int>(static_cast<const char*>(hit) - chars) : -1;
}

apstring operator+(const apstring& a, const apstring& b) {
    apstring result(a);
    result += b;
    return result;
}

apstring operator+(char c, const apstring& s) {
    apstring result;
    result = c;
    result += s;
    return result;
}

apstring operator+(const apstring& s, char c) {
    apstring result(s);
    result += c;
    return result;
}

std::ostream& operator<<(std::ostream& os, const apstring& s) {
    return os << s.c_str();
}

// Word extraction: the first character through the stream's formatted
// extraction (which skips leading whitespace when skipws is set), then raw
// characters up to whitespace, which stays in the stream.
std::istream& operator>>(std::istream& is, apstring& target) {
    target = "";
    char c;
    if (!(is >> c)) return is;
    target += c;
    std::streambuf* sb = is.rdbuf();
    for (int next = sb->sgetc();; next = sb->snextc()) {
        if (next == std::char_traits<char>::eof()) {
            is.setstate(std::ios::eofbit | std::ios::failbit);
            break;
        }
        if (isSpace(static_cast<char>(next))) break;
        target += static_cast<char>(next);
    }
    return is;
}

// Reads in chunks with istream::getline, growing the buffer exactly as
// appending the characters one at a time would.
std::istream& getline(std::istream& is, apstring& target) {
    target = "";
    std::istream::sentry ok(is, true);
    if (!ok) return is;
    std::streambuf* sb = is.rdbuf();
    for (;;) {
        is.getline(target.chars + target.count, target.capacity - target.count);
        target.count += static_cast<int>(is.gcount());
        if (is.eof()) {
            is.setstate(std::ios::failbit); // a get at the end fails
            return is;
        }
        if (!is.fail()) {
            --target.count; // the newline was counted but not stored
            return is;
        }
        // The buffer filled up: see what the next character is.
        is.clear(is.rdstate() & ~std::ios::failbit);
        int next = sb->sgetc();
        if (next == std::char_traits<char>::eof()) {
            is.setstate(std::ios::eofbit | std::ios::failbit);
            return is;
        }
        if (next == '\n') {
            sb->sbumpc();
            return is;
        }
        target += static_cast<char>(next);
        sb->sbumpc();
    }
}
