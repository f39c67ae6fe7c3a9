// A module's resources: the .res files the resource compiler wrote, placed
// in the program or library by ctlkit_add_resources, whose generated code
// registers each one as its module starts and unregisters it as it is
// unloaded. A .res file is a run of entries, each on a four-byte boundary:
// the data's size, the header's size, the type and the name (a number after
// 0xFFFF, or a NUL-ended UTF-16 text), then version, flags, language, and the
// data. Everything is checked against the file's length before it is read.
#include "kernel32/module.h"
#include "kernel32/resources.h"

#include <hostwin/hostwin.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

// A type or a name: a number, or a text kept in capitals (the resource
// compiler writes names in capitals, and lookups ignore case).
struct Id {
    bool isNumber = false;
    WORD number = 0;
    std::string text;

    bool operator==(const Id& other) const {
        return isNumber == other.isNumber && number == other.number && text == other.text;
    }
};

struct Entry {
    Id type, name;
    WORD language = 0;
    const uint8_t* data = nullptr;
    DWORD size = 0;
};

// One registered .res file: its bytes belong to the module that holds them.
struct Block {
    uintptr_t base = 0;
    const void* bytes = nullptr;
    std::vector<Entry> entries;
};

std::mutex resourcesMutex;
// Never destroyed: modules unregister from their destructors, which may run
// after this library's static objects are gone.
std::vector<std::unique_ptr<Block>>& blocks() {
    static auto* all = new std::vector<std::unique_ptr<Block>>;
    return *all;
}

char upper(unsigned unit) {
    if (unit >= 'a' && unit <= 'z') return char(unit - 'a' + 'A');
    return unit < 256 ? char(unit) : '?'; // the text names of the host's code page
}

uint32_t u16(const uint8_t* p) {
    return p[0] | p[1] << 8;
}
uint32_t u32(const uint8_t* p) {
    return u16(p) | u16(p + 2) << 16;
}

// Reads a type or name at offset `at` of an entry header ending at `end`.
std::optional<Id> readId(const uint8_t* data, size_t& at, size_t end) {
    if (end - at < 2) return std::nullopt;
    Id id;
    if (u16(data + at) == 0xFFFF) {
        if (end - at < 4) return std::nullopt;
        id.isNumber = true;
        id.number = WORD(u16(data + at + 2));
        at += 4;
        return id;
    }
    for (;;) {
        if (end - at < 2) return std::nullopt;
        unsigned unit = u16(data + at);
        at += 2;
        if (unit == 0) return id;
        id.text += upper(unit);
    }
}

// The entries of a .res file, or nothing if any entry is damaged.
std::optional<std::vector<Entry>> parse(const uint8_t* data, size_t size) {
    std::vector<Entry> entries;
    size_t at = 0;
    while (at < size) {
        if (size - at < 8) return std::nullopt;
        const uint64_t dataSize = u32(data + at), headerSize = u32(data + at + 4);
        if (headerSize < 32 || headerSize + dataSize > size - at) return std::nullopt;
        const size_t headerEnd = at + size_t(headerSize);
        size_t field = at + 8;
        std::optional<Id> type = readId(data, field, headerEnd);
        std::optional<Id> name = type ? readId(data, field, headerEnd) : std::nullopt;
        field = (field + 3) & ~size_t(3);
        if (!name || field > headerEnd || headerEnd - field < 16) return std::nullopt;
        // The file's first entry is an empty one, of type 0.
        if (!(type->isNumber && type->number == 0))
            entries.push_back(Entry{*type, *name, WORD(u16(data + field + 6)), data + headerEnd,
                                    DWORD(dataSize)});
        at = (headerEnd + size_t(dataSize) + 3) & ~size_t(3);
    }
    return entries;
}

// A type or name as the caller gives it: MAKEINTRESOURCE(n), "#n" or a text.
std::optional<Id> query(LPCSTR given) {
    Id id;
    if (IS_INTRESOURCE(given)) {
        if (!given) return std::nullopt;
        id.isNumber = true;
        id.number = WORD(reinterpret_cast<uintptr_t>(given));
        return id;
    }
    if (given[0] == '#') {
        const char* digits = given + 1;
        size_t length = strlen(digits);
        if (length > 0 && length <= 5 &&
            std::all_of(digits, digits + length, [](char c) { return c >= '0' && c <= '9'; })) {
            unsigned long value = strtoul(digits, nullptr, 10);
            if (value <= 0xFFFF) {
                id.isNumber = true;
                id.number = WORD(value);
                return id;
            }
        }
    }
    for (const char* c = given; *c; ++c) id.text += upper(static_cast<unsigned char>(*c));
    return id;
}

// Of one resource's languages, the one FindResourceA takes: neutral first,
// then the user's default (English, as under Wine's default locale), then
// any English, then the first written.
const Entry* preferred(const std::vector<const Entry*>& languages) {
    for (WORD wanted : {WORD(0x0000), WORD(0x0400), WORD(0x0409), WORD(0x0800)})
        for (const Entry* entry : languages)
            if (entry->language == wanted) return entry;
    for (const Entry* entry : languages)
        if ((entry->language & 0x3FF) == 0x09) return entry;
    return languages.front();
}

// Finds an entry; the lock is held.
DWORD find(HMODULE module, LPCSTR typeName, LPCSTR resourceName, const Entry*& found) {
    uintptr_t base = hostwin::moduleBase(module ? module : GetModuleHandleA(nullptr));
    bool anyResource = false, anyOfType = false;
    std::optional<Id> type = query(typeName), name = query(resourceName);
    std::vector<const Entry*> languages;
    for (const auto& block : blocks()) {
        if (!base || block->base != base) continue;
        for (const Entry& entry : block->entries) {
            anyResource = true;
            if (!type || !(entry.type == *type)) continue;
            anyOfType = true;
            if (name && entry.name == *name) languages.push_back(&entry);
        }
    }
    if (!anyResource) return ERROR_RESOURCE_DATA_NOT_FOUND;
    if (!anyOfType) return ERROR_RESOURCE_TYPE_NOT_FOUND;
    if (languages.empty()) return ERROR_RESOURCE_NAME_NOT_FOUND;
    found = preferred(languages);
    return ERROR_SUCCESS;
}

// Whether a handle is one FindResourceA gave and its module still holds.
bool isEntry(const void* handle) {
    for (const auto& block : blocks())
        for (const Entry& entry : block->entries)
            if (&entry == handle) return true;
    return false;
}

} // namespace

DWORD hostwin::findResource(HMODULE module, LPCSTR type, LPCSTR name, ResourceData& data) {
    std::lock_guard<std::mutex> lock(resourcesMutex);
    const Entry* entry = nullptr;
    DWORD error = find(module, type, name, entry);
    if (entry) data = ResourceData{entry->data, entry->size};
    return error;
}

BOOL hostwin_register_resources(const void* res, size_t size) {
    Dl_info info;
    if (!res || !dladdr(res, &info) || !info.dli_fbase) return FALSE;
    std::optional<std::vector<Entry>> entries = parse(static_cast<const uint8_t*>(res), size);
    if (!entries) return FALSE;
    auto block = std::make_unique<Block>();
    block->base = reinterpret_cast<uintptr_t>(info.dli_fbase);
    block->bytes = res;
    block->entries = std::move(*entries);
    std::lock_guard<std::mutex> lock(resourcesMutex);
    blocks().push_back(std::move(block));
    return TRUE;
}

void hostwin_unregister_resources(const void* res) {
    std::lock_guard<std::mutex> lock(resourcesMutex);
    auto& all = blocks();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [&](const auto& block) { return block->bytes == res; }),
              all.end());
}

HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    std::lock_guard<std::mutex> lock(resourcesMutex);
    const Entry* entry = nullptr;
    DWORD error = find(module, type, name, entry);
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<Entry*>(entry));
}

// A handle that FindResourceA did not give answers nothing, where the
// platform would read through it.
HGLOBAL WINAPI LoadResource(HMODULE, HRSRC resource) {
    std::lock_guard<std::mutex> lock(resourcesMutex);
    if (!isEntry(resource)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    return const_cast<uint8_t*>(reinterpret_cast<const Entry*>(resource)->data);
}

DWORD WINAPI SizeofResource(HMODULE, HRSRC resource) {
    std::lock_guard<std::mutex> lock(resourcesMutex);
    if (!isEntry(resource)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return 0;
    }
    return reinterpret_cast<const Entry*>(resource)->size;
}

LPVOID WINAPI LockResource(HGLOBAL data) {
    return data;
}

BOOL WINAPI FreeResource(HGLOBAL) {
    return FALSE;
}
