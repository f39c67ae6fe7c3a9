#include "options.h"

#include "console.h"
#include "encoding.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace options {

const char* const usage = R"(usage:
  ctlkit-reg query KEY [/v NAME | /ve] [/s]
  ctlkit-reg add KEY [/v NAME | /ve] [/t TYPE] [/d DATA] [/f]
  ctlkit-reg delete KEY [/v NAME | /ve | /va] [/f]
  ctlkit-reg export KEY FILE [/y] [/a]
  ctlkit-reg import FILE
  ctlkit-reg --version
  ctlkit-reg /? | --help

  KEY  ROOT\path\of\the\key, ROOT being HKLM, HKCU, HKCR, HKU or HKCC, or
       HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, ... written out. Quote it in
       the shell ('HKCU\Software\MyApp'), or the shell takes the backslashes
  /v   the value NAME; /ve the key's default value; /va every value of the key
  /s   query the key and every key below it
  /t   REG_SZ (the default), REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, REG_QWORD,
       REG_BINARY or REG_NONE
  /d   the data: text; for REG_DWORD and REG_QWORD a number (decimal or 0x...);
       for REG_BINARY and REG_NONE hex digits, two per byte; for REG_MULTI_SZ
       texts separated by \0
  /f   replace or delete without asking
  /y   export over an existing FILE without asking
  /a   export the 8-bit "REGEDIT4" form instead of version 5

FILE is in the ".reg" format of the platform's registry editor, so settings
move between a Windows machine and this host. Export writes version 5, as the
platform does: "Windows Registry Editor Version 5.00", UTF-16LE with a
byte-order mark, CRLF line ends. Import reads version 5 and REGEDIT4, UTF-16LE
or 8-bit text. The host's 8-bit texts are UTF-8 (its code page); in a version
5 file they are UTF-16. A byte that is not part of valid UTF-8 travels as the
lone surrogate U+DC00 + byte, and a text that a quoted string cannot give back
exactly (no terminator, an inner NUL, a line break, bytes that are not UTF-8)
is written as hex(1), hex(2) or hex(7), so that export and import give back
every value's type and bytes. Import changes nothing unless the whole file can
be applied.

The store is the file named by $CTLKIT_REGISTRY, else
$XDG_STATE_HOME/ctlkit/registry.db, else ~/.local/state/ctlkit/registry.db.
Exit status: 0 done; 1 not done (the registry refused, a key or value is
missing, a file cannot be read or written, the user said no); 2 used wrongly
(an unknown command or option, a missing or extra argument, a KEY, TYPE or
DATA that cannot be read).
)";

namespace {

// The switches: what each sets, and the argument it takes, if any.
struct Switch {
    const char* name;
    bool Options::*flag;        // set when given
    std::string Options::*text; // the argument that follows
};
const Switch switches[] = {
    {"V", &Options::hasValue, &Options::valueName},
    {"VE", &Options::hasValue, nullptr},
    {"VA", &Options::allValues, nullptr},
    {"S", &Options::recursive, nullptr},
    {"T", nullptr, &Options::type},
    {"D", &Options::hasData, &Options::data},
    {"F", &Options::force, nullptr},
    {"Y", &Options::overwrite, nullptr},
    {"A", &Options::regedit4, nullptr},
};

// Only the known switches count as such, so that /a/path is a FILE.
const Switch* switchNamed(const std::string& arg) {
    if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) return nullptr;
    std::string name = console::upper(arg.substr(1));
    for (const Switch& s : switches)
        if (name == s.name) return &s;
    return nullptr;
}

// Decimal, or hex after 0x, as the platform's command reads it: a leading
// zero makes no octal number.
bool parseNumber(const std::string& text, unsigned long long limit, unsigned long long& value) {
    bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    std::string digits = hex ? text.substr(2) : text;
    if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") !=
                              std::string::npos)
        return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtoull(digits.c_str(), &end, hex ? 16 : 10);
    return errno == 0 && *end == '\0' && value <= limit;
}

} // namespace

bool parse(int argc, char** argv, const std::string& allowed, Options& options,
           std::string& error) {
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        const Switch* given = switchNamed(arg);
        if (!given) {
            options.positional.push_back(arg);
            continue;
        }
        if (allowed.find(" " + std::string(given->name) + " ") == std::string::npos) {
            error = "this command takes no option " + arg;
            return false;
        }
        if (given->text && i + 1 == argc) {
            error = arg + " needs an argument";
            return false;
        }
        bool picksValues = given->flag == &Options::hasValue || given->flag == &Options::allValues;
        if (picksValues && (options.hasValue || options.allValues)) {
            error = "give only one of /v, /ve and /va";
            return false;
        }
        if (given->flag) options.*given->flag = true;
        if (given->text) options.*given->text = argv[++i];
    }
    return true;
}

bool encodeData(const std::string& typeName, const std::string& text, DWORD& type,
                std::string& bytes, std::string& error) {
    std::string wanted = typeName.empty() ? "REG_SZ" : console::upper(typeName);
    if (!encoding::typeNamed(wanted, type)) {
        error = "unknown type " + wanted;
        return false;
    }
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
        encoding::appendLittleEndian(bytes, number, wide ? 8 : 4);
        return true;
    }
    default:
        if (!encoding::parseHexPairs(text, bytes)) {
            error = wanted + " data must be hex digits, two per byte";
            return false;
        }
        return true;
    }
}

int badArguments(const std::string& message) {
    std::fprintf(stderr, "ctlkit-reg: error: %s\n\n%s", message.c_str(), usage);
    return 2;
}

} // namespace options
