// Where the session's clipboard lives: a data file, replaced whole by a
// rename so that a reader never sees half of it, and a lock file beside it
// whose exclusive lock is the clipboard's being open. The lock goes with
// the process, so a program that ends with the clipboard open frees it.
#ifndef HOSTWIN_USER32_CLIPBOARD_STORE_H
#define HOSTWIN_USER32_CLIPBOARD_STORE_H

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace hostwin::clipboard {

struct Entry {
    UINT format = 0;
    bool offered = false; // given as NULL: no data
    bool made = false;    // made at closing from another format
    std::string data;
};

struct Contents {
    uint32_t serial = 0; // grows with each change that is closed
    std::vector<Entry> entries;
};

// $CTLKIT_CLIPBOARD, else $XDG_RUNTIME_DIR/ctlkit-clipboard, else
// /tmp/ctlkit-UID/clipboard, in a folder of the user's alone; "" when that
// folder is another's or open to others, and then there is no clipboard.
std::string dataPath();

// Takes the session's lock without waiting: the lock file's descriptor, or
// -1 when another holds it or it cannot be made.
int tryLock();
void unlock(int descriptor);

// What the data file holds; empty contents when it is missing or damaged.
Contents load();
// Replaces the data file; false when it could not be written.
bool save(const Contents& contents);

} // namespace hostwin::clipboard

#endif
