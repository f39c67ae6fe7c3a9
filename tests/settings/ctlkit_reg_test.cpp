// The ctlkit-reg command, run as a user runs it, on a store of the test's own.
#include <ctlkit.h>

#include "registry_support.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using regtest::readFile;
using regtest::TemporaryFolder;
using regtest::writeFile;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class Tool : public ::testing::Test {
protected:
    Tool() { store = folder.path + "/registry.db"; }

    // Runs the command on `store`, with `input` as its standard input.
    Outcome run(const std::vector<std::string>& args, const std::string& input = "") {
        std::string in = folder.path + "/in", out = folder.path + "/out",
                    err = folder.path + "/err";
        writeFile(in, input);
        int status = regtest::runOnStore(CTLKIT_REG_TOOL, args, store, in, out, err);
        return {status, readFile(out), readFile(err)};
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
        // What no command writes: a long block, and a text without its
        // terminator or with a line break.
        setenv("CTLKIT_REGISTRY", store.c_str(), 1);
        HKEY key;
        ASSERT_EQ(ERROR_SUCCESS,
                  RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Demo", 0, KEY_ALL_ACCESS, &key));
        std::string block(100, '\x5a');
        RegSetValueExA(key, "Long", 0, REG_BINARY, reinterpret_cast<const BYTE*>(block.data()),
                       100);
        RegSetValueExA(key, "Lines", 0, REG_SZ, reinterpret_cast<const BYTE*>("a\r\nb"), 5);
        RegSetValueExA(key, "Short", 0, REG_DWORD, reinterpret_cast<const BYTE*>("ab"), 2);
        RegCloseKey(key);
    }

    TemporaryFolder folder;
    std::string store;
};

TEST_F(Tool, AddQueryAndDelete) {
    fill();
    Outcome query = run({"query", "HKLM\\Software\\Demo", "/v", "count"});
    EXPECT_EQ(0, query.status);
    EXPECT_EQ("\nHKEY_LOCAL_MACHINE\\Software\\Demo\n    Count    REG_DWORD    0x2a\n\n",
              query.out);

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

TEST_F(Tool, ExportThenImportIntoAFreshStoreGivesTheSameFile) {
    fill();
    std::string first = folder.path + "/first.reg", second = folder.path + "/second.reg";
    ASSERT_EQ(0, run({"export", "HKLM\\Software", first}).status);
    std::string text = readFile(first);
    EXPECT_EQ(0u, text.find("Windows Registry Editor Version 5.00\r\n\r\n"
                            "[HKEY_LOCAL_MACHINE\\Software]\r\n\r\n"
                            "[HKEY_LOCAL_MACHINE\\Software\\Demo]\r\n"));
    for (const char* line :
         {"\"Count\"=dword:0000002a\r\n", "\"Blob\"=hex:00,ff,10\r\n", "\"Empty\"=hex:\r\n",
          "\"Name\"=\"say \\\"hi\\\" \\\\ there\"\r\n",
          "\"Big\"=hex(b):00,00,00,00,01,00,00,00\r\n", "\"Lines\"=hex(1):61,0d,0a,62,00\r\n",
          "\"Short\"=hex(4):61,62\r\n", "@=\"default\"\r\n", ",\\\r\n  5a,5a,"})
        EXPECT_NE(std::string::npos, text.find(line)) << line;
    EXPECT_EQ(std::string::npos, text.find("Other")) << "only the key asked for";

    store = folder.path + "/fresh.db";
    ASSERT_EQ(0, run({"import", first}).status);
    ASSERT_EQ(0, run({"export", "HKLM\\Software", second}).status);
    EXPECT_EQ(text, readFile(second));
    EXPECT_EQ(1, run({"export", "HKLM\\Software", second}, "n\n").status) << "asks first";
    EXPECT_EQ(0, run({"export", "HKLM\\Software", second, "/y"}).status);
}

// A key made below another may lie deeper than the 260 characters one call
// takes as its path. Its export names it whole; add and import still reach
// it, so the round trip keeps it.
TEST_F(Tool, KeysDeeperThanOnePathRoundTrip) {
    std::string below;
    for (char c : {'a', 'b', 'c'}) below += "\\" + std::string(100, c);
    std::string deep = "HKLM\\Software\\Deep" + below;
    ASSERT_EQ(0, run({"add", deep, "/v", "n", "/t", "REG_DWORD", "/d", "7"}).status);
    std::string first = folder.path + "/first.reg", second = folder.path + "/second.reg";
    ASSERT_EQ(0, run({"export", "HKLM\\Software\\Deep", first}).status);
    std::string text = readFile(first);
    EXPECT_NE(std::string::npos, text.find("[HKEY_LOCAL_MACHINE\\Software\\Deep" + below +
                                           "]\r\n\"n\"=dword:00000007"));
    store = folder.path + "/fresh.db";
    ASSERT_EQ(0, run({"import", first}).status);
    ASSERT_EQ(0, run({"export", "HKLM\\Software\\Deep", second}).status);
    EXPECT_EQ(text, readFile(second));
}

TEST_F(Tool, ImportReadsLfLinesAndUtf16) {
    std::string text = "Windows Registry Editor Version 5.00\n\n"
                       "; a comment\n"
                       "[HKEY_CURRENT_USER\\Software\\Imported]\n"
                       "\"n\"=dword:00000007\n"
                       "\"b\"=hex:01,\\\n  02\n"
                       "@=\"d\"\n";
    std::string wide = "\xFF\xFE";
    for (char c : text) wide += std::string{c, '\0'};
    for (const std::string& bytes : {text, wide}) {
        writeFile(folder.path + "/in.reg", bytes);
        ASSERT_EQ(0, run({"import", folder.path + "/in.reg"}).status);
        Outcome out = run({"query", "HKCU\\Software\\Imported"});
        EXPECT_NE(std::string::npos, out.out.find("    n    REG_DWORD    0x7\n"));
        EXPECT_NE(std::string::npos, out.out.find("    b    REG_BINARY    0102\n"));
        EXPECT_NE(std::string::npos, out.out.find("    (Default)    REG_SZ    d\n"));
        ASSERT_EQ(0, run({"delete", "HKCU\\Software\\Imported", "/f"}).status);
    }
    // Deletions: [-KEY] and "name"=-.
    writeFile(folder.path + "/in.reg", text);
    ASSERT_EQ(0, run({"import", folder.path + "/in.reg"}).status);
    writeFile(folder.path + "/del.reg", "Windows Registry Editor Version 5.00\r\n"
                                        "[HKEY_CURRENT_USER\\Software\\Imported]\r\n\"n\"=-\r\n"
                                        "[-HKEY_CURRENT_USER\\Software\\Missing]\r\n");
    ASSERT_EQ(0, run({"import", folder.path + "/del.reg"}).status);
    Outcome out = run({"query", "HKCU\\Software\\Imported"});
    EXPECT_EQ(std::string::npos, out.out.find("    n    "));
    EXPECT_NE(std::string::npos, out.out.find("    b    "));
}

TEST_F(Tool, MalformedFilesAreRejectedAndChangeNothing) {
    const std::string head = "Windows Registry Editor Version 5.00\r\n\r\n"
                             "[HKEY_LOCAL_MACHINE\\Software\\Good]\r\n\"kept\"=dword:00000001\r\n";
    struct Case {
        std::string body;
        std::string error; // after "file:"
    };
    const Case cases[] = {
        {"REGEDIT5\r\n", "1: not a registry file"},
        {"", "1: not a registry file"},
        {head + "\"n\"=dword:1234567890\r\n", "5: dword: takes one to eight hex digits"},
        {head + "\"n\"=dword:xyz\r\n", "5: dword:"},
        {head + "\"n\"=\"open\r\n", "5: a quoted string has no closing quote"},
        {head + "\"n\"=\"a\\tb\"\r\n", "5: only \\\\ and \\\" may follow"},
        {head + "\"n\"=hex:1,zz\r\n", "5: hex data"},
        {head + "\"n\"=hex(zz):00\r\n", "5: hex(TYPE):"},
        {head + "\"n\" dword:1\r\n", "5: expected ="},
        {head + "\"n\"=word:1\r\n", "5: the data must be"},
        {head + "[HKEY_LOCAL_MACHINE\\Software\\Open\r\n", "5: a key line must be [KEY]"},
        {head + "[HKEY_NOWHERE\\Software]\r\n", "5: [HKEY_NOWHERE\\Software] is not a key"},
        {head + "[HKEY_LOCAL_MACHINE]\r\n", "5: [HKEY_LOCAL_MACHINE] is not a key"},
        {head + "junk\r\n", "5: expected [KEY]"},
        {"Windows Registry Editor Version 5.00\r\n\"n\"=dword:1\r\n", "2: a value comes before"},
        {std::string("\xFF\xFEW\0i", 5), "0: the UTF-16 text is cut short"},
    };
    for (const Case& c : cases) {
        std::string file = folder.path + "/bad.reg";
        writeFile(file, c.body);
        Outcome result = run({"import", file});
        EXPECT_EQ(1, result.status) << c.error;
        EXPECT_EQ(0u, result.err.find("ctlkit-reg: error: " + file + ":" + c.error)) << result.err;
        EXPECT_EQ(1, run({"query", "HKLM\\Software\\Good"}).status)
            << "nothing applied: " << c.error;
    }
    EXPECT_EQ(1, run({"import", folder.path + "/none.reg"}).status);
    EXPECT_NE(std::string::npos,
              run({"import", folder.path + "/none.reg"}).err.find("cannot read"));
}

TEST_F(Tool, BadArgumentsAreExplained) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{}, "no command given"},
        {{"list", "HKLM"}, "unknown command list"},
        {{"query"}, "query takes KEY"},
        {{"query", "HKLM\\a", "HKLM\\b"}, "query takes KEY"},
        {{"export", "HKLM\\a"}, "export takes KEY and FILE"},
        {{"query", "HKXX\\Software"}, "HKXX\\Software is not a key"},
        {{"query", "\\\\host\\HKLM\\Software"}, "is not a key"},
        {{"query", "HKLM", "/t", "REG_SZ"}, "this command takes no option /t"},
        {{"add", "HKLM\\a", "/v"}, "/v needs an argument"},
        {{"add", "HKLM\\a", "/d", "1"}, "/t and /d need /v NAME or /ve"},
        {{"add", "HKLM\\a", "/v", "n", "/ve"}, "give only one of /v, /ve and /va"},
        {{"add", "HKLM\\a", "/v", "n", "/t", "REG_DWORD", "/d", "-1"}, "REG_DWORD data must be"},
        {{"add", "HKLM\\a", "/v", "n", "/t", "REG_DWORD", "/d", "4294967296"}, "REG_DWORD data"},
        {{"add", "HKLM\\a", "/v", "n", "/t", "REG_BINARY", "/d", "abc"}, "two per byte"},
        {{"add", "HKLM\\a", "/v", "n", "/t", "REG_WORD"}, "unknown type REG_WORD"},
        {{"add", "HKLM\\\\lead"}, "a key path must not begin with a backslash"},
        {{"delete", "HKLM", "/f"}, "a root key cannot be deleted"},
    };
    for (const Case& c : cases) {
        Outcome result = run(c.args);
        EXPECT_EQ(1, result.status) << c.error;
        EXPECT_NE(std::string::npos, result.err.find(c.error)) << c.error << ":\n" << result.err;
    }
    EXPECT_EQ(1, run({"query", "HKLM\\a"}).status);
    EXPECT_NE(std::string::npos, run({}).err.find("usage:"));
    Outcome help = run({"/?"});
    EXPECT_EQ(0, help.status);
    EXPECT_EQ(0u, help.out.find("usage:"));
}

} // namespace
