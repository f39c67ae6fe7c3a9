// FormatMessageA: the texts of the error codes hostwin sets, in English as
// Wine words them, and the platform's inserts.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Text {
    DWORD code;
    const char* text;
};

// Each ends with a line end in the message.
constexpr Text texts[] = {
    {0, "Success."},
    {1, "Invalid function."},
    {2, "File not found."},
    {3, "Path not found."},
    {5, "Access denied."},
    {6, "Invalid handle."},
    {8, "Not enough memory."},
    {11, "Bad format."},
    {13, "Invalid data."},
    {14, "Out of memory."},
    {19, "Write protected."},
    {31, "General failure."},
    {50, "Request not supported."},
    {87, "Invalid parameter."},
    {122, "Insufficient buffer."},
    {123, "Invalid name."},
    {126, "Module not found."},
    {158, "Segment not locked."},
    {161, "Path is invalid."},
    {170, "Resource in use."},
    {183, "File already exists."},
    {193, "Bad EXE format for %1."},
    {206, "File name is too long."},
    {234, "More data available."},
    {259, "No more data available."},
    {288, "Mutex not owned by caller."},
    {317, "Message 0x%1 not found in file %2."},
    {998, "No access to memory location."},
    {1004, "Invalid flags."},
    {1009, "Registry corrupt."},
    {1010, "Invalid key."},
    {1011, "Can't open registry key."},
    {1012, "Can't read registry key."},
    {1013, "Can't write registry key."},
    {1014, "Registry has been recovered."},
    {1015, "Registry is corrupt."},
    {1016, "I/O to registry failed."},
    {1018, "Key deleted."},
    {1021, "Subkey must be volatile."},
    {1113, "No Unicode translation."},
    {1400, "Invalid window handle."},
    {1401, "Invalid menu handle."},
    {1404, "Invalid hook handle."},
    {1406, "Can't create top-level child window."},
    {1407, "Can't find window class."},
    {1408, "Window owned by another thread."},
    {1410, "Class already exists."},
    {1411, "Class does not exist."},
    {1412, "Class has open windows."},
    {1413, "Invalid index."},
    {1418, "Clipboard not open."},
    {1426, "Invalid hook filter."},
    {1427, "Invalid filter procedure."},
    {1428, "Hook procedure needs module handle."},
    {1436, "Child window menus not allowed."},
    {1443, "Invalid GW command."},
    {1444, "Invalid thread ID."},
    {1460, "Timeout."},
    {1629, "Data type mismatch."},
    {1630, "Unsupported type."},
    {1711, "UUID already registered."},
    {1812, "Resource data not found."},
    {1813, "Resource type not found."},
    {1814, "Resource name not found."},
};

const char* systemText(DWORD code) {
    for (const Text& t : texts)
        if (t.code == code) return t.text;
    return nullptr;
}

// One insert with its printf format ("s" when none is given), taking its
// value from the arguments; false for a format it does not know.
bool insert(std::string& out, const std::string& format, DWORD_PTR value) {
    char piece[512];
    std::string spec = "%" + (format.empty() ? std::string("s") : format);
    char type = format.empty() ? 's' : format.back();
    if (format.find('*') != std::string::npos) return false;
    int length;
    if (type == 's')
        length = std::snprintf(piece, sizeof piece, spec.c_str(),
                               value ? reinterpret_cast<const char*>(value) : "(null)");
    else if (std::strchr("diouxXc", type))
        length = std::snprintf(piece, sizeof piece,
                               (spec.substr(0, spec.size() - 1) + type).c_str(), unsigned(value));
    else
        return false;
    if (length < 0) return false;
    out.append(piece, std::min<size_t>(size_t(length), sizeof piece - 1));
    return true;
}

// The message with its inserts; false (with the error set) when it is
// malformed or an insert has no argument.
bool format(const char* source, DWORD flags, va_list* arguments, std::string& out) {
    const bool ignore = flags & FORMAT_MESSAGE_IGNORE_INSERTS;
    const bool oneLine = (flags & FORMAT_MESSAGE_MAX_WIDTH_MASK) == FORMAT_MESSAGE_MAX_WIDTH_MASK;
    // The arguments, read in order up to the highest insert.
    std::vector<DWORD_PTR> values;
    if (!ignore) {
        int highest = 0;
        for (const char* p = source; *p; ++p)
            if (*p == '%' && p[1] >= '1' && p[1] <= '9') {
                int number = p[1] - '0';
                if (p[2] >= '0' && p[2] <= '9') number = number * 10 + p[2] - '0';
                highest = std::max(highest, number);
                ++p;
            } else if (*p == '%' && p[1]) {
                ++p;
            }
        if (highest && !arguments) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return false;
        }
        for (int i = 0; i < highest; ++i)
            values.push_back(flags & FORMAT_MESSAGE_ARGUMENT_ARRAY
                                 ? reinterpret_cast<const DWORD_PTR*>(arguments)[i]
                                 : va_arg(*arguments, DWORD_PTR));
    }
    for (const char* p = source; *p;) {
        if (*p == '\r' || *p == '\n') {
            // A line end in the text is CR LF, or a blank on one line.
            p += (p[0] == '\r' && p[1] == '\n') ? 2 : 1;
            out += oneLine ? " " : "\r\n";
            continue;
        }
        if (*p != '%') {
            out += *p++;
            continue;
        }
        const char* start = p++;
        if (!*p) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return false;
        }
        if (*p >= '1' && *p <= '9') {
            int number = *p++ - '0';
            if (*p >= '0' && *p <= '9') number = number * 10 + *p++ - '0';
            std::string spec;
            if (*p == '!') {
                const char* close = std::strchr(p + 1, '!');
                if (!close) {
                    SetLastError(ERROR_INVALID_PARAMETER);
                    return false;
                }
                spec.assign(p + 1, close);
                p = close + 1;
            }
            if (ignore) {
                out.append(start, p);
            } else if (!insert(out, spec, values[number - 1])) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return false;
            }
            continue;
        }
        switch (char c = *p++) {
        case '0':
            return true;
        case 'n':
            out += "\r\n";
            break;
        case 't':
            out += '\t';
            break;
        default:
            out += c;
        }
    }
    return true;
}

} // namespace

DWORD WINAPI FormatMessageA(DWORD flags, LPCVOID source, DWORD code, DWORD, LPSTR buffer,
                            DWORD size, va_list* arguments) {
    if (!buffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string text;
    if (flags & FORMAT_MESSAGE_FROM_STRING) {
        if (!source) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        text = static_cast<const char*>(source);
    } else if (flags & FORMAT_MESSAGE_FROM_SYSTEM) {
        const char* found = systemText(code);
        if (!found) {
            SetLastError(ERROR_MR_MID_NOT_FOUND);
            return 0;
        }
        text = std::string(found) + "\r\n";
    } else {
        // A module's message tables are not modelled.
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return 0;
    }
    std::string out;
    if (!format(text.c_str(), flags, arguments, out) || out.empty()) return 0;
    if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        auto* block =
            static_cast<LPSTR>(LocalAlloc(LMEM_FIXED, std::max<size_t>(size, out.size() + 1)));
        if (!block) return 0;
        std::memcpy(block, out.c_str(), out.size() + 1);
        *reinterpret_cast<LPSTR*>(buffer) = block;
        return DWORD(out.size());
    }
    if (out.size() + 1 > size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, out.c_str(), out.size() + 1);
    return DWORD(out.size());
}
