#include "regread.h"

#include "encoding.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace regread {

namespace {

const char utf16Mark[] = "\xFF\xFE";
const char utf8Mark[] = "\xEF\xBB\xBF";

// The file is read in pieces of this many bytes.
constexpr size_t chunkSize = 1 << 20;
// A line buffer that grew beyond this is given back after its line.
constexpr size_t keptCapacity = 1 << 20;
// A key line fits in this many bytes: 512 levels of names of 256 characters.
constexpr size_t lineRoom = 1 << 20;
// Blanks and a header fit in this many bytes of the first line that is not blank.
constexpr size_t headerRoom = 1 << 12;
// UTF-16 data of a value are converted once this many bytes are in.
constexpr size_t unitBatch = 1 << 16;

const char* const hexBytesError = "hex data must be two-digit bytes separated by commas";
const char* const hexTypeError = "hex(TYPE): takes the type in hex digits";
const char* const dataError = "the data must be \"text\", dword:, hex:, hex(TYPE): or -";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// std::isspace in the C locale, which the program keeps.
bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isHighSurrogate(const std::string& bytes, size_t at) {
    unsigned unit =
        static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
    return unit >= 0xD800 && unit < 0xDC00;
}

// The file's text, as host text, line by line. The text of a UTF-16 file
// is converted a piece at a time; a fault in it ends the text there, and
// what the whole file holds is known once it has been read to its end.
class Text {
public:
    explicit Text(std::istream& in) : in_(in) {
        readChunk(raw_);
        if (raw_.compare(0, 2, utf16Mark) == 0) {
            utf16_ = true;
            raw_.erase(0, 2);
            size_ -= 2;
            convert();
        } else {
            text_.swap(raw_);
            if (text_.compare(0, 3, utf8Mark) == 0) at_ = 3;
        }
    }

    // The next line without its LF or CRLF; false after the last, which is
    // what follows the last LF (the file has one more line than LFs). A line
    // longer than `most` is given only that far (cut() tells), and the rest
    // is left for rest() or skipRest().
    bool next(std::string& line, size_t most = std::string::npos) {
        if (done_) return false;
        line.clear();
        rest(line, most);
        return true;
    }
    bool cut() const { return cut_; }

    // Adds what is left of the line cut short to it, or as much as `most` allows.
    void rest(std::string& line, size_t most = std::string::npos) {
        cut_ = false;
        for (;;) {
            const void* found = std::memchr(text_.data() + at_, '\n', text_.size() - at_);
            if (found) {
                size_t end = static_cast<const char*>(found) - text_.data();
                line.append(text_, at_, end - at_);
                at_ = end + 1;
                break;
            }
            line.append(text_, at_, std::string::npos);
            at_ = text_.size();
            if (line.size() > most) {
                cut_ = true;
                return;
            }
            if (!fill()) {
                done_ = true;
                break;
            }
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }

    // Reads past what is left of the line cut short, keeping none of it.
    void skipRest() {
        cut_ = false;
        for (;;) {
            const void* found = std::memchr(text_.data() + at_, '\n', text_.size() - at_);
            if (found) {
                at_ = static_cast<const char*>(found) - text_.data() + 1;
                return;
            }
            at_ = text_.size();
            if (!fill()) {
                done_ = true;
                return;
            }
        }
    }

    // Whether a line follows the one last given.
    bool more() const { return !done_; }

    // Reads what is left of the file; false with the fault of its UTF-16
    // text, if it has one.
    bool sound(Fault& fault) {
        if (unreadable_) {
            fault.line = 0;
            fault.what = error_;
            return false;
        }
        if (!utf16_) return true;
        while (!ended_ || raw_.size() >= 2) {
            if (!ended_) readChunk(raw_);
            text_.clear();
            at_ = 0;
            convert();
        }
        if (size_ % 2) {
            // On the last line: one past the line breaks before the cut.
            fault.line = static_cast<int>(breaks_ + 1);
            fault.what = "the UTF-16 text is cut short";
            return false;
        }
        if (broken_) {
            fault.line = brokenLine_;
            fault.what = "the UTF-16 text holds a lone surrogate, which no 8-bit text can";
            return false;
        }
        return true;
    }

private:
    void readChunk(std::string& into) {
        size_t old = into.size();
        into.resize(old + chunkSize);
        errno = 0;
        in_.read(&into[old], chunkSize);
        size_t got = static_cast<size_t>(in_.gcount());
        into.resize(old + got);
        size_ += got;
        if (got < chunkSize) ended_ = true;
        // A failed read is no end: what was read is not the whole file.
        if (in_.bad() && !unreadable_) {
            unreadable_ = true;
            error_ = errno ? std::strerror(errno) : "a read failed";
        }
    }

    // Converts the whole units read so far, but for a high surrogate at
    // their end while its pair may follow.
    void convert() {
        size_t cut = raw_.size() & ~static_cast<size_t>(1);
        if (!ended_ && cut >= 2 && isHighSurrogate(raw_, cut - 2)) cut -= 2;
        std::string_view units(raw_.data(), cut);
        auto countBreaks = [&] {
            for (size_t i = 0; i < cut; i += 2) breaks_ += units[i] == '\n' && units[i + 1] == '\0';
        };
        if (broken_) {
            countBreaks();
        } else {
            size_t before = text_.size();
            bool whole = encoding::fromUtf16(units, text_);
            long long lines = std::count(text_.begin() + before, text_.end(), '\n');
            if (whole) {
                breaks_ += lines;
            } else {
                broken_ = true;
                brokenLine_ = static_cast<int>(breaks_ + lines + 1);
                countBreaks();
            }
        }
        raw_.erase(0, cut);
    }

    // Puts more text in text_; false when there is none.
    bool fill() {
        text_.clear();
        at_ = 0;
        while (text_.empty()) {
            if (broken_ || (ended_ && (!utf16_ || raw_.size() < 2))) return false;
            if (!utf16_) {
                readChunk(text_);
            } else {
                if (!ended_) readChunk(raw_);
                convert();
            }
        }
        return true;
    }

    std::istream& in_;
    bool utf16_ = false;
    bool ended_ = false;  // the input has been read to its end
    bool done_ = false;   // the last line has been given
    bool cut_ = false;    // the line given was cut short
    bool broken_ = false; // the UTF-16 text cannot be converted beyond here
    std::string raw_;     // UTF-16 bytes not yet converted
    std::string text_;    // text not yet given, from at_
    size_t at_ = 0;
    unsigned long long size_ = 0; // bytes read, after a UTF-16 mark
    long long breaks_ = 0;        // LF units read and converted
    int brokenLine_ = 0;
    bool unreadable_ = false; // a read failed, saying error_
    std::string error_;
};

void trimmed(const std::string& line, size_t& begin, size_t& end) {
    begin = 0;
    end = line.size();
    while (begin < end && isBlank(line[begin])) ++begin;
    while (end > begin && isBlank(line[end - 1])) --end;
}

bool hasNul(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

// Reads a quoted string at text[at] (the opening quote), before `end`,
// unescaping it where it stands: it is then text[at + 1, + length), and at
// is after the closing quote. Besides \\ and \", Wine's reg export writes
// \n and \r.
bool readQuoted(std::string& text, size_t end, size_t& at, size_t& length, std::string& error) {
    size_t begin = at + 1, out = begin;
    for (++at; at < end; ++at) {
        char c = text[at];
        if (c == '"') {
            ++at;
            length = out - begin;
            return true;
        }
        if (c == '\\') {
            c = ++at == end ? '\0' : text[at];
            if (c == 'n' || c == 'r') {
                c = c == 'n' ? '\n' : '\r';
            } else if (c != '\\' && c != '"') {
                error = "only \\\\, \\\", \\n and \\r may follow a backslash in a quoted string";
                return false;
            }
        }
        text[out++] = c;
    }
    error = "a quoted string has no closing quote";
    return false;
}

// Data that begin with "hex", all continuation lines joined, read a
// character at a time: "hex:" or "hex(TYPE):", then comma-separated
// two-digit bytes. The bytes of a text in a version 5 file are UTF-16LE,
// converted as they come.
class HexData {
public:
    explicit HexData(regfile::Format format) : format_(format) {}

    bool failed() const { return stage_ == Stage::Failed; }

    void put(const char* text, size_t size) {
        for (size_t i = 0; i < size && stage_ != Stage::Failed;) {
            // Most bytes are two digits and a comma.
            if (stage_ == Stage::Lead && size - i >= 3 && text[i + 2] == ',') {
                int high = encoding::hexDigit(text[i]), low = encoding::hexDigit(text[i + 1]);
                if (high >= 0 && low >= 0) {
                    byte(static_cast<char>(high * 16 + low));
                    i += 3;
                    continue;
                }
            }
            put(text[i++]);
        }
    }

    void put(char c) {
        int digit;
        switch (stage_) {
        case Stage::Prefix:
            return prefix(c);
        case Stage::Lead:
            if (isSpace(c)) return;
            if ((high_ = encoding::hexDigit(c)) < 0) return fail(hexBytesError);
            stage_ = Stage::Low;
            return;
        case Stage::Low:
            if ((digit = encoding::hexDigit(c)) < 0) return fail(hexBytesError);
            byte(static_cast<char>(high_ * 16 + digit));
            stage_ = Stage::After;
            return;
        case Stage::After:
            if (isSpace(c)) return;
            if (c != ',') return fail(hexBytesError);
            stage_ = Stage::Lead;
            return;
        case Stage::Failed:
            return;
        }
    }

    // The end of the data: false with the fault, if any.
    bool finish(Entry& entry, std::string& error) {
        if (stage_ == Stage::Prefix)
            fail(prefix_.compare(0, 4, "hex(") == 0 ? hexTypeError : dataError);
        if (stage_ == Stage::Low) fail(hexBytesError); // a single digit
        if (stage_ == Stage::Failed) {
            error = error_;
            return false;
        }
        if (units_) {
            convert(true);
            if (lone_) {
                error = regfile::hexName(type_) + " data in a version 5 file are UTF-16LE text: " +
                        (count_ % 2 ? "an odd number of bytes"
                                    : "a lone surrogate that no 8-bit text holds");
                return false;
            }
        }
        entry.type = type_;
        entry.data.swap(data_);
        return true;
    }

private:
    enum class Stage { Prefix, Lead, Low, After, Failed };

    void fail(const char* what) {
        stage_ = Stage::Failed;
        error_ = what;
    }

    // Until the type is known. The first "):" closes hex(TYPE; one that
    // would close it after more than eight digits makes it bad at once.
    void prefix(char c) {
        prefix_ += c;
        size_t size = prefix_.size();
        if (size < 4) return;
        if (prefix_.compare(0, 4, "hex:") == 0) {
            bytes(REG_BINARY);
        } else if (prefix_.compare(0, 4, "hex(") != 0) {
            fail(dataError);
        } else if (size >= 6 && prefix_.compare(size - 2, 2, "):") == 0) {
            uint64_t number = 0;
            if (!encoding::parseHexNumber(prefix_.substr(4, size - 6), 8, number))
                return fail(hexTypeError);
            bytes(static_cast<DWORD>(number));
        } else if (size >= 4 + 8 + 2) {
            fail(hexTypeError);
        }
    }

    void bytes(DWORD type) {
        type_ = type;
        units_ = format_ == regfile::Format::Version5 && encoding::isText(type);
        stage_ = Stage::Lead;
    }

    void byte(char b) {
        ++count_;
        if (!units_) {
            data_ += b;
            return;
        }
        pending_ += b;
        if (pending_.size() >= unitBatch) convert(false);
    }

    // The UTF-16 bytes in so far, but an odd one or a high surrogate at
    // their end while more may follow.
    void convert(bool last) {
        size_t cut = pending_.size();
        if (!last) {
            cut &= ~static_cast<size_t>(1);
            if (cut >= 2 && isHighSurrogate(pending_, cut - 2)) cut -= 2;
        }
        if (!lone_ && !encoding::fromUtf16(std::string_view(pending_.data(), cut), data_))
            lone_ = true;
        pending_.erase(0, cut);
    }

    regfile::Format format_;
    Stage stage_ = Stage::Prefix;
    std::string prefix_;
    std::string error_;
    int high_ = 0;
    DWORD type_ = REG_NONE;
    bool units_ = false; // the bytes are UTF-16LE text
    bool lone_ = false;  // and cannot be converted
    size_t count_ = 0;   // bytes read
    std::string pending_;
    std::string data_;
};

// Reads the file after its header; false at the first bad line.
class Reader {
public:
    Reader(Text& text, const OnSection& section, const OnEntry& entry, Fault& fault)
        : text_(text), onSection_(section), onEntry_(entry), fault_(fault) {}

    bool read() {
        // However long, a line that begins with more than a header holds is no
        // header; a blank line read in pieces counts once.
        for (bool cut = false; text_.next(line_, headerRoom);) {
            if (!cut) ++number_;
            cut = text_.cut();
            trimmed(line_, begin_, end_);
            if (begin_ != end_) break;
        }
        std::string first = line_.substr(begin_, end_ - begin_);
        const std::string version5 = regfile::headerLine(regfile::Format::Version5);
        const std::string regedit4 = regfile::headerLine(regfile::Format::Regedit4);
        if (first != version5 && first != regedit4)
            return failAt(number_, "not a registry file: the first line must be \"" + version5 +
                                       "\" or \"" + regedit4 + "\"");
        format_ = first == regedit4 ? regfile::Format::Regedit4 : regfile::Format::Version5;
        while (text_.next(line_, lineRoom)) {
            ++number_;
            trimmed(line_, begin_, end_);
            // Only a value's line may be longer than a key's: the rest of any
            // other is not held. A comment's is passed over.
            if (text_.cut()) {
                char first = begin_ < end_ ? line_[begin_] : ' ';
                if (first == ';') {
                    text_.skipRest();
                    continue;
                }
                if (first == '[') return failAt(number_, "a key line must be [KEY]");
                if (first == '"' || first == '@' || first == ' ') {
                    text_.rest(line_);
                    trimmed(line_, begin_, end_);
                }
            }
            if (begin_ == end_ || line_[begin_] == ';') continue;
            if (line_[begin_] == '[') {
                if (!section()) return false;
                continue;
            }
            if (line_[begin_] != '@' && line_[begin_] != '"')
                return failAt(number_, "expected [KEY], \"name\"=data or @=data");
            if (!inSection_) return failAt(number_, "a value comes before any [KEY]");
            Entry entry;
            entry.line = number_;
            std::string error;
            if (!readEntry(entry, error)) return failAt(entry.line, error);
            onEntry_(entry);
            if (line_.capacity() > keptCapacity) std::string().swap(line_);
        }
        return true;
    }

private:
    bool failAt(int line, const std::string& what) {
        fault_.line = line;
        fault_.what = what;
        return false;
    }

    bool section() {
        if (line_[end_ - 1] != ']' || end_ - begin_ < 3)
            return failAt(number_, "a key line must be [KEY]");
        Section section;
        section.line = number_;
        section.key = line_.substr(begin_ + 1, end_ - begin_ - 2);
        if (section.key[0] == '-') {
            section.remove = true;
            section.key.erase(0, 1);
        }
        if (section.key.empty()) return failAt(number_, "a key line must name a key");
        if (hasNul(section.key)) return failAt(number_, "the key name holds a NUL character");
        inSection_ = true;
        onSection_(section);
        return true;
    }

    bool readEntry(Entry& entry, std::string& error) {
        size_t pos = begin_ + 1; // after the @
        if (line_[begin_] == '"') {
            size_t length = 0;
            pos = begin_;
            if (!readQuoted(line_, end_, pos, length, error)) return false;
            entry.name.assign(line_, begin_ + 1, length);
            if (hasNul(entry.name)) {
                error = "the value name holds a NUL character";
                return false;
            }
        }
        while (pos < end_ && isBlank(line_[pos])) ++pos;
        if (pos == end_ || line_[pos] != '=') {
            error = "expected = after the value's name";
            return false;
        }
        size_t data = pos + 1;
        while (data < end_ && isBlank(line_[data])) ++data;
        if (end_ - data >= 3 && line_.compare(data, 3, "hex") == 0)
            return readHex(data, entry, error);
        return readPlain(data, entry, error);
    }

    // "text", dword:, - and anything but hex data: on one line.
    bool readPlain(size_t data, Entry& entry, std::string& error) {
        std::string_view text(line_.data() + data, end_ - data);
        if (text == "-") {
            entry.remove = true;
            return true;
        }
        if (!text.empty() && text[0] == '"') {
            size_t at = data, length = 0;
            if (!readQuoted(line_, end_, at, length, error)) return false;
            if (at != end_) {
                error = "unexpected text after the closing quote";
                return false;
            }
            if (hasNul(std::string_view(line_.data() + data + 1, length))) {
                error = "a quoted text holds a NUL character; write such a text as hex(1)";
                return false;
            }
            // The line becomes the value, so that a long text is held once.
            line_.resize(data + 1 + length);
            line_.erase(0, data + 1);
            line_ += '\0';
            entry.type = REG_SZ;
            entry.data.swap(line_);
            return true;
        }
        uint64_t number = 0;
        if (text.compare(0, 6, "dword:") == 0) {
            if (!encoding::parseHexNumber(std::string(text.substr(6)), 8, number)) {
                error = "dword: takes one to eight hex digits";
                return false;
            }
            entry.type = REG_DWORD;
            encoding::appendLittleEndian(entry.data, number, 4);
            return true;
        }
        error = dataError;
        return false;
    }

    // Hex data may go on over several lines, each but the last ending in a
    // backslash. The lines are joined as read: a line's trailing
    // backslashes are held back until the next line shows whether they end
    // it, and one is dropped for each line joined.
    bool readHex(size_t data, Entry& entry, std::string& error) {
        HexData hex(format_);
        size_t held = 0;
        auto join = [&](size_t begin, size_t end) {
            if (begin == end) return;
            for (; held > 0; --held) hex.put('\\');
            size_t last = end;
            while (last > begin && line_[last - 1] == '\\') --last;
            hex.put(line_.data() + begin, last - begin);
            held = end - last;
        };
        join(data, end_);
        while (held > 0 && !hex.failed() && text_.more()) {
            --held;
            text_.next(line_);
            ++number_;
            trimmed(line_, begin_, end_);
            join(begin_, end_);
        }
        for (; held > 0; --held) hex.put('\\');
        return hex.finish(entry, error);
    }

    Text& text_;
    const OnSection& onSection_;
    const OnEntry& onEntry_;
    Fault& fault_;
    regfile::Format format_ = regfile::Format::Version5;
    std::string line_;
    size_t begin_ = 0, end_ = 0; // the line without its blanks at each end
    int number_ = 0;             // the line's number
    bool inSection_ = false;
};

} // namespace

bool read(std::istream& in, const OnSection& section, const OnEntry& entry, Fault& fault) {
    Text text(in);
    Fault bad;
    bool good = Reader(text, section, entry, bad).read();
    if (!text.sound(fault)) return false;
    if (!good) fault = bad;
    return good;
}

} // namespace regread
