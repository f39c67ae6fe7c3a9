// The library's own buffers at their edges: myTree::GetTreeText's 1024
// bytes fed by an owner's answer through the tree's 260-byte request, and
// textedit::GetContents around the 16-bit size word of EM_GETLINE.
#include "bounds.h"

#include <vector>

namespace {

// How the owner answers TVN_GETDISPINFOA.
struct Answer {
    enum { Copy, Fill, Point } how;
    std::string text;
    int offered = 0; // the cchTextMax the tree asked with
} answer;

LRESULT CALLBACK answeringOwner(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* info = reinterpret_cast<NMTVDISPINFOA*>(lParam);
    if (message != WM_NOTIFY || info->hdr.code != TVN_GETDISPINFOA)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    answer.offered = info->item.cchTextMax;
    size_t room = static_cast<size_t>(info->item.cchTextMax);
    switch (answer.how) {
    case Answer::Copy: // as much as fits, terminated
        std::strncpy(info->item.pszText, answer.text.c_str(), room - 1);
        info->item.pszText[room - 1] = '\0';
        break;
    case Answer::Fill: // every byte offered, no terminator
        std::memcpy(info->item.pszText, answer.text.data(), room);
        break;
    case Answer::Point: // a text of the owner's own
        info->item.pszText = &answer.text[0];
        break;
    }
    return 0;
}

class TreeBounds : public Bounds {
protected:
    void SetUp() override {
        Bounds::SetUp();
        replaceOwner(answeringOwner);
        tree.x = tree.y = 0;
        tree.width = tree.height = 200;
        tree.ownerHWND = owner;
        tree.hInstance = nullptr;
        tree.DrawMe();
        ASSERT_NE(tree.hWnd, nullptr);
    }
    void TearDown() override {
        tree.Destroy();
        Bounds::TearDown();
    }
    // An item whose text the owner gives each time it is asked.
    HTREEITEM callbackItem() {
        TVINSERTSTRUCTA insert = {};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = LPSTR_TEXTCALLBACKA;
        return reinterpret_cast<HTREEITEM>(
            SendMessageA(tree.hWnd, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    }
    myTree tree{};
};

// The tree asks with a buffer of 260 bytes: an answer written into it is
// read up to its last byte and no further, terminated or not. An answer
// the owner points to is its own length, and the library's read keeps the
// first 1023 characters.
TEST_F(TreeBounds, OwnerTextsAroundTheTreesAndTheLibrarysBuffers) {
    struct Case {
        const char* what;
        decltype(Answer::how) how;
        size_t length, read;
    } cases[] = {
        {"written, 258", Answer::Copy, 258, 258},
        {"written, 259: the whole buffer", Answer::Copy, 259, 259},
        {"written, 260: cut", Answer::Copy, 260, 259},
        {"260 without terminator", Answer::Fill, 260, 259},
        {"pointed to, 259", Answer::Point, 259, 259},
        {"pointed to, 260", Answer::Point, 260, 260},
        {"pointed to, 1022", Answer::Point, 1022, 1022},
        {"pointed to, 1023", Answer::Point, 1023, 1023},
        {"pointed to, 1024", Answer::Point, 1024, 1023},
        {"pointed to, 1025", Answer::Point, 1025, 1023},
    };
    HTREEITEM item = callbackItem();
    ASSERT_NE(item, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer.how = c.how;
        answer.text = pattern(c.length);
        answer.offered = 0;
        EXPECT_EQ(str(tree.GetTreeText(nullptr, item)), pattern(c.read));
        EXPECT_EQ(answer.offered, 260);
    }
}

class EditBounds : public Bounds {
protected:
    textedit make(bool multiline) {
        textedit field{};
        field.multiline = multiline;
        field.width = 300;
        field.height = 100;
        field.ownerHWND = owner;
        field.DrawMe();
        EXPECT_NE(field.hWnd, nullptr);
        return field;
    }
};

// Up to 65535 characters the first line comes through EM_GETLINE, whose
// size word says the room; beyond, from the window text. Either way it
// comes whole. (The library's multi-line field wraps at its width, so only
// a single-line field has a first line that long.)
TEST_F(EditBounds, FirstLinesAroundTheSizeWord) {
    for (size_t length : {size_t(65534), size_t(65535), size_t(65536), size_t(65537)}) {
        SCOPED_TRACE(length);
        textedit field = make(false);
        std::string line = pattern(length);
        SetWindowTextA(field.hWnd, line.c_str());
        EXPECT_EQ(str(field.GetContents()), line);
        DestroyWindow(field.hWnd);
    }
}

} // namespace
