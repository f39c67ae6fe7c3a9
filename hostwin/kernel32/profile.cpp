// Profile files. A file is read whole into lines on each call and, when a
// call changes it, written whole to a temporary file that is renamed over
// it, so that a reader in another process sees the old file or the new one.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::mutex filesLock; // this process's calls, one at a time

std::string trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t"), last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

bool same(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

// One line of the file as read: a section's header, a key, or anything else.
struct Line {
    enum Kind { other, header, key } kind = other;
    std::string text; // as read, without its line end
    std::string name; // of the section or the key
    std::string value;
};

Line parse(const std::string& text) {
    Line line{Line::other, text, {}, {}};
    std::string trimmed = trim(text);
    if (!trimmed.empty() && trimmed[0] == '[') {
        size_t close = trimmed.find(']');
        line.kind = Line::header;
        line.name = trim(trimmed.substr(1, close == std::string::npos ? close : close - 1));
    } else if (size_t equals = trimmed.find('=');
               equals != std::string::npos && trimmed[0] != ';') {
        line.kind = Line::key;
        line.name = trim(trimmed.substr(0, equals));
        line.value = trim(trimmed.substr(equals + 1));
    }
    return line;
}

// Where a name without a folder goes: the host's stand-in for the
// Windows folder, made (with the folders above it) for a write.
std::string resolve(const char* file, bool writing = false) {
    std::string name(file);
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return name;
    std::string folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        folder = config;
    else if (const char* home = std::getenv("HOME"))
        folder = std::string(home) + "/.config";
    else
        return name;
    folder += "/ctlkit";
    if (writing)
        for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
            mkdir(folder.substr(0, slash).c_str(), 0700);
            if (slash == std::string::npos) break;
        }
    return folder + "/" + name;
}

std::vector<Line> readLines(const std::string& path) {
    std::vector<Line> lines;
    std::ifstream in(path, std::ios::binary);
    std::string text;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        lines.push_back(parse(text));
    }
    return lines;
}

bool writeLines(const std::string& path, const std::vector<Line>& lines) {
    std::string temporary = path + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        for (const Line& line : lines) out << line.text << "\r\n";
        if (!out.flush()) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// The first section of that name: the index of its header, or the size.
size_t findSection(const std::vector<Line>& lines, const std::string& section) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == Line::header && same(lines[i].name, section)) return i;
    return lines.size();
}

// The end of the section whose header is at `at`: the next header.
size_t sectionEnd(const std::vector<Line>& lines, size_t at) {
    size_t end = at + 1;
    while (end < lines.size() && lines[end].kind != Line::header) ++end;
    return end;
}

std::string unquote(const std::string& value) {
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        return value.substr(1, value.size() - 2);
    return value;
}

DWORD copyValue(const std::string& value, LPSTR buffer, DWORD size) {
    DWORD length = DWORD(std::min<size_t>(value.size(), size - 1));
    std::memcpy(buffer, value.data(), length);
    buffer[length] = '\0';
    return length;
}

// Whole names, each with its NUL, and one more NUL; cut to fit, size - 2.
DWORD copyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
    DWORD used = 0;
    for (const std::string& name : names) {
        if (used + name.size() + 1 > size - 1) {
            if (used < size - 1) buffer[used] = '\0';
            if (used == 0) buffer[0] = '\0';
            return size >= 2 ? size - 2 : 0;
        }
        std::memcpy(buffer + used, name.c_str(), name.size() + 1);
        used += DWORD(name.size() + 1);
    }
    buffer[used] = '\0';
    return used;
}

} // namespace

DWORD WINAPI GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer,
                                      DWORD size, LPCSTR file) {
    if (!buffer || size == 0) return 0;
    std::vector<Line> lines;
    if (file) {
        std::lock_guard<std::mutex> guard(filesLock);
        lines = readLines(resolve(file));
    }
    if (!section) {
        std::vector<std::string> names;
        for (const Line& line : lines)
            if (line.kind == Line::header) names.push_back(line.name);
        return copyList(names, buffer, size);
    }
    size_t at = findSection(lines, trim(section));
    size_t end = at < lines.size() ? sectionEnd(lines, at) : at;
    if (!key) {
        std::vector<std::string> names;
        for (size_t i = at + 1; i < end; ++i)
            if (lines[i].kind == Line::key) names.push_back(lines[i].name);
        return copyList(names, buffer, size);
    }
    for (size_t i = at + 1; i < end; ++i)
        if (lines[i].kind == Line::key && same(lines[i].name, trim(key)))
            return copyValue(unquote(lines[i].value), buffer, size);
    std::string otherwise = fallback ? fallback : "";
    otherwise.erase(otherwise.find_last_not_of(' ') + 1);
    return copyValue(otherwise, buffer, size);
}

UINT WINAPI GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT fallback, LPCSTR file) {
    char value[64];
    if (!GetPrivateProfileStringA(section, key, "", value, sizeof value, file) || !key)
        return UINT(fallback);
    return UINT(std::strtol(value, nullptr, 10));
}

BOOL WINAPI WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (!section || !file) return FALSE;
    std::lock_guard<std::mutex> guard(filesLock);
    const std::string path = resolve(file, true);
    std::vector<Line> lines = readLines(path);
    size_t at = findSection(lines, trim(section));
    if (!key) {
        if (at == lines.size()) return TRUE;
        lines.erase(lines.begin() + long(at), lines.begin() + long(sectionEnd(lines, at)));
        return writeLines(path, lines);
    }
    const std::string name = trim(key);
    if (at == lines.size()) {
        if (!value) return TRUE;
        lines.push_back(parse("[" + trim(section) + "]"));
        lines.push_back(parse(name + "=" + trim(value)));
        return writeLines(path, lines);
    }
    size_t end = sectionEnd(lines, at), last = at;
    for (size_t i = at + 1; i < end; ++i) {
        if (lines[i].kind != Line::key) continue;
        if (same(lines[i].name, name)) {
            if (value)
                lines[i] = parse(lines[i].name + "=" + trim(value));
            else
                lines.erase(lines.begin() + long(i));
            return writeLines(path, lines);
        }
        last = i;
    }
    if (!value) return TRUE;
    lines.insert(lines.begin() + long(last + 1), parse(name + "=" + trim(value)));
    return writeLines(path, lines);
}

DWORD WINAPI GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer,
                               DWORD size) {
    return GetPrivateProfileStringA(section, key, fallback, buffer, size, "win.ini");
}

UINT WINAPI GetProfileIntA(LPCSTR section, LPCSTR key, INT fallback) {
    return GetPrivateProfileIntA(section, key, fallback, "win.ini");
}

BOOL WINAPI WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value) {
    return WritePrivateProfileStringA(section, key, value, "win.ini");
}
