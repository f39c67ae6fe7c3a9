// Message boxes show nothing on the host: the caption and text go to the
// standard error as one line, and the box answers its default button.
#include <windows.h>

#include <cstdio>

namespace {

struct Buttons {
    int count;
    int ids[3];
};

// The buttons of each MB_ type, in the order the platform lays them out.
constexpr Buttons layouts[] = {
    {1, {IDOK}},                             // MB_OK
    {2, {IDOK, IDCANCEL}},                   // MB_OKCANCEL
    {3, {IDABORT, IDRETRY, IDIGNORE}},       // MB_ABORTRETRYIGNORE
    {3, {IDYES, IDNO, IDCANCEL}},            // MB_YESNOCANCEL
    {2, {IDYES, IDNO}},                      // MB_YESNO
    {2, {IDRETRY, IDCANCEL}},                // MB_RETRYCANCEL
    {3, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}}, // MB_CANCELTRYCONTINUE
};

} // namespace

// An unknown type is taken as MB_OK, a default button beyond the last as
// the first, as the platform falls back.
int WINAPI MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "Error", text ? text : "");
    std::fflush(stderr);
    UINT kind = type & MB_TYPEMASK;
    const Buttons& b = layouts[kind < sizeof layouts / sizeof *layouts ? kind : MB_OK];
    int which = static_cast<int>((type & MB_DEFMASK) >> 8);
    return b.ids[which < b.count ? which : 0];
}
