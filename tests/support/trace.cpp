#include "trace.h"

#include <algorithm>
#include <cstdio>

namespace {

// The thread's live Traces, oldest first, and the hooks they share.
thread_local std::vector<Trace*> live;
thread_local HHOOK cbt = nullptr, callWnd = nullptr;

std::string describe(UINT message, WPARAM wParam, LPARAM lParam, bool anyLParam) {
    char args[64];
    if (anyLParam)
        std::snprintf(args, sizeof args, "(%#llx, *)", static_cast<unsigned long long>(wParam));
    else
        std::snprintf(args, sizeof args, "(%#llx, %#llx)", static_cast<unsigned long long>(wParam),
                      static_cast<unsigned long long>(lParam));
    return MessageName(message) + args;
}

} // namespace

Trace::Trace() {
    if (live.empty()) {
        cbt = SetWindowsHookExA(WH_CBT, Trace::cbtHook, nullptr, GetCurrentThreadId());
        callWnd =
            SetWindowsHookExA(WH_CALLWNDPROC, Trace::callWndHook, nullptr, GetCurrentThreadId());
    }
    live.push_back(this);
}

Trace::~Trace() {
    live.erase(std::find(live.begin(), live.end(), this));
    if (live.empty()) {
        UnhookWindowsHookEx(callWnd);
        UnhookWindowsHookEx(cbt);
    }
}

LRESULT CALLBACK Trace::cbtHook(int code, WPARAM wParam, LPARAM lParam) {
    for (Trace* current : live) current->recordCbt(code, wParam, lParam);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK Trace::callWndHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const CWPSTRUCT* m = reinterpret_cast<CWPSTRUCT*>(lParam);
        for (Trace* current : live)
            current->sent_.push_back(Sent{m->hwnd, m->message, m->wParam, m->lParam});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void Trace::recordCbt(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        Creation c;
        c.hwnd = reinterpret_cast<HWND>(wParam);
        if (HIWORD(reinterpret_cast<ULONG_PTR>(cs->lpszClass)) == 0)
            c.className = "#" + std::to_string(LOWORD(reinterpret_cast<ULONG_PTR>(cs->lpszClass)));
        else
            c.className = cs->lpszClass;
        c.windowName = cs->lpszName ? cs->lpszName : "";
        c.style = static_cast<DWORD>(cs->style);
        c.exStyle = cs->dwExStyle;
        c.x = cs->x;
        c.y = cs->y;
        c.cx = cs->cx;
        c.cy = cs->cy;
        c.parent = cs->hwndParent;
        c.menu = cs->hMenu;
        c.instance = cs->hInstance;
        c.param = cs->lpCreateParams;
        creations_.push_back(c);
    } else if (code == HCBT_DESTROYWND) {
        destructions_.push_back(reinterpret_cast<HWND>(wParam));
    } else if (code == HCBT_SETFOCUS) {
        handovers_.push_back(
            {code, reinterpret_cast<HWND>(wParam), reinterpret_cast<HWND>(lParam)});
    } else if (code == HCBT_ACTIVATE) {
        handovers_.push_back({code, reinterpret_cast<HWND>(wParam),
                              reinterpret_cast<CBTACTIVATESTRUCT*>(lParam)->hWndActive});
    }
}

std::vector<Sent> Trace::sentTo(HWND hwnd) const {
    std::vector<Sent> out;
    for (const Sent& s : sent_)
        if (s.hwnd == hwnd) out.push_back(s);
    return out;
}

std::vector<Sent> Trace::sentTo(HWND hwnd, UINT message) const {
    std::vector<Sent> out;
    for (const Sent& s : sent_)
        if (s.hwnd == hwnd && s.message == message) out.push_back(s);
    return out;
}

void Trace::clear() {
    creations_.clear();
    destructions_.clear();
    handovers_.clear();
    sent_.clear();
}

testing::AssertionResult Matches(const std::vector<Sent>& got, const std::vector<Want>& want) {
    size_t n = got.size() < want.size() ? got.size() : want.size();
    for (size_t i = 0; i < n; ++i) {
        const Sent& g = got[i];
        const Want& w = want[i];
        if (g.message != w.message || g.wParam != w.wParam ||
            (!w.anyLParam && g.lParam != w.lParam))
            return testing::AssertionFailure()
                   << "row " << i << ": expected "
                   << describe(w.message, w.wParam, w.lParam, w.anyLParam) << ", got "
                   << describe(g.message, g.wParam, g.lParam, false);
    }
    if (got.size() != want.size()) {
        testing::AssertionResult r = testing::AssertionFailure();
        r << "expected " << want.size() << " messages, got " << got.size();
        if (got.size() > n)
            r << "; first extra: " << describe(got[n].message, got[n].wParam, got[n].lParam, false);
        else
            r << "; first missing: "
              << describe(want[n].message, want[n].wParam, want[n].lParam, want[n].anyLParam);
        return r;
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult Matches(const std::vector<Sent>& got, std::initializer_list<Want> want) {
    return Matches(got, std::vector<Want>(want));
}

std::string MessageName(UINT message) {
    struct Name {
        UINT message;
        const char* name;
    };
    static const Name names[] = {
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
        {WM_CANCELMODE, "WM_CANCELMODE"},
        {WM_NCACTIVATE, "WM_NCACTIVATE"},
        {WM_QUERYNEWPALETTE, "WM_QUERYNEWPALETTE"},
        {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
        {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"},
        {WM_SETTEXT, "WM_SETTEXT"},
        {WM_GETTEXT, "WM_GETTEXT"},
        {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
        {WM_NCCREATE, "WM_NCCREATE"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_NOTIFY, "WM_NOTIFY"},
        {WM_PAINT, "WM_PAINT"},
        {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
        {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
        {EM_GETSEL, "EM_GETSEL"},
        {EM_SETSEL, "EM_SETSEL"},
        {EM_GETLINECOUNT, "EM_GETLINECOUNT"},
        {EM_LINEINDEX, "EM_LINEINDEX"},
        {EM_LINELENGTH, "EM_LINELENGTH"},
        {EM_REPLACESEL, "EM_REPLACESEL"},
        {EM_GETLINE, "EM_GETLINE"},
        {EM_LIMITTEXT, "EM_LIMITTEXT"},
        {LB_ADDSTRING, "LB_ADDSTRING"},
        {LB_INSERTSTRING, "LB_INSERTSTRING"},
        {LB_DELETESTRING, "LB_DELETESTRING"},
        {LB_RESETCONTENT, "LB_RESETCONTENT"},
        {LB_GETCOUNT, "LB_GETCOUNT"},
        {LB_GETTEXT, "LB_GETTEXT"},
        {LB_GETTEXTLEN, "LB_GETTEXTLEN"},
        {PBM_SETRANGE, "PBM_SETRANGE"},
        {PBM_SETPOS, "PBM_SETPOS"},
        {PBM_DELTAPOS, "PBM_DELTAPOS"},
        {PBM_SETSTEP, "PBM_SETSTEP"},
        {PBM_STEPIT, "PBM_STEPIT"},
        {PBM_SETRANGE32, "PBM_SETRANGE32"},
        {PBM_GETRANGE, "PBM_GETRANGE"},
        {PBM_GETPOS, "PBM_GETPOS"},
        {TVM_INSERTITEMA, "TVM_INSERTITEMA"},
        {TVM_DELETEITEM, "TVM_DELETEITEM"},
        {TVM_GETCOUNT, "TVM_GETCOUNT"},
        {TVM_SETIMAGELIST, "TVM_SETIMAGELIST"},
        {TVM_GETIMAGELIST, "TVM_GETIMAGELIST"},
        {TVM_GETNEXTITEM, "TVM_GETNEXTITEM"},
        {TVM_SELECTITEM, "TVM_SELECTITEM"},
        {TVM_GETITEMA, "TVM_GETITEMA"},
        {TVM_SETITEMA, "TVM_SETITEMA"},
    };
    for (const Name& n : names)
        if (n.message == message) return n.name;
    char hex[16];
    std::snprintf(hex, sizeof hex, "%#x", message);
    return hex;
}
