// ctlkit-reg against its peer, Wine's own reg.exe: settings made and
// exported on the Windows side are imported on the host, and the host's
// exports are imported, and exported again, by reg. Run through
// with_wine.sh, which gives Wine a prefix of its own.
//
// Where Wine's reg.exe itself writes something other than the platform
// would, the case says so and expects what Wine does.
#include <ctlkit.h>

#include "reg_tool_support.h"

#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using regtest::readFile;
using regtool::clef;
using regtool::umlaut;
using regtool::Value;

const std::string wineKey = "HKCU\\Software\\ctlkit-peer";
const std::string hostKey = "Software\\ctlkit-peer"; // below HKEY_CURRENT_USER
// Greek, Cyrillic, CJK and a character outside the BMP, as a UTF-8 program
// writes and reads them.
const std::string scripts = "\xce\x95\xce\xbb\xce\xbb\xce\xb7\xce\xbd\xce\xb9\xce\xba\xce\xac "
                            "\xd0\xa0\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9 "
                            "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xf0\x9f\x98\x80";

// Runs `wine reg ARGS...`, found on the PATH; answers its exit status (-1
// when it did not exit), its output and errors in `output`.
int reg(const std::vector<std::string>& args, const std::string& folder,
        std::string* output = nullptr) {
    std::vector<std::string> all = {"wine", "reg"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    std::string out = folder + "/wine.out";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid;
    int status = -1;
    if (posix_spawnp(&pid, "wine", &files, nullptr, argv.data(), environ) == 0 &&
        waitpid(pid, &status, 0) == pid)
        status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    posix_spawn_file_actions_destroy(&files);
    if (output) *output = readFile(out);
    return status;
}

// A host path as Wine's programs name it: on drive Z:, Wine's root.
std::string windowsPath(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return "Z:" + path;
}

class Peer : public regtool::ToolTest {
protected:
    Peer() { reg({"delete", wineKey, "/f"}, folder.path); }
    ~Peer() override { reg({"delete", wineKey, "/f"}, folder.path); }

    void wineAdd(const std::string& key, const std::vector<std::string>& args) {
        std::vector<std::string> all = {"add", key};
        all.insert(all.end(), args.begin(), args.end());
        all.push_back("/f");
        std::string output;
        ASSERT_EQ(0, reg(all, folder.path, &output)) << args[0] << " " << args[1] << ": " << output;
    }
    // reg export KEY into the file; its bytes.
    std::string wineExport(const std::string& key, const std::string& file) {
        std::string output;
        EXPECT_EQ(0, reg({"export", key, windowsPath(file), "/y"}, folder.path, &output)) << output;
        return readFile(file);
    }
};

// Values of every type, made by reg add and exported by reg export, arrive
// on the host as the host's 8-bit texts and the same bytes; the host's own
// export of them is the very file reg wrote.
TEST_F(Peer, WindowsExportImportsOnTheHost) {
    struct Case {
        std::vector<std::string> add; // after reg add KEY
        Value host;
    };
    const Case cases[] = {
        {{"/v", "text", "/d", umlaut + " " + clef}, {"text", REG_SZ, umlaut + " " + clef + '\0'}},
        {{"/v", "scripts", "/d", scripts}, {"scripts", REG_SZ, scripts + '\0'}},
        {{"/v", scripts, "/d", "named"}, {scripts, REG_SZ, std::string("named\0", 6)}},
        {{"/v", "quotes", "/d", "say \"hi\" C:\\dir\\file"},
         {"quotes", REG_SZ, std::string("say \"hi\" C:\\dir\\file") + '\0'}},
        {{"/v", "empty", "/d", ""}, {"empty", REG_SZ, std::string("\0", 1)}},
        {{"/ve", "/d", "default"}, {"", REG_SZ, std::string("default\0", 8)}},
        {{"/v", umlaut, "/d", "x"}, {umlaut, REG_SZ, std::string("x\0", 2)}},
        {{"/v", "q\"uote\\d", "/d", "y"}, {"q\"uote\\d", REG_SZ, std::string("y\0", 2)}},
        {{"/v", "expand", "/t", "REG_EXPAND_SZ", "/d", "%SystemRoot%\\x"},
         {"expand", REG_EXPAND_SZ, std::string("%SystemRoot%\\x\0", 15)}},
        // reg add takes no empty member (a\0\0b) in a multi-string.
        {{"/v", "multi", "/t", "REG_MULTI_SZ", "/d", "a\\0" + umlaut + "\\0" + clef},
         {"multi", REG_MULTI_SZ, "a" + std::string(1, '\0') + umlaut + '\0' + clef + '\0' + '\0'}},
        {{"/v", "empty multi", "/t", "REG_MULTI_SZ", "/d", ""},
         {"empty multi", REG_MULTI_SZ, std::string("\0", 1)}},
        {{"/v", "dword", "/t", "REG_DWORD", "/d", "0x12345678"},
         {"dword", REG_DWORD, "\x78\x56\x34\x12"}},
        {{"/v", "qword", "/t", "REG_QWORD", "/d", "0x1122334455667788"},
         {"qword", REG_QWORD, "\x88\x77\x66\x55\x44\x33\x22\x11"}},
        {{"/v", "binary", "/t", "REG_BINARY", "/d", "00ff10"},
         {"binary", REG_BINARY, std::string("\0\xff\x10", 3)}},
        {{"/v", "empty binary", "/t", "REG_BINARY"}, {"empty binary", REG_BINARY, ""}},
        // reg add takes the data of REG_NONE as text, which it stores as
        // UTF-16; they are no text to the 8-bit calls, so they stay so.
        {{"/v", "none", "/t", "REG_NONE", "/d", "ab"},
         {"none", REG_NONE, std::string("a\0b\0\0\0", 6)}},
    };
    for (const Case& c : cases) wineAdd(wineKey, c.add);
    wineAdd(wineKey + "\\Sub " + umlaut, {"/v", "n", "/t", "REG_DWORD", "/d", "1"});
    std::string file = folder.path + "/windows.reg";
    std::string bytes = wineExport(wineKey, file);
    ASSERT_EQ(0u, bytes.find("\xff\xfe" + regtool::wide("Windows Registry Editor Version 5.00")));

    regtool::Outcome imported = run({"import", file});
    ASSERT_EQ(0, imported.status) << imported.err;
    std::vector<Value> got = regtool::values(HKEY_CURRENT_USER, hostKey);
    for (const Case& c : cases)
        EXPECT_TRUE(std::find(got.begin(), got.end(), c.host) != got.end()) << c.host;
    EXPECT_EQ(sizeof cases / sizeof cases[0], got.size());
    EXPECT_EQ((std::vector<Value>{{"n", REG_DWORD, std::string("\1\0\0\0", 4)}}),
              regtool::values(HKEY_CURRENT_USER, hostKey + "\\Sub " + umlaut));

    std::string again = folder.path + "/host.reg";
    ASSERT_EQ(0, run({"export", wineKey, again}).status);
    EXPECT_EQ(bytes, readFile(again)) << "the host writes what reg wrote";
}

// The host's export, imported by reg and exported again by reg, is the
// same file; values that a quoted text cannot hold go out as hex(TYPE) and
// come back, through reg's own export, as they were, but where reg itself
// writes them otherwise.
TEST_F(Peer, HostExportImportsOnWindows) {
    std::string longBlock;
    for (int i = 0; i < 100; ++i) longBlock += static_cast<char>(i * 7);
    const std::vector<Value> plain = {
        {"", REG_SZ, std::string("default\0", 8)},
        {"text", REG_SZ, umlaut + " " + clef + '\0'},
        {"scripts", REG_SZ, scripts + '\0'},
        {scripts, REG_DWORD, std::string("\5\0\0\0", 4)},
        {"quotes", REG_SZ, std::string("say \"hi\" C:\\dir\\") + '\0'},
        {"empty", REG_SZ, std::string("\0", 1)},
        {"gr\xc3\xbc\xc3\x9f"
         "e",
         REG_DWORD, std::string("\7\0\0\0", 4)},
        {"expand", REG_EXPAND_SZ, std::string("%SystemRoot%\\\xc3\xbc\0", 16)},
        {"multi", REG_MULTI_SZ, std::string("a\0\0\xe2\x98\x83\0\0", 8)},
        {"qword", REG_QWORD, "\x88\x77\x66\x55\x44\x33\x22\x11"},
        {"long", REG_BINARY, longBlock},
        {"empty binary", REG_BINARY, ""},
        {"none", REG_NONE, "\x01\x02"},
        {"odd type", 0x12345, "xy"},
    };
    const char* const terminates =
        "Wine's reg import adds a terminator to hex(1), hex(2) and hex(7) data without one";
    struct Edge {
        Value host;
        std::string back; // the bytes after the trip, when reg changes them
        const char* why;
    };
    const Edge edges[] = {
        {{"lines", REG_SZ, std::string("a\r\nb\0", 5)}, "", nullptr},
        {{"not utf-8", REG_SZ, std::string("\xff(\xc3\0", 4)}, "", nullptr},
        {{"expand unterminated", REG_EXPAND_SZ, "%x%"}, std::string("%x%\0", 4), terminates},
        {{"multi unterminated", REG_MULTI_SZ, std::string("a\0b", 3)},
         std::string("a\0b\0", 4),
         terminates},
        {{"unterminated", REG_SZ, "abc"}, std::string("abc\0", 4), terminates},
        {{"inner nul", REG_SZ, std::string("a\0b\0", 4)},
         std::string("a\0", 2),
         "Wine's reg export writes a REG_SZ as a quoted text up to its first NUL"},
        {{"no bytes", REG_SZ, ""},
         std::string("\0", 1),
         "Wine's reg export writes a REG_SZ of no bytes as \"\", which reads back terminated"},
    };
    regtool::put(HKEY_CURRENT_USER, hostKey + "\\Plain", plain);
    regtool::put(HKEY_CURRENT_USER, hostKey + "\\Plain\\Sub \xe2\x98\x83",
                 {{"n", REG_DWORD, std::string("\1\0\0\0", 4)}});
    std::vector<Value> edgeValues;
    for (const Edge& e : edges) edgeValues.push_back(e.host);
    regtool::put(HKEY_CURRENT_USER, hostKey + "\\Edge", edgeValues);

    std::string ours = folder.path + "/host.reg";
    ASSERT_EQ(0, run({"export", wineKey, ours}).status);
    std::string output;
    ASSERT_EQ(0, reg({"import", windowsPath(ours)}, folder.path, &output)) << output;

    std::string plainFile = folder.path + "/plain.reg", plainAgain = folder.path + "/plain2.reg";
    ASSERT_EQ(0, run({"export", wineKey + "\\Plain", plainFile}).status);
    EXPECT_EQ(readFile(plainFile), wineExport(wineKey + "\\Plain", plainAgain))
        << "reg writes what the host wrote";

    std::string edgeFile = folder.path + "/edge.reg";
    wineExport(wineKey + "\\Edge", edgeFile);
    useStore(folder.path + "/back.db");
    regtool::Outcome back = run({"import", edgeFile});
    ASSERT_EQ(0, back.status) << back.err;
    std::vector<Value> got = regtool::values(HKEY_CURRENT_USER, hostKey + "\\Edge");
    ASSERT_EQ(edgeValues.size(), got.size());
    for (const Edge& e : edges) {
        Value expected = e.host;
        if (e.why) expected.data = e.back;
        EXPECT_TRUE(std::find(got.begin(), got.end(), expected) != got.end())
            << expected << (e.why ? std::string(": ") + e.why : "");
    }
}

// The 8-bit REGEDIT4 form: reg reads its hex(2) and hex(7) data as 8-bit.
TEST_F(Peer, Regedit4ImportsOnWindows) {
    regtool::put(HKEY_CURRENT_USER, hostKey,
                 {{"expand", REG_EXPAND_SZ, std::string("%x%\0", 4)},
                  {"multi", REG_MULTI_SZ, std::string("a\0b\0\0", 5)},
                  {"text", REG_SZ, std::string("plain\0", 6)}});
    std::string eight = folder.path + "/eight.reg", version5 = folder.path + "/five.reg";
    ASSERT_EQ(0, run({"export", wineKey, eight, "/a"}).status);
    ASSERT_EQ(0, run({"export", wineKey, version5}).status);
    std::string output;
    ASSERT_EQ(0, reg({"import", windowsPath(eight)}, folder.path, &output)) << output;
    EXPECT_EQ(readFile(version5), wineExport(wineKey, folder.path + "/again.reg"));
}

} // namespace
