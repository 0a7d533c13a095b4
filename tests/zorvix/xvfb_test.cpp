// SPDX-License-Identifier: GPL-2.0-or-later
// The viewer as a real X window, on an X server of its own.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "common/programrun.h"
#include "common/scratchdir.h"
#include "common/xvfb.h"

namespace {

constexpr int kBoundMs = 30000;
constexpr int kGraceMs = 1500;  // the grace period the tests give a viewer (5 s by default)

// True when the X server shows a top-level window with this title.
bool XHasWindow(const std::string& display, const std::string& title) {
    const std::string command =
        "DISPLAY=" + display + " xwininfo -root -tree 2>/dev/null | grep -q '\"" + title + "\"'";
    return std::system(command.c_str()) == 0;
}

// A viewer on file, on the server's display, idle once it returns.
RunningProgram StartOnX(const XvfbServer& server, const std::string& file,
                        const std::string& snapshotDir = "") {
    ProgramStart run{ZorvixPath(), {ZorvixPath(), file}, HeadlessEnv(snapshotDir), true};
    run.env["ZORVIX_WRITER_GRACE_MS"] = std::to_string(kGraceMs);
    run.env["DISPLAY"] = server.Display();
    run.env["QT_QPA_PLATFORM"] = std::nullopt;
    RunningProgram viewer = StartProgram(run);
    EXPECT_TRUE(WaitReady(viewer, kBoundMs));
    return viewer;
}

}  // namespace

TEST(ZorvixOnX, ShowsItsWindowAndDrawsTheFile) {
    if (!HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbServer server;
    ASSERT_FALSE(server.Display().empty());
    ScratchDir dir;
    const std::string file = dir.File("phigs.tmp");
    std::ofstream(file).flush();

    RunningProgram viewer = StartOnX(server, file, dir.Path().string());
    EXPECT_TRUE(XHasWindow(server.Display(), "Zorvix daemon"));

    AppendRecords(file, "0 0 4 3 255 0 0 2 4 10 20 10 220 1 0 ");
    const RunResult result = FinishProgram(viewer, kBoundMs);
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(std::filesystem::exists(file));

    const QImage snapshot(QString::fromStdString(dir.File("phigs.tmp-01.png")));
    ASSERT_EQ(snapshot.size(), QSize(800, 600));
    EXPECT_EQ(snapshot.pixel(10, 600 - 100), qRgb(255, 0, 0)) << "red vertical line at x 10";
    EXPECT_EQ(snapshot.pixel(11, 600 - 100), qRgb(0, 0, 0));
}

// On a real display the window stays when its writer is gone, until someone closes it; only
// an offscreen viewer, which nobody can close, ends by itself.
TEST(ZorvixOnX, WindowStaysWhenItsWriterIsGone) {
    if (!HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbServer server;
    ASSERT_FALSE(server.Display().empty());
    ScratchDir dir;
    const std::string file = dir.File("phigs.tmp");
    std::ofstream(file) << "0 0 2 4 10 20 300 20 ";  // and nobody holds it open for writing
    RunningProgram viewer = StartOnX(server, file);
    usleep(2 * kGraceMs * 1000);  // longer than an offscreen viewer's grace period
    int status = 0;
    EXPECT_EQ(waitpid(viewer.pid, &status, WNOHANG), 0) << "the window is still up";
    EXPECT_TRUE(XHasWindow(server.Display(), "Zorvix daemon"));
    AppendRecords(file, "1 0 ");
    const RunResult result = FinishProgram(viewer, kBoundMs);
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
}
