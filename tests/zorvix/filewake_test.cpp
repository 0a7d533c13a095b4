// SPDX-License-Identifier: GPL-2.0-or-later
// The viewer's wake on file change, over a real file and the kernel's notification.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdlib>
#include <fstream>

#include "common/programrun.h"
#include "common/scratchdir.h"
#include "zorvix/filewake.h"

namespace {

constexpr int kBoundMs = 10000;

class FileWake : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("ZORVIX_POLL_ONLY");
        std::ofstream(file).flush();
    }
    // Runs the event loop until quit or for at most ms.
    void RunFor(int ms) {
        QTimer::singleShot(ms, &app, &QCoreApplication::quit);
        app.exec();
    }

    int argc = 1;
    char name[16] = "filewake_test";
    char* argv[1] = {name};
    QCoreApplication app{argc, argv};
    ScratchDir dir;
    std::string file = dir.File("phigs.tmp");
    int wakes = 0;
};

TEST_F(FileWake, WakesWhenTheFileGrows) {
    TFileWake wake(file.c_str(), [&] {
        ++wakes;
        app.quit();
    });
    ASSERT_TRUE(wake.Watching());
    QTimer::singleShot(0, [&] { AppendRecords(file, "0 0 "); });
    RunFor(kBoundMs);
    EXPECT_EQ(wakes, 1);
}

// A write every millisecond: the wakes come at most once a frame, and keep coming.
TEST_F(FileWake, AFloodOfWritesWakesAtMostOnceAFrame) {
    TFileWake wake(file.c_str(), [&] { ++wakes; });
    int writes = 0;
    QElapsedTimer elapsed;
    QTimer writer;
    QObject::connect(&writer, &QTimer::timeout, [&] {
        AppendRecords(file, "2 4 1 2 3 4 ");
        if (++writes == 200) {
            writer.stop();
            QTimer::singleShot(4 * TFileWake::kFrameMs, &app, &QCoreApplication::quit);
        }
    });
    elapsed.start();
    writer.start(1);
    RunFor(kBoundMs);
    ASSERT_EQ(writes, 200);
    EXPECT_GE(wakes, 2);
    EXPECT_LE(wakes, elapsed.elapsed() / TFileWake::kFrameMs + 1);
}

TEST_F(FileWake, PollOnlyWatchesNothing) {
    setenv("ZORVIX_POLL_ONLY", "1", 1);
    TFileWake wake(file.c_str(), [&] { ++wakes; });
    EXPECT_FALSE(wake.Watching());
    QTimer::singleShot(0, [&] { AppendRecords(file, "0 0 "); });
    RunFor(200);
    EXPECT_EQ(wakes, 0);
}

TEST_F(FileWake, NoWakeAfterStopWithinAWake) {
    TFileWake* self = nullptr;
    TFileWake wake(file.c_str(), [&] {
        ++wakes;
        self->Stop();
        AppendRecords(file, "1 0 ");
        QTimer::singleShot(10 * TFileWake::kFrameMs, &app, &QCoreApplication::quit);
    });
    self = &wake;
    QTimer::singleShot(0, [&] { AppendRecords(file, "0 0 "); });
    RunFor(kBoundMs);
    EXPECT_EQ(wakes, 1);
    EXPECT_FALSE(wake.Watching());
}

}  // namespace
