// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/launcher.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "toolkit/messagebox.h"
#include "toolkit/messages.h"
#include "toolkit/process.h"
#include "zorvix/displayfileclaim.h"
#include "displayfile/launchchannel.h"

namespace {

constexpr int kIdleTimeoutMs = 30000;
constexpr long kLongestTimeoutMs = 600000;
constexpr const char* kTimeoutVariable = "ZORVIX_READY_TIMEOUT_MS";

// Our own program file: argv[0] when it holds a path, else what the system says we run.
std::string ProgramPath(const char* argv0) {
    if (argv0 && std::strchr(argv0, '/')) return argv0;
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return argv0 ? argv0 : "";
    return std::string(path, static_cast<size_t>(n));
}

// How long to wait for the copy to be ready: 30 s, or the milliseconds the variable gives.
int IdleTimeoutMs() {
    const char* text = std::getenv(kTimeoutVariable);
    if (!text || !*text) return kIdleTimeoutMs;
    char* end = nullptr;
    errno = 0;
    const long ms = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || ms <= 0 || ms > kLongestTimeoutMs) return kIdleTimeoutMs;
    return static_cast<int>(ms);
}

// A copy that is not ready in time may hang for ever (a display that accepts the connection
// and never answers), so the launcher stops waiting for it and says so, rather than wait
// for it to end. A copy that has already ended needs no word.
void GiveUpWaiting(const TChildProcess& child, const char* file, int timeoutMs) {
    unsigned code = STILL_ACTIVE;
    if (GetExitCodeProcess(child, code) && code != STILL_ACTIVE) return;
    const char* display = std::getenv("DISPLAY");
    std::fprintf(
        stderr,
        "zorvix: the viewer of %s was not ready after %g s (display %s); not waiting for it\n",
        file, timeoutMs / 1000.0, display && *display ? display : "none");
}

// The pipe the library handed us for the copy's process id, taken out of the environment
// so the copy does not inherit it; -1 when there is none.
int TakePidFd() {
    const char* text = std::getenv(displayfile::kViewerPidFdVariable);
    if (!text || !*text) return -1;
    char* end = nullptr;
    errno = 0;
    const long fd = std::strtol(text, &end, 10);
    unsetenv(displayfile::kViewerPidFdVariable);
    struct stat st {};
    if (errno != 0 || *end != '\0' || fd <= STDERR_FILENO || fd > INT_MAX ||
        fstat(static_cast<int>(fd), &st) != 0 || !S_ISFIFO(st.st_mode))
        return -1;
    fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(fd);
}

// Without blocking: a pipe that is full, or that nobody reads, must not hold the launcher
// (and the library waiting for it); the id is then not told.
void TellPid(int fd, pid_t pid) {
    if (fd < 0) return;
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        close(fd);
        return;
    }
    const std::string line = std::to_string(pid) + "\n";
    [[maybe_unused]] const ssize_t n = write(fd, line.data(), line.size());
    close(fd);
}

}  // namespace

// The child gets its file name as one argument. A file the copy could not open is refused
// here, so the caller learns it from the status.
int RunLauncher(const char* argv0, const char* file) {
    std::string reason;
    const int fd = OpenDisplayFile(file, reason);
    if (fd < 0) {
        std::fprintf(stderr, "zorvix: cannot open %s: %s\n", file, reason.c_str());
        return 1;
    }
    close(fd);
    const int pidFd = TakePidFd();
    const std::string program = ProgramPath(argv0);
    TChildProcess child;
    if (!StartDetached(program, {program, file}, child)) {
        if (pidFd >= 0) close(pidFd);
        ShowMessageBox(nullptr, "Error creating child process\n", "Error", MB_OK);
        return 1;
    }
    TellPid(pidFd, child.pid);
    const int timeoutMs = IdleTimeoutMs();
    if (WaitForInputIdle(child, timeoutMs) == TIdleWait::kTimedOut)
        GiveUpWaiting(child, file, timeoutMs);
    return 0;
}
