// The predefined root keys, listed once (roots.cpp), and how names compare. Each has a row in every
// store from its creation, with the id of its place in the table plus one.
#ifndef HOSTWIN_ADVAPI32_ROOTS_H
#define HOSTWIN_ADVAPI32_ROOTS_H

#include "hostwin/hostwin.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace hostwin {

using KeyId = int64_t;

size_t rootCount();
const hostwin_root_key& rootAt(size_t index);
KeyId rootId(const hostwin_root_key& root);
// Null for a handle or id that is no root's.
const hostwin_root_key* findRoot(HKEY handle);
const hostwin_root_key* findRoot(KeyId id);

// The form names of keys and values are compared and ordered in, the roots'
// among them: lower case of the upper case, in every script the platform
// maps, as it matches names whatever their case (ASCII: lower case).
std::string fold(const std::string& name);

} // namespace hostwin

#endif
