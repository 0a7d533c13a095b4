// SPDX-License-Identifier: GPL-2.0-or-later
// Running a program as a real process: argument vector, environment changes, its standard
// streams and exit status, with a bound on every wait so a hanging program fails the test.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

struct ProgramStart {
    std::string program;                                    // the file to execute
    std::vector<std::string> argv;                          // argv[0] included
    std::map<std::string, std::optional<std::string>> env;  // nullopt: remove the variable
    bool withReadyPipe = false;   // hand the program a readiness pipe, as the launcher does
    bool withInputPipe = false;   // standard input from a pipe the test writes; else /dev/null
    bool withOutputPipe = false;  // standard output into a pipe the test reads; else /dev/null
    std::string workDir{};        // current directory of the program; empty: the test's own
};

struct RunningProgram {
    pid_t pid = -1;
    int errFd = -1;      // read end of the program's standard error
    int readyFd = -1;    // read end of the readiness pipe, when asked for
    int inFd = -1;       // write end of the program's standard input, when asked for
    int outFd = -1;      // read end of the program's standard output, when asked for
    std::string out;     // standard output read so far
    size_t outSeen = 0;  // how much of out the waits for a text have consumed
};

struct RunResult {
    bool ended = false;  // false: killed after the wait bound
    int status = -1;     // exit status; 128 + signal when killed by one
    std::string err;
    std::string out;  // all standard output, when it went into a pipe
};

// The environment every viewer test uses: offscreen, no display, nothing inherited from a
// launcher; snapshotDir, when not empty, becomes ZORVIX_SNAPSHOT_DIR.
std::map<std::string, std::optional<std::string>> HeadlessEnv(const std::string& snapshotDir = "");

RunningProgram StartProgram(const ProgramStart& run);
// Closes the input pipe, waits at most boundMs for the program to end and reads its output
// streams to the end.
RunResult FinishProgram(RunningProgram& running, int boundMs);
RunResult RunProgram(const ProgramStart& run, int boundMs);
// Writes text to the program's standard input; false when the program no longer reads it.
bool WriteInput(RunningProgram& running, const std::string& text);
// Reads standard output until text appears after what earlier waits consumed, then consumes
// up to its end; false after boundMs or at the end of the output.
bool ReadOutputUntil(RunningProgram& running, const std::string& text, int boundMs);
// Waits at most boundMs for one byte on the readiness pipe; false on end of file or bound.
bool WaitReady(RunningProgram& running, int boundMs);
// Waits at most boundMs until path no longer exists.
bool WaitUntilGone(const std::string& path, int boundMs);
// Appends text to the file with one plain write, as the graphics library does.
void AppendRecords(const std::string& path, const std::string& text);

std::string ZorvixPath();
std::string BoltdrawPath();
// The first executable file of that name on PATH; empty when there is none.
std::string FindOnPath(const std::string& name);
