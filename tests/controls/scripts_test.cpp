// The records with texts in several scripts, in a program whose code page is
// UTF-8: what goes in comes back whole, byte for byte, and a text cut to a
// fixed buffer ends between characters.
#include "fixture.h"

#include <string>
#include <vector>

namespace {

const char* const kTexts[] = {
    "Caf\xC3\xA9 cr\xC3\xA8me",                                         // accents
    "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC", // Greek
    "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9",         // Cyrillic
    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",                             // CJK
    "smile \xF0\x9F\x98\x80",                                           // outside the BMP
};

class Scripts : public ControlTest {};

TEST_F(Scripts, CaptionsAndLinesComeBackWhole) {
    for (const char* text : kTexts) {
        SCOPED_TRACE(text);
        myStatic label;
        place(label, owner, instance);
        label.caption = text;
        label.controlId = 1;
        label.styleBits = 0;
        label.DrawMe();
        EXPECT_EQ(windowText(label.hWnd), text);
        DestroyWindow(label.hWnd);

        listbox list;
        place(list, owner, instance, 10, 10, 200, 100);
        list.caption = "none";
        list.reserved = 0;
        list.controlId = 2;
        list.DrawMe();
        list.Add(0, text);
        list.Add(1, "x");
        EXPECT_EQ(str(list.EntryText(0)), text);
        EXPECT_EQ(listLines(list.hWnd), (std::vector<std::string>{text, "x"}));
        DestroyWindow(list.hWnd);

        textedit field;
        field.multiline = true;
        field.disabled = false;
        field.controlId = 3;
        place(field, owner, instance, 5, 5, 380, 200);
        field.DrawMe();
        field.SetContents(apstring((std::string(text) + "\r\n" + text).c_str()), 0);
        EXPECT_EQ(str(field.GetContents()), text) << "the first line";
        EXPECT_EQ(windowText(field.hWnd), std::string(text) + "\r\n" + text);
        DestroyWindow(field.hWnd);
    }
}

// Siblings sort in the platform's order, script by script; a text longer
// than GetTreeText's 1023 bytes is cut before the character that does not fit.
TEST_F(Scripts, TreeSortsAndCutsWholeCharacters) {
    myTree tree;
    place(tree, owner, instance, 10, 20, 200, 150);
    tree.DrawMe();
    for (const char* text : {kTexts[3], kTexts[2], kTexts[4], kTexts[1], kTexts[0]})
        tree.InsertTreeItem(nullptr, TVI_ROOT, text, 64, 0, 0);
    std::vector<std::string> order;
    for (HTREEITEM item =
             reinterpret_cast<HTREEITEM>(SendMessageA(tree.hWnd, TVM_GETNEXTITEM, TVGN_ROOT, 0));
         item; item = reinterpret_cast<HTREEITEM>(SendMessageA(
                   tree.hWnd, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item))))
        order.push_back(str(tree.GetTreeText(nullptr, item)));
    EXPECT_EQ(order,
              (std::vector<std::string>{kTexts[0], kTexts[4], kTexts[1], kTexts[2], kTexts[3]}));

    std::string cjk;
    for (int i = 0; i < 400; ++i) cjk += "\xE6\x97\xA5"; // 1200 bytes
    HTREEITEM item = tree.InsertTreeItem(nullptr, TVI_ROOT, cjk.c_str(), 0, 0, 0);
    EXPECT_EQ(str(tree.GetTreeText(nullptr, item)), cjk.substr(0, 1023)) << "341 whole characters";
    std::string pair = std::string(1021, 'a') + "\xF0\x9F\x98\x80";
    item = tree.InsertTreeItem(nullptr, TVI_ROOT, pair.c_str(), 0, 0, 0);
    EXPECT_EQ(str(tree.GetTreeText(nullptr, item)), std::string(1021, 'a'));
    tree.Destroy();
}

} // namespace
