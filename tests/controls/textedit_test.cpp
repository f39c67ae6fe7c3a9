// textedit: the four styles, reading the first line and replacing the text.
#include "fixture.h"

namespace {

std::string repeat(const std::string& piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

class TextEditTest : public ControlTest {
protected:
    textedit make(bool multiline, bool disabled = false) {
        textedit field;
        field.multiline = multiline;
        place(field, owner, instance, 5, 5, 380, 200); // wide enough that no test line wraps
        field.controlId = 40;
        field.disabled = disabled;
        field.DrawMe();
        EXPECT_NE(field.hWnd, nullptr);
        return field;
    }
};

} // namespace

TEST_F(TextEditTest, FlagsSelectOneOfFourStyles) {
    const struct {
        bool multiline, disabled;
        DWORD style;
    } cases[] = {
        {false, false, 0x50800080},
        {false, true, 0x58800080},
        {true, false, 0x50800044},
        {true, true, 0x58800044},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "multiline " << c.multiline << ", disabled " << c.disabled);
        trace.clear();
        textedit field = make(c.multiline, c.disabled);
        Creation made = creationOf(field.hWnd);
        EXPECT_EQ(made.className, "EDIT");
        EXPECT_EQ(made.windowName, "");
        EXPECT_EQ(made.style, c.style);
        EXPECT_EQ(IsWindowEnabled(field.hWnd) != 0, !c.disabled);
        EXPECT_EQ(windowText(field.hWnd), "");
    }
}

TEST_F(TextEditTest, FlagBytesCountWhenNonzero) {
    textedit field = {};
    reinterpret_cast<unsigned char&>(field.multiline) = 2;
    reinterpret_cast<unsigned char&>(field.disabled) = 0x80;
    field.width = 100;
    field.height = 50;
    field.ownerHWND = owner;
    field.hInstance = instance;
    field.DrawMe();
    EXPECT_EQ(creationOf(field.hWnd).style, 0x58800044u);
}

// GetContents asks the first line's length in units, then reads up to three
// bytes for each.
TEST_F(TextEditTest, GetContentsReadsTheFirstLineWhole) {
    const struct {
        const char* name;
        bool multiline;
        std::string text;
        std::string firstLine;
    } cases[] = {
        {"empty", false, "", ""},
        {"one character", false, "x", "x"},
        {"single line", false, "hello world", "hello world"},
        {"two lines", true, "first\r\nsecond", "first"},
        {"empty first line", true, "\r\nsecond", ""},
        // A multi-line field wraps at its width: its first line is the first piece.
        {"wrapped first line", true,
         "The quick brown fox jumps over the lazy dog, and then it runs far away now",
         "The quick brown fox jumps over the lazy dog, and then it "},
        {"1023 characters", false, std::string(1023, 'a'), std::string(1023, 'a')},
        {"1024 characters", false, std::string(1024, 'b'), std::string(1024, 'b')},
        {"5000 characters", false, std::string(4999, 'c') + "d", std::string(4999, 'c') + "d"},
        // EM_LINELENGTH counts UTF-16 units, EM_GETLINE copies bytes.
        {"accents", false, "Caf\xC3\xA9 cr\xC3\xA8me", "Caf\xC3\xA9 cr\xC3\xA8me"},
        {"Greek", false, "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC",
         "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC"},
        {"Cyrillic, two lines", true, "\xD0\x94\xD0\xB0\r\n\xD0\x9D\xD0\xB5\xD1\x82",
         "\xD0\x94\xD0\xB0"},
        {"CJK", false, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
        {"outside the BMP", false, "smile \xF0\x9F\x98\x80", "smile \xF0\x9F\x98\x80"},
        {"1000 CJK characters", false, repeat("\xE6\x97\xA5", 1000), repeat("\xE6\x97\xA5", 1000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        textedit field = make(c.multiline);
        SetWindowTextA(field.hWnd, c.text.c_str());
        trace.clear();
        EXPECT_EQ(str(field.GetContents()), c.firstLine);
        EXPECT_TRUE(
            Matches(controlMessages(field.hWnd), {{EM_LINELENGTH, 0, 0}, AnyL(EM_GETLINE, 0)}));
        EXPECT_EQ(windowText(field.hWnd), c.text) << "reading changes nothing";
    }
}

// EM_GETLINE's size word cannot ask for more than 65535 bytes, three for
// each unit at most; a longer first line is the start of the window text.
// (Single-line: a multi-line field wraps at its width on the platform.)
TEST_F(TextEditTest, GetContentsReadsAFirstLineBeyond65535Bytes) {
    const struct {
        const char* name;
        std::string line;
    } cases[] = {
        {"ASCII", std::string(70000, 'w')},
        {"CJK", repeat("\xE6\x97\xA5", 22000)},
        {"outside the BMP", repeat("\xF0\x9F\x98\x80", 11000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        textedit field = make(false);
        SetWindowTextA(field.hWnd, c.line.c_str());
        size_t units = static_cast<size_t>(SendMessageA(field.hWnd, EM_LINELENGTH, 0, 0));
        trace.clear();
        EXPECT_EQ(str(field.GetContents()), c.line);
        EXPECT_TRUE(Matches(controlMessages(field.hWnd), {{EM_LINELENGTH, 0, 0}}));
        EXPECT_TRUE(
            Matches(trace.sentTo(field.hWnd, WM_GETTEXT), {AnyL(WM_GETTEXT, 3 * units + 1)}));
    }
}

TEST_F(TextEditTest, WithoutWindowGetContentsIsEmptyAndSetContentsDoesNothing) {
    textedit field = {};
    EXPECT_EQ(str(field.GetContents()), "");
    field.SetContents("text", 0);
    EXPECT_EQ(field.hWnd, nullptr);
}

// The "a", "bbbb", "cc" field: summing EM_LINELENGTH of the line numbers
// as positions would stop short of the end and leave "cc" behind.
TEST_F(TextEditTest, SetContentsMeasuresEachLineFromItsStart) {
    textedit field = make(true);
    SetWindowTextA(field.hWnd, "a\r\nbbbb\r\ncc");
    trace.clear();
    field.SetContents("new", 0);
    EXPECT_EQ(windowText(field.hWnd), "new");
    // Line starts 9, 3, 0; lengths 2, 4, 1; three characters allowed per break.
    EXPECT_TRUE(Matches(controlMessages(field.hWnd), {{EM_GETLINECOUNT, 0, 0},
                                                      {EM_LINEINDEX, 2, 0},
                                                      {EM_LINELENGTH, 9, 0},
                                                      {EM_LINEINDEX, 1, 0},
                                                      {EM_LINELENGTH, 3, 0},
                                                      {EM_LINEINDEX, 0, 0},
                                                      {EM_LINELENGTH, 0, 0},
                                                      {EM_SETSEL, 0, 16},
                                                      AnyL(EM_REPLACESEL, FALSE)}));
}

TEST_F(TextEditTest, SetContentsLeavesExactlyTheNewText) {
    const struct {
        const char* name;
        bool multiline;
        const char* before;
        const char* after;
        const char* firstLine;
    } cases[] = {
        {"empty field", false, "", "abc", "abc"},
        {"single line", false, "old text", "replaced", "replaced"},
        {"to empty", false, "old text", "", ""},
        {"multi-line to empty", true, "one\r\ntwo\r\nthree", "", ""},
        {"many short lines", true, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12",
         "x", "x"},
        {"empty lines", true, "\r\n\r\n\r\nend", "new", "new"},
        {"new text of two lines", true, "a\r\nbbbb\r\ncc", "top\r\nbottom", "top"},
        {"scripts", true, "\xCE\xB1\r\n\xE6\x97\xA5\xE6\x9C\xAC\r\n\xF0\x9F\x98\x80",
         "\xD0\x96\xD0\xB8\r\nz", "\xD0\x96\xD0\xB8"},
        {"long last line", true,
         "a\r\nb\r\n"
         "0123456789012345678901234567890123456789",
         "z", "z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        textedit field = make(c.multiline);
        SetWindowTextA(field.hWnd, c.before);
        field.SetContents(c.after, 0);
        EXPECT_EQ(windowText(field.hWnd), c.after);
        EXPECT_EQ(str(field.GetContents()), c.firstLine);
    }
}

// Neither the int argument nor the disabled flag changes what is sent.
TEST_F(TextEditTest, SetContentsIgnoresItsIntAndTheDisabledFlag) {
    std::vector<std::vector<Sent>> runs;
    for (int ignored : {0, 1, -1, 12345}) {
        for (bool disabled : {false, true}) {
            SCOPED_TRACE(testing::Message() << ignored << (disabled ? " disabled" : ""));
            textedit field = make(true, disabled);
            SetWindowTextA(field.hWnd, "one\r\ntwo");
            trace.clear();
            field.SetContents("same", ignored);
            runs.push_back(controlMessages(field.hWnd));
            EXPECT_EQ(windowText(field.hWnd), "same");
        }
    }
    for (const std::vector<Sent>& run : runs) {
        ASSERT_EQ(run.size(), runs[0].size());
        for (size_t k = 0; k + 1 < run.size(); ++k) { // EM_REPLACESEL's lParam is a pointer
            EXPECT_EQ(run[k].message, runs[0][k].message);
            EXPECT_EQ(run[k].wParam, runs[0][k].wParam);
            EXPECT_EQ(run[k].lParam, runs[0][k].lParam);
        }
    }
}
