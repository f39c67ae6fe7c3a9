// intvector: resizable array of 32-bit integers holding exactly `count`
// elements, with checked element access. An index outside 0 to count - 1
// ends the process with status 1 after one line on the standard error.
#ifndef CTLKIT_INTVECTOR_H
#define CTLKIT_INTVECTOR_H

class intvector {
public:
    int count;  // never negative
    int* items; // exactly `count` elements; null only while count is 0

    intvector() : count(0), items(nullptr) {}
    intvector(const intvector& other);
    intvector& operator=(const intvector& other);
    ~intvector() { delete[] items; }

    int length() const { return count; }
    int& operator[](int k) {
        if (k < 0 || k >= count) indexFault(k);
        return items[k];
    }

    // Keeps the first min(newSize, count) elements; added ones are unset.
    // A negative size changes nothing.
    void resize(int newSize);

private:
    [[noreturn]] void indexFault(int k) const;
};

#endif
