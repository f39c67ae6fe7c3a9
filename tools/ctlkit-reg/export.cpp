#include "commands.h"

#include "console.h"
#include "regfile.h"

#include <hostwin/hostwin.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace commands {

namespace {

bool writeAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// Where a name leads that is a link to no file yet, as a shell's redirection
// follows it; the name itself when it is no link; empty for a loop of links.
std::string leadsTo(std::string name) {
    for (int hop = 0; hop < 40; ++hop) {
        char target[PATH_MAX];
        ssize_t length = readlink(name.c_str(), target, sizeof target);
        if (length < 0 || length == sizeof target) return name;
        std::string next(target, static_cast<size_t>(length));
        size_t slash = name.rfind('/');
        if (next[0] != '/' && slash != std::string::npos) next = name.substr(0, slash + 1) + next;
        name = next;
    }
    errno = ELOOP;
    return std::string();
}

// The file being written: a temporary file beside the one it replaces,
// renamed into place once whole, so that an export that fails (a full disk,
// a size limit, the registry) leaves that file as it was. A link is followed
// to its target, made where it leads when there is none yet; what is not a
// regular file (a pipe, a terminal) is written to directly. The text goes out
// a value at a time, so that an export never holds the whole file in memory.
class Output {
public:
    Output(const std::string& file, regfile::Format format) : file_(file), format_(format) {}
    ~Output() {
        if (fd_ >= 0) ::close(fd_);
        if (!temporary_.empty()) unlink(temporary_.c_str());
    }

    bool open() {
        struct stat info;
        bool exists = stat(file_.c_str(), &info) == 0;
        if (exists && !S_ISREG(info.st_mode)) {
            fd_ = ::open(file_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            return fd_ >= 0 || fail();
        }
        char resolved[PATH_MAX];
        target_ = exists && realpath(file_.c_str(), resolved) ? resolved : leadsTo(file_);
        if (target_.empty()) return fail();
        size_t slash = target_.rfind('/');
        std::string temporary =
            (slash == std::string::npos ? "" : target_.substr(0, slash + 1)) + ".ctlkit-reg-XXXXXX";
        fd_ = mkstemp(&temporary[0]);
        if (fd_ < 0) return fail();
        temporary_ = temporary;
        mode_t mask = umask(0);
        umask(mask);
        return fchmod(fd_, exists ? info.st_mode & 07777 : 0666 & ~mask) == 0 || fail();
    }
    bool write(const std::string& text) {
        bool first = !begun_;
        begun_ = true;
        return writeAll(fd_, regfile::encode(text, format_, first)) || fail();
    }
    // Puts the whole file in place.
    bool finish() {
        if (!temporary_.empty() && fsync(fd_) != 0) return fail();
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) return fail();
        if (temporary_.empty()) return true;
        if (rename(temporary_.c_str(), target_.c_str()) != 0) return fail();
        temporary_.clear();
        return true;
    }
    const std::string& error() const { return error_; }

private:
    bool fail() {
        error_ = std::strerror(errno);
        return false;
    }

    std::string file_, target_, temporary_, error_;
    regfile::Format format_;
    int fd_ = -1;
    bool begun_ = false;
};

// Whether `file` leads to the store, its log or its index: an export put in
// its place would leave a text file where the store was.
bool isStoreFile(const std::string& file) {
    std::string store = hostwin_registry_file();
    struct stat target;
    if (store.empty() || stat(file.c_str(), &target) != 0) return false;
    char resolved[PATH_MAX];
    std::string name = realpath(store.c_str(), resolved) ? resolved : store;
    for (const std::string& one : {name, name + "-wal", name + "-shm"}) {
        struct stat info;
        if (stat(one.c_str(), &info) == 0 && info.st_dev == target.st_dev &&
            info.st_ino == target.st_ino)
            return true;
    }
    return false;
}

// Ends a walk when the file cannot be written; no registry call answers it.
constexpr LSTATUS unwritable = -1;

// Writes the key and every key below it, each followed by a blank line, as
// the platform writes them. A key whose name has a line break cannot be
// written, nor the keys below it: they are left out and named in `leftOut`.
LSTATUS exportKey(HKEY key, const std::string& name, regfile::Format format, Output& out,
                  std::vector<std::string>& leftOut) {
    return keys::walk(
        key, name, true,
        [&](const std::string& keyName, const std::vector<keys::Value>& values,
            const std::vector<std::string>&) -> LSTATUS {
            std::string lines;
            if (!regfile::keyLine(keyName, lines)) {
                bool below = !leftOut.empty() && keyName.compare(0, leftOut.back().size() + 1,
                                                                 leftOut.back() + "\\") == 0;
                if (!below) leftOut.push_back(keyName);
                return ERROR_SUCCESS;
            }
            if (!out.write(lines)) return unwritable;
            auto put = [&](const std::string& piece) { return out.write(piece); };
            for (const keys::Value& value : values)
                if (!regfile::entryLines(value.name, value.type, value.data, format, put))
                    return unwritable;
            return out.write("\r\n") ? ERROR_SUCCESS : unwritable;
        });
}

} // namespace

int exportTo(const keys::Key& target, const std::string& file, const options::Options& options) {
    HKEY key;
    keys::Key stored;
    LSTATUS answer = keys::openStored(target, KEY_READ, key, stored);
    if (answer != ERROR_SUCCESS) return console::fail(target.full(), answer);
    if (isStoreFile(file)) {
        RegCloseKey(key);
        return console::fail("cannot write " + file + ": it is the registry store's file (" +
                             hostwin_registry_file() + "); the file is as it was");
    }
    struct stat info;
    if (!options.overwrite && stat(file.c_str(), &info) == 0 &&
        !console::confirm("File " + file + " already exists. Overwrite")) {
        RegCloseKey(key);
        return console::cancelled();
    }
    regfile::Format format =
        options.regedit4 ? regfile::Format::Regedit4 : regfile::Format::Version5;
    Output out(file, format);
    std::vector<std::string> leftOut;
    bool opened = out.open() && out.write(regfile::header(format));
    answer = opened ? exportKey(key, stored.full(), format, out, leftOut) : unwritable;
    RegCloseKey(key);
    if (answer == unwritable || (answer == ERROR_SUCCESS && !out.finish()))
        return console::fail("cannot write " + file + ": " + out.error() +
                             "; the file is as it was");
    if (answer != ERROR_SUCCESS) return console::fail(target.full(), answer);
    for (const std::string& name : leftOut)
        console::fail(name + ": left out with the keys below it: a key name with a line break "
                             "cannot be written in a registry file");
    return leftOut.empty() ? console::done() : 1;
}

} // namespace commands
