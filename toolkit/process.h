// SPDX-License-Identifier: GPL-2.0-or-later
// Process calls: starting a detached child, waiting until it is idle for input, its exit
// code, sleeping; and the child's side of the idle notice.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// The environment variable that hands a child the write end of its readiness pipe.
constexpr const char* kReadyFdVariable = "ZORVIX_READY_FD";
constexpr unsigned STILL_ACTIVE = 259;

struct TChildProcess {
    pid_t pid = -1;
    int readyFd = -1;  // read end of the readiness pipe
};

// Starts program with the argument vector args (args[0] included, no shell) in a session of
// its own, with standard input, output and error on /dev/null, the readiness pipe as its
// only other descriptor. False, with errno set, when the program could not be started.
bool StartDetached(const std::string& program, const std::vector<std::string>& args,
                   TChildProcess& child);

enum class TIdleWait { kIdle, kFailed, kTimedOut };
// Waits at most timeoutMs for the child's idle notice; Failed when it ended without one.
TIdleWait WaitForInputIdle(TChildProcess& child, int timeoutMs);

// The child's exit code, or STILL_ACTIVE while it runs; false when it cannot be queried.
bool GetExitCodeProcess(const TChildProcess& child, unsigned& code);

void Sleep(unsigned milliseconds);

// Child side: when started with a readiness pipe, writes one byte to it the first time the
// event loop waits for input, then closes it. Call once the Qt application exists.
void NotifyInputIdleOnce();
