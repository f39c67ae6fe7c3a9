/* Generic-text names of the C library, as the platform's header maps them
   when neither _UNICODE nor _MBCS is defined: _T("x") is "x", _TCHAR is
   char, and the _tcs functions are the str ones. */
#ifndef HOSTWIN_TCHAR_H
#define HOSTWIN_TCHAR_H

#include "hostwin/windef.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef char _TCHAR;
typedef char _TSCHAR;
typedef unsigned char _TUCHAR;

#define __T(x) x
#define _T(x) __T(x)
#define _TEXT(x) __T(x)

#define _tmain main
#define _tWinMain WinMain
#define _tcslen strlen
#define _tcscpy strcpy
#define _tcsncpy strncpy
#define _tcscat strcat
#define _tcsncat strncat
#define _tcscmp strcmp
#define _tcsncmp strncmp
#define _tcschr strchr
#define _tcsrchr strrchr
#define _tcsstr strstr
#define _tcstol strtol
#define _tcstoul strtoul
#define _ttoi atoi
#define _tprintf printf
#define _ftprintf fprintf
#define _stprintf sprintf

#endif
