// A readable picture of a window and its children, for people and for
// tests that want a clear failure: class, id, geometry, decoded styles,
// text, and what each standard control holds (list lines, tree items,
// progress position). Built only from the platform's public calls.
#include <hostwin/hostwin.h>

#include <commctrl.h>

#include <cstring>
#include <strings.h>
#include <string>
#include <vector>

namespace {

struct StyleBit {
    DWORD bits;
    DWORD mask; // bits that must equal `bits` (for enumerated fields)
    const char* name;
};

// A flag, or one value of a field the mask covers, by the name it is written with.
#define FLAG(bit) (StyleBit{bit, bit, #bit})
#define FIELD(value, mask) (StyleBit{value, mask, #value})

const StyleBit windowStyles[] = {
    FLAG(WS_POPUP),
    FLAG(WS_CHILD),
    FLAG(WS_MINIMIZE),
    FLAG(WS_VISIBLE),
    FLAG(WS_DISABLED),
    FLAG(WS_CLIPSIBLINGS),
    FLAG(WS_CLIPCHILDREN),
    FLAG(WS_MAXIMIZE),
    FLAG(WS_CAPTION),
    FIELD(WS_BORDER, WS_CAPTION),
    FIELD(WS_DLGFRAME, WS_CAPTION),
    FLAG(WS_VSCROLL),
    FLAG(WS_HSCROLL),
    FLAG(WS_SYSMENU),
    FLAG(WS_THICKFRAME),
};
// For top-level windows the two low bits mean boxes; for children, group and tab stop.
const StyleBit topLevelStyles[] = {FLAG(WS_MINIMIZEBOX), FLAG(WS_MAXIMIZEBOX)};
const StyleBit childStyles[] = {FLAG(WS_GROUP), FLAG(WS_TABSTOP)};

const StyleBit buttonStyles[] = {
    FIELD(BS_PUSHBUTTON, BS_TYPEMASK),
    FIELD(BS_DEFPUSHBUTTON, BS_TYPEMASK),
    FIELD(BS_CHECKBOX, BS_TYPEMASK),
    FIELD(BS_AUTOCHECKBOX, BS_TYPEMASK),
    FIELD(BS_RADIOBUTTON, BS_TYPEMASK),
    FIELD(BS_GROUPBOX, BS_TYPEMASK),
    FIELD(BS_AUTORADIOBUTTON, BS_TYPEMASK),
    FLAG(BS_MULTILINE),
    FLAG(BS_NOTIFY),
    FLAG(BS_FLAT),
};
const StyleBit staticStyles[] = {
    FIELD(SS_LEFT, SS_TYPEMASK),
    FIELD(SS_CENTER, SS_TYPEMASK),
    FIELD(SS_RIGHT, SS_TYPEMASK),
    FIELD(SS_ICON, SS_TYPEMASK),
    FIELD(SS_SIMPLE, SS_TYPEMASK),
    FIELD(SS_LEFTNOWORDWRAP, SS_TYPEMASK),
    FIELD(SS_BITMAP, SS_TYPEMASK),
    FLAG(SS_NOPREFIX),
    FLAG(SS_NOTIFY),
    FLAG(SS_CENTERIMAGE),
    FLAG(SS_SUNKEN),
};
const StyleBit editStyles[] = {
    FLAG(ES_CENTER),    FLAG(ES_RIGHT),    FLAG(ES_MULTILINE),   FLAG(ES_UPPERCASE),
    FLAG(ES_LOWERCASE), FLAG(ES_PASSWORD), FLAG(ES_AUTOVSCROLL), FLAG(ES_AUTOHSCROLL),
    FLAG(ES_NOHIDESEL), FLAG(ES_READONLY), FLAG(ES_WANTRETURN),  FLAG(ES_NUMBER),
};
const StyleBit listStyles[] = {
    FLAG(LBS_NOTIFY),           FLAG(LBS_SORT),        FLAG(LBS_NOREDRAW),
    FLAG(LBS_MULTIPLESEL),      FLAG(LBS_HASSTRINGS),  FLAG(LBS_USETABSTOPS),
    FLAG(LBS_NOINTEGRALHEIGHT), FLAG(LBS_EXTENDEDSEL), FLAG(LBS_NOSEL),
};
const StyleBit progressStyles[] = {FLAG(PBS_SMOOTH), FLAG(PBS_VERTICAL), FLAG(PBS_MARQUEE)};
const StyleBit treeStyles[] = {
    FLAG(TVS_HASBUTTONS), FLAG(TVS_HASLINES),        FLAG(TVS_LINESATROOT),
    FLAG(TVS_EDITLABELS), FLAG(TVS_DISABLEDRAGDROP), FLAG(TVS_SHOWSELALWAYS),
    FLAG(TVS_CHECKBOXES), FLAG(TVS_FULLROWSELECT),
};

#undef FLAG
#undef FIELD

template <size_t N>
void decode(std::string& out, DWORD style, const StyleBit (&table)[N], DWORD& known) {
    for (const StyleBit& bit : table) {
        if ((style & bit.mask) != bit.bits) continue;
        if (!out.empty()) out += " | ";
        out += bit.name;
        known |= bit.mask;
    }
}

std::string className(HWND hwnd) {
    char name[256] = "";
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

bool is(const std::string& cls, const char* name) {
    return strcasecmp(cls.c_str(), name) == 0;
}

std::string styleNames(HWND hwnd, const std::string& cls) {
    DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    std::string out;
    DWORD known = 0;
    decode(out, style, windowStyles, known);
    if (style & WS_CHILD)
        decode(out, style, childStyles, known);
    else
        decode(out, style, topLevelStyles, known);
    DWORD low = style & 0xFFFF;
    if (is(cls, "Button"))
        decode(out, low, buttonStyles, known);
    else if (is(cls, "Static"))
        decode(out, low, staticStyles, known);
    else if (is(cls, "Edit"))
        decode(out, low, editStyles, known);
    else if (is(cls, "ListBox"))
        decode(out, low, listStyles, known);
    else if (is(cls, PROGRESS_CLASSA))
        decode(out, low, progressStyles, known);
    else if (is(cls, WC_TREEVIEWA))
        decode(out, low, treeStyles, known);
    DWORD rest = style & ~known;
    if (rest) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%#x", static_cast<unsigned>(rest));
        out += (out.empty() ? "" : " | ") + std::string(hex);
    }
    return out.empty() ? "0" : out;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

std::string windowText(HWND hwnd) {
    int length = GetWindowTextLengthA(hwnd);
    std::vector<char> text(length + 1);
    GetWindowTextA(hwnd, text.data(), length + 1);
    return text.data();
}

void printTreeItems(FILE* out, HWND tree, HTREEITEM item, const std::string& indent, int level) {
    for (; item; item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT,
                                                                 reinterpret_cast<LPARAM>(item)))) {
        char text[1024] = "";
        TVITEMA tv = {};
        tv.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
        tv.hItem = item;
        tv.pszText = text;
        tv.cchTextMax = sizeof text - 1;
        SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
        std::fprintf(out, "%s%*s- %s (level %d, image %d", indent.c_str(), 2 * level, "",
                     quoted(text).c_str(), level, tv.iImage);
        if (tv.iSelectedImage != tv.iImage)
            std::fprintf(out, ", selected image %d", tv.iSelectedImage);
        std::fprintf(out, ")\n");
        HTREEITEM child = reinterpret_cast<HTREEITEM>(
            SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
        printTreeItems(out, tree, child, indent, level + 1);
    }
}

void printContents(FILE* out, HWND hwnd, const std::string& cls, const std::string& indent) {
    if (is(cls, "ListBox")) {
        int count = static_cast<int>(SendMessageA(hwnd, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            LRESULT length = SendMessageA(hwnd, LB_GETTEXTLEN, i, 0);
            std::vector<char> line(length > 0 ? length + 1 : 1);
            SendMessageA(hwnd, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
            std::fprintf(out, "%sline %d: %s\n", indent.c_str(), i, quoted(line.data()).c_str());
        }
    } else if (is(cls, WC_TREEVIEWA)) {
        LRESULT items = SendMessageA(hwnd, TVM_GETCOUNT, 0, 0);
        LRESULT normal = SendMessageA(hwnd, TVM_GETIMAGELIST, TVSIL_NORMAL, 0);
        LRESULT state = SendMessageA(hwnd, TVM_GETIMAGELIST, TVSIL_STATE, 0);
        std::fprintf(out, "%s%d items; normal image list %s, state image list %s\n", indent.c_str(),
                     static_cast<int>(items), normal ? "set" : "none",
                     !state            ? "none"
                     : state == normal ? "the same"
                                       : "set");
        HTREEITEM root =
            reinterpret_cast<HTREEITEM>(SendMessageA(hwnd, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        printTreeItems(out, hwnd, root, indent, 0);
    } else if (is(cls, PROGRESS_CLASSA)) {
        PBRANGE range = {};
        SendMessageA(hwnd, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
        std::fprintf(out, "%sposition %d in %d..%d\n", indent.c_str(),
                     static_cast<int>(SendMessageA(hwnd, PBM_GETPOS, 0, 0)), range.iLow,
                     range.iHigh);
    }
}

void printWindow(FILE* out, HWND hwnd, const std::string& indent) {
    std::string cls = className(hwnd);
    RECT r = {};
    GetWindowRect(hwnd, &r);
    POINT origin = {r.left, r.top};
    if (HWND parent = GetParent(hwnd)) ScreenToClient(parent, &origin);
    std::fprintf(out, "%s%s", indent.c_str(), cls.c_str());
    if (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) std::fprintf(out, " #%d", GetDlgCtrlID(hwnd));
    std::fprintf(out, " at %d,%d size %dx%d: %s\n", static_cast<int>(origin.x),
                 static_cast<int>(origin.y), static_cast<int>(r.right - r.left),
                 static_cast<int>(r.bottom - r.top), styleNames(hwnd, cls).c_str());
    std::string inner = indent + "    ";
    std::string text = windowText(hwnd);
    if (!text.empty()) std::fprintf(out, "%stext %s\n", inner.c_str(), quoted(text).c_str());
    printContents(out, hwnd, cls, inner);
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        printWindow(out, child, indent + "  ");
}

} // namespace

void hostwin_print_window_tree(HWND root, FILE* out) {
    if (!IsWindow(root)) {
        std::fprintf(out, "(no window %p)\n", static_cast<void*>(root));
        return;
    }
    printWindow(out, root, "");
}
