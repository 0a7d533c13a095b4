// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/process.h"

#include <QAbstractEventDispatcher>
#include <QObject>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <linux/close_range.h>
#include <sys/syscall.h>

extern char** environ;

namespace {

// Every descriptor from first on gets close-on-exec; the old kernel way as a fallback.
void CloseOnExecFrom(unsigned first, unsigned last) {
    if (first > last) return;
    if (syscall(SYS_close_range, first, last, CLOSE_RANGE_CLOEXEC) == 0) return;
    const long limit = sysconf(_SC_OPEN_MAX);
    const unsigned end = limit > 0 && limit < 65536 ? static_cast<unsigned>(limit) : 65536u;
    for (unsigned fd = first; fd <= last && fd < end; ++fd) {
        const int flags = fcntl(static_cast<int>(fd), F_GETFD);
        if (flags >= 0) fcntl(static_cast<int>(fd), F_SETFD, flags | FD_CLOEXEC);
    }
}

void WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        size -= static_cast<size_t>(n);
    }
}

// Our environment with the readiness variable naming readyFd, made before fork.
std::vector<std::string> ChildEnvironment(int readyFd) {
    const std::string prefix = std::string(kReadyFdVariable) + "=";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, prefix.c_str(), prefix.size()) != 0) env.emplace_back(*e);
    env.push_back(prefix + std::to_string(readyFd));
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Runs in the forked child, so only async-signal-safe calls. Reports a failed start through
// errorFd and ends with 127.
[[noreturn]] void ExecChild(const char* program, char* const argv[], char* const envp[],
                            int readyFd, int errorFd) {
    setsid();
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        if (null > STDERR_FILENO) close(null);
    }
    CloseOnExecFrom(STDERR_FILENO + 1, static_cast<unsigned>(readyFd) - 1);
    CloseOnExecFrom(static_cast<unsigned>(readyFd) + 1, ~0u);
    fcntl(readyFd, F_SETFD, 0);
    signal(SIGPIPE, SIG_DFL);
    execve(program, argv, envp);
    const int error = errno;
    WriteAll(errorFd, &error, sizeof error);
    _exit(127);
}

// The error pipe stays silent when exec succeeded (its write end closes on exec).
int ReadStartError(int errorFd) {
    int error = 0;
    ssize_t n;
    do {
        n = read(errorFd, &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(sizeof error) ? error : 0;
}

long long NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The readiness descriptor named by the environment, if it really is a pipe.
int TakeReadyFd() {
    const char* text = std::getenv(kReadyFdVariable);
    if (!text || !*text) return -1;
    char* end = nullptr;
    errno = 0;
    const long fd = std::strtol(text, &end, 10);
    unsetenv(kReadyFdVariable);
    if (errno != 0 || *end != '\0' || fd <= STDERR_FILENO || fd > 0x7fffffff) return -1;
    struct stat st {};
    if (fstat(static_cast<int>(fd), &st) != 0 || !S_ISFIFO(st.st_mode)) return -1;
    fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(fd);
}

}  // namespace

bool StartDetached(const std::string& program, const std::vector<std::string>& args,
                   TChildProcess& child) {
    int ready[2];
    int error[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return false;
    if (pipe2(error, O_CLOEXEC) != 0) {
        const int saved = errno;
        close(ready[0]);
        close(ready[1]);
        errno = saved;
        return false;
    }
    // Everything the child needs is made before fork.
    std::vector<std::string> argTexts = args;
    std::vector<std::string> envTexts = ChildEnvironment(ready[1]);
    const std::vector<char*> argv = Pointers(argTexts);
    const std::vector<char*> envp = Pointers(envTexts);

    const pid_t pid = fork();
    if (pid == 0) ExecChild(program.c_str(), argv.data(), envp.data(), ready[1], error[1]);
    const int forkError = errno;
    close(ready[1]);
    close(error[1]);
    const int startError = pid < 0 ? forkError : ReadStartError(error[0]);
    close(error[0]);
    if (startError != 0) {
        if (pid > 0) waitpid(pid, nullptr, 0);
        close(ready[0]);
        errno = startError;
        return false;
    }
    child.pid = pid;
    child.readyFd = ready[0];
    return true;
}

TIdleWait WaitForInputIdle(TChildProcess& child, int timeoutMs) {
    if (child.readyFd < 0) return TIdleWait::kFailed;
    const long long deadline = NowMs() + timeoutMs;
    for (;;) {
        const long long left = deadline - NowMs();
        if (left <= 0) return TIdleWait::kTimedOut;
        pollfd p{child.readyFd, POLLIN, 0};
        const int n = poll(&p, 1, static_cast<int>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return TIdleWait::kFailed;
        if (n == 0) return TIdleWait::kTimedOut;
        char byte = 0;
        ssize_t got;
        do {
            got = read(child.readyFd, &byte, 1);
        } while (got < 0 && errno == EINTR);
        return got == 1 ? TIdleWait::kIdle : TIdleWait::kFailed;
    }
}

bool GetExitCodeProcess(const TChildProcess& child, unsigned& code) {
    int status = 0;
    pid_t r;
    do {
        r = waitpid(child.pid, &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r < 0) return false;
    if (r == 0) {
        code = STILL_ACTIVE;
        return true;
    }
    code = WIFEXITED(status) ? static_cast<unsigned>(WEXITSTATUS(status))
                             : 128u + static_cast<unsigned>(WTERMSIG(status));
    return true;
}

void Sleep(unsigned milliseconds) {
    timespec ts{static_cast<time_t>(milliseconds / 1000),
                static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {}
}

void NotifyInputIdleOnce() {
    const int fd = TakeReadyFd();
    if (fd < 0) return;
    // The launcher may be gone by the time we write; that must not end the viewer.
    signal(SIGPIPE, SIG_IGN);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher) {
        close(fd);
        return;
    }
    auto* connection = new QMetaObject::Connection;
    *connection =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [fd, connection] {
            QObject::disconnect(*connection);
            delete connection;
            const char byte = 1;
            WriteAll(fd, &byte, 1);
            close(fd);
        });
}
