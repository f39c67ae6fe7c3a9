// The five commands; each answers the exit status: 0 done, 1 not done,
// 2 used wrongly.
#ifndef CTLKIT_REG_COMMANDS_H
#define CTLKIT_REG_COMMANDS_H

#include "keys.h"
#include "options.h"

#include <string>

namespace commands {

int query(const keys::Key& target, const options::Options& options);
int add(const keys::Key& target, const options::Options& options);
int remove(const keys::Key& target, const options::Options& options);
// Writes the key and all below it to `file`, version 5 or, with /a, REGEDIT4.
int exportTo(const keys::Key& target, const std::string& file, const options::Options& options);
// Applies a whole file, or nothing of it, holding about one value at a
// time.
int importFrom(const std::string& file);

} // namespace commands

#endif
