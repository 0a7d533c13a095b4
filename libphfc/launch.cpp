// SPDX-License-Identifier: LGPL-2.1-or-later
#include "libphfc/launch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "displayfile/launchchannel.h"
#include "libphfc/viewerpath.h"

extern char** environ;

namespace {

// Our environment, with the variable naming the launcher's pipe for the viewer's id.
std::vector<char*> LaunchEnvironment(std::string& pidFdSetting, int pidFd) {
    const std::string name = std::string(displayfile::kViewerPidFdVariable) + "=";
    pidFdSetting = name + std::to_string(pidFd);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, name.c_str(), name.size()) != 0) env.push_back(*e);
    env.push_back(pidFdSetting.data());
    env.push_back(nullptr);
    return env;
}

// The launcher has ended: what it wrote is in the pipe, so reading never waits (the pipe does
// not block), even when some other program holds its write end.
pid_t ReadPid(int fd) {
    char text[32] = {};
    size_t used = 0;
    ssize_t got;
    while (used < sizeof text - 1 && (got = read(fd, text + used, sizeof text - 1 - used)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        used += static_cast<size_t>(got);
    }
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return end != text && *end == '\n' && pid > 0 ? static_cast<pid_t>(pid) : -1;
}

// Said once a process, on the error stream, which the dialogue does not use: what was looked
// for, where, and why it did not start.
void ReportNoViewer(const std::string& installed, int error) {
    static bool said = false;
    if (said) return;
    said = true;
    const char* path = std::getenv("PATH");
    std::string where;
    if (path == nullptr) {
        char fallback[256] = {};
        confstr(_CS_PATH, fallback, sizeof fallback);
        where = std::string("on the default PATH (") + fallback + ")";
    } else {
        where = std::string("on PATH (") + path + ")";
    }
    if (!installed.empty()) where += " and at " + installed;
    std::fprintf(stderr, "%s: cannot start the viewer: looked for zorvix %s: %s\n",
                 program_invocation_short_name, where.c_str(), std::strerror(error));
}

}  // namespace

pid_t LaunchViewer(const char* displayFile) {
    char program[] = "zorvix";
    char mode[] = "-d";
    char* const argv[] = {program, mode, const_cast<char*>(displayFile), nullptr};
    std::fflush(stdout);  // the server shares our console; keep the order of lines
    int pidPipe[2] = {-1, -1};
    if (pipe2(pidPipe, O_CLOEXEC | O_NONBLOCK) != 0) pidPipe[0] = pidPipe[1] = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Duplicating a descriptor onto itself clears its close-on-exec in the launcher alone.
    if (pidPipe[1] >= 0) posix_spawn_file_actions_adddup2(&actions, pidPipe[1], pidPipe[1]);
    std::string setting;
    std::vector<char*> env = LaunchEnvironment(setting, pidPipe[1]);
    pid_t child = 0;
    char* const* const envp = pidPipe[1] >= 0 ? env.data() : environ;
    int started = posix_spawnp(&child, program, &actions, nullptr, argv, envp);
    if (started != 0) {
        const std::string installed = InstalledViewer();  // else beside the shared library
        if (!installed.empty())
            started = posix_spawn(&child, installed.c_str(), &actions, nullptr, argv, envp);
        if (started != 0) ReportNoViewer(installed, started);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (pidPipe[1] >= 0) close(pidPipe[1]);
    pid_t viewer = -1;
    if (started == 0) {
        int status = 0;
        while (waitpid(child, &status, 0) == -1 && errno == EINTR) {}
        if (pidPipe[0] >= 0) viewer = ReadPid(pidPipe[0]);
    }
    if (pidPipe[0] >= 0) close(pidPipe[0]);
    return viewer;
}
