// RunInChild: runs a piece of a test in a forked child process, so that a crash in it fails
// that test instead of ending the whole suite. The body returns "" when all went as expected,
// otherwise what went wrong; the result is the body's text, or how the child ended when it did
// not end normally (a signal, or a sanitizer's exit code).
//
//   EXPECT_EQ(RunInChild([&] { return LoadsCleanly(path) ? "" : "loaded"; }), "");
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace Navora::testing {

inline std::string RunInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0)
        return std::string("pipe: ") + std::strerror(errno);
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::string("fork: ") + std::strerror(errno);
    }
    if (pid == 0) {
        close(fds[0]);
        const std::string text = body();
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        close(fds[1]);
        _exit(text.empty() ? 0 : 3);  // no exit handlers: the parent's state is not the child's
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        return "the child was killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")" + (text.empty() ? "" : " after: " + text);
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0 && text.empty())
        return "the child exited with code " + std::to_string(WEXITSTATUS(status));
    return text;
}

}  // namespace Navora::testing
