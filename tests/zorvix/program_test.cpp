// SPDX-License-Identifier: GPL-2.0-or-later
// zorvix as real processes: the viewer on a display file that grows while it runs, the
// launcher and its detached copy, and the command-line rules.
#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <string>
#include <vector>

#include "common/frozenx.h"
#include "common/processscan.h"
#include "common/programrun.h"
#include "common/scratchdir.h"

namespace {

constexpr int kBoundMs = 30000;

void CreateEmpty(const std::string& path) { std::ofstream(path).flush(); }

ProgramStart Zorvix(std::vector<std::string> args, const std::string& snapshotDir = "") {
    args.insert(args.begin(), ZorvixPath());
    return ProgramStart{ZorvixPath(), args, HeadlessEnv(snapshotDir), false};
}

int CountWhite(const QImage& image, int row) {
    int count = 0;
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, row) == qRgb(255, 255, 255);
    return count;
}

// Runs a viewer on file until it is idle, then feeds it records, the last one CLOSE.
RunResult FeedViewer(ProgramStart run, const std::string& file,
                     const std::vector<std::string>& chunks) {
    run.withReadyPipe = true;
    RunningProgram viewer = StartProgram(run);
    EXPECT_TRUE(WaitReady(viewer, kBoundMs));
    for (const std::string& chunk : chunks) {
        AppendRecords(file, chunk);
        usleep(600 * 1000);  // lets a tick see this part on its own
    }
    return FinishProgram(viewer, kBoundMs);
}

}  // namespace

// The LINE record is cut inside a field: the carried bytes complete it on a later tick.
TEST(ZorvixViewer, DrawsRecordsOfAGrowingFileAndClosesAtClose) {
    ScratchDir dir;
    const std::string file = dir.File("phigs.tmp");
    CreateEmpty(file);
    const RunResult result = FeedViewer(Zorvix({file}, dir.Path().string()), file,
                                        {"0 0 8 1 12 ", "2 4 100 100 30", "0 100 1 0 "});
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_FALSE(std::filesystem::exists(file)) << "the viewer deletes its display file";

    const QImage snapshot(QString::fromStdString(dir.File("phigs.tmp-01.png")));
    ASSERT_FALSE(snapshot.isNull());
    ASSERT_EQ(snapshot.size(), QSize(800, 600));
    const int lineRow = 600 - 100;
    EXPECT_GE(CountWhite(snapshot, lineRow), 199);
    EXPECT_LE(CountWhite(snapshot, lineRow), 202);
    EXPECT_EQ(snapshot.pixel(200, lineRow), qRgb(255, 255, 255));
    int whiteElsewhere = 0;
    for (int y = 0; y < snapshot.height(); ++y)
        if (std::abs(y - lineRow) > 1) whiteElsewhere += CountWhite(snapshot, y);
    EXPECT_EQ(whiteElsewhere, 0) << "black everywhere but on the line";
}

// Without the wake on file change the timer alone reads the file: nothing depends on the
// kernel's notification.
TEST(ZorvixViewer, PollingAloneDrawsTheFileAndClosesAtClose) {
    ScratchDir dir;
    const std::string file = dir.File("phigs.tmp");
    CreateEmpty(file);
    ProgramStart run = Zorvix({file}, dir.Path().string());
    run.env["ZORVIX_POLL_ONLY"] = "1";
    const RunResult result = FeedViewer(run, file, {"0 0 2 4 100 100 300 100 ", "1 0 "});
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(std::filesystem::exists(file));
    const QImage snapshot(QString::fromStdString(dir.File("phigs.tmp-01.png")));
    ASSERT_EQ(snapshot.size(), QSize(800, 600));
    EXPECT_EQ(snapshot.pixel(200, 600 - 100), qRgb(255, 255, 255));
}

// The launcher returns while its copy still runs; the copy deletes the file at CLOSE.
TEST(ZorvixLauncher, ReturnsOnceTheCopyIsIdleAndTheCopyEndsAtClose) {
    struct Case {
        const char* name;
        const char* flag;
        std::filesystem::path relative;
    };
    // Far past the 254 characters a fixed command-line buffer would hold.
    const std::string longPart = std::string(120, 'n') + " with blanks";
    const Case cases[] = {
        {"plain", "-d", "phigs.tmp"},
        {"flag with more characters", "-dx", "p.tmp"},
        {"long path with blanks", "-d",
         std::filesystem::path(longPart) / longPart / longPart / "display file.tmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::filesystem::path path = dir.Path() / c.relative;
        std::filesystem::create_directories(path.parent_path());
        const std::string file = path.string();
        CreateEmpty(file);
        const RunResult launcher =
            RunProgram(Zorvix({c.flag, file}, dir.Path().string()), kBoundMs);
        ASSERT_TRUE(launcher.ended);
        EXPECT_EQ(launcher.status, 0);
        EXPECT_EQ(launcher.err, "");
        EXPECT_TRUE(std::filesystem::exists(file)) << "the copy is still running";

        AppendRecords(file, "0 0 1 0 ");
        EXPECT_TRUE(WaitUntilGone(file, kBoundMs)) << "the copy closes and deletes the file";
        const std::string snapshot =
            dir.File(std::filesystem::path(file).filename().string() + "-01.png");
        EXPECT_TRUE(std::filesystem::exists(snapshot));
    }
}

// The copy's process id as the launcher told it through the pipe, or -1.
pid_t ToldPid(int readEnd) {
    char text[32] = {};
    const ssize_t n = read(readEnd, text, sizeof text - 1);
    return n > 0 ? static_cast<pid_t>(std::atol(text)) : -1;
}

// On a display that accepts the connection and never answers, the copy never gets ready: the
// launcher waited for it for ever. Now it gives up after its time-out, says so, and returns.
TEST(ZorvixLauncher, GivesUpOnACopyThatNeverGetsReadyAndSaysSo) {
    FrozenXServer frozen;
    ASSERT_FALSE(frozen.Display().empty()) << "no free display number on loopback";
    ScratchDir dir;
    const std::string file = dir.File("phigs.tmp");
    CreateEmpty(file);
    int pidPipe[2];
    ASSERT_EQ(pipe2(pidPipe, O_NONBLOCK), 0);
    ProgramStart run = Zorvix({"-d", file});
    run.env["DISPLAY"] = frozen.Display();
    run.env["QT_QPA_PLATFORM"] = std::nullopt;
    run.env["ZORVIX_READY_TIMEOUT_MS"] = "1500";
    run.env["ZORVIX_PID_FD"] = std::to_string(pidPipe[1]);
    const auto started = std::chrono::steady_clock::now();
    const RunResult launcher = RunProgram(run, 10000);
    const auto took = std::chrono::steady_clock::now() - started;
    close(pidPipe[1]);
    const pid_t copy = ToldPid(pidPipe[0]);
    close(pidPipe[0]);
    if (copy > 0) kill(copy, SIGKILL);
    ASSERT_TRUE(launcher.ended) << "the launcher still waits";
    EXPECT_EQ(launcher.status, 0);
    EXPECT_GE(took, std::chrono::milliseconds(1500));
    EXPECT_EQ(launcher.err, "zorvix: the viewer of " + file +
                                " was not ready after 1.5 s (display " + frozen.Display() +
                                "); not waiting for it\n");
    EXPECT_GT(copy, 0);
}

// A pipe for the copy's id that is full (its reader reads nothing) held the launcher, and the
// library behind it, in its write for ever.
TEST(ZorvixLauncher, AFullPidPipeDoesNotHoldTheLauncher) {
    ScratchDir dir;
    const std::string file = dir.File("phigs.tmp");
    CreateEmpty(file);
    int pidPipe[2];
    ASSERT_EQ(pipe(pidPipe), 0);
    fcntl(pidPipe[1], F_SETFL, O_NONBLOCK);
    const std::string block(4096, 'x');
    while (write(pidPipe[1], block.data(), block.size()) > 0) {}
    while (write(pidPipe[1], block.data(), 1) > 0) {}
    fcntl(pidPipe[1], F_SETFL, 0);  // blocking again, as a careless reader leaves it
    ProgramStart run = Zorvix({"-d", file}, dir.Path().string());
    run.env["ZORVIX_PID_FD"] = std::to_string(pidPipe[1]);
    const RunResult launcher = RunProgram(run, 10000);
    close(pidPipe[0]);
    close(pidPipe[1]);
    ASSERT_TRUE(launcher.ended) << "the launcher blocked on the full pipe";
    EXPECT_EQ(launcher.status, 0);
    EXPECT_EQ(launcher.err, "");
    AppendRecords(file, "0 0 1 0 ");
    EXPECT_TRUE(WaitUntilGone(file, kBoundMs)) << "the copy runs, and closes at CLOSE";
}

// Every way of naming no usable file: one line on standard error naming the file and the
// reason (offscreen, where a box would be a line), status 1, no window.
TEST(ZorvixViewer, ReportsAFileItCannotOpen) {
    ScratchDir dir;
    const std::string file = dir.File("phigs.tmp");
    CreateEmpty(file);
    const std::string missing = dir.File("missing.tmp");
    const std::string folder = dir.File("a folder");
    std::filesystem::create_directory(folder);
    const std::string unnamed = "zorvix: the arguments name no display file (zorvix --help)\n";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {"missing file",
         {missing},
         "zorvix: cannot open " + missing + ": No such file or directory\n"},
        {"a folder",
         {folder},
         "zorvix: cannot open " + folder + ": is a folder, not a display file\n"},
        {"-D is not -d: two arguments leave the name unset", {"-D", file}, unnamed},
        {"two arguments without -d", {file, file}, unnamed},
        {"three arguments", {file, file, file}, unnamed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult result = RunProgram(Zorvix(c.args), kBoundMs);
        ASSERT_TRUE(result.ended);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.err);
    }
    EXPECT_TRUE(std::filesystem::exists(file)) << "a viewer that never opened it leaves it";
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(std::filesystem::exists(missing)) << "the viewer never creates its file";
}

// The launcher refuses what its copy could not show, so the caller learns it from the status;
// without exactly one file it starts nothing: no endless copies.
TEST(ZorvixLauncher, RefusesAFileItsCopyCouldNotOpen) {
    ScratchDir dir;
    const std::string file = dir.File("phigs.tmp");
    CreateEmpty(file);
    const std::string missing = dir.File("missing.tmp");
    const std::string usage =
        "zorvix: -d needs exactly one display file\nusage: zorvix [FILE] | zorvix -d FILE | "
        "zorvix [--size WxH] [--background black|white] --export OUT FILE | zorvix --help | "
        "zorvix --version\n";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {"missing file",
         {"-d", missing},
         1,
         "zorvix: cannot open " + missing + ": No such file or directory\n"},
        {"a folder",
         {"-d", dir.Path().string()},
         1,
         "zorvix: cannot open " + dir.Path().string() + ": is a folder, not a display file\n"},
        {"no file", {"-d"}, 2, usage},
        {"two files", {"-d", file, file}, 2, usage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult result = RunProgram(Zorvix(c.args, dir.Path().string()), kBoundMs);
        ASSERT_TRUE(result.ended);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.err);
    }
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_TRUE(WaitForNoProcessMentioning(missing, kBoundMs)) << "no copy was started";
}

TEST(ZorvixLauncher, ReportsAChildThatCannotBeStarted) {
    ScratchDir dir;
    const std::string file = dir.File("phigs.tmp");
    CreateEmpty(file);
    ProgramStart run = Zorvix({"-d", file});
    run.argv[0] = dir.File("no such program");
    const RunResult result = RunProgram(run, kBoundMs);
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "Error: Error creating child process\n\n");
}

// A display file that opens but cannot be read (the viewer's own memory at address 0, which
// is never mapped): the viewer keeps polling, alive, and at close leaves what is no display file.
TEST(ZorvixViewer, SurvivesReadsThatFail) {
    const std::string unreadable = "/proc/self/mem";
    ProgramStart run = Zorvix({unreadable});
    run.withReadyPipe = true;
    RunningProgram viewer = StartProgram(run);
    ASSERT_TRUE(WaitReady(viewer, kBoundMs));
    usleep(1200 * 1000);  // two ticks read it
    int status = 0;
    EXPECT_EQ(waitpid(viewer.pid, &status, WNOHANG), 0) << "still running after failed reads";
    kill(viewer.pid, SIGTERM);
    const RunResult result = FinishProgram(viewer, kBoundMs);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.err,
              "zorvix: left " + unreadable + " in place: it does not begin with an OPEN record\n");
}

// Pens and fonts that the drawing system may refuse: the window draws on and closes normally.
TEST(ZorvixViewer, SurvivesAttributesThatMakeNoPenOrFont) {
    ScratchDir dir;
    const std::string file = dir.File("phigs.tmp");
    CreateEmpty(file);
    const RunResult result =
        FeedViewer(Zorvix({file}, dir.Path().string()), file,
                   {"0 0 6 1 -5 7 1 9 8 1 -100 8 1 2000000000 9 2 0 9 2 3 ???10 1 7 ",
                    "2 4 10 10 20 10 3 4 5 5 3 abc 11 3 50 50 -10 13 5 50 50 5 0 90 1 0 "});
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(std::filesystem::exists(dir.File("phigs.tmp-01.png")));
}
