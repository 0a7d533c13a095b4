// SPDX-License-Identifier: GPL-2.0-or-later
// Faults the system must survive without losing anything or leaving anything behind: the
// viewer killed under a running dialogue, the writer gone in the middle of a record, and
// boltdraw killed while its viewer shows the bolt.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>

#include "common/processscan.h"
#include "system/boltsession.h"
#include "system/boltsize.h"
#include "system/picturecheck.h"

namespace {

constexpr int kFewTicksMs = 1600;  // three of the viewer's half-second ticks

uintmax_t FileSize(const std::string& path) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// Starts a detached viewer on file through the launcher, as the library does.
void LaunchViewer(const BoltSession& session, const std::string& file) {
    ProgramStart launcher = session.Program();
    launcher.program = ZorvixPath();
    launcher.argv = {ZorvixPath(), "-d", file};
    launcher.withInputPipe = false;
    launcher.withOutputPipe = false;
    const RunResult run = RunProgram(launcher, kBoundMs);
    ASSERT_TRUE(run.ended);
    ASSERT_EQ(run.status, 0);
}

// Closes the one viewer of the session with SIGTERM; true once it has ended.
bool CloseViewer(const BoltSession& session) {
    const std::vector<pid_t> viewers = session.Viewers();
    if (viewers.size() != 1) return false;
    kill(viewers[0], SIGTERM);
    return session.WaitForViewersGone();
}

TEST(BoltFaults, ViewerKilledWhileBoltdrawDrawsLosesNothingOfTheDialogue) {
    BoltSession session;
    RunningProgram boltdraw = StartProgram(session.Program());
    ASSERT_TRUE(LoadSize(boltdraw, 3));
    const std::vector<pid_t> viewers = session.Viewers();
    ASSERT_EQ(viewers.size(), 1u);
    const std::vector<std::string> files = session.DisplayFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string file = session.TmpDir() + "/" + files[0];
    kill(viewers[0], SIGKILL);
    ASSERT_TRUE(session.WaitForViewersGone());
    ASSERT_TRUE(std::filesystem::exists(file)) << "a killed viewer deletes nothing";

    uintmax_t size = FileSize(file);
    for (const char* operation : {"1\n2\n", "2\n10,-5\n", "3\n90\n"}) {
        SCOPED_TRACE(operation);
        ASSERT_TRUE(Operate(boltdraw, operation));
        EXPECT_GT(FileSize(file), size) << "the redraw still reaches the display file";
        size = FileSize(file);
    }
    ASSERT_TRUE(WriteInput(boltdraw, "5\n"));
    const RunResult run = FinishProgram(boltdraw, kBoundMs);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, kStopQuit);
    EXPECT_FALSE(std::filesystem::exists(file)) << "the library deletes the file at close";
    EXPECT_TRUE(session.DisplayFiles().empty());
    EXPECT_TRUE(session.Snapshots().empty()) << "a killed viewer leaves no picture";
}

struct CutCase {
    const char* name;
    const char* cut;  // the writer's last bytes: a record it never finished
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

class WriterGone : public testing::TestWithParam<CutCase> {};

// OPEN, text height, cyan, and a line along client row 500; then the unfinished record.
TEST_P(WriterGone, ViewerKeepsWhatItDrewAndClosesNormally) {
    BoltSession session;
    const std::string file = session.TmpDir() + "/phigs-cut";
    std::ofstream(file).flush();
    LaunchViewer(session, file);
    AppendRecords(file, "0 0 8 1 12 4 3 0 255 255 14 2 100 100 15 2 300 100 ");
    AppendRecords(file, GetParam().cut);

    usleep(kFewTicksMs * 1000);
    EXPECT_EQ(session.Viewers().size(), 1u) << "the viewer still runs after a few ticks";
    EXPECT_TRUE(std::filesystem::exists(file));
    ASSERT_TRUE(CloseViewer(session));
    EXPECT_FALSE(std::filesystem::exists(file)) << "closing the viewer deletes the file";

    const QImage picture = session.Snapshot("phigs-cut-01.png");
    ASSERT_EQ(picture.size(), QSize(kClientWidth, kClientHeight));
    EXPECT_TRUE(ShowsNear(picture, {}, {200, 500}, kCyan));
    EXPECT_TRUE(ShowsNear(picture, {}, {101, 500}, kCyan));
    EXPECT_TRUE(ShowsNear(picture, {}, {299, 500}, kCyan));
    for (int y = 0; y < kClientHeight; ++y)
        for (int x = 0; x < kClientWidth; ++x)
            if (std::abs(y - 500) > 1 && picture.pixel(x, y) != kBlack) {
                ADD_FAILURE() << "drawn at (" << x << ", " << y << "): the unfinished record";
                return;
            }
}

INSTANTIATE_TEST_SUITE_P(
    HalfRecords, WriterGone,
    testing::Values(CutCase{"PolyvertexFieldWithoutItsBlank", "14 2 100 200 15 2 300 20"},
                    CutCase{"TextMissingTwoOfItsBytes", "5 3 0 255 0 3 4 120 300 5 hal"},
                    CutCase{"RecordCodeOnly", "15"}),
    [](const testing::TestParamInfo<CutCase>& info) { return info.param.name; });

TEST(BoltFaults, BoltdrawKilledLeavesItsViewerShowingTheBoltUntilClosed) {
    constexpr int kChoice = 2;
    BoltSession session;
    RunningProgram boltdraw = StartProgram(session.Program());
    ASSERT_TRUE(LoadSize(boltdraw, kChoice));
    const std::vector<std::string> files = session.DisplayFiles();
    ASSERT_EQ(files.size(), 1u);
    kill(boltdraw.pid, SIGKILL);
    const RunResult run = FinishProgram(boltdraw, kBoundMs);
    EXPECT_EQ(run.status, 128 + SIGKILL);

    usleep(kFewTicksMs * 1000);
    EXPECT_EQ(session.Viewers().size(), 1u) << "the viewer outlives its writer";
    ASSERT_TRUE(CloseViewer(session));
    EXPECT_TRUE(session.DisplayFiles().empty()) << "the viewer deletes the writer's file";

    const QImage picture = session.Snapshot(files[0] + "-01.png");
    ASSERT_EQ(picture.size(), QSize(kClientWidth, kClientHeight));
    const std::optional<BoltSize> size = ReadBoltSize(session.DataFile(kChoice));
    ASSERT_TRUE(size);
    ExpectSamplesShown(picture, {}, BoltSamples(*size), WindowHalfSize(*size), Unmoved);
    ExpectAxesShown(picture, {}, WindowHalfSize(*size));
}

}  // namespace
