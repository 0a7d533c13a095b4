// Running a program as a real process: argument vector, environment changes, its standard
// error and exit status, with a bound on the wait so a hanging program fails the test.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

struct TProgramRun {
    std::string program;              // the file to execute
    std::vector<std::string> argv;    // argv[0] included
    std::map<std::string, std::optional<std::string>> env;  // nullopt: remove the variable
    bool withReadyPipe = false;       // hand the program a readiness pipe, as the launcher does
};

struct TRunning {
    pid_t pid = -1;
    int errFd = -1;    // read end of the program's standard error
    int readyFd = -1;  // read end of the readiness pipe, when asked for
};

struct TRunResult {
    bool ended = false;  // false: killed after the wait bound
    int status = -1;     // exit status; 128 + signal when killed by one
    std::string err;
};

// The environment every viewer test uses: offscreen, no display, nothing inherited from a
// launcher; snapshotDir, when not empty, becomes ZORVIX_SNAPSHOT_DIR.
std::map<std::string, std::optional<std::string>> HeadlessEnv(const std::string& snapshotDir = "");

TRunning StartProgram(const TProgramRun& run);
// Waits at most boundMs for the program to end, reading its standard error to the end.
TRunResult FinishProgram(TRunning& running, int boundMs);
TRunResult RunProgram(const TProgramRun& run, int boundMs);
// Waits at most boundMs for one byte on the readiness pipe; false on end of file or bound.
bool WaitReady(TRunning& running, int boundMs);
// Waits at most boundMs until path no longer exists.
bool WaitUntilGone(const std::string& path, int boundMs);
// Appends text to the file with one plain write, as the graphics library does.
void AppendRecords(const std::string& path, const std::string& text);

std::string ZorvixPath();
