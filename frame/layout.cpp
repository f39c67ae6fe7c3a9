// Record layouts of the 32-bit interface, checked when that build compiles.
#include "ctlkit.h"

#include <cstddef>

#if defined(_WIN32) && !defined(_WIN64)
#define AT(type, field, offset) static_assert(offsetof(type, field) == offset, #type "::" #field)
#define SIZE(type, bytes) static_assert(sizeof(type) == bytes, "sizeof " #type)

SIZE(BOX, 16);
AT(BOX, first, 0);
AT(BOX, second, 4);
AT(BOX, third, 8);
AT(BOX, fourth, 12);

SIZE(apstring, 12);
AT(apstring, count, 0);
AT(apstring, capacity, 4);
AT(apstring, chars, 8);

SIZE(intvector, 8);
AT(intvector, count, 0);
AT(intvector, items, 4);

SIZE(myButton, 44);
AT(myButton, caption, 0);
AT(myButton, x, 12);
AT(myButton, y, 16);
AT(myButton, width, 20);
AT(myButton, height, 24);
AT(myButton, ownerHWND, 28);
AT(myButton, hInstance, 32);
AT(myButton, hWnd, 36);
AT(myButton, controlId, 40);

SIZE(myStatic, 48);
AT(myStatic, caption, 0);
AT(myStatic, x, 12);
AT(myStatic, ownerHWND, 28);
AT(myStatic, hWnd, 36);
AT(myStatic, controlId, 40);
AT(myStatic, styleBits, 44);

SIZE(textedit, 40);
AT(textedit, multiline, 0);
AT(textedit, x, 4);
AT(textedit, y, 8);
AT(textedit, width, 12);
AT(textedit, height, 16);
AT(textedit, ownerHWND, 20);
AT(textedit, hInstance, 24);
AT(textedit, hWnd, 28);
AT(textedit, controlId, 32);
AT(textedit, disabled, 36);

SIZE(myProgress, 44);
AT(myProgress, step, 0);
AT(myProgress, position, 4);
AT(myProgress, rangeMax, 8);
AT(myProgress, x, 12);
AT(myProgress, y, 16);
AT(myProgress, width, 20);
AT(myProgress, height, 24);
AT(myProgress, ownerHWND, 28);
AT(myProgress, hInstance, 32);
AT(myProgress, hWnd, 36);
AT(myProgress, controlId, 40);

SIZE(listbox, 56);
AT(listbox, caption, 0);
AT(listbox, x, 12);
AT(listbox, y, 16);
AT(listbox, width, 20);
AT(listbox, height, 24);
AT(listbox, ownerHWND, 28);
AT(listbox, hInstance, 32);
AT(listbox, hWnd, 36);
AT(listbox, entryKeys, 40);
AT(listbox, reserved, 48);
AT(listbox, controlId, 52);

SIZE(myTree, 28);
AT(myTree, x, 0);
AT(myTree, y, 4);
AT(myTree, width, 8);
AT(myTree, height, 12);
AT(myTree, ownerHWND, 16);
AT(myTree, hInstance, 20);
AT(myTree, hWnd, 24);

SIZE(CRegistryManager, 4);
AT(CRegistryManager, rootKey, 0);
#endif
