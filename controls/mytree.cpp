#include "ctlkit.h"

#include "child.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

extern CTLKIT_API const char TreeViewClass[] = "SysTreeView32";
extern CTLKIT_API const char TreeViewCaption[] = "Tree View";

namespace {

// TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN with
// TVIF_DI_SETITEM and the three bits above it, as the control has always
// been given it.
const UINT insertMask = 0xF063;

const DWORD treeStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES |
                        TVS_LINESATROOT | TVS_SHOWSELALWAYS;

} // namespace

// The tree has no control identifier: 0 goes in the menu argument.
void myTree::DrawMe() {
    hWnd = CreateChild(TreeViewClass, TreeViewCaption, treeStyle, x, y, width, height, ownerHWND, 0,
                       hInstance);
}

// The image list SetImage installed is the tree's to release, once the
// window that draws from it is gone.
void myTree::Destroy() {
    SendMessageA(hWnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    HIMAGELIST images =
        reinterpret_cast<HIMAGELIST>(SendMessageA(hWnd, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
    DestroyWindow(hWnd);
    ImageList_Destroy(images);
    hWnd = nullptr;
}

void myTree::MoveMe(int newX, int newY, int newWidth, int newHeight) {
    MoveWindow(hWnd, newX, newY, newWidth, newHeight, TRUE);
}

void myTree::NewOwnerHWND(HWND owner) {
    ownerHWND = owner;
}

void myTree::Reset() {
    SendMessageA(hWnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
}

HTREEITEM myTree::GetSel() {
    return reinterpret_cast<HTREEITEM>(SendMessageA(hWnd, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

// Also deletes every item beneath; TVI_ROOT deletes all.
void myTree::DeleteEntry(HTREEITEM item) {
    SendMessageA(hWnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
}

// Inserts among the parent's children in the order of their texts.
HTREEITEM myTree::InsertTreeItem(HWND, HTREEITEM parent, const char* text, int size, int image,
                                 int children) {
    if (!text) text = ""; // a null text inserts an empty one
    // The caller's size, unless it is too small for the text (the copy would
    // cut it or overrun) or too large to allocate: then the text's own.
    int needed = static_cast<int>(std::strlen(text)) + 1;
    std::unique_ptr<char[]> copy(size > needed ? new (std::nothrow) char[size] : nullptr);
    if (!copy) {
        size = needed;
        copy.reset(new char[needed]);
    }
    std::memcpy(copy.get(), text, needed);

    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_SORT;
    insert.item.mask = insertMask;
    insert.item.pszText = copy.get();
    insert.item.cchTextMax = size;
    insert.item.iImage = image;
    insert.item.iSelectedImage = image;
    insert.item.cChildren = children;
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(hWnd, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

namespace {

// A text that fills the buffer comes with no terminator, as the whole
// characters that fit. The terminator in the last byte must not leave part
// of a UTF-8 character before it.
void endOnCharacter(std::vector<char>& text) {
    text.back() = '\0';
    if (GetACP() != CP_UTF8) return;
    size_t end = std::strlen(text.data()), lead = end;
    while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead == 0) return;
    auto c = static_cast<unsigned char>(text[lead - 1]);
    size_t needed = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (end - (lead - 1) < needed) text[lead - 1] = '\0';
}

} // namespace

// At most 1023 bytes: a longer text fills the buffer, and not every
// control ends it with a NUL, so the buffer is ended here.
apstring myTree::GetTreeText(HWND, HTREEITEM item) {
    std::vector<char> text(1024, '\0');
    TVITEMA request = {};
    request.mask = TVIF_TEXT;
    request.hItem = item;
    request.pszText = text.data();
    request.cchTextMax = static_cast<int>(text.size());
    SendMessageA(hWnd, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&request));
    endOnCharacter(text);
    return apstring(text.data());
}

// One 16x16 list from three bitmaps of `module`, set as both the normal and
// the state image list. A name the module lacks gives the index -1.
bool myTree::SetImage(HWND, HINSTANCE module, apstring name1, int& index1, apstring name2,
                      int& index2, apstring name3, int& index3) {
    HIMAGELIST images = ImageList_Create(16, 16, ILC_MASK, 3, 0);
    if (!images) return false;
    const apstring* names[] = {&name1, &name2, &name3};
    int* indices[] = {&index1, &index2, &index3};
    for (int k = 0; k < 3; ++k) {
        HBITMAP bitmap = LoadBitmapA(module, names[k]->c_str());
        *indices[k] = ImageList_Add(images, bitmap, nullptr);
        DeleteObject(bitmap); // the list holds its own copy
    }
    LRESULT replaced =
        SendMessageA(hWnd, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    SendMessageA(hWnd, TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(images));
    // The replaced list was also the state list; it is released once, here.
    ImageList_Destroy(reinterpret_cast<HIMAGELIST>(replaced));
    // Without a window nothing holds the new list.
    if (SendMessageA(hWnd, TVM_GETIMAGELIST, TVSIL_NORMAL, 0) != reinterpret_cast<LRESULT>(images))
        ImageList_Destroy(images);
    return true;
}
