// The clipboard calls over the session's store (clipboard_store.h). While a
// thread of this process has the clipboard open, the contents are held here
// and written back at CloseClipboard if they changed; otherwise each call
// reads the store.
#include "kernel32/global.h"
#include "user32/clipboard_store.h"
#include "user32/clipboard_text.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include <unistd.h>

namespace hostwin::clipboard {

namespace {

struct Session {
    std::mutex lock;
    int lockFile = -1; // held while open
    DWORD thread = 0;  // the thread that has it open
    bool changed = false;
    Contents contents;
    // Blocks the clipboard took or handed out; freed when they go stale.
    std::vector<HGLOBAL> given;
    std::map<UINT, HGLOBAL> handedOut;
    uint32_t handedOutSerial = 0;

    pid_t process = getpid();

    // A forked child starts with the clipboard closed: the lock, and the
    // blocks, are its parent's.
    static Session& get() {
        static Session* session = new Session; // outlives the statics that might use it
        if (session->process != getpid()) {
            session->lockFile = -1;
            session->thread = 0;
            session->given.clear();
            session->handedOut.clear();
            session->process = getpid();
        }
        return *session;
    }
    bool openHere() const { return lockFile >= 0 && thread == GetCurrentThreadId(); }
    void freeHandedOut() {
        for (auto& entry : handedOut) GlobalFree(entry.second);
        handedOut.clear();
    }
    void freeGiven() {
        for (HGLOBAL h : given) GlobalFree(h);
        given.clear();
    }
};

Entry* find(Contents& c, UINT format) {
    for (Entry& e : c.entries)
        if (e.format == format) return &e;
    return nullptr;
}

bool isText(UINT format) {
    return format == CF_TEXT || format == CF_OEMTEXT || format == CF_UNICODETEXT;
}

// A text block's last character is 0, as the platform makes it.
void endText(UINT format, std::string& data) {
    if (format == CF_UNICODETEXT && data.size() >= 2) {
        data[data.size() - 2] = data[data.size() - 1] = '\0';
    } else if (format != CF_UNICODETEXT && !data.empty()) {
        data.back() = '\0';
    }
}

// At closing: the text formats not given are made again from the one that
// was (Unicode first, then ANSI, then OEM), with CF_LOCALE.
void makeFormats(Contents& c) {
    c.entries.erase(
        std::remove_if(c.entries.begin(), c.entries.end(), [](const Entry& e) { return e.made; }),
        c.entries.end());
    const Entry* source = nullptr;
    for (UINT format : {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT}) {
        Entry* e = find(c, format);
        if (e && !e->offered) {
            source = e;
            break;
        }
    }
    if (!source) return;
    std::u16string text = unicodeOf(source->format, source->data);
    if (!text.empty()) text.back() = u'\0';
    std::vector<Entry> made;
    if (!find(c, CF_LOCALE))
        made.push_back(Entry{CF_LOCALE, false, true, std::string("\x09\x04\0\0", 4)});
    for (UINT format : {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT})
        if (!find(c, format)) made.push_back(Entry{format, false, true, bytesOf(format, text)});
    c.entries.insert(c.entries.end(), made.begin(), made.end());
}

// The contents as this thread sees them: its own while open, else the store's.
Contents current(Session& s) {
    return s.lockFile >= 0 ? s.contents : load();
}

template <class T> T notOpen(T failed) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return failed;
}

} // namespace

} // namespace hostwin::clipboard

using namespace hostwin;
using namespace hostwin::clipboard;

BOOL WINAPI OpenClipboard(HWND) {
    Session& s = Session::get();
    std::lock_guard<std::mutex> hold(s.lock);
    if (s.lockFile >= 0) {
        if (s.thread == GetCurrentThreadId()) return TRUE;
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    s.lockFile = tryLock();
    if (s.lockFile < 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    s.thread = GetCurrentThreadId();
    s.changed = false;
    s.contents = load();
    if (s.handedOutSerial != s.contents.serial) s.freeHandedOut();
    s.handedOutSerial = s.contents.serial;
    return TRUE;
}

BOOL WINAPI CloseClipboard(void) {
    Session& s = Session::get();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!s.openHere()) return notOpen(FALSE);
    if (s.changed) {
        makeFormats(s.contents);
        ++s.contents.serial;
        save(s.contents);
        s.handedOutSerial = s.contents.serial; // what was handed out since is current
    }
    unlock(s.lockFile);
    s.lockFile = -1;
    s.thread = 0;
    return TRUE;
}

BOOL WINAPI EmptyClipboard(void) {
    Session& s = Session::get();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!s.openHere()) return notOpen(FALSE);
    s.contents.entries.clear();
    s.freeHandedOut();
    s.freeGiven();
    s.changed = true;
    return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE data) {
    Session& s = Session::get();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!s.openHere()) return notOpen(HANDLE(nullptr));
    Entry entry{format, data == nullptr, false, {}};
    if (data && !globalBytes(data, entry.data)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (isText(format)) endText(format, entry.data);
    if (Entry* old = find(s.contents, format))
        *old = std::move(entry);
    else
        s.contents.entries.push_back(std::move(entry));
    auto out = s.handedOut.find(format);
    if (out != s.handedOut.end()) {
        GlobalFree(out->second);
        s.handedOut.erase(out);
    }
    if (data) {
        giveToSystem(data);
        s.given.push_back(data);
    }
    s.changed = true;
    return data;
}

HANDLE WINAPI GetClipboardData(UINT format) {
    Session& s = Session::get();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!s.openHere()) return notOpen(HANDLE(nullptr));
    const Entry* e = find(s.contents, format);
    if (!e || e->offered) return nullptr;
    HGLOBAL& out = s.handedOut[format];
    if (!out) out = systemBlock(e->data);
    return out;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
    Session& s = Session::get();
    std::lock_guard<std::mutex> hold(s.lock);
    Contents c = current(s);
    return find(c, format) != nullptr;
}

int WINAPI CountClipboardFormats(void) {
    Session& s = Session::get();
    std::lock_guard<std::mutex> hold(s.lock);
    return static_cast<int>(current(s).entries.size());
}

UINT WINAPI EnumClipboardFormats(UINT format) {
    Session& s = Session::get();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!s.openHere()) return notOpen(UINT(0));
    const auto& entries = s.contents.entries;
    auto it = entries.begin();
    if (format != 0) {
        while (it != entries.end() && it->format != format) ++it;
        if (it != entries.end()) ++it;
    }
    SetLastError(NO_ERROR);
    return it == entries.end() ? 0 : it->format;
}
