// ctlkit-reg: looks at and changes the host's registry store, in the manner
// of the platform's reg command. It goes through the registry calls only, so
// it works on whatever store the environment names.
#include <windows.h>

#include "regfile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const char* const usage = R"(usage:
  ctlkit-reg query KEY [/v NAME | /ve] [/s]
  ctlkit-reg add KEY [/v NAME | /ve] [/t TYPE] [/d DATA] [/f]
  ctlkit-reg delete KEY [/v NAME | /ve | /va] [/f]
  ctlkit-reg export KEY FILE [/y]
  ctlkit-reg import FILE

  KEY  ROOT\path\of\the\key, ROOT being HKLM, HKCU, HKCR, HKU or HKCC, or
       HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, ... written out
  /v   the value NAME; /ve the key's default value; /va every value of the key
  /s   query the key and every key below it
  /t   REG_SZ (the default), REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, REG_QWORD,
       REG_BINARY or REG_NONE
  /d   the data: text; for REG_DWORD and REG_QWORD a number (decimal or 0x...);
       for REG_BINARY and REG_NONE hex digits, two per byte; for REG_MULTI_SZ
       texts separated by \0
  /f   replace or delete without asking
  /y   export over an existing FILE without asking

FILE is in the ".reg" format of the platform's registry editor, so settings
move between a Windows machine and this host. The store is the file named by
$CTLKIT_REGISTRY, else $XDG_STATE_HOME/ctlkit/registry.db, else
~/.local/state/ctlkit/registry.db. Exit status: 0 done, 1 not done.
)";

const char* const done = "The operation completed successfully.";

int fail(const std::string& message) {
    std::fprintf(stderr, "ctlkit-reg: error: %s\n", message.c_str());
    return 1;
}

int badArguments(const std::string& message) {
    std::fprintf(stderr, "ctlkit-reg: error: %s\n\n%s", message.c_str(), usage);
    return 1;
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string describe(LSTATUS answer) {
    switch (answer) {
    case ERROR_FILE_NOT_FOUND:
        return "it does not exist";
    case ERROR_ACCESS_DENIED:
        return "access is denied (a key with subkeys, a root key, or a store that cannot be "
               "written)";
    case ERROR_BAD_PATHNAME:
        return "a key path must not begin with a backslash";
    case ERROR_INVALID_PARAMETER:
    case ERROR_MORE_DATA:
        return "the name is too long";
    case ERROR_BADDB:
        return "the store is damaged or is not a registry store";
    case ERROR_CANTOPEN:
        return "the store cannot be opened or made";
    case ERROR_BUSY:
        return "the store stayed busy; try again";
    default:
        return "registry error " + std::to_string(answer);
    }
}

// --- Keys ------------------------------------------------------------------

struct Key {
    HKEY root = nullptr;
    std::string rootName; // written out
    std::string path;     // below the root; may be empty
    std::string full() const { return path.empty() ? rootName : rootName + "\\" + path; }
};

bool parseKey(const std::string& text, Key& key) {
    struct Root {
        const char* shortName;
        const char* name;
        HKEY handle;
    };
    static const Root roots[] = {
        {"HKLM", "HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {"HKCU", "HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {"HKCR", "HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
        {"HKU", "HKEY_USERS", HKEY_USERS},
        {"HKCC", "HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
    };
    size_t slash = text.find('\\');
    std::string root = upper(text.substr(0, slash));
    for (const Root& r : roots)
        if (root == r.shortName || root == r.name) {
            key.root = r.handle;
            key.rootName = r.name;
            key.path = slash == std::string::npos ? "" : text.substr(slash + 1);
            while (!key.path.empty() && key.path.back() == '\\') key.path.pop_back();
            return true;
        }
    return false;
}

// Creates (or opens) a key below `from`. One call takes a path of at most
// 260 characters, yet keys lie deeper when made relative to others (and an
// export writes them so): a longer path is walked in pieces that fit.
LSTATUS createPath(HKEY from, const std::string& path, HKEY& key) {
    const size_t longestPath = 260;
    size_t cut = path.size() > longestPath ? path.rfind('\\', longestPath) : std::string::npos;
    size_t rest = cut == std::string::npos ? cut : path.find_first_not_of('\\', cut);
    if (cut == std::string::npos || cut == 0 || rest == std::string::npos)
        return RegCreateKeyExA(from, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                               KEY_ALL_ACCESS, nullptr, &key, nullptr);
    HKEY head;
    LSTATUS answer = createPath(from, path.substr(0, cut), head);
    if (answer != ERROR_SUCCESS) return answer;
    answer = createPath(head, path.substr(rest), key);
    RegCloseKey(head);
    return answer;
}

struct Value {
    std::string name;
    DWORD type = REG_NONE;
    std::string data;
};

LSTATUS readValues(HKEY key, std::vector<Value>& values) {
    std::vector<char> name(16385);
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = static_cast<DWORD>(name.size()), type = REG_NONE, size = 0;
        LSTATUS answer =
            RegEnumValueA(key, i, name.data(), &nameSize, nullptr, &type, nullptr, &size);
        if (answer == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
        if (answer != ERROR_SUCCESS) return answer;
        std::string data(size, '\0');
        nameSize = static_cast<DWORD>(name.size());
        answer = RegEnumValueA(key, i, name.data(), &nameSize, nullptr, &type,
                               reinterpret_cast<BYTE*>(&data[0]), &size);
        if (answer != ERROR_SUCCESS) return answer;
        data.resize(size);
        values.push_back({std::string(name.data(), nameSize), type, data});
    }
}

LSTATUS readSubKeys(HKEY key, std::vector<std::string>& names) {
    char name[300];
    for (DWORD i = 0;; ++i) {
        DWORD size = sizeof name;
        LSTATUS answer = RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (answer == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
        if (answer != ERROR_SUCCESS) return answer;
        names.emplace_back(name, size);
    }
}

// Removes a key and all below it, leaf first; names are relative to their
// parent, so depth is no limit.
LSTATUS deleteTree(HKEY parent, const std::string& name) {
    HKEY key;
    LSTATUS answer = RegOpenKeyExA(parent, name.c_str(), 0, KEY_READ, &key);
    if (answer != ERROR_SUCCESS) return answer;
    std::vector<std::string> children;
    answer = readSubKeys(key, children);
    for (size_t i = 0; answer == ERROR_SUCCESS && i < children.size(); ++i)
        answer = deleteTree(key, children[i]);
    RegCloseKey(key);
    return answer == ERROR_SUCCESS ? RegDeleteKeyA(parent, name.c_str()) : answer;
}

// Asks on the terminal; no answer (end of input) is no.
bool confirm(const std::string& question) {
    std::printf("%s (Yes/No)? ", question.c_str());
    std::fflush(stdout);
    std::string answer;
    if (!std::getline(std::cin, answer)) {
        std::printf("\n");
        return false;
    }
    answer = upper(answer);
    return answer == "Y" || answer == "YES";
}

int cancelled() {
    std::printf("The operation was cancelled.\n");
    return 1;
}

// --- Arguments -------------------------------------------------------------

struct Options {
    std::vector<std::string> positional;
    bool hasValue = false; // /v or /ve
    std::string valueName;
    bool allValues = false; // /va
    bool recursive = false; // /s
    std::string type;       // /t
    bool hasData = false;
    std::string data;       // /d
    bool force = false;     // /f
    bool overwrite = false; // /y
};

// Only the known switches count as such, so that /a/path is a FILE.
bool isSwitch(const std::string& arg) {
    static const char* const known = " V VE VA S T D F Y ";
    return arg.size() > 1 && (arg[0] == '/' || arg[0] == '-') &&
           std::strstr(known, (" " + upper(arg.substr(1)) + " ").c_str());
}

// Reads the arguments after the command; `allowed` lists its switches.
bool parseOptions(int argc, char** argv, const std::string& allowed, Options& options,
                  std::string& error) {
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (!isSwitch(arg)) {
            options.positional.push_back(arg);
            continue;
        }
        std::string name = upper(arg.substr(1));
        if (allowed.find(" " + name + " ") == std::string::npos) {
            error = "this command takes no option " + arg;
            return false;
        }
        bool takesArgument = name == "V" || name == "T" || name == "D";
        if (takesArgument && i + 1 == argc) {
            error = arg + " needs an argument";
            return false;
        }
        if ((name == "V" || name == "VE" || name == "VA") &&
            (options.hasValue || options.allValues)) {
            error = "give only one of /v, /ve and /va";
            return false;
        }
        if (name == "V") {
            options.hasValue = true;
            options.valueName = argv[++i];
        } else if (name == "VE") {
            options.hasValue = true;
        } else if (name == "VA") {
            options.allValues = true;
        } else if (name == "S") {
            options.recursive = true;
        } else if (name == "T") {
            options.type = upper(argv[++i]);
        } else if (name == "D") {
            options.hasData = true;
            options.data = argv[++i];
        } else if (name == "F") {
            options.force = true;
        } else if (name == "Y") {
            options.overwrite = true;
        }
    }
    return true;
}

bool parseNumber(const std::string& text, unsigned long long limit, unsigned long long& value) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtoull(text.c_str(), &end, 0);
    return errno == 0 && *end == '\0' && value <= limit;
}

// The types that /t takes and a query names.
struct Type {
    const char* name;
    DWORD type;
};
const Type types[] = {
    {"REG_SZ", REG_SZ},       {"REG_EXPAND_SZ", REG_EXPAND_SZ}, {"REG_MULTI_SZ", REG_MULTI_SZ},
    {"REG_DWORD", REG_DWORD}, {"REG_QWORD", REG_QWORD},         {"REG_BINARY", REG_BINARY},
    {"REG_NONE", REG_NONE}};

// The bytes to store for /t TYPE /d DATA.
bool encodeData(const std::string& typeName, const std::string& text, DWORD& type,
                std::string& bytes, std::string& error) {
    std::string wanted = typeName.empty() ? "REG_SZ" : typeName;
    const Type* found = nullptr;
    for (const Type& t : types)
        if (wanted == t.name) found = &t;
    if (!found) {
        error = "unknown type " + typeName;
        return false;
    }
    type = found->type;
    unsigned long long number = 0;
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        bytes = text + '\0';
        return true;
    case REG_MULTI_SZ:
        for (size_t start = 0;;) {
            size_t end = text.find("\\0", start);
            bytes += text.substr(start, end - start) + '\0';
            if (end == std::string::npos) break;
            start = end + 2;
        }
        bytes += '\0';
        return true;
    case REG_DWORD:
    case REG_QWORD: {
        bool wide = type == REG_QWORD;
        if (!parseNumber(text, wide ? ~0ull : 0xFFFFFFFFull, number)) {
            error = wanted + " data must be a number from 0 to " +
                    (wide ? std::string("18446744073709551615") : std::string("4294967295"));
            return false;
        }
        for (int i = 0; i < (wide ? 8 : 4); ++i) bytes += static_cast<char>(number >> (8 * i));
        return true;
    }
    default:
        if (text.size() % 2 ||
            text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            error = wanted + " data must be hex digits, two per byte";
            return false;
        }
        for (size_t i = 0; i < text.size(); i += 2)
            bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
        return true;
    }
}

// --- query -----------------------------------------------------------------

std::string typeName(DWORD type) {
    for (const Type& t : types)
        if (t.type == type) return t.name;
    char number[16];
    std::snprintf(number, sizeof number, "0x%lx", static_cast<unsigned long>(type));
    return number;
}

std::string display(const Value& value) {
    char number[32];
    switch (value.type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        return value.data.c_str();
    case REG_MULTI_SZ: {
        std::string text;
        for (size_t start = 0; start < value.data.size() && value.data[start];) {
            std::string item = value.data.c_str() + start;
            text += (text.empty() ? "" : "\\0") + item;
            start += item.size() + 1;
        }
        return text;
    }
    case REG_DWORD:
    case REG_QWORD:
        if (value.data.size() == (value.type == REG_DWORD ? 4u : 8u)) {
            unsigned long long n = 0;
            for (size_t i = value.data.size(); i-- > 0;)
                n = n << 8 | static_cast<unsigned char>(value.data[i]);
            std::snprintf(number, sizeof number, "0x%llx", n);
            return number;
        }
        [[fallthrough]];
    default: {
        std::string hex;
        for (char c : value.data) {
            std::snprintf(number, sizeof number, "%02X", static_cast<unsigned char>(c));
            hex += number;
        }
        return hex;
    }
    }
}

void printValue(const Value& value) {
    std::printf("    %s    %s    %s\n", value.name.empty() ? "(Default)" : value.name.c_str(),
                typeName(value.type).c_str(), display(value).c_str());
}

// Calls visit(name, values, children) for a key and, when deep, for every key
// below it, each before the keys below it.
template <class Visit>
LSTATUS walk(HKEY key, const std::string& name, bool deep, const Visit& visit) {
    std::vector<Value> values;
    std::vector<std::string> children;
    LSTATUS answer = readValues(key, values);
    if (answer == ERROR_SUCCESS) answer = readSubKeys(key, children);
    if (answer == ERROR_SUCCESS) answer = visit(name, values, children);
    for (size_t i = 0; deep && answer == ERROR_SUCCESS && i < children.size(); ++i) {
        HKEY sub;
        if ((answer = RegOpenKeyExA(key, children[i].c_str(), 0, KEY_READ, &sub)) != ERROR_SUCCESS)
            break;
        answer = walk(sub, name + "\\" + children[i], true, visit);
        RegCloseKey(sub);
    }
    return answer;
}

LSTATUS printKey(HKEY key, const std::string& name, bool recursive) {
    return walk(key, name, recursive,
                [&](const std::string& keyName, const std::vector<Value>& values,
                    const std::vector<std::string>& children) -> LSTATUS {
                    std::printf("\n%s\n", keyName.c_str());
                    for (const Value& value : values) printValue(value);
                    if (recursive) return ERROR_SUCCESS;
                    if (!children.empty()) std::printf("\n");
                    for (const std::string& child : children)
                        std::printf("%s\\%s\n", keyName.c_str(), child.c_str());
                    return ERROR_SUCCESS;
                });
}

int query(const Key& target, const Options& options) {
    HKEY key;
    LSTATUS answer = RegOpenKeyExA(target.root, target.path.c_str(), 0, KEY_READ, &key);
    if (answer != ERROR_SUCCESS) return fail(target.full() + ": " + describe(answer));
    if (options.hasValue) {
        std::vector<Value> values;
        answer = readValues(key, values);
        RegCloseKey(key);
        if (answer != ERROR_SUCCESS) return fail(target.full() + ": " + describe(answer));
        for (const Value& value : values)
            if (upper(value.name) == upper(options.valueName)) {
                std::printf("\n%s\n", target.full().c_str());
                printValue(value);
                std::printf("\n");
                return 0;
            }
        return fail(target.full() + ": no value " +
                    (options.valueName.empty() ? "(Default)" : options.valueName));
    }
    answer = printKey(key, target.full(), options.recursive);
    RegCloseKey(key);
    if (answer != ERROR_SUCCESS) return fail(target.full() + ": " + describe(answer));
    std::printf("\n");
    return 0;
}

// --- add and delete --------------------------------------------------------

int add(const Key& target, const Options& options) {
    if ((options.hasData || !options.type.empty()) && !options.hasValue)
        return badArguments("/t and /d need /v NAME or /ve");
    DWORD type = REG_SZ;
    std::string bytes;
    std::string error;
    if (options.hasValue && !encodeData(options.type, options.data, type, bytes, error))
        return fail(error);
    HKEY key;
    LSTATUS answer = createPath(target.root, target.path, key);
    if (answer != ERROR_SUCCESS) return fail(target.full() + ": " + describe(answer));
    const char* name = options.valueName.c_str();
    if (options.hasValue && !options.force &&
        RegQueryValueExA(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
        !confirm("Value " + (options.valueName.empty() ? "(Default)" : options.valueName) +
                 " exists, overwrite")) {
        RegCloseKey(key);
        return cancelled();
    }
    if (options.hasValue)
        answer = RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
    if (answer != ERROR_SUCCESS) return fail(target.full() + ": " + describe(answer));
    std::printf("%s\n", done);
    return 0;
}

int remove(const Key& target, const Options& options) {
    HKEY key;
    LSTATUS answer = RegOpenKeyExA(target.root, target.path.c_str(), 0, KEY_ALL_ACCESS, &key);
    if (answer != ERROR_SUCCESS) return fail(target.full() + ": " + describe(answer));
    std::string valueName = options.valueName.empty() ? "(Default)" : options.valueName;
    if (options.hasValue || options.allValues) {
        std::vector<Value> values;
        if (options.allValues)
            answer = readValues(key, values);
        else
            values.push_back({options.valueName, REG_NONE, ""});
        bool agreed =
            answer == ERROR_SUCCESS &&
            (options.force ||
             confirm(options.allValues ? "Delete all values under the registry key " + target.full()
                                       : "Delete the registry value " + valueName));
        for (size_t i = 0; agreed && answer == ERROR_SUCCESS && i < values.size(); ++i)
            answer = RegDeleteValueA(key, values[i].name.c_str());
        RegCloseKey(key);
        if (answer != ERROR_SUCCESS)
            return fail(target.full() + (options.allValues ? "" : ": value " + valueName) + ": " +
                        describe(answer));
        if (!agreed) return cancelled();
        std::printf("%s\n", done);
        return 0;
    }
    RegCloseKey(key);
    if (target.path.empty()) return fail(target.full() + ": a root key cannot be deleted");
    if (!options.force && !confirm("Permanently delete the registry key " + target.full()))
        return cancelled();
    if ((answer = deleteTree(target.root, target.path)) != ERROR_SUCCESS)
        return fail(target.full() + ": " + describe(answer));
    std::printf("%s\n", done);
    return 0;
}

// --- export and import -----------------------------------------------------

bool hasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

LSTATUS exportKey(HKEY key, const std::string& name, std::string& text, std::string& error) {
    return walk(key, name, true,
                [&](const std::string& keyName, const std::vector<Value>& values,
                    const std::vector<std::string>&) -> LSTATUS {
                    if (hasLineBreak(keyName)) {
                        error = "the key name has a line break, which the file cannot hold";
                        return ERROR_INVALID_DATA;
                    }
                    text += "[" + keyName + "]\r\n";
                    for (const Value& value : values) {
                        if (hasLineBreak(value.name)) {
                            error = keyName +
                                    ": a value name has a line break, which the file cannot hold";
                            return ERROR_INVALID_DATA;
                        }
                        text += regfile::format({value.name, false, value.type, value.data});
                    }
                    text += "\r\n";
                    return ERROR_SUCCESS;
                });
}

int exportTo(const Key& target, const std::string& file, const Options& options) {
    HKEY key;
    LSTATUS answer = RegOpenKeyExA(target.root, target.path.c_str(), 0, KEY_READ, &key);
    if (answer != ERROR_SUCCESS) return fail(target.full() + ": " + describe(answer));
    std::string text = std::string(regfile::header) + "\r\n\r\n";
    std::string error;
    answer = exportKey(key, target.full(), text, error);
    RegCloseKey(key);
    if (answer != ERROR_SUCCESS)
        return fail(error.empty() ? target.full() + ": " + describe(answer) : error);
    struct stat info;
    if (!options.overwrite && stat(file.c_str(), &info) == 0 &&
        !confirm("File " + file + " already exists. Overwrite"))
        return cancelled();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) return fail("cannot write " + file + ": " + std::strerror(errno));
    std::printf("%s\n", done);
    return 0;
}

int importFrom(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot read " + file + ": " + std::strerror(errno));
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::vector<regfile::Section> sections;
    int line = 0;
    std::string error;
    if (!regfile::parse(bytes.str(), sections, line, error))
        return fail(file + ":" + std::to_string(line) + ": " + error);
    std::vector<Key> keys(sections.size());
    for (size_t i = 0; i < sections.size(); ++i)
        if (!parseKey(sections[i].key, keys[i]) || keys[i].path.empty())
            return fail(file + ":" + std::to_string(sections[i].line) + ": [" + sections[i].key +
                        "] is not a key below HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, "
                        "HKEY_CLASSES_ROOT, HKEY_USERS or HKEY_CURRENT_CONFIG");
    // The whole file has been read; only now is the store changed.
    for (size_t i = 0; i < sections.size(); ++i) {
        const Key& target = keys[i];
        LSTATUS answer;
        if (sections[i].remove) {
            answer = deleteTree(target.root, target.path);
            if (answer == ERROR_FILE_NOT_FOUND) answer = ERROR_SUCCESS;
        } else {
            HKEY key;
            answer = createPath(target.root, target.path, key);
            bool opened = answer == ERROR_SUCCESS;
            for (size_t e = 0; answer == ERROR_SUCCESS && e < sections[i].entries.size(); ++e) {
                const regfile::Entry& entry = sections[i].entries[e];
                if (entry.remove) {
                    answer = RegDeleteValueA(key, entry.name.c_str());
                    if (answer == ERROR_FILE_NOT_FOUND) answer = ERROR_SUCCESS;
                } else {
                    answer = RegSetValueExA(key, entry.name.c_str(), 0, entry.type,
                                            reinterpret_cast<const BYTE*>(entry.data.data()),
                                            static_cast<DWORD>(entry.data.size()));
                }
            }
            if (opened) RegCloseKey(key);
        }
        if (answer != ERROR_SUCCESS)
            return fail(file + ":" + std::to_string(sections[i].line) + ": " + target.full() +
                        ": " + describe(answer));
    }
    std::printf("%s\n", done);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return badArguments("no command given");
    std::string command = upper(argv[1]);
    if (command == "/?" || command == "-?" || command == "-H" || command == "--HELP") {
        std::printf("%s", usage);
        return 0;
    }
    struct Command {
        const char* name;
        const char* options; // the switches it takes, space-separated
        size_t arguments;    // positional ones
    };
    static const Command commands[] = {
        {"QUERY", " V VE S ", 1}, {"ADD", " V VE T D F ", 1}, {"DELETE", " V VE VA F ", 1},
        {"EXPORT", " Y ", 2},     {"IMPORT", " ", 1},
    };
    const Command* found = nullptr;
    for (const Command& c : commands)
        if (command == c.name) found = &c;
    if (!found) return badArguments(std::string("unknown command ") + argv[1]);
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, found->options, options, error)) return badArguments(error);
    if (options.positional.size() != found->arguments)
        return badArguments(std::string(argv[1]) + " takes " +
                            (found->arguments == 2 ? "KEY and FILE"
                             : command == "IMPORT" ? "FILE"
                                                   : "KEY"));
    if (command == "IMPORT") return importFrom(options.positional[0]);
    Key key;
    if (!parseKey(options.positional[0], key))
        return badArguments(options.positional[0] + " is not a key: it must begin with HKLM, HKCU, "
                                                    "HKCR, HKU or HKCC");
    if (command == "QUERY") return query(key, options);
    if (command == "ADD") return add(key, options);
    if (command == "DELETE") return remove(key, options);
    return exportTo(key, options.positional[1], options);
}
