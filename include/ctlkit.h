// ctlkit: record-style wrappers around the standard controls, a registry
// manager, BOX and the counted string apstring. The one header a client
// includes; the client also compiles its own copy of apstring and intvector
// (the ctlkit::ctlkit CMake target adds their sources).
#ifndef CTLKIT_H
#define CTLKIT_H

// The library's version. The build reads it from here; ctlkit.dll carries it
// in its version resource and libctlkit.so in its name (libctlkit.so.1).
#define CTLKIT_VERSION_MAJOR 1
#define CTLKIT_VERSION_MINOR 0
#define CTLKIT_VERSION_PATCH 0
#define CTLKIT_VERSION "1.0.0"

#include <windows.h>
#include <commctrl.h>

#include "apstring.h"
#include "intvector.h"

#if defined(_WIN32) && defined(CTLKIT_STATIC)
#define CTLKIT_API
#elif defined(_WIN32)
#if defined(CTLKIT_BUILDING)
#define CTLKIT_API __declspec(dllexport)
#else
#define CTLKIT_API __declspec(dllimport)
#endif
#else
#define CTLKIT_API __attribute__((visibility("default")))
#endif

// Four caller-defined integers; CopyBOX copies source into target.
struct BOX {
    int first;
    int second;
    int third;
    int fourth;
};

CTLKIT_API void CopyBOX(BOX& target, BOX& source);

// Push button: class "BUTTON", text `caption`, style WS_CHILD | WS_VISIBLE.
class myButton {
public:
    apstring caption;
    int x;
    int y;
    int width;
    int height;
    HWND ownerHWND;
    HINSTANCE hInstance;
    HWND hWnd;
    int controlId;

    CTLKIT_API void DrawMe();
    CTLKIT_API void Destroy();
    CTLKIT_API void NewOwnerHWND(HWND owner);
};

// Static label: class "STATIC", style WS_CHILD | WS_VISIBLE | styleBits.
class myStatic {
public:
    apstring caption;
    int x;
    int y;
    int width;
    int height;
    HWND ownerHWND;
    HINSTANCE hInstance;
    HWND hWnd;
    int controlId;
    DWORD styleBits;

    CTLKIT_API void DrawMe();
};

// Bordered edit field, single- or multi-line, optionally created disabled.
class textedit {
public:
    bool multiline;
    int x;
    int y;
    int width;
    int height;
    HWND ownerHWND;
    HINSTANCE hInstance;
    HWND hWnd;
    int controlId;
    bool disabled;

    CTLKIT_API void DrawMe();
    CTLKIT_API apstring GetContents(); // the first line
    CTLKIT_API void SetContents(const apstring& text, int ignored);
};

// Progress bar from 0 to rangeMax (low 16 bits); `position` is the
// library's own tally, advanced by `step` per step.
class myProgress {
public:
    int step;
    int position;
    int rangeMax;
    int x;
    int y;
    int width;
    int height;
    HWND ownerHWND;
    HINSTANCE hInstance;
    HWND hWnd;
    int controlId;

    CTLKIT_API void DrawMe();
    CTLKIT_API void Destroy();
    CTLKIT_API void DoMultipleInc(int steps);

private:
    // Only DrawMe calls these; they are not exported.
    void SetRange(int maximum);
    void ResetPosition();
};

// List box whose lines are addressed by entry numbers that also serve as
// their positions; `entryKeys` holds the numbers added and not removed.
class listbox {
public:
    apstring caption; // returned by EntryText for a number not held
    int x;
    int y;
    int width;
    int height;
    HWND ownerHWND;
    HINSTANCE hInstance;
    HWND hWnd;
    intvector entryKeys;
    int reserved;
    int controlId;

    CTLKIT_API void DrawMe();
    CTLKIT_API int Move(int x, int y, int width, int height);
    CTLKIT_API void Add(int entry, const apstring& text);
    CTLKIT_API void RemoveEntry(int entry);
    CTLKIT_API apstring EntryText(int entry);

private:
    CTLKIT_API bool IsValidEntry(int entry);
};

// The window class and text that myTree::DrawMe passes to window creation.
extern CTLKIT_API const char TreeViewClass[];
extern CTLKIT_API const char TreeViewCaption[];

// Tree view with lines, buttons and item images; siblings kept sorted.
class myTree {
public:
    int x;
    int y;
    int width;
    int height;
    HWND ownerHWND;
    HINSTANCE hInstance;
    HWND hWnd;

    CTLKIT_API void DrawMe();
    CTLKIT_API void Destroy();
    CTLKIT_API void MoveMe(int x, int y, int width, int height);
    CTLKIT_API void NewOwnerHWND(HWND owner);
    CTLKIT_API void Reset();
    CTLKIT_API HTREEITEM GetSel();
    CTLKIT_API void DeleteEntry(HTREEITEM item);
    // The first argument is not used; every message goes to hWnd.
    CTLKIT_API HTREEITEM InsertTreeItem(HWND ignored, HTREEITEM parent, const char* text, int size,
                                        int image, int children);
    CTLKIT_API apstring GetTreeText(HWND ignored, HTREEITEM item);
    // Builds a 16x16 image list from three bitmaps of `module` and installs
    // it as the normal and the state list; false when no list was created.
    CTLKIT_API bool SetImage(HWND ignored, HINSTANCE module, apstring name1, int& index1,
                             apstring name2, int& index2, apstring name3, int& index3);
};

// Integers, strings and byte blocks under key paths below HKEY_LOCAL_MACHINE.
// Writes answer 1 or 0; reads answer the value or the caller's default.
class CRegistryManager {
public:
    HKEY rootKey;

    CTLKIT_API CRegistryManager();
    CTLKIT_API int WriteInt(const char* keyPath, const char* name, int value);
    CTLKIT_API int GetInt(const char* keyPath, const char* name, int defaultValue);
    // A null text deletes the value.
    CTLKIT_API int WriteString(const char* keyPath, const char* name, const char* text);
    // 1: the value is in buffer; 0: the default (cut to size - 1) is.
    CTLKIT_API int GetString(const char* keyPath, const char* name, const char* defaultText,
                             char* buffer, unsigned long size);
    CTLKIT_API int WriteByte(const char* keyPath, const char* name, unsigned int size, char* data);
    CTLKIT_API int GetByte(const char* keyPath, const char* name, unsigned long size, char* buffer);
};

#endif
