#include "commands.h"

#include "console.h"
#include "regfile.h"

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

// The file's text: the key and every key below it, each followed by a
// blank line, as the platform writes them. A key whose name has a line
// break cannot be written, nor the keys below it: they are left out and
// named in `leftOut`.
LSTATUS exportKey(HKEY key, const std::string& name, regfile::Format format, std::string& text,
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
            text += lines;
            for (const keys::Value& value : values) {
                regfile::entryLines({value.name, false, value.type, value.data}, format, lines);
                text += lines;
            }
            text += "\r\n";
            return ERROR_SUCCESS;
        });
}

bool writeAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// Writes the whole file under a temporary name beside it and renames it into
// place, so that an export that fails (a full disk, a size limit) leaves the
// file it would replace as it was. A link is followed to its target; what is
// not a regular file (a pipe, a terminal) is written to directly.
bool replaceFile(const std::string& file, const std::string& bytes, std::string& error) {
    struct stat info;
    bool exists = stat(file.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        int fd = open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        bool written = fd >= 0 && writeAll(fd, bytes);
        if (!written) error = std::strerror(errno);
        if (fd >= 0 && close(fd) != 0 && written) error = std::strerror(errno), written = false;
        return written;
    }
    std::string target = file;
    char resolved[PATH_MAX];
    if (exists && realpath(file.c_str(), resolved)) target = resolved;
    size_t slash = target.rfind('/');
    std::string temporary =
        (slash == std::string::npos ? "" : target.substr(0, slash + 1)) + ".ctlkit-reg-XXXXXX";
    int fd = mkstemp(&temporary[0]);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    mode_t mask = umask(0);
    umask(mask);
    bool written = fchmod(fd, exists ? info.st_mode & 07777 : 0666 & ~mask) == 0 &&
                   writeAll(fd, bytes) && fsync(fd) == 0;
    if (!written) error = std::strerror(errno);
    if (close(fd) != 0 && written) error = std::strerror(errno), written = false;
    if (written && rename(temporary.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        written = false;
    }
    if (!written) unlink(temporary.c_str());
    return written;
}

} // namespace

int exportTo(const keys::Key& target, const std::string& file, const options::Options& options) {
    HKEY key;
    keys::Key stored;
    LSTATUS answer = keys::openStored(target, KEY_READ, key, stored);
    if (answer != ERROR_SUCCESS) return console::fail(target.full(), answer);
    regfile::Format format =
        options.regedit4 ? regfile::Format::Regedit4 : regfile::Format::Version5;
    std::string text = regfile::header(format);
    std::vector<std::string> leftOut;
    answer = exportKey(key, stored.full(), format, text, leftOut);
    RegCloseKey(key);
    if (answer != ERROR_SUCCESS) return console::fail(target.full(), answer);
    std::string error;
    struct stat info;
    if (!options.overwrite && stat(file.c_str(), &info) == 0 &&
        !console::confirm("File " + file + " already exists. Overwrite"))
        return console::cancelled();
    if (!replaceFile(file, regfile::encode(text, format), error))
        return console::fail("cannot write " + file + ": " + error + "; the file is as it was");
    for (const std::string& name : leftOut)
        console::fail(name + ": left out with the keys below it: a key name with a line break "
                             "cannot be written in a registry file");
    return leftOut.empty() ? console::done() : 1;
}

} // namespace commands
