/* Host-only facilities of hostwin for tests and tools; not part of the
   platform's interface, so portable code includes this only on the host. */
#ifndef HOSTWIN_HOSTWIN_H
#define HOSTWIN_HOSTWIN_H

#include <stdio.h>

#include "../windows.h"

/* Live resources, so that tests can prove nothing is left behind. */
HOSTWIN_API size_t hostwin_live_windows(void);
HOSTWIN_API size_t hostwin_live_gdi_objects(void);
HOSTWIN_API size_t hostwin_live_image_lists(void);
HOSTWIN_API size_t hostwin_loaded_modules(void);
HOSTWIN_API size_t hostwin_open_keys(void);
/* Global and local memory blocks the program holds (not those it gave the
   clipboard). */
HOSTWIN_API size_t hostwin_live_global_blocks(void);

/* The registry's limits on names, as Wine takes them: one key name of at
   most 256 characters, one value name of at most 16383, and a sub-key path
   of at most 260 in one RegCreateKeyExA or RegOpenKeyExA call. */
#define HOSTWIN_MAX_KEY_NAME 256
#define HOSTWIN_MAX_VALUE_NAME 16383
#define HOSTWIN_MAX_KEY_PATH 260

/* The registry's predefined root keys, each listed once. */
typedef struct {
    HKEY handle;
    const char* name;      /* as the platform spells it: "HKEY_LOCAL_MACHINE" */
    const char* shortName; /* as commands write it: "HKLM" */
} hostwin_root_key;
/* The table of roots; *count (when not null) receives its length. */
HOSTWIN_API const hostwin_root_key* hostwin_root_keys(size_t* count);

/* This thread's registry changes until hostwin_registry_end form one
   transaction of the store: end(TRUE) commits them all, end(FALSE) or a
   failure discards them all. begin takes the store's write lock (creating the
   store if it is missing) or fails and starts nothing. Meanwhile the thread
   sees its own changes; other threads of the process wait for the end (about
   ten seconds, then ERROR_BUSY), and other processes see the store as it was
   and wait to write. A change that fails inside is undone alone and the
   transaction goes on; if the store itself ends the transaction (an I/O
   error, a full disk, a fork), every later call of the thread answers that
   failure until end, and end(TRUE) answers it too. A nested begin, or an end
   on a thread without one, answers ERROR_INVALID_FUNCTION and changes
   nothing. A thread that exits inside a transaction discards it. */
HOSTWIN_API LSTATUS hostwin_registry_begin(void);
HOSTWIN_API LSTATUS hostwin_registry_end(BOOL commit);

/* After a registry call of this thread that failed in the store itself,
   the store's path and what went wrong there, in words ("/home/u/.local/
   state/ctlkit/registry.db: database or disk is full"); "" otherwise. Valid
   until the thread's next registry call. */
HOSTWIN_API const char* hostwin_registry_problem(void);

/* The store's path as this process's last registry call found it (the
   environment names it; a link there is not followed); "" before the first
   call or when the environment names no place. So that a tool never writes
   over the store it reads. Valid until the thread calls this again. */
HOSTWIN_API const char* hostwin_registry_file(void);

/* A value as a walk of keys delivers it. */
typedef struct {
    const char* name;
    DWORD type;
    const BYTE* data;
    DWORD size;
} hostwin_value;
/* Called for each key of a walk: its path below the key walked ("" for that
   key itself, "A\B" below it), its values and its subkeys' names, in name
   order. Any answer but ERROR_SUCCESS ends the walk with that answer. What
   it is given lasts until it returns. The walk holds the store until then,
   so a registry call that the visitor makes (a Reg* call, a walk, begin or
   end) does nothing and answers ERROR_INVALID_FUNCTION at once, as a nested
   begin does: waiting would never end, and a retry cannot succeed, which
   ERROR_BUSY would suggest. The visitor decides what its walk does next.
   Closing a predefined key, which does nothing, still succeeds. Other
   threads' registry calls wait until the walk ends. */
typedef LSTATUS (*hostwin_key_visitor)(void* context, const char* path, const hostwin_value* values,
                                       size_t valueCount, const char* const* subKeys,
                                       size_t subKeyCount);
/* Visits the key and, when deep, every key below it, each before the keys
   below it, all in one read of the store: one consistent picture, however
   other programs change it meanwhile. Needs KEY_QUERY_VALUE and
   KEY_ENUMERATE_SUB_KEYS. */
HOSTWIN_API LSTATUS hostwin_registry_walk(HKEY key, BOOL deep, hostwin_key_visitor visit,
                                          void* context);

/* A module's resources: the bytes of one .res file inside the program or
   shared library that holds them (the code ctlkit_add_resources generates
   calls these as the module starts and ends). The module is the one whose
   memory holds the bytes. A damaged file is refused whole: FALSE, and the
   module gains nothing from it. */
HOSTWIN_API BOOL hostwin_register_resources(const void* res, size_t size);
HOSTWIN_API void hostwin_unregister_resources(const void* res);

/* A readable picture of a window and everything below it: class, id,
   geometry in the parent's client area, decoded style names, text, list
   lines, tree items with their levels and images, progress position. */
HOSTWIN_API void hostwin_print_window_tree(HWND root, FILE* out);

#endif
