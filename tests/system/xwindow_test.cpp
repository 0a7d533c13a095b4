// SPDX-License-Identifier: GPL-2.0-or-later
// boltdraw with its viewer in a real X window on Xvfb: the screen, dumped by xwd from outside
// while the viewer shows the bolt, holds the picture the mapping predicts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <optional>
#include <thread>

#include "common/readfile.h"
#include "common/xvfb.h"
#include "system/boltsession.h"
#include "system/boltsize.h"
#include "system/picturecheck.h"
#include "system/xwdimage.h"

namespace {

constexpr int kChoice = 4;
constexpr int kShortestAxis = 50;  // pixels of yellow that make an axis

// The whole screen as xwd dumps it; a null image when xwd fails.
QImage Screenshot(const std::string& display, const std::string& dumpPath) {
    const std::string xwd = FindOnPath("xwd");
    const RunResult run = RunProgram(
        {xwd, {xwd, "-root", "-display", display, "-silent", "-out", dumpPath}, {}}, kBoundMs);
    if (!run.ended || run.status != 0) return {};
    return DecodeXwd(ReadFile(dumpPath));
}

// Finds the client area by its yellow axes: the column and the row with the most yellow are
// the y and the x axis, which cross at the world origin. Its top-left corner, or nothing.
std::optional<QPoint> FindClientArea(const QImage& screen, double halfSize) {
    std::vector<int> columns(static_cast<size_t>(screen.width())),
        rows(static_cast<size_t>(screen.height()));
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if ((screen.pixel(x, y) & 0xffffff) == (kYellow & 0xffffff)) {
                ++columns[static_cast<size_t>(x)];
                ++rows[static_cast<size_t>(y)];
            }
    const auto column = std::max_element(columns.begin(), columns.end());
    const auto row = std::max_element(rows.begin(), rows.end());
    if (*column < kShortestAxis || *row < kShortestAxis) return std::nullopt;
    const Pixel origin = ClientPixel({0, 0}, halfSize);
    const QPoint corner(static_cast<int>(column - columns.begin()) - origin.x,
                        static_cast<int>(row - rows.begin()) - origin.y);
    if (!screen.rect().contains(QRect(corner, QSize(kClientWidth, kClientHeight))))
        return std::nullopt;
    return corner;
}

TEST(BoltOnX, ScreenShowsTheBoltWhileTheViewerRuns) {
    if (!HaveXvfb() || FindOnPath("xwd").empty()) GTEST_SKIP() << "Xvfb or xwd is not installed";
    XvfbServer server;
    ASSERT_FALSE(server.Display().empty());
    BoltSession session;
    ProgramStart program = session.Program();
    program.env["DISPLAY"] = server.Display();
    RunningProgram boltdraw = StartProgram(program);
    ASSERT_TRUE(LoadSize(boltdraw, kChoice));

    const std::optional<BoltSize> size = ReadBoltSize(session.DataFile(kChoice));
    ASSERT_TRUE(size);
    const double m = WindowHalfSize(*size);
    // The viewer draws what arrived on its next tick: look until the axes show.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
    QImage screen;
    std::optional<QPoint> corner;
    while (!corner && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        screen = Screenshot(server.Display(), session.Folder() + "/screen.xwd");
        if (!screen.isNull()) corner = FindClientArea(screen, m);
    }
    ASSERT_TRUE(corner) << "no viewer window with the axes on the screen";
    ASSERT_EQ(session.Viewers().size(), 1u) << "the viewer is still showing it";
    const QRect client(*corner, QSize(kClientWidth, kClientHeight));
    EXPECT_TRUE(OnlyDrawingColours(screen, client));
    ExpectSamplesShown(screen, *corner, BoltSamples(*size), m, Unmoved);
    ExpectAxesShown(screen, *corner, m);

    ASSERT_TRUE(WriteInput(boltdraw, "5\n"));
    const RunResult run = FinishProgram(boltdraw, kBoundMs);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, kStopQuit);
    EXPECT_TRUE(session.WaitForViewersGone());
    EXPECT_TRUE(session.DisplayFiles().empty());
    const std::vector<std::string> snapshots = session.Snapshots();
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(session.Snapshot(snapshots[0]).convertToFormat(QImage::Format_RGB32),
              screen.copy(client))
        << "the screen shows exactly the viewer's picture";
}

}  // namespace
