#include "intvector.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

intvector::intvector(const intvector& other)
    : count(other.count), items(other.count ? new int[other.count] : nullptr) {
    if (count) std::memcpy(items, other.items, count * sizeof(int));
}

intvector& intvector::operator=(const intvector& other) {
    if (this == &other) return *this;
    int* fresh = other.count ? new int[other.count] : nullptr;
    if (other.count) std::memcpy(fresh, other.items, other.count * sizeof(int));
    delete[] items;
    items = fresh;
    count = other.count;
    return *this;
}

void intvector::resize(int newSize) {
    if (newSize < 0) return;
    int kept = newSize < count ? newSize : count;
    int* fresh = new int[newSize];
    if (kept) std::memcpy(fresh, items, kept * sizeof(int));
    delete[] items;
    items = fresh;
    count = newSize;
}

void intvector::indexFault(int k) const {
    std::cerr << "Illegal vector index: " << k << " max index = " << count - 1 << std::endl;
    std::exit(1);
}
