#include "words.h"

#include <iostream>

int main() {
    std::cout << joined("first", "program") << std::endl;
}
