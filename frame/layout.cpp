// Record layouts of the interface, checked when the library compiles: the
// 32-bit one, and the 64-bit one of Windows x86_64 and of the Linux host.
#include "ctlkit.h"

#include <cstddef>

#if defined(_WIN32) && !defined(_WIN64)
#define WIDTH(narrow, wide) narrow
#elif defined(_WIN64) || defined(__LP64__)
#define WIDTH(narrow, wide) wide
#endif

#ifdef WIDTH
#define AT(type, field, narrow, wide)                                                              \
    static_assert(offsetof(type, field) == WIDTH(narrow, wide), #type "::" #field)
#define SIZE(type, narrow, wide) static_assert(sizeof(type) == WIDTH(narrow, wide), "sizeof " #type)

SIZE(BOX, 16, 16);
AT(BOX, first, 0, 0);
AT(BOX, second, 4, 4);
AT(BOX, third, 8, 8);
AT(BOX, fourth, 12, 12);

SIZE(apstring, 12, 16);
AT(apstring, count, 0, 0);
AT(apstring, capacity, 4, 4);
AT(apstring, chars, 8, 8);

SIZE(intvector, 8, 16);
AT(intvector, count, 0, 0);
AT(intvector, items, 4, 8);

SIZE(myButton, 44, 64);
AT(myButton, caption, 0, 0);
AT(myButton, x, 12, 16);
AT(myButton, y, 16, 20);
AT(myButton, width, 20, 24);
AT(myButton, height, 24, 28);
AT(myButton, ownerHWND, 28, 32);
AT(myButton, hInstance, 32, 40);
AT(myButton, hWnd, 36, 48);
AT(myButton, controlId, 40, 56);

SIZE(myStatic, 48, 64);
AT(myStatic, caption, 0, 0);
AT(myStatic, x, 12, 16);
AT(myStatic, ownerHWND, 28, 32);
AT(myStatic, hWnd, 36, 48);
AT(myStatic, controlId, 40, 56);
AT(myStatic, styleBits, 44, 60);

SIZE(textedit, 40, 56);
AT(textedit, multiline, 0, 0);
AT(textedit, x, 4, 4);
AT(textedit, y, 8, 8);
AT(textedit, width, 12, 12);
AT(textedit, height, 16, 16);
AT(textedit, ownerHWND, 20, 24);
AT(textedit, hInstance, 24, 32);
AT(textedit, hWnd, 28, 40);
AT(textedit, controlId, 32, 48);
AT(textedit, disabled, 36, 52);

SIZE(myProgress, 44, 64);
AT(myProgress, step, 0, 0);
AT(myProgress, position, 4, 4);
AT(myProgress, rangeMax, 8, 8);
AT(myProgress, x, 12, 12);
AT(myProgress, y, 16, 16);
AT(myProgress, width, 20, 20);
AT(myProgress, height, 24, 24);
AT(myProgress, ownerHWND, 28, 32);
AT(myProgress, hInstance, 32, 40);
AT(myProgress, hWnd, 36, 48);
AT(myProgress, controlId, 40, 56);

SIZE(listbox, 56, 80);
AT(listbox, caption, 0, 0);
AT(listbox, x, 12, 16);
AT(listbox, y, 16, 20);
AT(listbox, width, 20, 24);
AT(listbox, height, 24, 28);
AT(listbox, ownerHWND, 28, 32);
AT(listbox, hInstance, 32, 40);
AT(listbox, hWnd, 36, 48);
AT(listbox, entryKeys, 40, 56);
AT(listbox, reserved, 48, 72);
AT(listbox, controlId, 52, 76);

SIZE(myTree, 28, 40);
AT(myTree, x, 0, 0);
AT(myTree, y, 4, 4);
AT(myTree, width, 8, 8);
AT(myTree, height, 12, 12);
AT(myTree, ownerHWND, 16, 16);
AT(myTree, hInstance, 20, 24);
AT(myTree, hWnd, 24, 32);

SIZE(CRegistryManager, 4, 8);
AT(CRegistryManager, rootKey, 0, 0);
#endif
