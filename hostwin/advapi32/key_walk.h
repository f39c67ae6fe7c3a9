// Walking keys: where a handle's last step through a key's listing ended, so
// that stepping through RegEnumValueA or RegEnumKeyExA costs the same at
// every index, and a walk of a whole tree in one read of the store.
#ifndef HOSTWIN_ADVAPI32_KEY_WALK_H
#define HOSTWIN_ADVAPI32_KEY_WALK_H

#include "store.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace hostwin {

// One listing (the values, or the subkeys) of one handle.
class Cursor {
public:
    // The item at `index`, in name order. An index that follows the last
    // step's is the item after the last one's name, the same index (but 0,
    // which begins a walk) is the same name (or the next, once it is gone);
    // any other is counted from the start. So a key that changes between steps is walked without an
    // item twice or an unchanged one missed, and the walk ends with ERROR_NO_MORE_ITEMS.
    LSTATUS step(Store& store, KeyId key, bool values, DWORD index, StoredValue& item);

private:
    bool placed_ = false;
    DWORD index_ = 0;
    std::string order_; // the folded name at index_
};

// Calls visit(path, values, subKeyNames) for the key and, when deep, for
// every key below it, each before the keys below it and all in name order,
// in one read transaction: one picture of the store. `path` is below the
// key, "" for the key itself. Stops at the first answer that is not
// ERROR_SUCCESS and returns it. While visit runs, visiting() is true on its
// thread.
using KeyVisit =
    std::function<LSTATUS(const std::string& path, const std::vector<StoredValue>& values,
                          const std::vector<std::string>& subKeys)>;
LSTATUS walkKeys(Store& store, KeyId key, bool deep, const KeyVisit& visit);

// Whether this thread is inside a walk's visit. The walk holds the store
// until it ends, so a registry call from there would wait for itself: the
// calls answer ERROR_INVALID_FUNCTION instead.
bool visiting();

} // namespace hostwin

#endif
