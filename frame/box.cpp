#include "ctlkit.h"

void CopyBOX(BOX& target, BOX& source) {
    target.first = source.first;
    target.second = source.second;
    target.third = source.third;
    target.fourth = source.fourth;
}
