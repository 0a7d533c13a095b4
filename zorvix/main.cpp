// The program entry of zorvix: launcher mode starts a detached viewer copy on the display
// file and returns once it is idle; viewer mode runs the viewer window until it closes.
#include <climits>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "toolkit/messagebox.h"
#include "toolkit/messages.h"
#include "toolkit/process.h"
#include "zorvix/drawapp.h"
#include "zorvix/pfile.h"

const char* pfile = nullptr;

namespace {

constexpr int kIdleTimeoutMs = 30000;
constexpr unsigned kPollMs = 1000;

bool IsLauncherMode(int argc, char* argv[]) {
    return argc > 1 && std::strncmp(argv[1], "-d", 2) == 0;
}

// A lone "-d..." names no file: treating it as the file would start launchers without end.
const char* ChooseFile(int argc, char* argv[], bool launcher, const char* defaultFile) {
    if (argc <= 1) return defaultFile;
    if (argc == 2) return launcher ? nullptr : argv[1];
    if (argc == 3 && launcher) return argv[2];
    return nullptr;
}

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

// The child gets its file name as one argument; an unset name becomes one it cannot open.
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

int RunViewer() {
    TDrawApp app;
    return app.Run();
}

}  // namespace

int OwlMain(int argc, char* argv[]) {
    char defaultFile[13] = "c:/phigs.tmp";
    const bool launcher = IsLauncherMode(argc, argv);
    pfile = ChooseFile(argc, argv, launcher, defaultFile);
    return launcher ? RunLauncher(argv[0], pfile) : RunViewer();
}

int main(int argc, char* argv[]) { return OwlMain(argc, argv); }
