// The command line: the switches, and the data that /t and /d describe.
#ifndef CTLKIT_REG_OPTIONS_H
#define CTLKIT_REG_OPTIONS_H

#include <windows.h>

#include <string>
#include <vector>

namespace options {

extern const char* const usage;

struct Options {
    std::vector<std::string> positional;
    bool hasValue = false; // /v or /ve
    std::string valueName;
    bool allValues = false; // /va
    bool recursive = false; // /s
    std::string type;       // /t, in any case
    bool hasData = false;
    std::string data;       // /d
    bool force = false;     // /f
    bool overwrite = false; // /y
    bool regedit4 = false;  // /a
};

// Reads the arguments after the command; `allowed` lists its switches
// (" V VE "). False with a message for the user.
bool parse(int argc, char** argv, const std::string& allowed, Options& options, std::string& error);

// The bytes to store for /t TYPE /d DATA; TYPE in any case, REG_SZ when empty.
bool encodeData(const std::string& typeName, const std::string& text, DWORD& type,
                std::string& bytes, std::string& error);

// The message and the usage on standard error; answers 2.
int badArguments(const std::string& message);

} // namespace options

#endif
