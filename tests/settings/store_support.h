// For the host store's tests: child processes, and the plain sqlite3
// command as a reader that knows nothing of ours.
#ifndef CTLKIT_TESTS_STORE_SUPPORT_H
#define CTLKIT_TESTS_STORE_SUPPORT_H

#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace storetest {

// Starts body in a child process, which exits with what body answers.
inline pid_t started(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    return pid;
}

// The exit status of a child (or 128 + signal).
inline int finished(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs body in a child process; answers its exit status (or 128 + signal).
inline int inChild(const std::function<int()>& body) {
    return finished(started(body));
}

// What `program args...` writes to its standard output; `status` receives
// its exit status (or 128 + signal).
inline std::string output(const std::vector<std::string>& command, int& status) {
    int ends[2];
    if (pipe(ends) != 0) return status = -1, "";
    pid_t pid = fork();
    if (pid == 0) {
        dup2(ends[1], 1);
        close(ends[0]), close(ends[1]);
        std::vector<char*> argv;
        for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(ends[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) out.append(buffer, got);
    close(ends[0]);
    status = finished(pid);
    return out;
}

// The answer of the sqlite3 command to `sql` on the database at `path`,
// without its last newline; "exit N" when it failed.
inline std::string sqlite3(const std::string& path, const std::string& sql) {
    int status;
    std::string out = output({CTLKIT_SQLITE3, "-batch", path, sql}, status);
    if (status != 0) return "exit " + std::to_string(status) + ": " + out;
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

} // namespace storetest

#endif
