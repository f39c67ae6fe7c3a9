// One use of a prepared SQLite statement, and SQLite's result codes as the
// registry answers them.
#ifndef HOSTWIN_ADVAPI32_QUERY_H
#define HOSTWIN_ADVAPI32_QUERY_H

#include <windows.h>

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace hostwin {

inline LSTATUS answerFor(int rc) {
    switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return ERROR_SUCCESS;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ERROR_BUSY;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return ERROR_ACCESS_DENIED;
    case SQLITE_NOMEM:
    case SQLITE_TOOBIG:
        return ERROR_NOT_ENOUGH_MEMORY;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return ERROR_BADDB;
    case SQLITE_CANTOPEN:
        return ERROR_CANTOPEN;
    case SQLITE_FULL:
        return ERROR_CANTWRITE;
    default:
        return ERROR_REGISTRY_IO_FAILED;
    }
}

// Binds, steps, reads columns; resets the statement when it goes.
class Query {
public:
    explicit Query(sqlite3_stmt* statement) : s_(statement) {}
    ~Query() { sqlite3_reset(s_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& bind(int index, int64_t value) {
        sqlite3_bind_int64(s_, index, value);
        return *this;
    }
    Query& bind(int index, const std::string& bytes) {
        return bind(index, bytes.data(), bytes.size());
    }
    Query& bind(int index, const void* data, size_t size) {
        int rc = size == 0 ? sqlite3_bind_zeroblob(s_, index, 0) // a null pointer would bind NULL
                           : sqlite3_bind_blob64(s_, index, data, size, SQLITE_STATIC);
        if (rc != SQLITE_OK) failed_ = rc; // too big, say
        return *this;
    }
    int step() { return failed_ != SQLITE_OK ? failed_ : sqlite3_step(s_); }
    bool isNull(int column) { return sqlite3_column_type(s_, column) == SQLITE_NULL; }
    int64_t integer(int column) { return sqlite3_column_int64(s_, column); }
    std::string bytes(int column) {
        const void* data = sqlite3_column_blob(s_, column);
        int size = sqlite3_column_bytes(s_, column);
        return data ? std::string(static_cast<const char*>(data), size) : std::string();
    }
    std::string text(int column) {
        const unsigned char* text = sqlite3_column_text(s_, column);
        return text ? reinterpret_cast<const char*>(text) : "";
    }

private:
    sqlite3_stmt* s_;
    int failed_ = SQLITE_OK;
};

} // namespace hostwin

#endif
