// The ".reg" text format: reading a whole file into sections, and writing
// one value as an entry.
#ifndef CTLKIT_REG_REGFILE_H
#define CTLKIT_REG_REGFILE_H

#include <windows.h>

#include <string>
#include <vector>

namespace regfile {

extern const char* const header; // "Windows Registry Editor Version 5.00"

struct Entry {
    std::string name;    // empty: the key's default value, "@"
    bool remove = false; // "name"=-
    DWORD type = REG_NONE;
    std::string data; // the bytes to store
};

struct Section {
    std::string key;     // as written between the brackets
    bool remove = false; // [-key]
    int line = 0;
    std::vector<Entry> entries;
};

// Reads a whole file: 8-bit text, UTF-8 or UTF-16LE with its byte-order
// mark; CRLF or LF line ends. Answers false with the line and the fault of
// the first error found; nothing is half-read.
bool parse(const std::string& bytes, std::vector<Section>& sections, int& errorLine,
           std::string& error);

// One entry as the file holds it, CRLF-terminated; long hex data goes on
// continuation lines. Texts that a quoted string cannot hold exactly (no
// terminator, an inner NUL, a line break) are written as hex(1).
std::string format(const Entry& entry);

} // namespace regfile

#endif
