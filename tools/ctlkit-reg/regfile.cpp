#include "regfile.h"

#include "encoding.h"

#include <cstdio>

namespace regfile {

namespace {

const char* const version5Header = "Windows Registry Editor Version 5.00";
const char* const regedit4Header = "REGEDIT4";
const std::string utf16Mark = "\xFF\xFE";

// The platform breaks a hex line once it holds this many characters (in
// UTF-16 units in version 5), and goes on after a backslash and two spaces.
constexpr size_t wrapAt = 77;

// An entry's text goes out in pieces of about this many bytes.
constexpr size_t pieceSize = 1 << 16;

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

bool hasNul(std::string_view text) {
    return text.find('\0') != std::string::npos;
}

// One character of a quoted string: line breaks as \n and \r, which
// the reader reads back.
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

std::string hexName(DWORD type) {
    if (type == REG_BINARY) return "hex";
    char name[24];
    std::snprintf(name, sizeof name, "hex(%lx)", static_cast<unsigned long>(type));
    return name;
}

std::string headerLine(Format format) {
    return format == Format::Version5 ? version5Header : regedit4Header;
}

std::string header(Format format) {
    return headerLine(format) + "\r\n\r\n";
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
