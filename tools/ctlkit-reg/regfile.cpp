#include "regfile.h"

#include "encoding.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace regfile {

namespace {

const char* const version5Header = "Windows Registry Editor Version 5.00";
const char* const regedit4Header = "REGEDIT4";
const std::string utf16Mark = "\xFF\xFE";
const std::string utf8Mark = "\xEF\xBB\xBF";

// The platform breaks a hex line once it holds this many characters (in
// UTF-16 units in version 5), and goes on after a backslash and two spaces.
constexpr size_t wrapAt = 77;

// An entry's text goes out in pieces of about this many bytes.
constexpr size_t pieceSize = 1 << 16;

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

bool hasNul(std::string_view text) {
    return text.find('\0') != std::string::npos;
}

// How data of the type are written: "hex" for REG_BINARY, else "hex(TYPE)".
std::string hexName(DWORD type) {
    if (type == REG_BINARY) return "hex";
    char name[24];
    std::snprintf(name, sizeof name, "hex(%lx)", static_cast<unsigned long>(type));
    return name;
}

// Reads a quoted string at text[at] (the opening quote); at ends after the
// closing quote. Besides \\ and \", Wine's reg export writes \n and \r.
bool readQuoted(const std::string& text, size_t& at, std::string& out, std::string& error) {
    std::string read;
    for (++at; at < text.size(); ++at) {
        char c = text[at];
        if (c == '"') {
            ++at;
            out = read;
            return true;
        }
        if (c == '\\') {
            c = ++at == text.size() ? '\0' : text[at];
            if (c == 'n' || c == 'r') {
                c = c == 'n' ? '\n' : '\r';
            } else if (c != '\\' && c != '"') {
                error = "only \\\\, \\\", \\n and \\r may follow a backslash in a quoted string";
                return false;
            }
        }
        read += c;
    }
    error = "a quoted string has no closing quote";
    return false;
}

// Comma-separated two-digit bytes, as after "hex:".
bool readHex(const std::string& text, std::string& out, std::string& error) {
    error = "hex data must be two-digit bytes separated by commas";
    size_t at = 0;
    auto skipSpace = [&] {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    };
    while (skipSpace(), at < text.size()) {
        int high = encoding::hexDigit(text[at]);
        int low = at + 1 < text.size() ? encoding::hexDigit(text[at + 1]) : -1;
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        at += 2;
        skipSpace();
        if (at < text.size() && text[at] != ',') return false;
        ++at;
    }
    error.clear();
    return true;
}

// The data after "name"=, all continuation lines joined.
bool readData(const std::string& text, Format format, Entry& entry, std::string& error) {
    if (text == "-") {
        entry.remove = true;
        return true;
    }
    if (!text.empty() && text[0] == '"') {
        size_t at = 0;
        std::string value;
        if (!readQuoted(text, at, value, error)) return false;
        if (!trim(text.substr(at)).empty()) {
            error = "unexpected text after the closing quote";
            return false;
        }
        if (hasNul(value)) {
            error = "a quoted text holds a NUL character; write such a text as hex(1)";
            return false;
        }
        entry.type = REG_SZ;
        entry.data = value + '\0';
        return true;
    }
    uint64_t number = 0;
    if (text.compare(0, 6, "dword:") == 0) {
        if (!encoding::parseHexNumber(text.substr(6), 8, number)) {
            error = "dword: takes one to eight hex digits";
            return false;
        }
        entry.type = REG_DWORD;
        encoding::appendLittleEndian(entry.data, number, 4);
        return true;
    }
    std::string bytes;
    if (text.compare(0, 4, "hex:") == 0) {
        entry.type = REG_BINARY;
        if (!readHex(text.substr(4), bytes, error)) return false;
    } else if (text.compare(0, 4, "hex(") == 0) {
        size_t close = text.find("):");
        if (close == std::string::npos ||
            !encoding::parseHexNumber(text.substr(4, close - 4), 8, number)) {
            error = "hex(TYPE): takes the type in hex digits";
            return false;
        }
        entry.type = static_cast<DWORD>(number);
        if (!readHex(text.substr(close + 2), bytes, error)) return false;
    } else {
        error = "the data must be \"text\", dword:, hex:, hex(TYPE): or -";
        return false;
    }
    if (format == Format::Version5 && encoding::isText(entry.type)) {
        if (!encoding::fromUtf16(bytes, entry.data)) {
            error = hexName(entry.type) + " data in a version 5 file are UTF-16LE text: " +
                    (bytes.size() % 2 ? "an odd number of bytes"
                                      : "a lone surrogate that no 8-bit text holds");
            return false;
        }
    } else {
        entry.data = bytes;
    }
    return true;
}

// The file's bytes as host text.
bool decode(const std::string& bytes, std::string& text, Fault& fault) {
    if (bytes.compare(0, 2, utf16Mark) == 0) {
        if (encoding::fromUtf16(bytes.substr(2), text)) return true;
        if (bytes.size() % 2) {
            // On the last line: one past the line breaks before the cut.
            int breaks = 0;
            for (size_t i = 2; i + 1 < bytes.size(); i += 2)
                breaks += bytes[i] == '\n' && bytes[i + 1] == '\0';
            fault.line = breaks + 1;
            fault.what = "the UTF-16 text is cut short";
        } else {
            fault.line = static_cast<int>(std::count(text.begin(), text.end(), '\n') + 1);
            fault.what = "the UTF-16 text holds a lone surrogate, which no 8-bit text can";
        }
        return false;
    }
    text = bytes.compare(0, 3, utf8Mark) == 0 ? bytes.substr(3) : bytes;
    return true;
}

// One character of a quoted string: line breaks as \n and \r, which
// readQuoted reads back.
void appendQuoted(std::string& out, char c) {
    if (c == '\n' || c == '\r') {
        out += c == '\n' ? "\\n" : "\\r";
        return;
    }
    if (c == '\\' || c == '"') out += '\\';
    out += c;
}

std::string quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) appendQuoted(out, c);
    return out + '"';
}

// A REG_SZ that a quoted string gives back byte for byte.
bool isPlainText(std::string_view data, Format format) {
    if (data.empty() || data.back() != '\0') return false;
    std::string_view text = data.substr(0, data.size() - 1);
    return !hasNul(text) && !hasLineBreak(text) &&
           (format == Format::Regedit4 || encoding::isUtf8(text));
}

// The width of `text` on the line, as the platform counts it.
size_t width(const std::string& text, Format format) {
    return format == Format::Version5 ? encoding::utf16Length(text) : text.size();
}

} // namespace

bool parse(const std::string& bytes, File& file, Fault& fault) {
    std::string text;
    if (!decode(bytes, text, fault)) return false;
    std::vector<std::string> lines = splitLines(text);
    size_t at = 0;
    while (at < lines.size() && trim(lines[at]).empty()) ++at;
    File read;
    std::string first = at < lines.size() ? trim(lines[at]) : "";
    if (first != version5Header && first != regedit4Header) {
        fault.line = static_cast<int>(std::min(at, lines.size() - 1) + 1);
        fault.what = std::string("not a registry file: the first line must be \"") +
                     version5Header + "\" or \"" + regedit4Header + "\"";
        return false;
    }
    read.format = first == regedit4Header ? Format::Regedit4 : Format::Version5;
    auto failAt = [&](size_t index, const std::string& what) {
        fault.line = static_cast<int>(index + 1);
        fault.what = what;
        return false;
    };
    for (++at; at < lines.size(); ++at) {
        size_t start = at;
        std::string line = trim(lines[at]);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            if (line.back() != ']' || line.size() < 3)
                return failAt(at, "a key line must be [KEY]");
            Section section;
            section.line = static_cast<int>(at + 1);
            section.key = line.substr(1, line.size() - 2);
            if (section.key[0] == '-') {
                section.remove = true;
                section.key.erase(0, 1);
            }
            if (section.key.empty()) return failAt(at, "a key line must name a key");
            if (hasNul(section.key)) return failAt(at, "the key name holds a NUL character");
            read.sections.push_back(section);
            continue;
        }
        if (line[0] != '@' && line[0] != '"')
            return failAt(at, "expected [KEY], \"name\"=data or @=data");
        if (read.sections.empty()) return failAt(at, "a value comes before any [KEY]");
        Entry entry;
        entry.line = static_cast<int>(at + 1);
        std::string error;
        size_t pos = 1; // after the @
        if (line[0] == '"') {
            pos = 0;
            if (!readQuoted(line, pos, entry.name, error)) return failAt(at, error);
            if (hasNul(entry.name)) return failAt(at, "the value name holds a NUL character");
        }
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        if (pos == line.size() || line[pos] != '=')
            return failAt(at, "expected = after the value's name");
        std::string data = trim(line.substr(pos + 1));
        // Hex data may go on over several lines, each but the last ending
        // in a backslash.
        if (data.compare(0, 3, "hex") == 0)
            while (!data.empty() && data.back() == '\\' && at + 1 < lines.size()) {
                data.pop_back();
                data += trim(lines[++at]);
            }
        if (!readData(data, read.format, entry, error)) return failAt(start, error);
        read.sections.back().entries.push_back(entry);
    }
    file = std::move(read);
    return true;
}

std::string header(Format format) {
    return std::string(format == Format::Version5 ? version5Header : regedit4Header) + "\r\n\r\n";
}

bool keyLine(const std::string& key, std::string& line) {
    if (hasLineBreak(key)) return false;
    line = "[" + key + "]\r\n";
    return true;
}

bool entryLines(std::string_view name, DWORD type, std::string_view data, Format format,
                const Put& put) {
    std::string line = name.empty() ? "@" : quote(name);
    line += '=';
    if (type == REG_SZ && isPlainText(data, format)) {
        // Each piece ends before a character begins, so that it encodes alone.
        line += '"';
        for (char c : data.substr(0, data.size() - 1)) {
            bool begins = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            if (line.size() >= pieceSize && (begins || format == Format::Regedit4)) {
                if (!put(line)) return false;
                line.clear();
            }
            appendQuoted(line, c);
        }
        return put(line + "\"\r\n");
    }
    if (type == REG_DWORD && data.size() == 4) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "dword:%08lx",
                      static_cast<unsigned long>(encoding::littleEndian(data, 4)));
        return put(line + digits + "\r\n");
    }
    line += hexName(type) + ':';
    size_t used = width(line, format);
    bool first = true, written = true;
    auto hex = [&](unsigned char byte) {
        if (!first) {
            line += ',';
            if ((used += 3) >= wrapAt) {
                line += "\\\r\n  ";
                used = 2;
                if (line.size() >= pieceSize) {
                    written = written && put(line);
                    line.clear();
                }
            }
        }
        first = false;
        encoding::appendHexByte(line, byte, false);
    };
    if (format == Format::Version5 && encoding::isText(type))
        encoding::forEachUtf16Unit(data, [&](uint16_t unit) {
            hex(static_cast<unsigned char>(unit & 0xFF));
            hex(static_cast<unsigned char>(unit >> 8));
        });
    else
        for (char c : data) hex(static_cast<unsigned char>(c));
    return written && put(line + "\r\n");
}

std::string encode(const std::string& text, Format format, bool first) {
    if (format != Format::Version5) return text;
    return first ? utf16Mark + encoding::toUtf16(text) : encoding::toUtf16(text);
}

} // namespace regfile
