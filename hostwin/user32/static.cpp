#include "internal.h"

// Not yet modelled.
void hostwin::registerStaticClass() {}
