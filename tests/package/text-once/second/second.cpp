#include "../words.h"

#include <iostream>

int main() {
    intvector sizes;
    sizes.resize(1);
    apstring text = joined("second", "program");
    sizes[0] = text.length();
    std::cout << text << " " << sizes[0] << std::endl;
}
