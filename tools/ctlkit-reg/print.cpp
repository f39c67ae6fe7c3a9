#include "print.h"

#include "console.h"
#include "encoding.h"

#include <cstdio>

namespace print {

namespace {

// A text up to its first NUL.
std::string_view untilNul(std::string_view data, size_t start) {
    return data.substr(start, data.find('\0', start) - start);
}

std::string display(const keys::Value& value) {
    switch (value.type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        return std::string(untilNul(value.data, 0));
    case REG_MULTI_SZ: {
        std::string text;
        for (size_t start = 0; start < value.data.size() && value.data[start];) {
            std::string_view item = untilNul(value.data, start);
            text += text.empty() ? "" : "\\0";
            text += item;
            start += item.size() + 1;
        }
        return text;
    }
    case REG_DWORD:
    case REG_QWORD:
        if (value.data.size() == (value.type == REG_DWORD ? 4u : 8u)) {
            char number[24];
            std::snprintf(number, sizeof number, "0x%llx",
                          static_cast<unsigned long long>(
                              encoding::littleEndian(value.data, value.data.size())));
            return number;
        }
        [[fallthrough]];
    default: {
        std::string hex;
        for (char c : value.data) encoding::appendHexByte(hex, static_cast<unsigned char>(c), true);
        return hex;
    }
    }
}

} // namespace

void value(const keys::Value& value) {
    std::printf("    %s    %s    %s\n", console::valueName(std::string(value.name)).c_str(),
                encoding::typeName(value.type).c_str(), display(value).c_str());
}

LSTATUS key(HKEY key, const std::string& name, bool deep) {
    return keys::walk(key, name, deep,
                      [&](const std::string& keyName, const std::vector<keys::Value>& values,
                          const std::vector<std::string>& children) -> LSTATUS {
                          std::printf("\n%s\n", keyName.c_str());
                          for (const keys::Value& v : values) value(v);
                          if (deep) return ERROR_SUCCESS;
                          if (!children.empty()) std::printf("\n");
                          for (const std::string& child : children)
                              std::printf("%s\\%s\n", keyName.c_str(), child.c_str());
                          return ERROR_SUCCESS;
                      });
}

} // namespace print
