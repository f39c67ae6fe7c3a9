// What the rest of hostwin asks of global memory.
#ifndef HOSTWIN_KERNEL32_GLOBAL_H
#define HOSTWIN_KERNEL32_GLOBAL_H

#include <windows.h>

#include <string>

namespace hostwin {

// The block now belongs to the system (the clipboard), which frees it: it is
// no longer counted among the program's live blocks.
void giveToSystem(HGLOBAL memory);
// The block's bytes; false for a handle that names no block.
bool globalBytes(HGLOBAL memory, std::string& bytes);
// A new moveable block of the system's holding the bytes, or null.
HGLOBAL systemBlock(const std::string& bytes);

} // namespace hostwin

#endif
