#include "ctlkit.h"

#include "child.h"

#include <vector>

// Unsorted, so lines keep the order in which they were added.
void listbox::DrawMe() {
    hWnd = CreateChild("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, x, y, width,
                       height, ownerHWND, controlId, hInstance);
}

int listbox::Move(int newX, int newY, int newWidth, int newHeight) {
    return MoveWindow(hWnd, newX, newY, newWidth, newHeight, TRUE);
}

void listbox::Add(int entry, const apstring& text) {
    entryKeys.resize(entryKeys.length() + 1);
    entryKeys[entryKeys.length() - 1] = entry;
    SendMessageA(hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool listbox::IsValidEntry(int entry) {
    bool held = false;
    for (int k = 0; k < entryKeys.length(); ++k)
        if (entryKeys[k] == entry) held = true;
    return held;
}

// The entry number names the line's position; the last number takes the
// place of the removed one.
void listbox::RemoveEntry(int entry) {
    if (!IsValidEntry(entry)) return;
    for (int k = 0; k < entryKeys.length(); ++k) {
        if (entryKeys[k] == entry) {
            entryKeys[k] = entryKeys[entryKeys.length() - 1];
            break;
        }
    }
    entryKeys.resize(entryKeys.length() - 1);
    SendMessageA(hWnd, LB_DELETESTRING, entry, 0);
}

// The line at the position the entry number names, read whole; empty when
// the list has no line there. A number not held gives the caption.
apstring listbox::EntryText(int entry) {
    if (!IsValidEntry(entry)) return caption;
    LRESULT length =
        SendMessageA(hWnd, LB_GETTEXTLEN, entry, 0); // sizes the read: no line is too long
    if (length < 0) return apstring();               // LB_ERR: no line at that position
    std::vector<char> line(length + 1, '\0');
    SendMessageA(hWnd, LB_GETTEXT, entry, reinterpret_cast<LPARAM>(line.data()));
    return apstring(line.data());
}
