#include "programrun.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

[[noreturn]] void ExecRun(const TProgramRun& run, int errWrite, int readyWrite) {
    dup2(errWrite, STDERR_FILENO);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    for (const auto& [name, value] : run.env) {
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }
    if (readyWrite >= 0) {
        fcntl(readyWrite, F_SETFD, 0);
        setenv("ZORVIX_READY_FD", std::to_string(readyWrite).c_str(), 1);
    }
    std::vector<char*> argv;
    for (const std::string& arg : run.argv) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(run.program.c_str(), argv.data());
    _exit(126);
}

}  // namespace

std::map<std::string, std::optional<std::string>> HeadlessEnv(const std::string& snapshotDir) {
    std::map<std::string, std::optional<std::string>> env{
        {"DISPLAY", std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt},
        {"QT_QPA_PLATFORM", std::string("offscreen")},
        {"ZORVIX_READY_FD", std::nullopt},
        {"ZORVIX_SNAPSHOT_DIR", std::nullopt},
    };
    if (!snapshotDir.empty()) env["ZORVIX_SNAPSHOT_DIR"] = snapshotDir;
    return env;
}

TRunning StartProgram(const TProgramRun& run) {
    int err[2];
    int ready[2] = {-1, -1};
    if (pipe2(err, O_CLOEXEC) != 0) return {};
    if (run.withReadyPipe && pipe2(ready, O_CLOEXEC) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) ExecRun(run, err[1], ready[1]);
    close(err[1]);
    if (ready[1] >= 0) close(ready[1]);
    return TRunning{pid, err[0], ready[0]};
}

TRunResult FinishProgram(TRunning& running, int boundMs) {
    TRunResult result;
    const auto deadline = Clock::now() + std::chrono::milliseconds(boundMs);
    char chunk[512];
    for (bool open = running.errFd >= 0; open;) {
        pollfd p{running.errFd, POLLIN, 0};
        const int n = poll(&p, 1, MsLeft(deadline));
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        const ssize_t got = read(running.errFd, chunk, sizeof chunk);
        if (got <= 0) open = false;
        else result.err.append(chunk, static_cast<size_t>(got));
    }
    int status = 0;
    while (waitpid(running.pid, &status, WNOHANG) == 0) {
        if (MsLeft(deadline) == 0) {
            kill(running.pid, SIGKILL);
            waitpid(running.pid, &status, 0);
            close(running.errFd);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    close(running.errFd);
    if (running.readyFd >= 0) close(running.readyFd);
    result.ended = true;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

TRunResult RunProgram(const TProgramRun& run, int boundMs) {
    TRunning running = StartProgram(run);
    return FinishProgram(running, boundMs);
}

bool WaitReady(TRunning& running, int boundMs) {
    pollfd p{running.readyFd, POLLIN, 0};
    if (poll(&p, 1, boundMs) != 1) return false;
    char byte = 0;
    return read(running.readyFd, &byte, 1) == 1;
}

bool WaitUntilGone(const std::string& path, int boundMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(boundMs);
    struct stat st {};
    while (stat(path.c_str(), &st) == 0) {
        if (MsLeft(deadline) == 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void AppendRecords(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t written = write(fd, text.data(), text.size());
    close(fd);
}

std::string ZorvixPath() { return std::string(BOLTDRAW_BIN_DIR) + "/zorvix"; }
