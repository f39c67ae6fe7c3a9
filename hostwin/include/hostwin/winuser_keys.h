/* The keyboard: the thread's key state, the keys' own state, and keyboard
   input made by a program (keybd_event, SendInput). */
#ifndef HOSTWIN_WINUSER_KEYS_H
#define HOSTWIN_WINUSER_KEYS_H

#include "windef.h"

/* Virtual keys beside those of winuser.h */
#define VK_SELECT 0x29
#define VK_SNAPSHOT 0x2C
#define VK_HELP 0x2F
#define VK_LWIN 0x5B
#define VK_RWIN 0x5C
#define VK_APPS 0x5D
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F11 0x7A
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE
#define VK_PACKET 0xE7

/* The calling thread's key state, one byte per virtual key: 0x80 down,
   0x01 toggled (each press flips it). It changes, as on the platform, when
   the thread takes a keyboard message that input made (keybd_event,
   SendInput) out of its queue, and by SetKeyboardState; a keyboard message
   posted or sent by a program changes nothing. GetKeyState answers the
   byte as a SHORT: negative while down, bit 0 toggled; 0 for a key outside
   0 to 255. A null buffer fails. Pressing VK_SHIFT, VK_CONTROL or VK_MENU
   presses its left key too, and a left or right key presses the generic
   one. */
HOSTWIN_API SHORT WINAPI GetKeyState(int key);
HOSTWIN_API BOOL WINAPI GetKeyboardState(PBYTE state);
HOSTWIN_API BOOL WINAPI SetKeyboardState(LPBYTE state);
/* Whether the key is down now, for the input made so far: 0x8000 or 0. */
HOSTWIN_API SHORT WINAPI GetAsyncKeyState(int key);

/* Keyboard input, as if typed. The host has no foreground window of other
   programs: each key goes to the calling thread's focus window, or without
   one to its active window as WM_SYSKEYDOWN/WM_SYSKEYUP, and is dropped when
   the thread has neither. While Alt is down (and Control is not), and for
   F10, the messages are WM_SYSKEYDOWN/WM_SYSKEYUP with bit 29 set when Alt
   is down; releasing Alt itself is WM_KEYUP. lParam: repeat count 1, the
   given scan code in bits 16-23, KEYEVENTF_EXTENDEDKEY in bit 24, bit 30
   when the key was down already, bit 31 for a release. */
#define KEYEVENTF_EXTENDEDKEY 0x0001
#define KEYEVENTF_KEYUP 0x0002
#define KEYEVENTF_UNICODE 0x0004
#define KEYEVENTF_SCANCODE 0x0008
HOSTWIN_API void WINAPI keybd_event(BYTE key, BYTE scan, DWORD flags, ULONG_PTR extraInfo);

#define INPUT_MOUSE 0
#define INPUT_KEYBOARD 1
#define INPUT_HARDWARE 2
typedef struct tagMOUSEINPUT {
    LONG dx;
    LONG dy;
    DWORD mouseData;
    DWORD dwFlags;
    DWORD time;
    ULONG_PTR dwExtraInfo;
} MOUSEINPUT, *PMOUSEINPUT, *LPMOUSEINPUT;
typedef struct tagKEYBDINPUT {
    WORD wVk;
    WORD wScan;
    DWORD dwFlags;
    DWORD time;
    ULONG_PTR dwExtraInfo;
} KEYBDINPUT, *PKEYBDINPUT, *LPKEYBDINPUT;
typedef struct tagHARDWAREINPUT {
    DWORD uMsg;
    WORD wParamL;
    WORD wParamH;
} HARDWAREINPUT, *PHARDWAREINPUT, *LPHARDWAREINPUT;
typedef struct tagINPUT {
    DWORD type;
    union {
        MOUSEINPUT mi;
        KEYBDINPUT ki;
        HARDWAREINPUT hi;
    };
} INPUT, *PINPUT, *LPINPUT;
/* Takes the keyboard events in order, as keybd_event does, and answers how
   many it took. The host makes no mouse or hardware input and no
   KEYEVENTF_UNICODE keys: it stops at the first such event. A size other
   than sizeof(INPUT) takes nothing and fails with ERROR_INVALID_PARAMETER. */
HOSTWIN_API UINT WINAPI SendInput(UINT count, LPINPUT inputs, int size);

#endif
