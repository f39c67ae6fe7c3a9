// How query shows keys and values, in the manner of the platform's reg.
#ifndef CTLKIT_REG_PRINT_H
#define CTLKIT_REG_PRINT_H

#include "keys.h"

#include <string>

namespace print {

// "    NAME    TYPE    DATA": texts as they are (a multi-string's members
// joined by \0), numbers in hex, anything else as hex bytes.
void value(const keys::Value& value);
// The key's name and values; with deep, every key below it as well, else
// the names of its subkeys.
LSTATUS key(HKEY key, const std::string& name, bool deep);

} // namespace print

#endif
