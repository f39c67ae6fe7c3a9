#include "regfile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace regfile {

const char* const header = "Windows Registry Editor Version 5.00";

namespace {

constexpr size_t wrapColumn = 76;

// UTF-16LE (after its mark) to UTF-8; false when the text is cut short.
bool fromUtf16(const std::string& bytes, std::string& text) {
    if (bytes.size() % 2) return false;
    for (size_t i = 2; i < bytes.size(); i += 2) {
        unsigned code =
            static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (code >= 0xD800 && code < 0xDC00 && i + 3 < bytes.size()) {
            unsigned low = static_cast<unsigned char>(bytes[i + 2]) |
                           static_cast<unsigned char>(bytes[i + 3]) << 8;
            if (low >= 0xDC00 && low < 0xE000) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | code >> 6);
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | code >> 12);
            text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | code >> 18);
            text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return true;
}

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

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted string at text[at] (the opening quote); at ends after the
// closing quote.
bool readQuoted(const std::string& text, size_t& at, std::string& out, std::string& error) {
    for (++at; at < text.size(); ++at) {
        char c = text[at];
        if (c == '"') {
            ++at;
            return true;
        }
        if (c == '\\') {
            if (++at == text.size() || (text[at] != '\\' && text[at] != '"')) {
                error = "only \\\\ and \\\" may follow a backslash in a quoted string";
                return false;
            }
            c = text[at];
        }
        out += c;
    }
    error = "a quoted string has no closing quote";
    return false;
}

// "hex:01,02" or "hex(7):..." data after the colon.
bool readHex(const std::string& text, std::string& out, std::string& error) {
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        if (at == text.size()) break;
        int high = hexDigit(text[at]);
        int low = at + 1 < text.size() ? hexDigit(text[at + 1]) : -1;
        if (high < 0) {
            error = "hex data must be two-digit bytes separated by commas";
            return false;
        }
        out += static_cast<char>(low < 0 ? high : high * 16 + low);
        at += low < 0 ? 1 : 2;
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        if (at < text.size() && text[at] != ',') {
            error = "hex data must be two-digit bytes separated by commas";
            return false;
        }
        ++at;
    }
    return true;
}

// One to eight hex digits: a number of 32 bits.
bool isHexWord(const std::string& digits) {
    return !digits.empty() && digits.size() <= 8 &&
           digits.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

bool readData(const std::string& text, Entry& entry, std::string& error) {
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
        entry.type = REG_SZ;
        entry.data = value + '\0';
        return true;
    }
    if (text.compare(0, 6, "dword:") == 0) {
        std::string digits = text.substr(6);
        if (!isHexWord(digits)) {
            error = "dword: takes one to eight hex digits";
            return false;
        }
        unsigned long value = std::stoul(digits, nullptr, 16);
        entry.type = REG_DWORD;
        for (int i = 0; i < 4; ++i) entry.data += static_cast<char>(value >> (8 * i) & 0xFF);
        return true;
    }
    if (text.compare(0, 4, "hex:") == 0) {
        entry.type = REG_BINARY;
        return readHex(text.substr(4), entry.data, error);
    }
    if (text.compare(0, 4, "hex(") == 0) {
        size_t close = text.find("):");
        std::string digits = close == std::string::npos ? "" : text.substr(4, close - 4);
        if (!isHexWord(digits)) {
            error = "hex(TYPE): takes the type in hex digits";
            return false;
        }
        entry.type = static_cast<DWORD>(std::stoul(digits, nullptr, 16));
        return readHex(text.substr(close + 2), entry.data, error);
    }
    error = "the data must be \"text\", dword:, hex:, hex(TYPE): or -";
    return false;
}

bool isHexData(const std::string& line) {
    return line.find("=hex") != std::string::npos;
}

std::string quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + '"';
}

// A REG_SZ that a quoted string gives back byte for byte.
bool isPlainText(const std::string& data) {
    if (data.empty() || data.back() != '\0') return false;
    return data.find_first_of(std::string("\0\r\n", 3)) == data.size() - 1;
}

} // namespace

bool parse(const std::string& bytes, std::vector<Section>& sections, int& errorLine,
           std::string& error) {
    std::string text;
    errorLine = 0;
    if (bytes.compare(0, 2, "\xFF\xFE") == 0) {
        if (!fromUtf16(bytes, text)) {
            error = "the UTF-16 text is cut short";
            return false;
        }
    } else {
        text = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bytes.substr(3) : bytes;
    }
    std::vector<std::string> lines = splitLines(text);
    size_t at = 0;
    while (at < lines.size() && trim(lines[at]).empty()) ++at;
    if (at == lines.size() || (trim(lines[at]) != header && trim(lines[at]) != "REGEDIT4")) {
        errorLine = static_cast<int>(std::min(at, lines.size() - 1) + 1);
        error = std::string("not a registry file: the first line must be \"") + header + "\"";
        return false;
    }
    std::vector<Section> read;
    for (++at; at < lines.size(); ++at) {
        errorLine = static_cast<int>(at + 1);
        std::string line = trim(lines[at]);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            if (line.back() != ']' || line.size() < 3) {
                error = "a key line must be [KEY]";
                return false;
            }
            Section section;
            section.line = errorLine;
            section.key = line.substr(1, line.size() - 2);
            if (section.key[0] == '-') {
                section.remove = true;
                section.key.erase(0, 1);
            }
            if (section.key.empty()) {
                error = "a key line must name a key";
                return false;
            }
            read.push_back(section);
            continue;
        }
        if (line[0] != '@' && line[0] != '"') {
            error = "expected [KEY], \"name\"=data or @=data";
            return false;
        }
        if (read.empty()) {
            error = "a value comes before any [KEY]";
            return false;
        }
        // Hex data may go on over several lines, each but the last ending
        // in a backslash.
        if (isHexData(line))
            while (!line.empty() && line.back() == '\\' && at + 1 < lines.size()) {
                line.pop_back();
                line += trim(lines[++at]);
            }
        Entry entry;
        size_t pos = 1; // after the @
        if (line[0] == '"') {
            pos = 0;
            if (!readQuoted(line, pos, entry.name, error)) return false;
        }
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        if (pos == line.size() || line[pos] != '=') {
            error = "expected = after the value's name";
            return false;
        }
        if (!readData(trim(line.substr(pos + 1)), entry, error)) return false;
        read.back().entries.push_back(entry);
    }
    sections = std::move(read);
    errorLine = 0;
    return true;
}

std::string format(const Entry& entry) {
    std::string line = entry.name.empty() ? "@" : quote(entry.name);
    line += '=';
    if (entry.type == REG_SZ && isPlainText(entry.data))
        return line + quote(entry.data.substr(0, entry.data.size() - 1)) + "\r\n";
    if (entry.type == REG_DWORD && entry.data.size() == 4) {
        unsigned long value = 0;
        for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(entry.data[i]);
        char digits[16];
        std::snprintf(digits, sizeof digits, "dword:%08lx", value);
        return line + digits + "\r\n";
    }
    if (entry.type == REG_BINARY) {
        line += "hex:";
    } else {
        char prefix[24];
        std::snprintf(prefix, sizeof prefix, "hex(%lx):", static_cast<unsigned long>(entry.type));
        line += prefix;
    }
    std::string out;
    for (size_t i = 0; i < entry.data.size(); ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned char>(entry.data[i]));
        line += byte;
        if (i + 1 == entry.data.size()) break;
        line += ',';
        if (line.size() > wrapColumn) {
            out += line + "\\\r\n";
            line = "  ";
        }
    }
    return out + line + "\r\n";
}

} // namespace regfile
