// Must not compile: a client calls the two progress bar members that only
// DrawMe may call, which the library does not export.
#include "ctlkit.h"

void client(myProgress& bar) {
    bar.SetRange(100);
    bar.ResetPosition();
}
