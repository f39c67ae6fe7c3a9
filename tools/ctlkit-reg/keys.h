// The registry as the commands see it: keys named from a root, reached at
// any depth, and read or removed whole.
#ifndef CTLKIT_REG_KEYS_H
#define CTLKIT_REG_KEYS_H

#include <windows.h>

#include <hostwin/hostwin.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace keys {

struct Key {
    HKEY root = nullptr;
    std::string rootName; // as the platform spells it
    std::string path;     // below the root; may be empty
    std::string full() const { return path.empty() ? rootName : rootName + "\\" + path; }
};

// ROOT\path, ROOT short (HKLM) or written out (HKEY_LOCAL_MACHINE), in any
// case; trailing backslashes are dropped. False with a message for the user
// when `text` names no root.
bool parseKey(const std::string& text, Key& key, std::string& error);
// The root names for a message: "HKLM, HKCU, HKCR, HKU or HKCC" (short) or
// written out.
std::string rootList(bool shortNames);

// The names along a path, as the platform splits it: doubled and trailing
// backslashes are skipped.
std::vector<std::string> names(const std::string& path);

// Open or create the key at `path` below `from`, at any depth: a path
// longer than one call takes is walked in pieces. A path that begins with
// a backslash is refused (ERROR_BAD_PATHNAME), as the platform refuses it.
LSTATUS openPath(HKEY from, const std::string& path, REGSAM access, HKEY& key);
LSTATUS createPath(HKEY from, const std::string& path, HKEY& key);
// Opens the key as openPath does and gives its path as stored, each name
// spelled as it was created.
LSTATUS openStored(const Key& typed, REGSAM access, HKEY& key, Key& stored);

// A value as a walk hands it over: its name and bytes are the walk's own,
// not copied, and last until the visit returns.
struct Value {
    std::string_view name;
    DWORD type = REG_NONE;
    std::string_view data; // exactly the stored bytes
};

LSTATUS readValueNames(HKEY key, std::vector<std::string>& names);
// Stores exactly the given bytes. The platform stores the terminator of a
// text whose count leaves it out when a NUL follows the counted bytes, so
// they are handed over with a byte after them that is not one.
LSTATUS setExactly(HKEY key, const char* name, DWORD type, const std::string& data);
LSTATUS readSubKeys(HKEY key, std::vector<std::string>& names);
// Removes the key at `path` below `from`, at any depth, and all below it.
LSTATUS deletePath(HKEY from, const std::string& path);

// Calls visit(name, values, children) for a key and, when deep, for every
// key below it, each before the keys below it, all from one read of the
// store, so that they give one picture however others change it meanwhile;
// stops at the first answer that is not ERROR_SUCCESS and returns it. A
// registry call from visit answers ERROR_INVALID_FUNCTION.
using Visit = std::function<LSTATUS(const std::string& name, const std::vector<Value>& values,
                                    const std::vector<std::string>& children)>;
LSTATUS walk(HKEY key, const std::string& name, bool deep, const Visit& visit);

} // namespace keys

#endif
