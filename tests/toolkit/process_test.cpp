// SPDX-License-Identifier: GPL-2.0-or-later
// Starting a detached child and waiting for its idle notice, with real processes.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "common/readfile.h"
#include "common/scratchdir.h"
#include "toolkit/process.h"

namespace {

unsigned WaitForExitCode(const TChildProcess& child) {
    unsigned code = STILL_ACTIVE;
    while (GetExitCodeProcess(child, code) && code == STILL_ACTIVE) Sleep(10);
    return code;
}

}  // namespace

// The child sees its own session, /dev/null as standard streams, and only the readiness pipe
// besides them, even when the parent holds a descriptor open without close-on-exec.
TEST(Process, DetachedChildGetsItsOwnSessionAndOnlyTheReadinessPipe) {
    ScratchDir dir;
    const std::string report = dir.File("report");
    const int leaked = open("/dev/null", O_RDONLY);  // no close-on-exec on purpose
    ASSERT_GE(leaked, 0);
    const std::string script =
        "( echo $$; cut -d' ' -f6 /proc/$$/stat; ls /proc/$$/fd | sort -n | tr '\\n' ' ';"
        " echo; readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2 | tr '\\n' ' '; echo;"
        " echo \"$ZORVIX_READY_FD\" ) > '" +
        report + "'; printf x >&$ZORVIX_READY_FD";
    TChildProcess child;
    ASSERT_TRUE(StartDetached("/bin/sh", {"sh", "-c", script}, child));
    close(leaked);
    EXPECT_EQ(WaitForInputIdle(child, 30000), TIdleWait::kIdle);
    EXPECT_EQ(WaitForExitCode(child), 0u);

    std::istringstream lines(ReadFile(report));
    std::string pid, session, fds, streams, readyFd;
    std::getline(lines, pid);
    std::getline(lines, session);
    std::getline(lines, fds);
    std::getline(lines, streams);
    std::getline(lines, readyFd);
    EXPECT_EQ(session, pid) << "leader of a session of its own";
    EXPECT_EQ(fds, "0 1 2 " + readyFd + " ");
    EXPECT_EQ(streams, "/dev/null /dev/null /dev/null ");
}

TEST(Process, AChildThatEndsWithoutItsIdleNoticeFailsTheWait) {
    TChildProcess child;
    ASSERT_TRUE(StartDetached("/bin/sh", {"sh", "-c", "exit 3"}, child));
    EXPECT_EQ(WaitForInputIdle(child, 30000), TIdleWait::kFailed);
    EXPECT_EQ(WaitForExitCode(child), 3u);
}

TEST(Process, AProgramThatCannotBeExecutedIsNotStarted) {
    ScratchDir dir;
    TChildProcess child;
    errno = 0;
    EXPECT_FALSE(StartDetached(dir.File("missing"), {"missing"}, child));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(child.pid, -1);
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "no child left behind";
}
