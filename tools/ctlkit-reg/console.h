// What the commands tell the user, and what they ask.
#ifndef CTLKIT_REG_CONSOLE_H
#define CTLKIT_REG_CONSOLE_H

#include <windows.h>

#include <string>

namespace console {

// "The operation completed successfully." on standard output; answers 0.
int done();
// "ctlkit-reg: error: MESSAGE" on standard error; answers 1.
int fail(const std::string& message);
// "ctlkit-reg: error: WHAT: the answer in words"; answers 1.
int fail(const std::string& what, LSTATUS answer, const std::string& after = "");
// "ctlkit-reg: error: MESSAGE" for a command line that cannot be run as
// given; answers 2, the status of a command used wrongly.
int misused(const std::string& message);
// A registry answer in words.
std::string describe(LSTATUS answer);
// Asks on the terminal; no answer (end of input) is no.
bool confirm(const std::string& question);
// Says that the user declined; answers 1.
int cancelled();
std::string upper(std::string text);
// A value's name as the user sees it: "(Default)" for the key's own value.
std::string valueName(const std::string& name);

} // namespace console

#endif
