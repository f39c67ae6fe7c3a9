// The clipboard's files. The data file: "ctlkit clipboard 1\n", the serial,
// the number of entries, then each entry's format, flags, size and bytes,
// the numbers as 32-bit little-endian words.
#include "user32/clipboard_store.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hostwin::clipboard {

namespace {

constexpr char magic[] = "ctlkit clipboard 1\n";
constexpr uint32_t offeredFlag = 1, madeFlag = 2;

void putWord(std::string& out, uint32_t n) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
}

bool getWord(const std::string& in, size_t& at, uint32_t& n) {
    if (in.size() - at < 4) return false;
    n = 0;
    for (int i = 0; i < 4; ++i) n |= uint32_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
    at += 4;
    return true;
}

} // namespace

// Everyone may make names in /tmp, so there the files live in a folder of
// the user's own, which must be theirs alone: another user's link or file
// is never followed, written or read.
std::string privateFolder() {
    std::string folder = "/tmp/ctlkit-" + std::to_string(getuid());
    mkdir(folder.c_str(), 0700);
    struct stat seen;
    if (lstat(folder.c_str(), &seen) != 0 || !S_ISDIR(seen.st_mode) || seen.st_uid != getuid() ||
        (seen.st_mode & 077))
        return "";
    return folder;
}

std::string dataPath() {
    if (const char* named = std::getenv("CTLKIT_CLIPBOARD"); named && *named) return named;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::string(runtime) + "/ctlkit-clipboard";
    std::string folder = privateFolder();
    return folder.empty() ? "" : folder + "/clipboard";
}

int tryLock() {
    std::string path = dataPath();
    if (path.empty()) return -1;
    path += ".lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void unlock(int descriptor) {
    if (descriptor >= 0) close(descriptor); // closing the file ends its lock
}

Contents load() {
    std::string in;
    if (std::string path = dataPath(); !path.empty()) {
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        char block[65536];
        for (ssize_t got; fd >= 0 && (got = read(fd, block, sizeof block)) > 0;)
            in.append(block, static_cast<size_t>(got));
        if (fd >= 0) close(fd);
    }
    Contents c;
    size_t at = sizeof magic - 1;
    uint32_t count = 0;
    if (in.compare(0, at, magic) != 0 || !getWord(in, at, c.serial) || !getWord(in, at, count))
        return Contents{};
    for (uint32_t i = 0; i < count; ++i) {
        Entry e;
        uint32_t flags = 0, size = 0;
        if (!getWord(in, at, e.format) || !getWord(in, at, flags) || !getWord(in, at, size) ||
            in.size() - at < size)
            return Contents{};
        e.offered = flags & offeredFlag;
        e.made = flags & madeFlag;
        e.data = in.substr(at, size);
        at += size;
        c.entries.push_back(std::move(e));
    }
    return c;
}

bool save(const Contents& c) {
    std::string out = magic;
    putWord(out, c.serial);
    putWord(out, static_cast<uint32_t>(c.entries.size()));
    for (const Entry& e : c.entries) {
        putWord(out, e.format);
        putWord(out, (e.offered ? offeredFlag : 0) | (e.made ? madeFlag : 0));
        putWord(out, static_cast<uint32_t>(e.data.size()));
        out += e.data;
    }
    std::string path = dataPath();
    if (path.empty()) return false;
    std::string temporary = path + ".new" + std::to_string(getpid());
    unlink(temporary.c_str()); // left by an earlier process of this id
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    size_t written = 0;
    for (ssize_t put; written < out.size(); written += static_cast<size_t>(put))
        if ((put = write(fd, out.data() + written, out.size() - written)) <= 0) break;
    if (close(fd) != 0 || written < out.size()) {
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}

} // namespace hostwin::clipboard
