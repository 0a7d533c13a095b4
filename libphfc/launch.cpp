#include "libphfc/launch.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "libphfc/viewerpath.h"

extern char** environ;

void LaunchViewer(const char* displayFile) {
    char program[] = "zorvix";
    char mode[] = "-d";
    char* const argv[] = {program, mode, const_cast<char*>(displayFile), nullptr};
    std::fflush(stdout);  // the server shares our console; keep the order of lines
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) {
        const std::string installed = InstalledViewer();  // else beside the shared library
        if (installed.empty() ||
            posix_spawn(&child, installed.c_str(), nullptr, nullptr, argv, environ) != 0)
            return;
    }
    int status = 0;
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {}
}
