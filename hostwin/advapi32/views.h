// The registry's two views on a 64-bit system: a 32-bit program's
// HKEY_LOCAL_MACHINE\Software is Software\Wow6432Node. The host is a 64-bit
// process, so its calls see the node only when they ask for the 32-bit view.
#ifndef HOSTWIN_ADVAPI32_VIEWS_H
#define HOSTWIN_ADVAPI32_VIEWS_H

#include "hostwin/hostwin.h"

#include <string>
#include <vector>

namespace hostwin {

// With KEY_WOW64_32KEY in access, puts Wow6432Node after Software into the
// names that lead from the key at basePath (folded), when that is the
// HKEY_LOCAL_MACHINE root, as Wine does: from a handle of Software, a path
// inside the node already, or one elsewhere, nothing changes.
void enterView(const std::string& basePath, REGSAM access, std::vector<std::string>& names);
// The same for a path given as text from a predefined root: the path to
// use, which is subKey itself (or empty, for null) unless it enters the view.
std::string enterView(HKEY root, const char* subKey, REGSAM access);

} // namespace hostwin

#endif
