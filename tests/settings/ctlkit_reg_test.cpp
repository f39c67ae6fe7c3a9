// The ctlkit-reg command, run as a user runs it, on a store of the test's own.
#include <ctlkit.h>

#include "reg_tool_support.h"

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <dirent.h>
#include <fstream>
#include <set>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using regtest::readFile;
using regtest::writeFile;

using regtool::clef;
using regtool::Outcome;
using regtool::umlaut;
using regtool::Value;
using regtool::wide;

// A version 5 file's text, UTF-16LE after its mark, as UTF-8 (BMP only; any
// other unit as "?"), so that lines can be looked for.
std::string narrow(const std::string& file) {
    std::string text;
    for (size_t i = 2; i + 1 < file.size(); i += 2) {
        unsigned unit =
            static_cast<unsigned char>(file[i]) | static_cast<unsigned char>(file[i + 1]) << 8;
        if (unit >= 0xD800 && unit < 0xE000) {
            text += '?';
        } else if (unit < 0x80) {
            text += static_cast<char>(unit);
        } else if (unit < 0x800) {
            text += {static_cast<char>(0xC0 | unit >> 6), static_cast<char>(0x80 | (unit & 0x3F))};
        } else {
            text +=
                {static_cast<char>(0xE0 | unit >> 12), static_cast<char>(0x80 | (unit >> 6 & 0x3F)),
                 static_cast<char>(0x80 | (unit & 0x3F))};
        }
    }
    return text;
}

class Tool : public regtool::ToolTest {
protected:
    void put(const std::string& path, const std::vector<Value>& values) {
        regtool::put(HKEY_LOCAL_MACHINE, path, values);
    }
    std::vector<Value> values(const std::string& path) {
        return regtool::values(HKEY_LOCAL_MACHINE, path);
    }

    // Fills HKLM\Software\Demo with a value of every kind and a subkey.
    void fill() {
        const std::vector<std::vector<std::string>> adds = {
            {"add", "HKLM\\Software\\Demo", "/v", "Name", "/d", "say \"hi\" \\ there"},
            {"add", "HKLM\\Software\\Demo", "/v", "Count", "/t", "REG_DWORD", "/d", "42"},
            {"add", "HKLM\\Software\\Demo", "/v", "Blob", "/t", "REG_BINARY", "/d", "00ff10"},
            {"add", "HKLM\\Software\\Demo", "/v", "Empty", "/t", "REG_BINARY", "/d", ""},
            {"add", "HKLM\\Software\\Demo", "/v", "Big", "/t", "REG_QWORD", "/d", "0x100000000"},
            {"add", "HKLM\\Software\\Demo", "/v", "List", "/t", "REG_MULTI_SZ", "/d", "a\\0b"},
            {"add", "HKLM\\Software\\Demo", "/v", "Path", "/t", "REG_EXPAND_SZ", "/d", "%HOME%"},
            {"add", "HKLM\\Software\\Demo\\Sub", "/ve", "/d", "default"},
            {"add", "HKCU\\Software\\Other"},
        };
        for (const auto& args : adds) ASSERT_EQ(0, run(args).status) << args[3];
    }
};

TEST_F(Tool, AddQueryAndDelete) {
    fill();
    // A value is found as every call finds it, its case folded in any script,
    // and shown under the name as given, as Wine's reg.exe shows it.
    Outcome query = run({"query", "HKLM\\Software\\Demo", "/v", "count"});
    EXPECT_EQ(0, query.status);
    EXPECT_EQ("\nHKEY_LOCAL_MACHINE\\Software\\Demo\n    count    REG_DWORD    0x2a\n\n",
              query.out);
    ASSERT_EQ(0, run({"add", "HKLM\\Software\\Demo", "/v", "\xc3\x84rger", "/d", "x"}).status);
    Outcome folded = run({"query", "HKLM\\Software\\Demo", "/v", "\xc3\xa4RGER"});
    EXPECT_EQ(0, folded.status) << folded.err;
    EXPECT_NE(std::string::npos, folded.out.find("    \xc3\xa4RGER    REG_SZ    x\n"));
    EXPECT_EQ(0, run({"delete", "HKLM\\Software\\Demo", "/v", "\xc3\xa4rger", "/f"}).status);

    Outcome all = run({"query", "hklm\\Software\\Demo"});
    EXPECT_EQ(0, all.status);
    EXPECT_NE(std::string::npos, all.out.find("    Blob    REG_BINARY    00FF10\n"));
    EXPECT_NE(std::string::npos, all.out.find("    Name    REG_SZ    say \"hi\" \\ there\n"));
    EXPECT_NE(std::string::npos, all.out.find("    List    REG_MULTI_SZ    a\\0b\n"));
    EXPECT_NE(std::string::npos, all.out.find("\nHKEY_LOCAL_MACHINE\\Software\\Demo\\Sub\n"));
    EXPECT_EQ(std::string::npos, all.out.find("(Default)")) << "no /s: subkeys are only named";
    Outcome deep = run({"query", "HKEY_LOCAL_MACHINE\\Software\\Demo", "/s"});
    EXPECT_NE(std::string::npos, deep.out.find("    (Default)    REG_SZ    default\n"));

    Outcome answeredNo = run({"add", "HKLM\\Software\\Demo", "/v", "Count", "/d", "x"}, "no\n");
    EXPECT_EQ(1, answeredNo.status);
    EXPECT_NE(std::string::npos, answeredNo.out.find("exists, overwrite"));
    EXPECT_EQ(0, run({"add", "HKLM\\Software\\Demo", "/v", "Count", "/d", "x"}, "yes\n").status);
    EXPECT_NE(std::string::npos,
              run({"query", "HKLM\\Software\\Demo", "/v", "Count"}).out.find("REG_SZ    x"));

    EXPECT_EQ(0, run({"delete", "HKLM\\Software\\Demo", "/v", "Count", "/f"}).status);
    Outcome gone = run({"query", "HKLM\\Software\\Demo", "/v", "Count"});
    EXPECT_EQ(1, gone.status);
    EXPECT_EQ("ctlkit-reg: error: HKEY_LOCAL_MACHINE\\Software\\Demo: no value Count\n", gone.err);
    EXPECT_EQ(1, run({"delete", "HKLM\\Software\\Demo"}, "").status) << "no answer is no";
    EXPECT_EQ(0, run({"delete", "HKLM\\Software\\Demo", "/f"}).status);
    Outcome missing = run({"query", "HKLM\\Software\\Demo"});
    EXPECT_EQ(1, missing.status);
    EXPECT_EQ("ctlkit-reg: error: HKEY_LOCAL_MACHINE\\Software\\Demo: it does not exist\n",
              missing.err);
}

// A tree is deleted in one transaction: a delete killed part-way leaves the
// whole tree, and one that ends leaves none of it.
TEST_F(Tool, DeleteTakesTheWholeTreeOrNone) {
    constexpr DWORD keys = 3000;
    ASSERT_EQ(ERROR_SUCCESS, hostwin_registry_begin());
    for (DWORD i = 0; i < keys; ++i) {
        HKEY made;
        ASSERT_EQ(ERROR_SUCCESS,
                  RegCreateKeyExA(HKEY_LOCAL_MACHINE,
                                  ("Software\\Tree\\k" + std::to_string(i)).c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &made, nullptr));
        RegCloseKey(made);
    }
    ASSERT_EQ(ERROR_SUCCESS, hostwin_registry_end(TRUE));
    pid_t remover = fork();
    if (remover == 0) {
        setenv("CTLKIT_REGISTRY", store.c_str(), 1);
        execl(CTLKIT_REG_TOOL, CTLKIT_REG_TOOL, "delete", "HKLM\\Software\\Tree", "/f", nullptr);
        _exit(127);
    }
    usleep(40000);
    kill(remover, SIGKILL);
    waitpid(remover, nullptr, 0);
    HKEY tree;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Tree", 0, KEY_READ, &tree) == ERROR_SUCCESS) {
        DWORD subKeys = 0;
        EXPECT_EQ(ERROR_SUCCESS,
                  RegQueryInfoKeyA(tree, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, nullptr));
        EXPECT_EQ(keys, subKeys) << "a killed delete left part of the tree";
        RegCloseKey(tree);
        EXPECT_EQ(0, run({"delete", "HKLM\\Software\\Tree", "/f"}).status);
    }
    EXPECT_EQ(1, run({"query", "HKLM\\Software\\Tree"}).status) << "a delete that ended left none";
}

// A number is decimal unless it begins with 0x, as Wine's reg.exe reads it:
// a leading zero makes no octal number.
TEST_F(Tool, AddReadsNumbersAsDecimalOrHex) {
    struct Case {
        const char* type;
        const char* data;
        std::string stored;
    };
    const Case cases[] = {
        {"REG_DWORD", "010", std::string("\x0a\0\0\0", 4)},
        {"REG_DWORD", "08", std::string("\x08\0\0\0", 4)},
        {"REG_DWORD", "0", std::string("\0\0\0\0", 4)},
        {"REG_DWORD", "0X1f", std::string("\x1f\0\0\0", 4)},
        {"REG_DWORD", "04294967295", std::string("\xff\xff\xff\xff", 4)},
        {"REG_QWORD", "0099", std::string("\x63\0\0\0\0\0\0\0", 8)},
    };
    for (const Case& c : cases) {
        Outcome added =
            run({"add", "HKLM\\Software\\Numbers", "/v", "n", "/t", c.type, "/d", c.data, "/f"});
        EXPECT_EQ(0, added.status) << c.data << ": " << added.err;
        EXPECT_EQ((std::vector<Value>{
                      {"n", c.type[4] == 'D' ? DWORD(REG_DWORD) : DWORD(REG_QWORD), c.stored}}),
                  values("Software\\Numbers"))
            << c.data;
    }
}

// What the platform's export writes: UTF-16LE with its mark, CRLF, the
// version 5 header, hex(2) and hex(7) data as UTF-16LE, texts in quotes.
TEST_F(Tool, ExportWritesVersion5AsThePlatformDoes) {
    fill();
    put("Software\\Demo", {{"Text", REG_SZ, umlaut + '\0'}});
    std::string file = folder.path + "/out.reg";
    ASSERT_EQ(0, run({"export", "HKLM\\Software", file}).status);
    std::string bytes = readFile(file);
    EXPECT_EQ(0u, bytes.find("\xFF\xFE" + wide("Windows Registry Editor Version 5.00\r\n\r\n"
                                               "[HKEY_LOCAL_MACHINE\\Software]\r\n\r\n"
                                               "[HKEY_LOCAL_MACHINE\\Software\\Demo]\r\n")));
    EXPECT_NE(std::string::npos, bytes.find(wide("\"Text\"=\"gr") + std::string("\xfc\0\xdf\0", 4) +
                                            wide("e ") + "\x03\x26" + wide("\"\r\n")))
        << "non-ASCII text as UTF-16";
    std::string text = narrow(bytes);
    for (const char* line :
         {"\"Count\"=dword:0000002a\r\n", "\"Blob\"=hex:00,ff,10\r\n", "\"Empty\"=hex:\r\n",
          "\"Name\"=\"say \\\"hi\\\" \\\\ there\"\r\n",
          "\"Big\"=hex(b):00,00,00,00,01,00,00,00\r\n",
          "\"List\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n",
          "\"Path\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,00,00\r\n", "@=\"default\"\r\n"})
        EXPECT_NE(std::string::npos, text.find(line)) << line;
    EXPECT_EQ(std::string::npos, text.find("Other")) << "only the key asked for";
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ASSERT_EQ('\r', text[at - 1]) << "CRLF line ends only, at " << at;

    ASSERT_EQ(1, run({"export", "HKLM\\Software", file}, "n\n").status) << "asks first";
    ASSERT_EQ(0, run({"export", "HKLM\\Software", file, "/y", "/a"}).status);
    std::string eight = readFile(file);
    EXPECT_EQ(0u, eight.find("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n"));
    for (const std::string& line : {"\"Text\"=\"" + umlaut + "\"\r\n",
                                    std::string("\"Path\"=hex(2):25,48,4f,4d,45,25,00\r\n"),
                                    std::string("\"List\"=hex(7):61,00,62,00,00\r\n")})
        EXPECT_NE(std::string::npos, eight.find(line)) << line;
}

// Another program adds and deletes a value among 2,000 that stay, and
// rewrites two values of a subkey in one transaction, while export and
// query /s run: each gives one picture, every value that stays once and the
// two alike.
TEST_F(Tool, ExportAndQueryAreOnePictureWhileAnotherProgramWrites) {
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Busy", 0, nullptr, 0,
                                             KEY_ALL_ACCESS, nullptr, &key, nullptr));
    ASSERT_EQ(ERROR_SUCCESS, hostwin_registry_begin());
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, ("v" + std::to_string(10000 + i)).c_str(), 0,
                                                REG_SZ, reinterpret_cast<const BYTE*>("stays"), 6));
    ASSERT_EQ(ERROR_SUCCESS, hostwin_registry_end(TRUE));
    put("Software\\Busy\\Pair", {{"left", REG_SZ, "0"}, {"right", REG_SZ, "0"}});
    pid_t writer = fork();
    if (writer == 0) {
        HKEY sub;
        if (RegCreateKeyExA(key, "Pair", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr))
            _exit(1);
        for (int i = 1;; ++i) {
            std::string n = "v" + std::to_string(10000 + i % 2000) + "x", text = std::to_string(i);
            RegSetValueExA(key, n.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2);
            RegDeleteValueA(key, n.c_str());
            hostwin_registry_begin();
            for (const char* side : {"left", "right"})
                RegSetValueExA(sub, side, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                               static_cast<DWORD>(text.size() + 1));
            hostwin_registry_end(TRUE);
        }
    }
    auto count = [](const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    // The text of the value named `name` up to the line's end.
    auto after = [](const std::string& text, const std::string& name) {
        size_t at = text.find(name);
        return at == std::string::npos
                   ? std::string()
                   : text.substr(at + name.size(), text.find('\n', at) - at - name.size());
    };
    std::string file = folder.path + "/busy.reg";
    for (int round = 0; round < 8; ++round) {
        ASSERT_EQ(0, run({"export", "HKLM\\Software\\Busy", file, "/y", "/a"}).status);
        std::string text = readFile(file);
        EXPECT_EQ(2000u, count(text, "=\"stays\"")) << "round " << round;
        EXPECT_EQ(after(text, "\"left\"="), after(text, "\"right\"="))
            << text.substr(text.find("[HKEY_LOCAL_MACHINE\\Software\\Busy\\Pair]"));
        Outcome query = run({"query", "HKLM\\Software\\Busy", "/s"});
        ASSERT_EQ(0, query.status) << query.err;
        EXPECT_EQ(2000u, count(query.out, "REG_SZ    stays\n")) << "round " << round;
        EXPECT_EQ(after(query.out, "left    REG_SZ"), after(query.out, "right    REG_SZ"));
    }
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    RegCloseKey(key);
}

// Export and query /s write as they walk, from the walk's own copy of each
// key's values: the largest run holds those values once, not twice, and
// never the whole file, which for binary data is six times the stored bytes.
TEST_F(Tool, ExportAndQueryHoldTheValuesOnce) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer's own memory is counted in the command's";
#endif
    constexpr off_t data = 64 << 20;
    const std::string block(1 << 20, '\x5a');
    std::vector<Value> big;
    for (int i = 0; i < data / (1 << 20); ++i)
        big.push_back({"v" + std::to_string(i), REG_BINARY, block});
    put("Software\\Big", big);
    std::string file = folder.path + "/big.reg";
    ASSERT_EQ(0, run({"export", "HKLM\\Software\\Big", file}).status);
    struct stat written;
    ASSERT_EQ(0, stat(file.c_str(), &written));
    unlink(file.c_str());
    ASSERT_EQ(0, regtest::runOnStore(CTLKIT_REG_TOOL, {"query", "HKLM\\Software\\Big", "/s"}, store,
                                     folder.path + "/in", "/dev/null", folder.path + "/err"));
    rusage children{};
    ASSERT_EQ(0, getrusage(RUSAGE_CHILDREN, &children));
    off_t peak = static_cast<off_t>(children.ru_maxrss) * 1024;
    EXPECT_LT(peak, written.st_size) << "the largest ctlkit-reg run, in bytes, against the file";
    // The program alone takes 13 to 18 MiB, and the store's page cache 16.
    EXPECT_LT(peak, data + (48 << 20))
        << "the largest ctlkit-reg run, in bytes, against the values";
}

// Long hex data wrap where the platform wraps them: the line breaks once it
// holds 77 characters, counting the name in UTF-16 units as written.
TEST_F(Tool, HexDataWrapAsThePlatformWrapsThem) {
    std::string bytes;
    for (int i = 0; i < 41; ++i) bytes += static_cast<char>(i);
    put("Software\\Wrap", {{"b23", REG_BINARY, bytes.substr(0, 23)},
                           {"b24", REG_BINARY, bytes.substr(0, 24)},
                           {"qq\"\\b", REG_BINARY, bytes}});
    std::string file = folder.path + "/out.reg";
    ASSERT_EQ(0, run({"export", "HKLM\\Software\\Wrap", file}).status);
    std::string text = narrow(readFile(file));
    std::string row;
    for (int i = 0; i < 41; ++i) {
        char hex[4];
        snprintf(hex, sizeof hex, "%02x,", i);
        row += hex;
    }
    EXPECT_NE(std::string::npos, text.find("\"b23\"=hex:" + row.substr(0, 68) + "\r\n"));
    EXPECT_NE(std::string::npos, text.find("\"b24\"=hex:" + row.substr(0, 69) + "\\\r\n  17\r\n"));
    EXPECT_NE(std::string::npos, text.find("\"qq\\\"\\\\b\"=hex:" + row.substr(0, 63) + "\\\r\n  " +
                                           row.substr(63, 59) + "\r\n"));
}

// Export then import into an empty store gives back every value's type and
// bytes, in both forms: texts without their terminator, with inner NULs or
// line breaks, bytes that are not UTF-8, names of every kind, and values
// whose text is written in many pieces.
TEST_F(Tool, ExportAndImportGiveBackEveryValueExactly) {
    std::string longText, longBytes;
    for (int i = 0; i < 20000; ++i) longText += "a\xe2\x82\xac\xc3\xbc";
    for (int i = 0; i < 100000; ++i) longBytes += static_cast<char>(i * 7);
    const std::vector<Value> stored = {
        {"long text", REG_SZ, longText + '\0'},
        {"long multi", REG_MULTI_SZ, longText + '\0' + clef + longText + '\0' + '\0'},
        {"long binary", REG_BINARY, longBytes},
        {"", REG_SZ, std::string("default\0", 8)},
        {"text", REG_SZ, umlaut + " " + clef + '\0'},
        {"unterminated", REG_SZ, "abc"},
        {"inner nul", REG_SZ, std::string("a\0b\0", 4)},
        {"lines", REG_SZ, std::string("a\r\nb\0", 5)},
        // a stray byte, a cut sequence, encoded surrogates U+D800 and U+DC80
        {"not utf-8", REG_SZ, std::string("\xff\xc3(\xed\xa0\x80\xed\xb2\x80\xf0\x9d\x84\0", 13)},
        {"no bytes", REG_SZ, ""},
        {"empty", REG_SZ, std::string("\0", 1)},
        {"expand", REG_EXPAND_SZ, std::string("%HOME%\\\xc3\xbc\0", 10)},
        {"expand unterminated", REG_EXPAND_SZ, "%HOME%"},
        {"multi", REG_MULTI_SZ, std::string("a\0\0\xc3\xbc\0\0", 7)},
        {"multi unterminated", REG_MULTI_SZ, std::string("a\0b", 3)},
        {"multi not utf-8", REG_MULTI_SZ, std::string("\x80\0\0", 3)},
        {"dword", REG_DWORD, "\x78\x56\x34\x12"},
        {"short dword", REG_DWORD, "ab"},
        {"qword", REG_QWORD, "\x88\x77\x66\x55\x44\x33\x22\x11"},
        {"binary", REG_BINARY, std::string("\0\x01\xfe\xff", 4)},
        {"no binary", REG_BINARY, ""},
        {"none", REG_NONE, "\x01"},
        {"odd type", 0x12345, "xy"},
        {"q\"uote\\s \xc3\xbc \xf0\x9d\x84\x9e", REG_SZ, std::string("n\0", 2)},
        {"name \xff\xfe", REG_DWORD, std::string("\1\0\0\0", 4)},
    };
    const std::string key = "Software\\Exact\\K\xc3\xbcy \xfe";
    put(key, stored);
    const std::vector<Value> expected = values(key);
    // The store hands back every value as given, in its own order.
    auto byName = [](std::vector<Value> list) {
        std::sort(list.begin(), list.end(),
                  [](const Value& a, const Value& b) { return a.name < b.name; });
        return list;
    };
    ASSERT_EQ(byName(stored), byName(expected));

    for (const std::vector<std::string>& option : {std::vector<std::string>{}, {"/a"}}) {
        std::string form = option.empty() ? "version 5" : "REGEDIT4";
        std::string first = folder.path + "/first.reg", second = folder.path + "/second.reg";
        useStore(folder.path + "/registry.db");
        std::vector<std::string> args = {"export", "HKLM\\Software\\Exact", first, "/y"};
        args.insert(args.end(), option.begin(), option.end());
        ASSERT_EQ(0, run(args).status) << form;
        if (option.empty()) { // a piece cut inside a character would show as "?"
            EXPECT_NE(std::string::npos,
                      narrow(readFile(first)).find("\"long text\"=\"" + longText + "\"\r\n"));
        }
        useStore(folder.path + "/" + form + ".db");
        ASSERT_EQ(0, run({"import", first}).status) << form;
        EXPECT_EQ(expected, values(key)) << form;
        args[2] = second;
        ASSERT_EQ(0, run(args).status) << form;
        EXPECT_EQ(readFile(first), readFile(second)) << form;
    }
}

// A key is exported under the names it was made with, whatever the case
// the command was given.
TEST_F(Tool, ExportWritesKeyNamesAsStored) {
    ASSERT_EQ(0, run({"add", "HKLM\\SOFTWARE\\Rt\\MixedCase", "/v", "n", "/d", "x"}).status);
    std::string file = folder.path + "/out.reg";
    ASSERT_EQ(0, run({"export", "hklm\\software\\RT", file}).status);
    EXPECT_EQ("Windows Registry Editor Version 5.00\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Rt]\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Rt\\MixedCase]\r\n\"n\"=\"x\"\r\n\r\n",
              narrow(readFile(file)));
}

// A value name with a line break is written with \n and \r and imports
// back; a key name with one cannot be written at all, so that key and the
// keys below it are left out, named on the standard error, and the rest is
// written.
TEST_F(Tool, ExportWritesLineBreaksInNamesOrLeavesTheKeyOut) {
    put("Software\\Breaks",
        {{"two\nlines\r", REG_SZ, std::string("x\0", 2)}, {"n", REG_SZ, std::string("\0", 1)}});
    put("Software\\Breaks\\bad\nkey\\below", {{"v", REG_SZ, std::string("y\0", 2)}});
    put("Software\\Breaks\\good", {{"v", REG_SZ, std::string("z\0", 2)}});
    std::string file = folder.path + "/breaks.reg";
    Outcome exported = run({"export", "HKLM\\Software\\Breaks", file, "/y"});
    EXPECT_EQ(1, exported.status);
    EXPECT_EQ("ctlkit-reg: error: HKEY_LOCAL_MACHINE\\Software\\Breaks\\bad\nkey: left out with "
              "the keys below it: a key name with a line break cannot be written in a registry "
              "file\n",
              exported.err);
    std::string text = narrow(readFile(file));
    EXPECT_NE(std::string::npos, text.find("\"two\\nlines\\r\"=\"x\"\r\n")) << text;
    EXPECT_NE(std::string::npos, text.find("[HKEY_LOCAL_MACHINE\\Software\\Breaks\\good]"));
    EXPECT_EQ(std::string::npos, text.find("bad"));
    useStore(folder.path + "/fresh.db");
    ASSERT_EQ(0, run({"import", file}).status);
    EXPECT_EQ((std::vector<Value>{{"n", REG_SZ, std::string("\0", 1)},
                                  {"two\nlines\r", REG_SZ, std::string("x\0", 2)}}),
              values("Software\\Breaks"));
}

// Every key the store holds can be queried, exported, imported and deleted,
// however deep it lies below its root.
TEST_F(Tool, KeysDeeperThanOnePathAreReached) {
    std::string below;
    for (char c : {'a', 'b', 'c'}) below += "\\" + std::string(100, c);
    below += "\\" + std::string(256, 'd'); // the longest key name
    std::string deep = "HKLM\\Software\\Deep" + below;
    ASSERT_EQ(0, run({"add", deep, "/v", "n", "/t", "REG_DWORD", "/d", "7"}).status);
    EXPECT_EQ(0, run({"query", deep, "/v", "n"}).status);
    EXPECT_NE(std::string::npos, run({"query", "HKLM\\Software\\Deep", "/s"})
                                     .out.find("Deep" + below + "\n    n    REG_DWORD    0x7"));
    std::string first = folder.path + "/first.reg", second = folder.path + "/second.reg";
    ASSERT_EQ(0, run({"export", "HKLM\\Software\\Deep", first}).status);
    EXPECT_NE(std::string::npos, narrow(readFile(first))
                                     .find("[HKEY_LOCAL_MACHINE\\Software\\Deep" + below +
                                           "]\r\n\"n\"=dword:00000007"));
    useStore(folder.path + "/fresh.db");
    ASSERT_EQ(0, run({"import", first}).status);
    ASSERT_EQ(0, run({"export", "HKLM\\Software\\Deep", second}).status);
    EXPECT_EQ(readFile(first), readFile(second));
    EXPECT_EQ(0, run({"delete", deep, "/f"}).status);
    EXPECT_EQ(1, run({"query", deep}).status);
    EXPECT_EQ(0, run({"query", "HKLM\\Software\\Deep\\" + std::string(100, 'a')}).status);
}

// Both headers, both encodings; in version 5 hex(2) and hex(7) are UTF-16LE,
// in REGEDIT4 8-bit.
TEST_F(Tool, ImportReadsBothFormsInEveryEncoding) {
    const std::string body = "[HKEY_LOCAL_MACHINE\\Software\\Imported]\n"
                             "; a comment\n"
                             "\"n\"=dword:00000007\n"
                             "\"b\"=hex:01,\\\n  02\n"
                             "\"t\"=\"" +
                             umlaut +
                             "\"\n"
                             "\"lines\"=\"a\\r\\nb\"\n"
                             "@=\"d\"\n";
    const std::string version5 = "Windows Registry Editor Version 5.00\n\n" + body +
                                 "\"e\"=hex(2):25,00,78,00,00,00\n"
                                 "\"m\"=hex(7):61,00,00,00,62,00,00,00,00,00\n";
    const std::string regedit4 = "REGEDIT4\n\n" + body +
                                 "\"e\"=hex(2):25,78,00\n"
                                 "\"m\"=hex(7):61,00,62,00,00\n";
    // UTF-16 of version5 (its only non-ASCII text is umlaut).
    std::string utf16 = "\xFF\xFE";
    size_t at = version5.find(umlaut);
    utf16 += wide(version5.substr(0, at)) + wide("gr") + std::string("\xfc\0\xdf\0", 4) +
             wide("e ") + "\x03\x26" + wide(version5.substr(at + umlaut.size()));
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"version 5, UTF-16", utf16},
        {"version 5, UTF-8", version5},
        {"REGEDIT4", regedit4},
        {"REGEDIT4, UTF-8 mark", "\xEF\xBB\xBF" + regedit4},
    };
    const std::vector<Value> expected = {
        {"", REG_SZ, std::string("d\0", 2)},
        {"b", REG_BINARY, "\1\2"},
        {"e", REG_EXPAND_SZ, std::string("%x\0", 3)},
        {"lines", REG_SZ, std::string("a\r\nb\0", 5)},
        {"m", REG_MULTI_SZ, std::string("a\0b\0\0", 5)},
        {"n", REG_DWORD, std::string("\7\0\0\0", 4)},
        {"t", REG_SZ, umlaut + '\0'},
    };
    for (const auto& file : files) {
        writeFile(folder.path + "/in.reg", file.bytes);
        Outcome result = run({"import", folder.path + "/in.reg"});
        ASSERT_EQ(0, result.status) << file.name << ": " << result.err;
        EXPECT_EQ(expected, values("Software\\Imported")) << file.name;
        ASSERT_EQ(0, run({"delete", "HKLM\\Software\\Imported", "/f"}).status);
    }
    // Deletions, [-KEY] and "name"=-, and a value of a root itself.
    writeFile(folder.path + "/in.reg", version5);
    ASSERT_EQ(0, run({"import", folder.path + "/in.reg"}).status);
    writeFile(folder.path + "/del.reg", "REGEDIT4\r\n"
                                        "[HKEY_LOCAL_MACHINE\\Software\\Imported]\r\n\"n\"=-\r\n"
                                        "[-HKEY_LOCAL_MACHINE\\Software\\Missing]\r\n"
                                        "[HKEY_LOCAL_MACHINE]\r\n\"at root\"=hex:01\r\n");
    ASSERT_EQ(0, run({"import", folder.path + "/del.reg"}).status);
    EXPECT_EQ((std::vector<Value>{{"at root", REG_BINARY, "\1"}}), values(""));
    std::vector<Value> left = values("Software\\Imported");
    EXPECT_EQ(expected.size() - 1, left.size());
    EXPECT_EQ(left.end(),
              std::find_if(left.begin(), left.end(), [](const Value& v) { return v.name == "n"; }));
}

// A file that cannot be applied whole changes nothing and names its line.
TEST_F(Tool, ImportAppliesAllOrNothing) {
    put("Software\\Good", {{"keep", REG_SZ, std::string("before\0", 7)}});
    const std::vector<Value> before = values("Software\\Good");
    const std::string head = "Windows Registry Editor Version 5.00\r\n\r\n"
                             "[HKEY_LOCAL_MACHINE\\Software\\Good]\r\n\"added\"=dword:00000001\r\n"
                             "\"keep\"=\"after\"\r\n[HKEY_LOCAL_MACHINE\\Software\\New]\r\n";
    struct Case {
        std::string body;
        std::string error; // after "file:"
    };
    const Case cases[] = {
        {"REGEDIT5\r\n", "1: not a registry file: the first line must be \"Windows Registry "
                         "Editor Version 5.00\" or \"REGEDIT4\""},
        {"", "1: not a registry file"},
        {head + "\"n\"=dword:1234567890\r\n", "7: dword: takes one to eight hex digits"},
        {head + "\"n\"=dword:xyz\r\n", "7: dword:"},
        {head + "\"n\"=\"open\r\n", "7: a quoted string has no closing quote"},
        {head + "\"n\"=\"a\\tb\"\r\n", "7: only \\\\, \\\", \\n and \\r may follow"},
        {head + "\"n\"=hex:1,zz\r\n", "7: hex data"},
        {head + "\"n\"=hex:01,2,03\r\n", "7: hex data must be two-digit bytes"},
        {head + "\"n\"=hex(zz):00\r\n", "7: hex(TYPE):"},
        {head + "\"n\"=hex(2):41,00,\\\r\n  42\r\n", "7: hex(2) data in a version 5 file are "
                                                     "UTF-16LE text: an odd number of bytes"},
        {head + "\"n\"=hex(1):00,d8,41,00\r\n", "7: hex(1) data in a version 5 file are "
                                                "UTF-16LE text: a lone surrogate"},
        {head + "\"n\" dword:1\r\n", "7: expected ="},
        {head + "\"n\"=word:1\r\n", "7: the data must be"},
        {head + "[HKEY_LOCAL_MACHINE\\Software\\Open\r\n", "7: a key line must be [KEY]"},
        {head + "[HKEY_NOWHERE\\Software]\r\n", "7: [HKEY_NOWHERE\\Software] is not a key of "
                                                "HKEY_CLASSES_ROOT, HKEY_CURRENT_USER"},
        {head + "[-HKEY_LOCAL_MACHINE]\r\n",
         "7: [-HKEY_LOCAL_MACHINE]: a root key cannot be deleted"},
        {head + "[HKEY_LOCAL_MACHINE\\\\Lead]\r\n", "7: [HKEY_LOCAL_MACHINE\\\\Lead]: a key path "
                                                    "must not begin with a backslash"},
        {head + "junk\r\n", "7: expected [KEY]"},
        {"REGEDIT4\r\n\"n\"=dword:1\r\n", "2: a value comes before"},
        {std::string(3 << 19, ' ') + "\r\nREGEDIT4\r\n\"n\"=dword:1\r\n",
         "3: a value comes before"},
        {head + "[HKEY_LOCAL_MACHINE\\Software\\" + std::string(300, 'k') + "]\r\n",
         "7: [HKEY_LOCAL_MACHINE\\Software\\" + std::string(300, 'k') +
             "]: a key name is longer than 256 characters"},
        {head + "[HKEY_LOCAL_MACHINE\\Software\\" + std::string(257, 'k') + "\\Sub]\r\n",
         "7: [HKEY_LOCAL_MACHINE\\Software\\" + std::string(257, 'k') + "\\Sub]: a key name"},
        {head + "\"" + std::string(16384, 'v') + "\"=\"x\"\r\n",
         "7: the value name is longer than 16383 characters"},
        {head + std::string("\"keep\0evil\"=\"x\"\r\n", 17),
         "7: the value name holds a NUL character"},
        {head + std::string("[HKEY_LOCAL_MACHINE\\Software\\N\0\\Sub]\r\n", 38),
         "7: the key name holds a NUL character"},
        {head + std::string("\"n\"=\"a\0b\"\r\n", 11), "7: a quoted text holds a NUL"},
        {std::string("\xFF\xFEW\0i", 5), "1: the UTF-16 text is cut short"},
        {"\xFF\xFE" + wide("REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\\Good]\r\n\"k\"=") +
             std::string("\"", 1),
         "3: the UTF-16 text is cut short"},
        {"\xFF\xFE" + wide("REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\\Good]\r\n\"ke") +
             std::string("\0\0", 2) + wide("ep\"=\"x\"\r\n"),
         "3: the value name holds a NUL character"},
        {"\xFF\xFE" + wide("REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\\Good]\r\n\"k\"=\"") +
             std::string("\x00\xdb", 2) + wide("\"\r\n"),
         "3: the UTF-16 text holds a lone surrogate"},
    };
    for (const Case& c : cases) {
        std::string file = folder.path + "/bad.reg";
        writeFile(file, c.body);
        Outcome result = run({"import", file});
        EXPECT_EQ(1, result.status) << c.error;
        EXPECT_EQ(0u, result.err.find("ctlkit-reg: error: " + file + ":" + c.error)) << result.err;
        EXPECT_EQ(before, values("Software\\Good")) << "nothing applied: " << c.error;
        EXPECT_FALSE(regtest::keyExists("Software\\New")) << c.error;
    }
    EXPECT_EQ(1, run({"import", folder.path + "/none.reg"}).status);
    EXPECT_NE(std::string::npos,
              run({"import", folder.path + "/none.reg"}).err.find("cannot read"));
    // A file that opens but cannot be read is not taken for an empty one.
    Outcome unreadable = run({"import", folder.path});
    EXPECT_EQ(1, unreadable.status);
    EXPECT_EQ("ctlkit-reg: error: cannot read " + folder.path + ": Is a directory\n",
              unreadable.err);

    // A sound file and a store that cannot take it: a folder is no store.
    writeFile(folder.path + "/good.reg", head);
    std::string file = folder.path + "/good.reg";
    useStore(folder.path);
    Outcome refused = run({"import", file});
    EXPECT_EQ(1, refused.status);
    EXPECT_EQ(0u, refused.err.find("ctlkit-reg: error: " + file + ": nothing was imported: "))
        << refused.err;
}

// A file is read and applied as it goes. A fault far into it still changes
// nothing and is told as if the whole file had been read first: a bad line
// or a bad UTF-16 text wins over what the store refuses before it, and a
// bad file makes no store where there was none.
TEST_F(Tool, ImportReadsAsItGoes) {
    put("Software\\Good", {{"keep", REG_SZ, std::string("before\0", 7)}});
    const std::vector<Value> before = values("Software\\Good");
    // More than a megabyte of good lines before the fault.
    constexpr int values = 60000;
    std::string good = "[HKEY_LOCAL_MACHINE\\Software\\Good]\r\n\"keep\"=\"after\"\r\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\New]\r\n";
    for (int i = 0; i < values; ++i) good += "\"v" + std::to_string(i) + "\"=dword:00000001\r\n";
    std::string deep = "[HKEY_LOCAL_MACHINE";
    for (int i = 0; i < 600; ++i) deep += "\\k";
    deep += "]\r\n";
    const std::string after = std::to_string(values + 5); // the line after "REGEDIT4" and good
    const std::string later = std::to_string(values + 6);
    struct Case {
        std::string body;
        std::string error; // after "file:"
    };
    const Case cases[] = {
        {"REGEDIT4\r\n" + good + "junk\r\n", after + ": expected [KEY]"},
        {"REGEDIT4\r\n" + good + deep + "[HKEY_NOWHERE]\r\n",
         later + ": [HKEY_NOWHERE] is not a key of"},
        {"REGEDIT4\r\n" + good + deep + "\"v\"=\"x\"\r\njunk\r\n",
         std::to_string(values + 7) + ": expected [KEY]"},
        {"REGEDIT4\r\n" + good + deep, after + ": HKEY_LOCAL_MACHINE\\k\\k\\k"},
        {"\xFF\xFE" + wide("REGEDIT4\r\njunk\r\n" + good) + std::string("\x00\xdc", 2),
         later + ": the UTF-16 text holds a lone surrogate"},
        {"\xFF\xFE" + wide("REGEDIT4\r\njunk\r\n" + good) + "x",
         later + ": the UTF-16 text is cut short"},
    };
    std::string file = folder.path + "/bad.reg";
    for (const Case& c : cases) {
        writeFile(file, c.body);
        Outcome result = run({"import", file});
        EXPECT_EQ(1, result.status) << c.error;
        EXPECT_EQ(0u, result.err.find("ctlkit-reg: error: " + file + ":" + c.error)) << result.err;
        EXPECT_EQ(before, this->values("Software\\Good")) << "nothing applied: " << c.error;
        EXPECT_FALSE(regtest::keyExists("Software\\New")) << c.error;
    }
    std::string fresh = folder.path + "/fresh.db";
    EXPECT_EQ(1, regtest::runOnStore(CTLKIT_REG_TOOL, {"import", file}, fresh, folder.path + "/in",
                                     "/dev/null", folder.path + "/err"));
    struct stat none;
    EXPECT_NE(0, stat(fresh.c_str(), &none)) << "a bad file made a store";
}

// A line that no value begins is not held whole, however long: a first
// line that never ends (a device) is no header, a key line longer than any
// key path and a line of nothing are told at once, and a long comment is
// passed over. (The files are sparse: gigabytes of NULs after their text.)
TEST_F(Tool, ImportHoldsNoLongLineThatIsNoValue) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer reserves more memory than the limit";
#endif
    struct Case {
        std::string file, text;
        int status;
        std::string error; // after "ctlkit-reg: error: FILE:"
    };
    const std::string sparse = folder.path + "/long.reg";
    const Case cases[] = {
        {"/dev/zero", "", 1, "1: not a registry file"},
        {sparse, "REGEDIT4\r\n\r\n", 1, "3: expected [KEY]"},
        {sparse, "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\\", 1, "2: a key line must be [KEY]"},
        {sparse, "REGEDIT4\r\n  ;", 0, ""},
    };
    for (const Case& c : cases) {
        if (c.file == sparse) {
            writeFile(sparse, c.text);
            ASSERT_EQ(0, truncate(sparse.c_str(), 3ll << 29));
        }
        std::string err = folder.path + "/err";
        int status = regtest::runOnStore(
            "/bin/sh",
            {"-c", "ulimit -v 1000000; exec \"$0\" \"$@\"", CTLKIT_REG_TOOL, "import", c.file},
            store, "/dev/null", folder.path + "/out", err);
        EXPECT_EQ(c.status, status) << c.text;
        if (c.status) {
            EXPECT_EQ(0u, readFile(err).find("ctlkit-reg: error: " + c.file + ":" + c.error))
                << readFile(err);
        }
    }
    unlink(sparse.c_str());

    // A pipe, kept in TMPDIR for the second reading, is kept only as far as
    // it is read: here no further than a file size limit allows.
    std::string err = folder.path + "/err";
    setenv("TMPDIR", folder.path.c_str(), 1);
    int status = regtest::runOnStore(
        "/bin/sh",
        {"-c", "head -c 500000000 /dev/zero | (ulimit -f 100000; exec \"$0\" \"$@\")",
         CTLKIT_REG_TOOL, "import", "/dev/stdin"},
        store, "/dev/null", folder.path + "/out", err);
    unsetenv("TMPDIR");
    EXPECT_EQ(1, status);
    EXPECT_EQ(0u, readFile(err).find("ctlkit-reg: error: /dev/stdin:1: not a registry file"))
        << readFile(err);
    // and a good one is applied from its copy
    std::string good = folder.path + "/good.reg";
    writeFile(good,
              "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\\Piped]\r\n\"n\"=dword:00000007\r\n");
    EXPECT_EQ(0, regtest::runOnStore(
                     "/bin/sh",
                     {"-c", "cat \"$0\" | exec \"$1\" import /dev/stdin", good, CTLKIT_REG_TOOL},
                     store, "/dev/null", folder.path + "/out", err))
        << readFile(err);
    EXPECT_EQ((std::vector<Value>{{"n", REG_DWORD, std::string("\7\0\0\0", 4)}}),
              values("Software\\Piped"));
}

// An import holds about one value at a time, however large the file: a
// version 5 file of hex data on continuation lines, and a REGEDIT4 file of
// long texts.
TEST_F(Tool, ImportHoldsAboutOneValueAtATime) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer's own memory is counted in the command's";
#endif
    constexpr size_t value = 1 << 20;
    std::string hex, bytes;
    for (size_t i = 0; i < value; ++i) {
        unsigned char byte = static_cast<unsigned char>(i * 7);
        bytes += static_cast<char>(byte);
        hex += "0123456789abcdef"[byte >> 4];
        hex += "0123456789abcdef"[byte & 15];
        if (i + 1 < value) hex += i % 25 == 24 ? ",\\\r\n  " : ",";
    }
    const std::string text(value, 't');
    // The file is written a piece at a time: a child forked from a large
    // process would count its pages.
    auto write = [&](const std::string& file, bool hexData) {
        std::ofstream out(file, std::ios::binary);
        auto put = [&](const std::string& ascii) {
            for (size_t at = 0; at < ascii.size(); at += 1 << 16) {
                std::string piece = ascii.substr(at, 1 << 16);
                out << (hexData ? wide(piece) : piece);
            }
        };
        if (hexData) out << "\xFF\xFE";
        put(hexData ? "Windows Registry Editor Version 5.00\r\n\r\n"
                      "[HKEY_LOCAL_MACHINE\\Software\\Hex]\r\n"
                    : "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Text]\r\n");
        for (int i = 0; i < (hexData ? 8 : 48); ++i) {
            put("\"v" + std::to_string(i) + "\"=" + (hexData ? "hex:" : "\""));
            put(hexData ? hex : text);
            put(hexData ? "\r\n" : "\"\r\n");
        }
    };
    const struct {
        const char* key;
        bool hexData;
        size_t count;
        Value last;
    } files[] = {
        {"Software\\Hex", true, 8, {"v7", REG_BINARY, bytes}},
        {"Software\\Text", false, 48, {"v47", REG_SZ, text + '\0'}},
    };
    writeFile(folder.path + "/in", "");
    for (const auto& f : files) {
        std::string file = folder.path + "/in.reg";
        write(file, f.hexData);
        struct stat written;
        ASSERT_EQ(0, stat(file.c_str(), &written));
        rusage usage{};
        ASSERT_EQ(0,
                  regtest::runOnStore(CTLKIT_REG_TOOL, {"import", file}, store, folder.path + "/in",
                                      "/dev/null", folder.path + "/err", &usage))
            << f.key;
        unlink(file.c_str());
        off_t peak = static_cast<off_t>(usage.ru_maxrss) * 1024;
        EXPECT_LT(peak, written.st_size)
            << f.key << ": the largest ctlkit-reg run, in bytes, against the file";
        // The program alone takes 13 to 18 MiB, and the store's page cache 16.
        EXPECT_LT(peak, (48 << 20) + 6 * static_cast<off_t>(value))
            << f.key << ": the largest ctlkit-reg run, in bytes, against one value";
        std::vector<Value> read = values(f.key);
        ASSERT_EQ(f.count, read.size()) << f.key;
        EXPECT_TRUE(std::find(read.begin(), read.end(), f.last) != read.end()) << f.key;
    }
}

TEST_F(Tool, BadArgumentsAreExplained) {
    // 2 for a command line that cannot be run, 1 for one the registry refuses.
    struct Case {
        std::vector<std::string> args;
        std::string error;
        int status;
    };
    const Case cases[] = {
        {{}, "no command given", 2},
        {{"list", "HKLM"}, "unknown command list", 2},
        {{"query"}, "query takes KEY", 2},
        {{"query", "HKLM\\a", "HKLM\\b"}, "query takes KEY", 2},
        {{"export", "HKLM\\a"}, "export takes KEY and FILE", 2},
        {{"query", "HKXX\\Software"},
         "HKXX\\Software is not a key: it must begin with HKCR, "
         "HKCU, HKLM, HKU or HKCC",
         2},
        {{"query", "\\\\host\\HKLM\\Software"}, "is not a key", 2},
        // What an unquoted HKLM\Software\MyApp becomes in the shell.
        {{"add", "HKLMSoftwareMyApp", "/v", "n"},
         "HKLMSoftwareMyApp has no backslash after HKLM: the shell probably took the backslashes "
         "out of an unquoted argument. Quote the key, as in 'HKLM\\Software\\MyApp'",
         2},
        {{"query", "HKEY_CURRENT_USERSoftware"}, "has no backslash after HKEY_CURRENT_USER", 2},
        {{"query", "HKLM", "/t", "REG_SZ"}, "this command takes no option /t", 2},
        {{"add", "HKLM\\a", "/v ve"}, "add takes KEY", 2}, // one argument, no switch
        {{"add", "HKLM\\a", "/v"}, "/v needs an argument", 2},
        {{"add", "HKLM\\a", "/d", "1"}, "/t and /d need /v NAME or /ve", 2},
        {{"add", "HKLM\\a", "/v", "n", "/ve"}, "give only one of /v, /ve and /va", 2},
        {{"add", "HKLM\\a", "/v", "n", "/t", "REG_DWORD", "/d", "-1"}, "REG_DWORD data must be", 2},
        {{"add", "HKLM\\a", "/v", "n", "/t", "REG_DWORD", "/d", "4294967296"}, "REG_DWORD data", 2},
        {{"add", "HKLM\\a", "/v", "n", "/t", "REG_BINARY", "/d", "abc"}, "two per byte", 2},
        {{"add", "HKLM\\a", "/v", "n", "/t", "REG_WORD"}, "unknown type REG_WORD", 2},
        {{"add", "HKLM\\\\lead"}, "a key path must not begin with a backslash", 1},
        {{"delete", "HKLM", "/f"}, "a root key cannot be deleted", 1},
    };
    for (const Case& c : cases) {
        Outcome result = run(c.args);
        EXPECT_EQ(c.status, result.status) << c.error;
        EXPECT_NE(std::string::npos, result.err.find(c.error)) << c.error << ":\n" << result.err;
    }
    EXPECT_EQ(1, run({"query", "HKLM\\a"}).status) << "a missing key: not done";
    EXPECT_NE(std::string::npos, run({}).err.find("usage:"));
    Outcome help = run({"/?"});
    EXPECT_EQ(0, help.status);
    EXPECT_EQ(0u, help.out.find("usage:"));
    Outcome version = run({"--version"});
    EXPECT_EQ(0, version.status);
    EXPECT_EQ("ctlkit-reg " CTLKIT_VERSION "\n", version.out);
}

std::set<std::string> filesIn(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (std::string(entry->d_name).compare(0, 11, "registry.db") != 0)
                names.insert(entry->d_name); // the store's files come and go
        closedir(dir);
    }
    return names;
}

// An export that cannot be written whole (here past a file size limit)
// leaves the file it would replace as it was, and nothing beside it.
// An export through a link is written where the link leads, made there when
// no file is there yet; the link stays.
TEST_F(Tool, ExportWritesWhereALinkLeads) {
    put("Software\\Demo", {{"Name", REG_SZ, std::string("linked", 7)}});
    std::string real = folder.path + "/real.reg", link = folder.path + "/link.reg";
    ASSERT_EQ(0, symlink("real.reg", link.c_str()));
    for (const char* round : {"to no file yet", "to the file it made"}) {
        Outcome out = run({"export", "HKLM\\Software\\Demo", link, "/y", "/a"});
        EXPECT_EQ(0, out.status) << round << ": " << out.err;
        struct stat info;
        ASSERT_EQ(0, lstat(link.c_str(), &info));
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << round;
        EXPECT_NE(std::string::npos, readFile(real).find("\"Name\"=\"linked\"")) << round;
    }
    std::string loop = folder.path + "/loop.reg";
    ASSERT_EQ(0, symlink("loop.reg", loop.c_str()));
    Outcome looped = run({"export", "HKLM\\Software\\Demo", loop, "/y"});
    EXPECT_EQ(1, looped.status);
    EXPECT_NE(std::string::npos, looped.err.find("symbolic links")) << looped.err;
}

TEST_F(Tool, FailedExportLeavesTheOldFile) {
    put("Software\\Demo", {{"Big", REG_BINARY, std::string(200000, 'x')}});
    std::string file = folder.path + "/out.reg";
    ASSERT_EQ(0, run({"export", "HKLM\\Software\\Demo", file}).status);
    std::string good = readFile(file);
    ASSERT_GT(good.size(), 600000u);
    put("Software\\Demo", {{"More", REG_BINARY, std::string(100000, 'y')}});
    std::string err = folder.path + "/err";
    std::set<std::string> files = filesIn(folder.path);
    int status = regtest::runOnStore("/bin/sh",
                                     {"-c", "ulimit -f 1000; exec \"$0\" \"$@\"", CTLKIT_REG_TOOL,
                                      "export", "HKLM\\Software\\Demo", file, "/y"},
                                     store, "/dev/null", folder.path + "/out", err);
    EXPECT_EQ(1, status);
    EXPECT_NE(std::string::npos, readFile(err).find("cannot write " + file)) << readFile(err);
    EXPECT_EQ(good, readFile(file));
    EXPECT_EQ(files, filesIn(folder.path)) << "nothing was left beside it";
}

// An export never replaces the store it reads, nor its log or index, by
// any name that leads to them: the store keeps every value.
TEST_F(Tool, ExportRefusesToReplaceTheStore) {
    const std::vector<Value> kept = {{"Keep", REG_DWORD, std::string("\x07\0\0\0", 4)}};
    put("Software\\Demo", kept);
    ASSERT_EQ(0, symlink(store.c_str(), (folder.path + "/link.reg").c_str()));
    // an open key keeps this process's connection, and with it the log and index
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Demo", 0, KEY_READ, &key));
    for (const std::string& file :
         {store, folder.path + "/link.reg", folder.path + "/./registry.db", store + "-wal",
          store + "-shm"}) {
        struct stat info;
        if (stat(file.c_str(), &info) != 0) continue; // the last command removed the log
        Outcome export_ = run({"export", "HKLM\\Software\\Demo", file, "/y"});
        EXPECT_EQ(1, export_.status) << file;
        EXPECT_NE(std::string::npos,
                  export_.err.find("cannot write " + file + ": it is the registry store's file (" +
                                   store + ")"))
            << export_.err;
        EXPECT_EQ(kept, values("Software\\Demo")) << file;
    }
    RegCloseKey(key);
}

} // namespace
