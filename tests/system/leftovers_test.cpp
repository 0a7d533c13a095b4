// SPDX-License-Identifier: GPL-2.0-or-later
// Nothing left behind when a run ends badly, offscreen: boltdraw ended by a signal in the
// middle of the dialogue, boltdraw killed outright, a TMPDIR that is full, one that is missing.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "common/smalltmpfs.h"
#include "system/boltsession.h"
#include "system/boltsize.h"
#include "system/picturecheck.h"

namespace {

// The picture of the bolt of that choice, as its viewer kept it.
void ExpectBoltKept(const BoltSession& session, const std::string& displayFile, int choice) {
    const QImage picture = session.Snapshot(displayFile + "-01.png");
    ASSERT_EQ(picture.size(), QSize(kClientWidth, kClientHeight));
    const std::optional<BoltSize> size = ReadBoltSize(session.DataFile(choice));
    ASSERT_TRUE(size);
    ExpectSamplesShown(picture, {}, BoltSamples(*size), WindowHalfSize(*size), Unmoved);
}

struct SignalCase {
    int signal;
    bool handled;  // the library closes its workstation first; SIGKILL runs no handler
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << sigabbrev_np(c.signal); }

class EndedBySignal : public testing::TestWithParam<SignalCase> {};

// Ctrl-C, SIGTERM and SIGHUP: the library closes its workstation as pclwk does, then the
// signal ends boltdraw as before. SIGKILL: the viewer finds its writer gone and ends after
// its grace period. Either way the viewer keeps its picture and no display file stays.
TEST_P(EndedBySignal, LeavesNoViewerAndNoDisplayFile) {
    constexpr int kChoice = 3;
    const SignalCase& c = GetParam();
    BoltSession session;
    RunningProgram boltdraw = StartProgram(session.Program());
    ASSERT_TRUE(LoadSize(boltdraw, kChoice));
    const std::vector<std::string> files = session.DisplayFiles();
    ASSERT_EQ(files.size(), 1u);
    kill(boltdraw.pid, c.signal);
    const RunResult run = FinishProgram(boltdraw, kBoundMs);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 128 + c.signal) << "ended by the signal itself";
    EXPECT_EQ(run.err, "");
    if (c.handled) {
        EXPECT_TRUE(session.DisplayFiles().empty()) << "deleted before boltdraw ended";
    }
    EXPECT_TRUE(session.WaitForViewersGone());
    EXPECT_TRUE(session.DisplayFiles().empty());
    ExpectBoltKept(session, files[0], kChoice);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal,
                         testing::Values(SignalCase{SIGINT, true}, SignalCase{SIGTERM, true},
                                         SignalCase{SIGHUP, true}, SignalCase{SIGKILL, false}),
                         [](const testing::TestParamInfo<SignalCase>& info) {
                             return std::string(sigabbrev_np(info.param.signal));
                         });

// Every record is lost: the dialogue's output stays byte for byte, one line says why, and the
// viewer, which never sees CLOSE, is ended by the library all the same.
TEST(BoltLeftovers, FullTmpDirIsReportedOnceAndItsViewerStillEnds) {
    const std::string input = "3\n5\n";
    BoltSession reference;
    const RunResult expected = reference.Run(input);
    ASSERT_EQ(expected.status, 0);

    BoltSession session;
    SmallTmpfs full(session.TmpDir(), "64k");
    if (!full.Mounted()) GTEST_SKIP() << full.Reason();
    full.Fill();
    const RunResult run = session.Run(input);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expected.out);
    const std::string prefix =
        "boltdraw: cannot write the display file " + session.TmpDir() + "/phigs-";
    ASSERT_TRUE(run.err.starts_with(prefix)) << run.err;
    const std::string reason = ": No space left on device\n";
    EXPECT_EQ(run.err.substr(prefix.size() + 6), reason + kStopQuit) << "one line, once";
    EXPECT_TRUE(session.WaitForViewersGone()) << "the library ended its viewer";
    EXPECT_EQ(session.DisplayFiles(), std::vector<std::string>{".filler"});
}

// The two lines of the dialogue stay on standard output; the reason goes to standard error.
TEST(BoltLeftovers, MissingTmpDirIsReportedWithItsReason) {
    BoltSession session;
    ProgramStart program = session.Program();
    const std::string missing = session.Folder() + "/no such folder";
    program.env["TMPDIR"] = missing;
    RunningProgram boltdraw = StartProgram(program);
    ASSERT_TRUE(WriteInput(boltdraw, "1\n"));
    const RunResult run = FinishProgram(boltdraw, kBoundMs);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 1);
    const std::string head = "Hmm, error opening/creating file ";
    const size_t at = run.out.rfind(head);
    ASSERT_NE(at, std::string::npos) << run.out;
    const std::string tried = run.out.substr(at + head.size(), missing.size() + 13);
    EXPECT_TRUE(tried.starts_with(missing + "/phigs-")) << tried;
    EXPECT_EQ(run.out.substr(at), head + tried + "\nQuiting....\n");
    EXPECT_EQ(run.err, "boltdraw: cannot create the display file " + tried +
                           ": No such file or directory\n");
}

}  // namespace
