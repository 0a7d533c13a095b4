#include "zorvix/launcher.h"

#include <climits>
#include <cstring>
#include <string>
#include <unistd.h>

#include "toolkit/messagebox.h"
#include "toolkit/messages.h"
#include "toolkit/process.h"

namespace {

constexpr int kIdleTimeoutMs = 30000;
constexpr unsigned kPollMs = 1000;

// Our own program file: argv[0] when it holds a path, else what the system says we run.
std::string ProgramPath(const char* argv0) {
    if (argv0 && std::strchr(argv0, '/')) return argv0;
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return argv0 ? argv0 : "";
    return std::string(path, static_cast<size_t>(n));
}

// After a time-out, wait for the child to end, looking once a second.
void WaitUntilEnded(const TChildProcess& child) {
    unsigned code = STILL_ACTIVE;
    while (GetExitCodeProcess(child, code)) {
        Sleep(kPollMs);
        if (code != STILL_ACTIVE) return;
    }
}

}  // namespace

// The child gets its file name as one argument.
int RunLauncher(const char* argv0, const char* file) {
    const std::string program = ProgramPath(argv0);
    TChildProcess child;
    if (!StartDetached(program, {program, file ? file : ""}, child)) {
        ShowMessageBox(nullptr, "Error creating child process\n", "Error", MB_OK);
        return 1;
    }
    if (WaitForInputIdle(child, kIdleTimeoutMs) == TIdleWait::kTimedOut) WaitUntilEnded(child);
    return 0;
}
