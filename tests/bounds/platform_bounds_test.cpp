// hostwin's answers into buffers of exactly the size offered, at the edges:
// EM_GETLINE's size word, window texts and class names, GetObjectA, and the
// window tree printer's own buffers (a class name of 256 bytes, item texts
// of 1024).
#include "bounds.h"

#include <hostwin/hostwin.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

LRESULT send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(hwnd, message, wParam, lParam);
}

// EM_GETLINE into a buffer of max(size word, 2) bytes: at most the word's
// count is copied, and a terminator only when the line leaves room for it.
TEST_F(Bounds, GetLineAtItsSizeWord) {
    struct Case {
        size_t length;
        WORD word;
        LRESULT reply;
        bool terminated;
    } cases[] = {
        {0, 1, 0, true},
        {1, 1, 1, false},
        {2, 1, 1, false},
        {255, 254, 254, false},
        {255, 255, 255, false},
        {255, 256, 255, true},
        {65534, 0xFFFF, 65534, true},
        {65535, 0xFFFF, 65535, false},
        {65536, 0xFFFF, 65535, false},
    };
    // The multi-line field scrolls, so that its first line is not wrapped.
    for (DWORD style :
         {DWORD(ES_AUTOHSCROLL), DWORD(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL)}) {
        HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | style, 0, 0, 300, 100, owner, nullptr,
                                    nullptr, nullptr);
        ASSERT_NE(edit, nullptr);
        send(edit, EM_LIMITTEXT, 0, 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.length << " characters, size word " << c.word
                                            << ((style & ES_MULTILINE) ? ", multi-line" : ""));
            std::string line = pattern(c.length);
            std::string text = style & ES_MULTILINE ? line + "\r\nnext" : line;
            SetWindowTextA(edit, text.c_str());
            Exact buffer(c.word < 2 ? 2 : c.word);
            std::memcpy(buffer.data(), &c.word, sizeof c.word);
            EXPECT_EQ(send(edit, EM_GETLINE, 0, reinterpret_cast<LPARAM>(buffer.data())), c.reply);
            std::string head = line.substr(0, static_cast<size_t>(c.reply));
            if (c.terminated) head += '\0';
            if (head.size() < 2) head += static_cast<char>(c.word >> 8); // the word's high byte
            EXPECT_EQ(buffer.all(), buffer.expect(head));
        }
        DestroyWindow(edit);
    }
}

// A window text or class name into buffers one short of it, exactly its
// size, and one more: what fits, always terminated, never a byte beyond.
TEST_F(Bounds, TextsAndClassNamesAroundTheirLength) {
    std::string longName = pattern(254, 'A'), longerName = pattern(255, 'B');
    for (const std::string& name : {longName, longerName}) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = name.c_str();
        ASSERT_NE(RegisterClassA(&wc), 0) << name.size();
    }
    struct Window {
        const char* className;
        size_t textLength;
    } windows[] = {{"EDIT", 6},
                   {"STATIC", 255},
                   {"LISTBOX", 256},
                   {longName.c_str(), 1023},
                   {longerName.c_str(), 1024}};
    for (const Window& w : windows) {
        std::string text = pattern(w.textLength);
        HWND hwnd = CreateWindowExA(0, w.className, text.c_str(), WS_CHILD, 0, 0, 10, 10, owner,
                                    nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr) << w.className;
        char probe[1] = {'#'};
        EXPECT_EQ(GetWindowTextA(hwnd, probe, 0), 0);
        EXPECT_EQ(GetClassNameA(hwnd, probe, 0), 0);
        EXPECT_EQ(probe[0], '#') << "a size of 0 writes nothing";
        std::string cls(512, '\0');
        cls.resize(static_cast<size_t>(GetClassNameA(hwnd, &cls[0], 512)));
        for (const std::string* expected : {&text, &cls}) {
            bool isText = expected == &text;
            size_t length = expected->size();
            for (size_t size : {size_t(1), length, length + 1, length + 2}) {
                SCOPED_TRACE(testing::Message() << (isText ? "text of " : "class name of ")
                                                << length << " into " << size);
                Exact buffer(size);
                int got = isText ? GetWindowTextA(hwnd, buffer.data(), static_cast<int>(size))
                                 : GetClassNameA(hwnd, buffer.data(), static_cast<int>(size));
                size_t fits = std::min(length, size - 1);
                EXPECT_EQ(got, static_cast<int>(fits));
                EXPECT_EQ(buffer.all(), buffer.expect(expected->substr(0, fits) + '\0'));
            }
        }
        DestroyWindow(hwnd);
    }
    for (const std::string& name : {longName, longerName})
        UnregisterClassA(name.c_str(), GetModuleHandleA(nullptr));
}

// GetObjectA writes a whole BITMAP or nothing.
TEST_F(Bounds, GetObjectAtTheSizeOfABitmap) {
    HMODULE module = LoadLibraryExA(FIXTURE_MODULE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    HBITMAP bitmap = LoadBitmapA(module, "RED");
    ASSERT_NE(bitmap, nullptr);
    for (size_t size : {sizeof(BITMAP) - 1, sizeof(BITMAP), sizeof(BITMAP) + 1}) {
        Exact buffer(size);
        bool fits = size >= sizeof(BITMAP);
        EXPECT_EQ(GetObjectA(bitmap, static_cast<int>(size), buffer.data()),
                  fits ? int(sizeof(BITMAP)) : 0)
            << size;
        if (!fits) {
            EXPECT_EQ(buffer.all(), buffer.expect("")) << size;
        }
        if (size > sizeof(BITMAP)) {
            EXPECT_EQ(buffer.data()[sizeof(BITMAP)], '#');
        }
    }
    DeleteObject(bitmap);
    FreeLibrary(module);
}

std::string printed(HWND root) {
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    hostwin_print_window_tree(root, out);
    std::fclose(out);
    std::string s(text, size);
    std::free(text);
    return s;
}

// The printer reads class names into 256 bytes, room for the longest name
// a class may have (255; longer ones are refused), and item texts into 1024
// with room for 1023 characters: longer texts print cut to that.
TEST_F(Bounds, WindowTreePrintsWhatItsBuffersHold) {
    for (size_t length : {size_t(254), size_t(255)}) {
        std::string name = pattern(length, 'C');
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = name.c_str();
        ASSERT_NE(RegisterClassA(&wc), 0) << length;
        HWND hwnd = CreateWindowExA(0, name.c_str(), "", WS_CHILD, 0, 0, 10, 10, owner, nullptr,
                                    nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr) << length;
        EXPECT_EQ(printed(hwnd).substr(0, length + 4), name + " #0 ") << length;
        DestroyWindow(hwnd);
        UnregisterClassA(name.c_str(), GetModuleHandleA(nullptr));
    }

    HWND tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD, 0, 0, 100, 100, owner, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(tree, nullptr);
    struct Item {
        size_t length, printed;
    } items[] = {{1021, 1021}, {1022, 1022}, {1023, 1023}, {1024, 1023}, {1025, 1023}};
    for (const Item& it : items) {
        std::string text = pattern(it.length);
        TVINSERTSTRUCTA insert = {};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = &text[0];
        ASSERT_NE(send(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)), 0);
    }
    std::vector<std::string> lines, expected;
    std::string dump = printed(tree);
    for (size_t at = dump.find("- \""); at != std::string::npos; at = dump.find("- \"", at + 1))
        lines.push_back(dump.substr(at, dump.find('\n', at) - at));
    for (const Item& it : items)
        expected.push_back("- \"" + pattern(it.printed) + "\" (level 0, image 0)");
    EXPECT_EQ(lines, expected);
    DestroyWindow(tree);
}

} // namespace
