// For the host store's tests: child processes, and the plain sqlite3
// command as a reader that knows nothing of ours.
#ifndef CTLKIT_TESTS_STORE_SUPPORT_H
#define CTLKIT_TESTS_STORE_SUPPORT_H

#include <climits>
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

// A child process started now that answers each number it is sent with
// serve(number), until it is stopped.
class Server {
public:
    explicit Server(const std::function<int(int)>& serve) {
        int ask[2], tell[2];
        if (pipe(ask) != 0 || pipe(tell) != 0) return;
        pid_ = started([&] {
            close(ask[1]), close(tell[0]);
            for (int i; read(ask[0], &i, sizeof i) == sizeof i;) {
                int answer = serve(i);
                if (write(tell[1], &answer, sizeof answer) != sizeof answer) return 1;
            }
            return 0;
        });
        close(ask[0]), close(tell[1]);
        ask_ = ask[1], tell_ = tell[0];
    }
    ~Server() { stop(); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Its answer to i; INT_MIN when it gave none.
    int ask(int i) {
        int answer;
        bool answered = write(ask_, &i, sizeof i) == sizeof i &&
                        read(tell_, &answer, sizeof answer) == sizeof answer;
        return answered ? answer : INT_MIN;
    }
    pid_t pid() const { return pid_; }
    // Its exit status (or 128 + signal) once it is gone; -1 when there was none.
    int stop() {
        if (pid_ < 0) return -1;
        close(ask_), close(tell_);
        int status = finished(pid_);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int ask_ = -1, tell_ = -1;
};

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
    // A shell without a busy timeout gives up at once while another
    // connection recovers the log, as every opener after the last one does.
    std::string out =
        output({CTLKIT_SQLITE3, "-batch", "-cmd", ".timeout 10000", path, sql}, status);
    if (status != 0) return "exit " + std::to_string(status) + ": " + out;
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

} // namespace storetest

#endif
