/*
 * Finds a program on the PATH and runs an X server as a child process for as long as one object
 * lives. The constructor forks, starts the binary and reads the display number back through a
 * pipe; the destructor stops the child and restores the previous DISPLAY. An empty display() means
 * that no server reported in.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace sy::test {

inline std::string FindProgram(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        // With no colon left, find() gives npos and the minimum becomes the length, so the last
        // directory is still tried and the loop then ends.
        size_t end = std::min(dirs.find(':', start), dirs.size());
        std::filesystem::path candidate =
            std::filesystem::path(dirs.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

// An X server of our own on a free display, for as long as it lives; DISPLAY points at it.
class XvfbServer {
  public:
    explicit XvfbServer(const std::string& binary) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
            std::string fd = std::to_string(fds[1]);
            execl(binary.c_str(), binary.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
                  "540x960x24", "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            // Reached only if execl fails; _exit skips the exit handlers and buffered output the
            // child inherited from the test process.
            _exit(127);
        }
        // While the parent held a write end, read() could not report end of file if the child died
        // early.
        close(fds[1]);
        // The server writes its display number once it accepts clients.
        pollfd p{fds[0], POLLIN, 0};
        std::string number;
        while (poll(&p, 1, 5000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number.push_back(c);
        }
        close(fds[0]);
        if (number.empty()) return;
        display_ = ":" + number;
        if (const char* old = std::getenv("DISPLAY")) oldDisplay_ = old;
        setenv("DISPLAY", display_.c_str(), 1);
    }
    ~XvfbServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (display_.empty()) return;
        if (oldDisplay_.empty()) {
            unsetenv("DISPLAY");
        } else {
            setenv("DISPLAY", oldDisplay_.c_str(), 1);
        }
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
    std::string oldDisplay_;
};

}  // namespace sy::test
