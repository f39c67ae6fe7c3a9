#include "commands.h"

#include "console.h"
#include "regread.h"

#include <hostwin/hostwin.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ios>
#include <limits>
#include <streambuf>
#include <unistd.h>
#include <vector>

namespace commands {

namespace {

// Checks a file as it is read and, when applying, applies it in one
// transaction, which a fault anywhere in the file undoes. Which fault is
// told is as if the whole file were read first, then checked, then
// applied: a bad line wins over anything the store would refuse (checked
// here, before the store sees it), and that over the store's own refusal;
// so after a fault the rest of the file is still read.
class Import {
public:
    explicit Import(bool apply) : apply_(apply) {}

    // Whether the file was found bad, or the store refused it.
    bool failed() const { return refused_ || answer_ != ERROR_SUCCESS; }

    void section(const regread::Section& section) {
        if (refused_) return;
        closeKey();
        std::string error, key = "[" + std::string(section.remove ? "-" : "") + section.key + "]";
        if (!keys::parseKey(section.key, target_, error))
            return refuse(section.line, key + " is not a key of " + keys::rootList(false));
        std::vector<std::string> names = keys::names(target_.path);
        if (section.remove && names.empty())
            return refuse(section.line, key + ": a root key cannot be deleted");
        if (!target_.path.empty() && target_.path[0] == '\\')
            return refuse(section.line, key + ": " + console::describe(ERROR_BAD_PATHNAME));
        for (const std::string& name : names)
            if (name.size() > HOSTWIN_MAX_KEY_NAME)
                return refuse(section.line, key + ": a key name is longer than " +
                                                std::to_string(HOSTWIN_MAX_KEY_NAME) +
                                                " characters, the most it may have");
        removing_ = section.remove;
        if (!apply_ || !begin()) return;
        LSTATUS answer;
        if (section.remove) {
            answer = keys::deletePath(target_.root, target_.path);
            if (answer == ERROR_FILE_NOT_FOUND) answer = ERROR_SUCCESS;
        } else {
            answer = keys::createPath(target_.root, target_.path, key_);
            if (answer != ERROR_SUCCESS) key_ = nullptr;
        }
        if (answer != ERROR_SUCCESS) stop(section.line, answer);
    }

    void entry(regread::Entry& entry) {
        if (refused_) return;
        if (entry.name.size() > HOSTWIN_MAX_VALUE_NAME)
            return refuse(entry.line, "the value name is longer than " +
                                          std::to_string(HOSTWIN_MAX_VALUE_NAME) +
                                          " characters, the most it may have");
        // The entries of a key to delete are checked, not applied.
        if (!apply_ || !applying() || removing_) return;
        LSTATUS answer;
        if (entry.remove) {
            answer = RegDeleteValueA(key_, entry.name.c_str());
            if (answer == ERROR_FILE_NOT_FOUND) answer = ERROR_SUCCESS;
        } else {
            answer = keys::setExactly(key_, entry.name.c_str(), entry.type, entry.data);
        }
        if (answer != ERROR_SUCCESS) stop(entry.line, answer);
    }

    // After the whole file has been read: the exit status.
    int finish(const std::string& file, bool read, const regread::Fault& fault) {
        if (!read) {
            undo();
            if (fault.line == 0) return console::fail("cannot read " + file + ": " + fault.what);
            return console::fail(file + ":" + std::to_string(fault.line) + ": " + fault.what);
        }
        if (refused_) return console::fail(file + ":" + std::to_string(line_) + ": " + refusal_);
        if (answer_ != ERROR_SUCCESS && line_ == 0)
            return console::fail(file + ": nothing was imported", answer_);
        if (answer_ != ERROR_SUCCESS)
            return console::fail(file + ":" + std::to_string(line_) + ": " + failed_.full(),
                                 answer_, "; nothing was imported");
        if (!begin()) return console::fail(file + ": nothing was imported", answer_);
        closeKey();
        began_ = false;
        if ((answer_ = hostwin_registry_end(TRUE)) != ERROR_SUCCESS)
            return console::fail(file + ": nothing was imported", answer_);
        return console::done();
    }

private:
    bool applying() const { return answer_ == ERROR_SUCCESS; }

    // The transaction, begun before the first change; false once the
    // store refused anything.
    bool begin() {
        if (!applying()) return false;
        if (began_) return true;
        if ((answer_ = hostwin_registry_begin()) != ERROR_SUCCESS) return false;
        began_ = true;
        return true;
    }

    void closeKey() {
        if (key_) RegCloseKey(key_);
        key_ = nullptr;
    }

    void undo() {
        closeKey();
        if (began_) hostwin_registry_end(FALSE);
        began_ = false;
    }

    // A line the store would refuse: nothing more is checked or applied.
    void refuse(int line, const std::string& what) {
        undo();
        refused_ = true;
        line_ = line;
        refusal_ = what;
    }

    // The store refused a change: the rest is checked, not applied.
    void stop(int line, LSTATUS answer) {
        undo();
        answer_ = answer;
        line_ = line;
        failed_ = target_;
    }

    bool apply_;
    keys::Key target_;   // the current section's key
    HKEY key_ = nullptr; // open while its entries are applied
    bool removing_ = false;
    bool began_ = false;
    bool refused_ = false;
    std::string refusal_;
    LSTATUS answer_ = ERROR_SUCCESS; // the store's first refusal
    int line_ = 0;                   // where the fault is; 0: the transaction's beginning
    keys::Key failed_;
};

// A file of its own in TMPDIR, gone once closed, for a copy of a pipe,
// which cannot be read twice.
bool makeCopy(std::fstream& copy) {
    const char* folder = std::getenv("TMPDIR");
    std::string path = std::string(folder && *folder ? folder : "/tmp") + "/ctlkit-reg-XXXXXX";
    int fd = mkstemp(&path[0]);
    if (fd < 0) return false;
    copy.open(path, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
    int error = errno;
    unlink(path.c_str());
    close(fd);
    errno = error;
    return static_cast<bool>(copy);
}

// Reads `in` and copies what is read to `copy` as it goes, so that a pipe
// is kept only as far as the first reading got: a file found bad early is
// not copied to its end, which a pipe may never reach. A read or a copy that
// fails throws, which the reading stream takes as a failed read.
class Tee : public std::streambuf {
public:
    Tee(std::istream& in, std::ostream& copy) : in_(in), copy_(copy) {}
    // Why the copy could not be kept; empty while it is whole.
    const std::string& copyError() const { return copyError_; }

protected:
    int_type underflow() override {
        in_.read(piece_, sizeof piece_);
        std::streamsize got = in_.gcount();
        if (in_.bad()) throw std::ios_base::failure("read");
        if (got > 0 && !copy_.write(piece_, got)) {
            copyError_ = std::strerror(errno);
            throw std::ios_base::failure("copy");
        }
        if (got <= 0) return traits_type::eof();
        setg(piece_, piece_, piece_ + got);
        return traits_type::to_int_type(*gptr());
    }

private:
    std::istream& in_;
    std::ostream& copy_;
    std::string copyError_;
    char piece_[1 << 16];
};

} // namespace

int importFrom(const std::string& file) {
    std::ifstream named(file, std::ios::binary);
    if (!named) return console::fail("cannot read " + file + ": " + std::strerror(errno));
    // The file is read twice: checked whole before the store is touched,
    // so that a bad one leaves the store as it was (even one that did not
    // exist), then applied. A pipe is copied as it is checked, and applied
    // from the copy.
    std::fstream copy;
    bool piped = named.tellg() == std::streampos(-1);
    if (piped && !makeCopy(copy))
        return console::fail("cannot read " + file +
                             ": no copy of it can be kept: " + std::strerror(errno));
    Tee tee(named, copy);
    std::istream teed(&tee);
    auto read = [&](std::istream& in, Import& import, regread::Fault& fault) {
        return regread::read(
            in, [&](const regread::Section& section) { import.section(section); },
            [&](regread::Entry& entry) { import.entry(entry); }, fault);
    };
    regread::Fault fault;
    Import check(false);
    bool good = read(piped ? teed : named, check, fault);
    std::string copyError = tee.copyError();
    if (piped && copyError.empty() && good && !check.failed()) {
        teed.ignore(std::numeric_limits<std::streamsize>::max()); // nothing, once read whole
        copyError = tee.copyError();
        if (copyError.empty() && !copy.flush()) copyError = std::strerror(errno);
    }
    if (!copyError.empty())
        return console::fail("cannot read " + file + ": no copy of it can be kept: " + copyError);
    if (!good || check.failed()) return check.finish(file, good, fault);
    std::istream& in = piped ? static_cast<std::istream&>(copy) : named;
    in.clear();
    if (!in.seekg(0)) return console::fail("cannot read " + file + ": " + std::strerror(errno));
    Import import(true);
    good = read(in, import, fault);
    return import.finish(file, good, fault);
}

} // namespace commands
