// SPDX-License-Identifier: GPL-2.0-or-later
// One display file and one viewer per load, and nothing left behind: two loads in one run,
// fifty loads in one run, and a run without any viewer to start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/frozenx.h"
#include "common/processscan.h"
#include "system/boltsession.h"
#include "system/boltsize.h"
#include "system/picturecheck.h"

namespace {

// Runs input through boltdraw in a session of its own, then in session with its environment
// changed; the second run's result, and the first's standard output in usualOut.
RunResult RunChanged(const std::string& input, const BoltSession& session,
                     const std::map<std::string, std::optional<std::string>>& changes,
                     std::string& usualOut) {
    usualOut = BoltSession().Run(input).out;
    ProgramStart program = session.Program();
    for (const auto& [name, value] : changes) program.env[name] = value;
    RunningProgram boltdraw = StartProgram(program);
    WriteInput(boltdraw, input);
    return FinishProgram(boltdraw, kBoundMs);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Checks the picture against the bolt of that size choice.
void ExpectBoltOfSize(const QImage& picture, const BoltSession& session, int choice) {
    SCOPED_TRACE(SizeName(choice));
    ASSERT_EQ(picture.size(), QSize(kClientWidth, kClientHeight));
    const std::optional<BoltSize> size = ReadBoltSize(session.DataFile(choice));
    ASSERT_TRUE(size);
    ExpectSamplesShown(picture, {}, BoltSamples(*size), WindowHalfSize(*size), Unmoved);
}

// Ends the run with option 5 and checks that it ended as a quit does, leaving nothing.
void QuitAndExpectNothingLeft(RunningProgram& boltdraw, const BoltSession& session) {
    ASSERT_TRUE(WriteInput(boltdraw, "5\n"));
    const RunResult run = FinishProgram(boltdraw, kBoundMs);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, kStopQuit);
    EXPECT_TRUE(session.WaitForViewersGone()) << "a viewer outlived the run";
    EXPECT_TRUE(session.DisplayFiles().empty()) << "a display file was left in TMPDIR";
}

// The viewer reads the display file and holds nothing of boltdraw's: no pipe of its
// standard streams, so nobody waiting for their end waits for the viewer.
void ExpectViewerHoldsOnlyItsOwn(pid_t viewer, pid_t boltdraw, const std::string& displayFile) {
    const std::vector<std::string> held = DescriptorTargets(viewer);
    EXPECT_NE(std::find(held.begin(), held.end(), displayFile), held.end())
        << "the viewer reads its file";
    for (const std::string& target : DescriptorTargets(boltdraw)) {
        if (!target.starts_with("pipe:")) continue;
        EXPECT_EQ(std::find(held.begin(), held.end(), target), held.end())
            << target << " leaked to the viewer";
    }
}

TEST(BoltLoads, EachLoadHasItsOwnFileViewerAndSnapshot) {
    BoltSession session;
    RunningProgram boltdraw = StartProgram(session.Program());
    ASSERT_TRUE(LoadSize(boltdraw, 1));
    const std::vector<std::string> first = session.DisplayFiles();
    ASSERT_EQ(first.size(), 1u);
    const std::vector<pid_t> viewers = session.Viewers();
    ASSERT_EQ(viewers.size(), 1u);
    ExpectViewerHoldsOnlyItsOwn(viewers[0], boltdraw.pid, session.TmpDir() + "/" + first[0]);
    ASSERT_TRUE(ReturnToSizes(boltdraw));
    ASSERT_TRUE(LoadSize(boltdraw, 12));
    const std::vector<std::string> second = session.DisplayFiles();
    ASSERT_EQ(second.size(), 1u) << "the first load's file is gone";
    EXPECT_NE(first, second);
    QuitAndExpectNothingLeft(boltdraw, session);

    const std::vector<std::string> expected = {first[0] + "-01.png", second[0] + "-01.png"};
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(session.Snapshots(), sorted);
    const QImage small = session.Snapshot(expected[0]);
    const QImage large = session.Snapshot(expected[1]);
    ExpectBoltOfSize(small, session, 1);
    ExpectBoltOfSize(large, session, 12);
    EXPECT_NE(small, large);
}

// Counts taken while boltdraw waits at the operations menu of a load.
struct LoadCounts {
    int descriptors = -1;
    size_t displayFiles = 0;
};

TEST(BoltLoads, FiftyLoadsLeaveNoDescriptorFileOrProcessBehind) {
    constexpr int kLoads = 50;
    BoltSession session;
    RunningProgram boltdraw = StartProgram(session.Program());
    LoadCounts second, last;
    for (int load = 1; load <= kLoads; ++load) {
        ASSERT_TRUE(LoadSize(boltdraw, 1 + load % 12)) << "load " << load;
        const LoadCounts counts{CountDescriptors(boltdraw.pid), session.DisplayFiles().size()};
        if (load == 2) second = counts;
        if (load == kLoads) last = counts;
        if (load < kLoads) {
            ASSERT_TRUE(ReturnToSizes(boltdraw)) << "load " << load;
        }
    }
    ASSERT_GT(second.descriptors, 0);
    EXPECT_EQ(last.descriptors, second.descriptors);
    EXPECT_EQ(second.displayFiles, 1u);
    EXPECT_EQ(last.displayFiles, 1u);
    // Earlier viewers end within a tick or two of their CLOSE, while the last one stays.
    EXPECT_TRUE(session.WaitForViewerCount(1)) << session.Viewers().size() << " viewers";
    QuitAndExpectNothingLeft(boltdraw, session);
    EXPECT_EQ(session.Snapshots().size(), static_cast<size_t>(kLoads))
        << "every viewer closed normally";
}

// Without a viewer to start, the dialogue runs to its end with the same standard output as
// with one, and says once on standard error what it looked for, and where.
TEST(BoltLoads, WithoutZorvixOnPathTheDialogueRunsToItsEndAndSaysSoOnce) {
    BoltSession session;
    const std::string emptyBin = session.Folder() + "/bin";
    std::filesystem::create_directory(emptyBin);
    std::string usualOut;
    const RunResult run = RunChanged("2\n1\n2\n4\n3\n5\n", session, {{"PATH", emptyBin}}, usualOut);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, usualOut);
    EXPECT_EQ(run.err, "boltdraw: cannot start the viewer: looked for zorvix on PATH (" + emptyBin +
                           "): No such file or directory\n" + kStopQuit);
    EXPECT_TRUE(session.DisplayFiles().empty()) << "a display file was left in TMPDIR";
    EXPECT_TRUE(session.Snapshots().empty());
}

// A display that accepts the connection and never answers: the dialogue waited for ever for
// its first viewer. Now each load goes on after the launcher's time-out, with one line each.
TEST(BoltLoads, WithAFrozenDisplayTheDialogueGoesOnAfterTheTimeout) {
    FrozenXServer frozen;
    ASSERT_FALSE(frozen.Display().empty()) << "no free display number on loopback";
    BoltSession session;
    std::string usualOut;
    const RunResult run = RunChanged("2\n4\n3\n5\n", session,
                                     {{"DISPLAY", frozen.Display()},
                                      {"QT_QPA_PLATFORM", std::nullopt},
                                      {"ZORVIX_READY_TIMEOUT_MS", "1000"}},
                                     usualOut);
    ASSERT_TRUE(run.ended) << "the dialogue still waits for its viewer";
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, usualOut);
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 3u) << run.err;
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(lines[i].starts_with("zorvix: the viewer of " + session.TmpDir() + "/"));
        EXPECT_TRUE(lines[i].ends_with(" was not ready after 1 s (display " + frozen.Display() +
                                       "); not waiting for it"))
            << lines[i];
    }
    EXPECT_EQ(lines[2] + "\n", kStopQuit);
    EXPECT_TRUE(session.DisplayFiles().empty()) << "a display file was left in TMPDIR";
}

}  // namespace
