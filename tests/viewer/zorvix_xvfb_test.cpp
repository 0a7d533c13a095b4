// The viewer as a real X window, on an X server of its own.
#include <gtest/gtest.h>

#include <QImage>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "programrun.h"
#include "scratchdir.h"

namespace {

constexpr int kBoundMs = 30000;

// Xvfb on a display number it picks itself; ends with the test.
class TXvfb {
public:
    TXvfb() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            fcntl(fds[1], F_SETFD, 0);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                   "1024x768x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c = 0;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, kBoundMs) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~TXvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

bool HaveXvfb() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

// True when the X server shows a top-level window with this title.
bool XHasWindow(const std::string& display, const std::string& title) {
    const std::string command =
        "DISPLAY=" + display + " xwininfo -root -tree 2>/dev/null | grep -q '\"" + title + "\"'";
    return std::system(command.c_str()) == 0;
}

}  // namespace

TEST(ZorvixOnX, ShowsItsWindowAndDrawsTheFile) {
    if (!HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    TXvfb server;
    ASSERT_FALSE(server.Display().empty());
    TScratchDir dir;
    const std::string file = dir.File("phigs.tmp");
    std::ofstream(file).flush();

    TProgramRun run{ZorvixPath(), {ZorvixPath(), file}, HeadlessEnv(dir.Path().string()), true};
    run.env["DISPLAY"] = server.Display();
    run.env["QT_QPA_PLATFORM"] = std::nullopt;
    TRunning viewer = StartProgram(run);
    ASSERT_TRUE(WaitReady(viewer, kBoundMs));
    EXPECT_TRUE(XHasWindow(server.Display(), "Zorvix daemon"));

    AppendRecords(file, "0 0 4 3 255 0 0 2 4 10 20 10 220 1 0 ");
    const TRunResult result = FinishProgram(viewer, kBoundMs);
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(std::filesystem::exists(file));

    const QImage snapshot(QString::fromStdString(dir.File("phigs.tmp.png")));
    ASSERT_EQ(snapshot.size(), QSize(800, 600));
    EXPECT_EQ(snapshot.pixel(10, 600 - 100), qRgb(255, 0, 0)) << "red vertical line at x 10";
    EXPECT_EQ(snapshot.pixel(11, 600 - 100), qRgb(0, 0, 0));
}
