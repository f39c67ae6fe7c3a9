// The ".reg" text format of the platform's registry editor: writing one
// (regread.h reads one).
//
// Two forms exist. Version 5 ("Windows Registry Editor Version 5.00") is
// UTF-16LE text with a byte-order mark, and its hex(1), hex(2) and hex(7)
// data are UTF-16LE as well. REGEDIT4 is 8-bit text in the code page, which
// on the host is UTF-8, and its hex data are the 8-bit bytes. Names and
// texts here are host bytes: 8-bit, as the registry's 8-bit calls take them.
#ifndef CTLKIT_REG_REGFILE_H
#define CTLKIT_REG_REGFILE_H

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace regfile {

enum class Format { Version5, Regedit4 };

// The header's first line, without its line end.
std::string headerLine(Format format);
// How data of the type are written: "hex" for REG_BINARY, else "hex(TYPE)".
std::string hexName(DWORD type);

// The file's first lines, its header and a blank line.
std::string header(Format format);
// "[key]": false when the key cannot be written so (a line break in it).
bool keyLine(const std::string& key, std::string& line);
// One entry (name "" for "@"), CRLF-terminated; long hex data go on
// continuation lines as the platform wraps them. Texts that a quoted string
// does not give back byte for byte (no terminator, an inner NUL, a line
// break, or, in version 5, no valid UTF-8) are written as hex(TYPE). A line
// break in the name is written \n or \r, as quoted texts are read. The
// text is handed to put in pieces of about 64 KiB, each of which encode
// takes alone, so that a large value's text is never held whole; false as
// soon as put answers false.
using Put = std::function<bool(const std::string& piece)>;
bool entryLines(std::string_view name, DWORD type, std::string_view data, Format format,
                const Put& put);
// A piece of the file's text, encoded as its form requires; the first piece
// takes the byte-order mark.
std::string encode(const std::string& text, Format format, bool first);

} // namespace regfile

#endif
