// Reading a ".reg" file as it goes: each key line and each entry is handed
// over as soon as it has been read, so that a file of any size takes about
// its longest line and its largest value in memory.
#ifndef CTLKIT_REG_REGREAD_H
#define CTLKIT_REG_REGREAD_H

#include "regfile.h"

#include <windows.h>

#include <functional>
#include <istream>
#include <string>

namespace regread {

struct Section {
    std::string key;     // as written between the brackets
    bool remove = false; // [-key]
    int line = 0;
};

struct Entry {
    std::string name;    // empty: the key's default value, "@"
    bool remove = false; // "name"=-
    DWORD type = REG_NONE;
    std::string data; // the bytes to store; the handler may take them
    int line = 0;     // where the entry begins
};

struct Fault {
    int line = 0; // 0: the file as a whole, which cannot be read (`what` says why)
    std::string what;
};

using OnSection = std::function<void(const Section& section)>;
using OnEntry = std::function<void(Entry& entry)>;

// Reads the file from `in` to its end: UTF-16LE with its byte-order mark,
// or 8-bit text with or without a UTF-8 byte-order mark; CRLF or LF line
// ends; either header. A NUL in a key name, a value name or a quoted text is
// refused. Hands each section and entry over in the file's order; an entry
// follows the section it belongs to. Answers false with the first fault:
// a fault of the text's encoding (a cut or unconvertible UTF-16 text) comes
// before any other, wherever it is, so that the whole file is read even
// after a bad line; nothing is handed over after a bad line. A read that
// fails is a fault of the whole file, before any other.
bool read(std::istream& in, const OnSection& section, const OnEntry& entry, Fault& fault);

} // namespace regread

#endif
