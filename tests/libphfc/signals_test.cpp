// SPDX-License-Identifier: GPL-2.0-or-later
// Termination signals: only the process that opened a workstation closes it from a signal,
// a handler the program set stays its own, and a record is never cut by the closing one.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "common/signalrule.h"
#include "displayfile/recordscanner.h"
#include "harness.h"
#include "libphfc/phigs.h"

namespace {

// The library installs its handler only where the action is the default; a test run under
// nohup or with a signal ignored must still see it.
void DefaultTerminationActions() {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
}

struct ForkCase {
    const char* name;
    int signal;
    bool childOpensItsOwn;  // the child opens a workstation of its own before it is killed
};

void PrintTo(const ForkCase& c, std::ostream* out) { *out << c.name; }

class ForkedChild : public DisplayFileTest, public ::testing::WithParamInterface<ForkCase> {};

// The child inherits the table and the handler; killing it once wrote CLOSE into the parent's
// display file and deleted it, so the parent's viewer closed and its later drawing was lost.
TEST_P(ForkedChild, KilledLeavesTheParentsWorkstationAlone) {
    const ForkCase& c = GetParam();
    DefaultTerminationActions();
    popph_(0, 0);
    popwk_(1, "", 0, 5);
    psln_(1);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (c.childOpensItsOwn) popwk_(2, "", 0, 5);
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = write(ready[1], &byte, 1);
        for (;;) pause();
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    kill(child, c.signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    const std::string parentFile = DisplayFileName(1);
    EXPECT_EQ(access(parentFile.c_str(), F_OK), 0) << "the parent's display file was deleted";
    psln_(2);  // the parent draws on
    EXPECT_EQ(Stream(1), "0 0 8 1 28 7 1 1 7 1 2 ");
    if (c.childOpensItsOwn) {
        EXPECT_EQ(Stream(2), "0 0 8 1 28 1 0 ") << "the child closes its own";
        EXPECT_NE(access(DisplayFileName(2).c_str(), F_OK), 0);
    }
    pclwk_(1);
    EXPECT_EQ(Stream(1), "0 0 8 1 28 7 1 1 7 1 2 1 0 ");
}

INSTANTIATE_TEST_SUITE_P(Signals, ForkedChild,
                         ::testing::Values(ForkCase{"Term", SIGTERM, false},
                                           ForkCase{"Int", SIGINT, false},
                                           ForkCase{"Hup", SIGHUP, false},
                                           ForkCase{"TermWithAWorkstationOfItsOwn", SIGTERM, true}),
                         [](const ::testing::TestParamInfo<ForkCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DisplayFileTest, HandlersTheProgramSetStayItsOwn) {
    const std::string broken = ClientHandlersStayTheirOwn([] {
        popph_(0, 0);
        popwk_(1, "", 0, 5);
    });
    EXPECT_EQ(broken, "");
}

// Every record of the stream whole, TEXT records with their text, and CLOSE the last.
void ExpectWholeRecordsEndingInClose(const std::string& stream, const std::string& text) {
    displayfile::RecordScanner scanner;
    const char* p = stream.data();
    const char* end = p + stream.size();
    int last = -1;
    while (const char* next = scanner.Next(p, end)) {
        const displayfile::Record& record = scanner.Current();
        if (record.code == displayfile::TEXT) {
            ASSERT_EQ(record.text, text);
        }
        last = record.code;
        p = next;
    }
    EXPECT_EQ(last, displayfile::CLOSE) << "the stream ends inside a record";
}

// A text record used to be two writes: a signal between them put the CLOSE inside the text,
// where the viewer never saw it. Each trial kills a child in the middle of writing texts.
TEST_F(DisplayFileTest, SignalNeverCutsATextRecord) {
    constexpr int kTrials = 12;
    const std::string text = "abcdefghijklmnopqrstuvwxyz";
    DefaultTerminationActions();
    for (int trial = 1; trial <= kTrials; ++trial) {
        SCOPED_TRACE(trial);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            popph_(0, 0);
            popwk_(1, "", 0, 5);
            const char byte = 1;
            [[maybe_unused]] const ssize_t n = write(ready[1], &byte, 1);
            for (;;) ptx_(1, 2, text.data(), static_cast<int>(text.size()));
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        usleep(static_cast<useconds_t>(1000 + 700 * trial));
        kill(child, SIGTERM);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
        ExpectWholeRecordsEndingInClose(Stream(trial), text);
    }
}

}  // namespace
