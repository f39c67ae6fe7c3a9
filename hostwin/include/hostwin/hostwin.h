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

/* A readable picture of a window and everything below it: class, id,
   geometry in the parent's client area, decoded style names, text, list
   lines, tree items with their levels and images, progress position. */
HOSTWIN_API void hostwin_print_window_tree(HWND root, FILE* out);

#endif
