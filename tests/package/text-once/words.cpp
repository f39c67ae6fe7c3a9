#include "words.h"

apstring joined(const apstring& a, const apstring& b) {
    return a + " " + b;
}
