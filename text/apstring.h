// apstring: counted string of 8-bit characters that owns its NUL-terminated
// buffer. Client and library each compile this unit, so the layout and every
// rule below are shared by both sides of the interface:
//  - `chars` is never null and holds `count` characters and a NUL;
//  - constructors allocate exactly `count` + 1 bytes;
//  - assignment reuses a buffer that fits and never shrinks one;
//  - a one-character append that does not fit grows `capacity` from k to
//    2k + 2 (1, 4, 10, 22, 46, ...); longer appends allocate what they need.
// Buffers come from operator new[] on both sides, so either side may release
// a string the other built. A string holds at most INT_MAX - 1 characters
// (its buffer's size is an int); a result longer than that fails as an
// allocation does, with std::bad_alloc, and the string is left as it was. The
// doubling stops at INT_MAX bytes.
#ifndef CTLKIT_APSTRING_H
#define CTLKIT_APSTRING_H

#include <cstring>
#include <iosfwd>

class apstring {
public:
    int count;    // characters held, NUL not counted
    int capacity; // bytes in `chars`, NUL included
    char* chars;

    apstring();
    apstring(const char* s); // s must not be null ("s != 0" asserted)
    apstring(const apstring& other);
    ~apstring();

    apstring& operator=(const apstring& other);
    apstring& operator=(const char* s); // s must not be null
    apstring& operator=(char c);

    int length() const { return count; }
    const char* c_str() const { return chars; }

    // Positions 0 to count - 1; any other ends the process with status 1.
    char operator[](int k) const {
        if (k < 0 || k >= count) indexFault(k);
        return chars[k];
    }
    char& operator[](int k) {
        if (k < 0 || k >= count) indexFault(k);
        return chars[k];
    }

    apstring& operator+=(const apstring& addition);
    apstring& operator+=(char c) {
        if (count + 1 >= capacity) growForOne();
        chars[count] = c;
        chars[++count] = '\0';
        return *this;
    }

    apstring substr(int position, int length) const;
    int find(const apstring& pattern) const; // -1 when absent
    int find(char c) const;                  // -1 when absent; NUL is never found

private:
    [[noreturn]] void indexFault(int k) const;
    void grow(int newCapacity); // replaces the buffer, keeping count + 1 bytes
    void growForOne();          // room for one more character: k to 2k + 2
    void makeRoom(int size);    // replaces a buffer smaller than `size`, contents dropped
};

// Byte-wise on the texts, bytes unsigned; count and capacity play no part.
inline bool operator==(const apstring& a, const apstring& b) {
    return std::strcmp(a.c_str(), b.c_str()) == 0;
}
inline bool operator<(const apstring& a, const apstring& b) {
    return std::strcmp(a.c_str(), b.c_str()) < 0;
}
inline bool operator!=(const apstring& a, const apstring& b) {
    return !(a == b);
}
inline bool operator<=(const apstring& a, const apstring& b) {
    return !(b < a);
}
inline bool operator>(const apstring& a, const apstring& b) {
    return b < a;
}
inline bool operator>=(const apstring& a, const apstring& b) {
    return !(a < b);
}

apstring operator+(const apstring& a, const apstring& b);
apstring operator+(char c, const apstring& s);
apstring operator+(const apstring& s, char c);

std::ostream& operator<<(std::ostream& os, const apstring& s);
std::istream& operator>>(std::istream& is, apstring& target); // one word
std::istream& getline(std::istream& is, apstring& target);    // one line, '\n' dropped

#endif
