// CRegistryManager as a client uses it, 10,000 values of each kind by
// default; the same source runs over the host store and under Wine's
// registry. Prints "<case> <values> <seconds per call> <peak MiB>". On the
// host, GetIntWhileWriting reads while another process commits a write
// after another, so that every read must look past the kept answers.
#include <ctlkit.h>

#include "harness.h"

#include <cstdio>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

volatile int sink;
const char* const key = "Software\\ctlkit\\bench";

} // namespace

// settings_bench <values> <runs>
int main(int argc, char** argv) {
    int values = bench::argument(argc, argv, 1, 10000);
    int runs = bench::argument(argc, argv, 2, 3);
    std::vector<std::string> names;
    for (int i = 0; i < values; ++i) names.push_back("value" + std::to_string(i));
    CRegistryManager registry;
    char text[64] = "a setting of some thirty characters";
    char block[16] = "0123456789abcde";
    char buffer[64];

    bench::report("WriteInt", values, bench::median(runs, [&] {
                      for (int i = 0; i < values; ++i)
                          sink = registry.WriteInt(key, names[i].c_str(), i);
                  }));
    bench::report("GetInt", values, bench::median(runs, [&] {
                      for (int i = 0; i < values; ++i)
                          sink = registry.GetInt(key, names[i].c_str(), -1);
                  }));
    bench::report("WriteString", values, bench::median(runs, [&] {
                      for (int i = 0; i < values; ++i)
                          sink = registry.WriteString(key, names[i].c_str(), text);
                  }));
    bench::report("GetString", values, bench::median(runs, [&] {
                      for (int i = 0; i < values; ++i)
                          sink =
                              registry.GetString(key, names[i].c_str(), "", buffer, sizeof buffer);
                  }));
    bench::report("WriteByte", values, bench::median(runs, [&] {
                      for (int i = 0; i < values; ++i)
                          sink = registry.WriteByte(key, names[i].c_str(), sizeof block, block);
                  }));
    bench::report("GetByte", values, bench::median(runs, [&] {
                      for (int i = 0; i < values; ++i)
                          sink = registry.GetByte(key, names[i].c_str(), sizeof buffer, buffer);
                  }));
#ifndef _WIN32
    pid_t writer = fork();
    if (writer == 0) {
        CRegistryManager other;
        for (int i = 0;; ++i) other.WriteInt(key, "other", i);
    }
    bench::report("GetIntWhileWriting", values, bench::median(runs, [&] {
                      for (int i = 0; i < values; ++i)
                          sink = registry.GetInt(key, names[i].c_str(), -1);
                  }));
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
#endif
    return 0;
}
