// notes: short notes sorted into a fixed tree of categories and kept in the
// settings store. The window's logic is here, so that a test can drive the
// window with messages; main.cpp makes the window and runs the loop.
#ifndef CTLKIT_NOTES_H
#define CTLKIT_NOTES_H

#include <ctlkit.h>

#include <cstdio>

// Below HKEY_LOCAL_MACHINE. Each category has a key of its own
// ("Software\ctlkit-notes\Work\Meetings") holding "Next", the number the
// next note gets, and a text "NoteN" for each note N. This key also holds
// "Category", the category shown last.
extern const char NotesKey[];

// Notes are numbered from 1 to NotesMaxNumber. A "Next" outside 1 to
// NotesMaxNumber + 1 (from another program) gives no new note: Add refuses
// and says so, and only the notes up to NotesMaxNumber are shown.
const int NotesMaxNumber = 9999;

// The longest note the edit field takes. A longer text in the store (from
// another program) is left alone: it is not shown, and nothing here
// changes it.
const int NotesMaxText = 1000;

// The controls' identifiers, for GetDlgItem. The tree has none.
enum NotesControlId {
    NotesListId = 101,
    NotesTextId,
    NotesAddId,
    NotesDeleteId,
    NotesStatusId,
};

// Makes the window, hidden, showing the category shown last (else the
// first). One notes window at a time. Null when a window could not be made.
HWND CreateNotesWindow(HINSTANCE instance);

// Runs the thread's message loop until the window is closed; answers the
// exit code that WM_QUIT carries.
int RunMessageLoop();

// Writes every stored note, one "category: text" line each, in the order of
// the tree and, within a category, the order they were added in.
void PrintNotes(std::FILE* out);

#endif
