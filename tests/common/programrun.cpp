// SPDX-License-Identifier: GPL-2.0-or-later
#include "common/programrun.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// Both ends close on exec; dup2 onto the standard streams clears that for the child's copy.
bool MakePipe(int fds[2]) { return pipe2(fds, O_CLOEXEC) == 0; }

[[noreturn]] void ExecRun(const ProgramStart& run, int inRead, int outWrite, int errWrite,
                          int readyWrite) {
    const int null = open("/dev/null", O_RDWR);
    dup2(inRead >= 0 ? inRead : null, STDIN_FILENO);
    dup2(outWrite >= 0 ? outWrite : null, STDOUT_FILENO);
    dup2(errWrite, STDERR_FILENO);
    std::signal(SIGPIPE, SIG_DFL);  // the test ignores it; the program must not inherit that
    for (const auto& [name, value] : run.env) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    if (readyWrite >= 0) {
        fcntl(readyWrite, F_SETFD, 0);
        setenv("ZORVIX_READY_FD", std::to_string(readyWrite).c_str(), 1);
    }
    if (!run.workDir.empty() && chdir(run.workDir.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    for (const std::string& arg : run.argv) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(run.program.c_str(), argv.data());
    _exit(126);
}

// Reads what one descriptor has ready into text; false at its end (and closes it).
bool ReadSome(int& fd, std::string& text) {
    char chunk[4096];
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) return true;
    if (got <= 0) {
        CloseFd(fd);
        return false;
    }
    text.append(chunk, static_cast<size_t>(got));
    return true;
}

// Reads standard error and output until both end or the deadline passes.
void DrainStreams(RunningProgram& running, RunResult& result, Clock::time_point deadline) {
    while (running.errFd >= 0 || running.outFd >= 0) {
        pollfd p[2] = {{running.errFd, POLLIN, 0}, {running.outFd, POLLIN, 0}};
        const int n = poll(p, 2, MsLeft(deadline));
        if (n == 0) return;
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (p[0].revents) ReadSome(running.errFd, result.err);
        if (p[1].revents) ReadSome(running.outFd, running.out);
    }
}

}  // namespace

std::map<std::string, std::optional<std::string>> HeadlessEnv(const std::string& snapshotDir) {
    std::map<std::string, std::optional<std::string>> env{
        {"DISPLAY", std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt},
        {"QT_QPA_PLATFORM", std::string("offscreen")},
        {"ZORVIX_READY_FD", std::nullopt},
        {"ZORVIX_SNAPSHOT_DIR", std::nullopt},
        {"ZORVIX_WRITER_GRACE_MS", std::nullopt},
    };
    if (!snapshotDir.empty()) env["ZORVIX_SNAPSHOT_DIR"] = snapshotDir;
    return env;
}

RunningProgram StartProgram(const ProgramStart& run) {
    int err[2];
    int ready[2] = {-1, -1};
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    if (!MakePipe(err)) return {};
    if (run.withReadyPipe && !MakePipe(ready)) return {};
    if (run.withInputPipe && !MakePipe(in)) return {};
    if (run.withOutputPipe && !MakePipe(out)) return {};
    // A program that stops reading must fail a write, not end the test.
    if (run.withInputPipe) std::signal(SIGPIPE, SIG_IGN);
    const pid_t pid = fork();
    if (pid == 0) ExecRun(run, in[0], out[1], err[1], ready[1]);
    for (int* end : {&err[1], &ready[1], &in[0], &out[1]}) CloseFd(*end);
    RunningProgram running;
    running.pid = pid;
    running.errFd = err[0];
    running.readyFd = ready[0];
    running.inFd = in[1];
    running.outFd = out[0];
    return running;
}

RunResult FinishProgram(RunningProgram& running, int boundMs) {
    RunResult result;
    const auto deadline = Clock::now() + std::chrono::milliseconds(boundMs);
    CloseFd(running.inFd);
    DrainStreams(running, result, deadline);
    int status = 0;
    bool ended = true;
    while (waitpid(running.pid, &status, WNOHANG) == 0) {
        if (MsLeft(deadline) == 0) {
            kill(running.pid, SIGKILL);
            waitpid(running.pid, &status, 0);
            ended = false;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (int* fd : {&running.errFd, &running.outFd, &running.readyFd}) CloseFd(*fd);
    result.out = running.out;
    result.ended = ended;
    if (ended) result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

RunResult RunProgram(const ProgramStart& run, int boundMs) {
    RunningProgram running = StartProgram(run);
    return FinishProgram(running, boundMs);
}

bool WriteInput(RunningProgram& running, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = write(running.inFd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

bool ReadOutputUntil(RunningProgram& running, const std::string& text, int boundMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(boundMs);
    for (;;) {
        const size_t at = running.out.find(text, running.outSeen);
        if (at != std::string::npos) {
            running.outSeen = at + text.size();
            return true;
        }
        if (running.outFd < 0) return false;
        pollfd p{running.outFd, POLLIN, 0};
        const int n = poll(&p, 1, MsLeft(deadline));
        if (n == 0) return false;
        if (n < 0 && errno != EINTR) return false;
        if (n > 0 && !ReadSome(running.outFd, running.out)) continue;  // look once more, then end
    }
}

bool WaitReady(RunningProgram& running, int boundMs) {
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

std::string BoltdrawPath() { return std::string(BOLTDRAW_BIN_DIR) + "/boltdraw"; }

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}
