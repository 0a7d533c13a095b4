// SPDX-License-Identifier: GPL-2.0-or-later
// The viewer's file over its life, as a real process offscreen: which files it deletes at
// close, a file emptied under it, a writer gone without CLOSE, and a backlog it must not let
// hold it from its events.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/programrun.h"
#include "common/scratchdir.h"

namespace {

constexpr int kBoundMs = 30000;
constexpr int kTickMs = 600;    // a little more than the viewer's half-second poll
constexpr int kGraceMs = 1500;  // the grace period the tests give a viewer (5 s by default)

ProgramStart Viewer(const std::string& file, const std::string& snapshotDir = "") {
    return ProgramStart{ZorvixPath(), {ZorvixPath(), file}, HeadlessEnv(snapshotDir), true};
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

bool Running(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
}

std::string Left(const std::string& path, const std::string& reason) {
    return "zorvix: left " + path + " in place: " + reason + "\n";
}

struct DeletionCase {
    const char* name;
    std::function<bool(const std::string& path)> make;  // false: cannot be made here
    std::function<void(const std::string& path)> meanwhile;
    bool closesItself;  // the stream holds a CLOSE; else SIGTERM closes the viewer
    bool deleted;
    std::string reason;  // why it is left
};

void PrintTo(const DeletionCase& c, std::ostream* out) { *out << c.name; }

bool MakeFile(const std::string& path, const std::string& bytes) {
    Write(path, bytes);
    return true;
}

class Deletion : public testing::TestWithParam<DeletionCase> {};

// What the viewer deletes when it closes: its display file, and nothing that only looks like one.
TEST_P(Deletion, OnlyTheDisplayFileItOpened) {
    const DeletionCase& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.File("t.df");
    if (!c.make(path)) GTEST_SKIP() << "cannot make a device node here (needs root)";
    RunningProgram viewer = StartProgram(Viewer(path));
    ASSERT_TRUE(WaitReady(viewer, kBoundMs));
    usleep(kTickMs * 1000);
    if (c.meanwhile) c.meanwhile(path);
    if (!c.closesItself) kill(viewer.pid, SIGTERM);
    const RunResult result = FinishProgram(viewer, kBoundMs);
    ASSERT_TRUE(result.ended);
    // Closed by a signal, the viewer cleans up and then ends by that signal; a file whose
    // words read as CLOSE (the README) may have closed it before the signal came.
    if (c.closesItself)
        EXPECT_EQ(result.status, 0);
    else
        EXPECT_TRUE(result.status == 128 + SIGTERM || result.status == 0) << result.status;
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st) != 0, c.deleted);
    EXPECT_EQ(result.err, c.deleted ? "" : Left(path, c.reason));
}

const DeletionCase kDeletionCases[] = {
    {"DisplayFileClosedByItsStream",
     [](const std::string& p) { return MakeFile(p, "0 0 2 4 1 1 9 9 1 0 "); }, nullptr, true, true,
     ""},
    {"DisplayFileClosedBySignal", [](const std::string& p) { return MakeFile(p, "0 0 "); }, nullptr,
     false, true, ""},
    {"CharacterDevice",
     [](const std::string& p) { return mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
     nullptr, false, false, "it is not a regular file"},
    {"NamedPipeWithoutWriter", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; },
     nullptr, false, false, "it is not a regular file"},
    // Text whose first blank-ended words read as OPEN, and whose words may read as CLOSE.
    {"CopyOfTheReadme",
     [](const std::string& p) {
         std::filesystem::copy_file(std::string(BOLTDRAW_SOURCE_DIR) + "/README.md", p);
         return true;
     },
     nullptr, false, false, "it does not begin with an OPEN record"},
    {"EmptyFile", [](const std::string& p) { return MakeFile(p, ""); }, nullptr, false, false,
     "it does not begin with an OPEN record"},
    {"FileRenamedOverIt", [](const std::string& p) { return MakeFile(p, "0 0 "); },
     [](const std::string& p) {
         Write(p + ".new", "0 0 other ");
         std::filesystem::rename(p + ".new", p);
     },
     false, false, "it is no longer the file the viewer opened"},
    {"SymbolicLinkPutInItsPlace", [](const std::string& p) { return MakeFile(p, "0 0 "); },
     [](const std::string& p) {
         std::filesystem::rename(p, p + ".moved");
         std::filesystem::create_symlink(p + ".moved", p);
     },
     false, false, "it is no longer the file the viewer opened"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Deletion, testing::ValuesIn(kDeletionCases),
                         [](const testing::TestParamInfo<DeletionCase>& info) {
                             return info.param.name;
                         });

// Given a symlink, the viewer opened the file the link names: that is its own display file,
// deleted at close, and the link, which is not the viewer's, stays.
TEST(ZorvixFile, ADisplayFileOpenedThroughASymlinkIsDeletedAndTheLinkKept) {
    ScratchDir dir;
    Write(dir.File("real.df"), "0 0 2 4 1 1 9 9 1 0 ");  // closed by its own CLOSE
    const std::string link = dir.File("t.df");
    std::filesystem::create_symlink("real.df", link);
    RunningProgram viewer = StartProgram(Viewer(link));
    ASSERT_TRUE(WaitReady(viewer, kBoundMs));
    const RunResult result = FinishProgram(viewer, kBoundMs);
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_FALSE(std::filesystem::exists(dir.File("real.df")));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

// Emptied while the viewer reads it, the file is read again from its start as a new stream,
// so the next drawing and its CLOSE arrive.
TEST(ZorvixFile, EmptiedFileIsReadAgainFromItsStart) {
    ScratchDir dir;
    const std::string file = dir.File("t.df");
    Write(file, "0 0 2 4 10 10 700 10 2 4 10 20 700 20 2 4 10 30 700 30 ");
    RunningProgram viewer = StartProgram(Viewer(file, dir.Path().string()));
    ASSERT_TRUE(WaitReady(viewer, kBoundMs));
    usleep(kTickMs * 1000);
    Write(file, "");  // as ": > t.df" does
    usleep(2 * kTickMs * 1000);
    AppendRecords(file, "0 0 2 4 100 300 700 300 1 0 ");
    const RunResult result = FinishProgram(viewer, kBoundMs);
    ASSERT_TRUE(result.ended) << "the CLOSE of the new stream was never seen";
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err,
              "zorvix: " + file + " shrank below what was read: reading it anew from its start\n");
    EXPECT_FALSE(std::filesystem::exists(file));
    const QImage picture(QString::fromStdString(dir.File("t.df-01.png")));
    ASSERT_EQ(picture.size(), QSize(800, 600));
    EXPECT_EQ(picture.pixel(400, 600 - 300), qRgb(255, 255, 255)) << "the new drawing";
    EXPECT_EQ(picture.pixel(400, 600 - 20), qRgb(0, 0, 0)) << "nothing of the old one";
}

// Offscreen nobody can close the window: once no process holds the file open for writing
// and it has stopped growing, the viewer ends after its grace period and keeps its picture.
TEST(ZorvixFile, OffscreenViewerEndsOnceItsWriterIsGone) {
    ScratchDir dir;
    const std::string file = dir.File("t.df");
    Write(file, "");
    const int writer = open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const std::string drawing = "0 0 2 4 100 200 700 200 ";
    ASSERT_EQ(write(writer, drawing.data(), drawing.size()), ssize_t(drawing.size()));
    ProgramStart run = Viewer(file, dir.Path().string());
    run.env["ZORVIX_WRITER_GRACE_MS"] = std::to_string(kGraceMs);
    RunningProgram viewer = StartProgram(run);
    ASSERT_TRUE(WaitReady(viewer, kBoundMs));
    usleep((kGraceMs + 2 * kTickMs) * 1000);  // longer than the grace period
    EXPECT_TRUE(Running(viewer.pid)) << "a writer holding the file keeps the viewer";
    close(writer);
    const auto gone = std::chrono::steady_clock::now();
    const RunResult result = FinishProgram(viewer, kBoundMs);
    ASSERT_TRUE(result.ended);
    const auto waited = std::chrono::steady_clock::now() - gone;
    EXPECT_GE(waited, std::chrono::milliseconds(kGraceMs - kTickMs)) << "a grace period first";
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "zorvix: " + file + ": its writer is gone without CLOSE; closing\n");
    EXPECT_FALSE(std::filesystem::exists(file));
    const QImage picture(QString::fromStdString(dir.File("t.df-01.png")));
    ASSERT_EQ(picture.size(), QSize(800, 600));
    EXPECT_EQ(picture.pixel(400, 600 - 200), qRgb(255, 255, 255));
}

// Lines appended far faster than they are drawn; the figure itself is in bench/backlog.sh.
std::string Lines(size_t bytes) {
    std::string block;
    for (int i = 0; i < 20000; ++i)
        block += "2 4 " + std::to_string(i % 800) + " " + std::to_string(i % 600) + " " +
                 std::to_string((i * 7) % 800) + " " + std::to_string((i * 3) % 600) + " ";
    std::string all;
    while (all.size() < bytes) all += block;
    return all;
}

// A termination signal is served within a generous bound however much waits unread.
TEST(ZorvixFile, SignalIsServedUnderABacklog) {
    ScratchDir dir;
    const std::string file = dir.File("t.df");
    Write(file, "0 0 ");
    RunningProgram viewer = StartProgram(Viewer(file));
    ASSERT_TRUE(WaitReady(viewer, kBoundMs));
    AppendRecords(file, Lines(60u << 20));
    usleep(100 * 1000);  // the viewer is deep in the backlog
    const auto sent = std::chrono::steady_clock::now();
    kill(viewer.pid, SIGTERM);
    const RunResult result = FinishProgram(viewer, kBoundMs);
    const auto took = std::chrono::steady_clock::now() - sent;
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.status, 128 + SIGTERM);
    EXPECT_LT(took, std::chrono::seconds(2));
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Far behind a flood of drawings, the viewer leaves out pictures rather than fall further
// behind writing one of each; the last drawing's picture is always kept.
TEST(ZorvixFile, ViewerBehindItsSnapshotsKeepsUpAndKeepsTheLastDrawing) {
    constexpr int kDrawings = 20000;
    ScratchDir dir;
    const std::string file = dir.File("t.df");
    std::string stream = "0 0 ";
    for (int i = 0; i < kDrawings; ++i) {
        const std::string y = std::to_string(50 + i % 500);
        stream += "12 0 4 3 255 255 255 2 4 100 " + y + " 700 " + y + " ";
    }
    Write(file, stream + "1 0 ");
    const auto start = std::chrono::steady_clock::now();
    const RunResult result = RunProgram(Viewer(file, dir.Path().string()), kBoundMs);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.status, 0);
    EXPECT_LT(took, std::chrono::seconds(15)) << "a picture of every drawing would take minutes";
    int pictures = 0, lastNumber = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        const std::string name = entry.path().filename();
        if (!name.starts_with("t.df-") || entry.path().extension() != ".png") continue;
        ++pictures;
        lastNumber = std::max(lastNumber, std::stoi(name.substr(5)));
    }
    ASSERT_GE(pictures, 2);
    EXPECT_LT(pictures, kDrawings);
    EXPECT_EQ(lastNumber, pictures) << "numbered one after another";
    const std::string lastName = dir.File("t.df-" + std::to_string(lastNumber) + ".png");
    const QImage last(QString::fromStdString(lastName));
    ASSERT_EQ(last.size(), QSize(800, 600)) << lastName;
    const int lastRow = 600 - (50 + (kDrawings - 1) % 500);
    EXPECT_EQ(last.pixel(400, lastRow), qRgb(255, 255, 255));
    EXPECT_EQ(last.pixel(400, lastRow - 1), qRgb(0, 0, 0));
    EXPECT_NE(result.err.find("pictures left out"), std::string::npos) << result.err;
}

}  // namespace
