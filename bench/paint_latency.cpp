// SPDX-License-Identifier: GPL-2.0-or-later
// Paint latency: how long after a record is written its line is on the X screen. A real
// viewer runs under Xvfb and is looked at from outside through XGetImage; one record that
// draws a line is written at a time, after a random pause, and timed until its middle pixel
// shows. The viewer woken on file change runs first, then one that only polls every 500 ms
// (ZORVIX_POLL_ONLY), with the same writes. Usage: bench_paint_latency [WRITES] (200).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/programrun.h"
#include "common/scratchdir.h"
#include "common/xvfb.h"
#include "xscreen.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBoundMs = 30000;
constexpr int kClientHeight = 600;
constexpr int kFirstRow = 20;  // record rows of the timed lines, two apart
constexpr int kLastRow = 580;
constexpr unsigned long kMagenta = 0xff00ff;
constexpr auto kGiveUp = std::chrono::seconds(3);

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

unsigned long PixelAt(Display* dpy, Window window, int x, int y) {
    XImage* image = XGetImage(dpy, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return pixel;
}

// The viewer's voluntary context switches so far: each one a wake-up from waiting.
long WakeUps(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::atol(line.c_str() + 24);
    return -1;
}

struct TFigures {
    std::vector<double> ms;  // one latency a write, sorted
    int lost = 0;            // writes whose line never showed
    double idleWakeUpsPerS = 0;
};

double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const auto rank = static_cast<std::size_t>(std::max(1.0, p * sorted.size() + 0.999999));
    return sorted[std::min(rank, sorted.size()) - 1];
}

// One viewer: calibration, the timed writes, an idle stretch, then CLOSE.
std::optional<TFigures> Measure(const std::string& display, bool pollOnly, int writes,
                                int maxPauseMs, std::mt19937& random) {
    ScratchDir dir("zorvix-latency");
    const std::string file = dir.File("phigs.tmp");
    std::ofstream(file).flush();
    ProgramStart run{ZorvixPath(), {ZorvixPath(), file}, HeadlessEnv(), true};
    run.env["DISPLAY"] = display;
    run.env["QT_QPA_PLATFORM"] = std::nullopt;
    run.env["ZORVIX_POLL_ONLY"] = pollOnly ? std::optional<std::string>("1") : std::nullopt;
    RunningProgram viewer = StartProgram(run);
    if (!WaitReady(viewer, kBoundMs)) return std::nullopt;
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy) return std::nullopt;
    const Window window = FindWindow(dpy, DefaultRootWindow(dpy), "Zorvix daemon");
    const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    const auto append = [fd](const std::string& s) {
        return write(fd, s.data(), s.size()) == static_cast<ssize_t>(s.size());
    };
    if (!window || fd < 0 || !append("0 0 4 3 255 0 255 2 4 100 100 300 100 ")) return std::nullopt;
    const auto origin = FindClientOrigin(dpy, window, kMagenta, kClientHeight, kBoundMs);
    if (!origin) return std::nullopt;

    TFigures f;
    std::uniform_int_distribution<int> pause(0, maxPauseMs);
    for (int i = 0; i < writes; ++i) {
        const int row = kFirstRow + 2 * (i % ((kLastRow - kFirstRow) / 2 + 1));
        const int x1 = 400 + (i / 281) * 50, x2 = x1 + 40;  // a fresh place for every line
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
        const int px = origin->first + (x1 + x2) / 2, py = origin->second + kClientHeight - row;
        const auto start = Clock::now();
        if (!append("2 4 " + std::to_string(x1) + " " + std::to_string(row) + " " +
                    std::to_string(x2) + " " + std::to_string(row) + " "))
            return std::nullopt;
        bool shown = false;
        while (!(shown = PixelAt(dpy, window, px, py) == kMagenta) &&
               Clock::now() - start < kGiveUp) {}
        if (shown)
            f.ms.push_back(Ms(Clock::now() - start));
        else
            ++f.lost;
    }
    const long before = WakeUps(viewer.pid);
    const auto idleStart = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    f.idleWakeUpsPerS = (WakeUps(viewer.pid) - before) / (Ms(Clock::now() - idleStart) / 1000);
    append("1 0 ");
    close(fd);
    XCloseDisplay(dpy);
    FinishProgram(viewer, kBoundMs);
    std::sort(f.ms.begin(), f.ms.end());
    return f;
}

void Print(const char* what, const TFigures& f) {
    std::printf(
        "%-26s %4zu writes  median %7.1f ms  p99 %7.1f ms  max %7.1f ms  lost %d  "
        "idle wake-ups %.1f/s\n",
        what, f.ms.size(), Percentile(f.ms, 0.5), Percentile(f.ms, 0.99),
        f.ms.empty() ? 0.0 : f.ms.back(), f.lost, f.idleWakeUpsPerS);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc > 2 || (argc == 2 && std::string(argv[1]) == "--help")) {
        std::fprintf(stderr, "usage: %s [WRITES]\n", argv[0]);
        return argc == 2 ? 0 : 2;
    }
    const int writes = argc == 2 ? std::atoi(argv[1]) : 200;
    if (writes < 1) {
        std::fprintf(stderr, "%s: WRITES must be a positive number\n", argv[0]);
        return 2;
    }
    if (!XvfbAvailable(argv[0])) return 1;
    XvfbServer server;
    if (!XvfbStarted(server, argv[0])) return 1;
    std::mt19937 random(20261222);
    // Pauses up to 100 ms let some writes fall within a frame of the last wake; the poll
    // needs pauses over its whole period, or every write would meet it in the same phase.
    const auto woken = Measure(server.Display(), false, writes, 100, random);
    const auto polled = Measure(server.Display(), true, writes, 500, random);
    if (!woken || !polled) {
        std::fprintf(stderr, "%s: the viewer did not come up or did not draw\n", argv[0]);
        return 1;
    }
    std::printf("record written until its line is on the X screen (Xvfb, XGetImage):\n");
    Print("woken on file change", *woken);
    Print("500 ms poll alone", *polled);
    return 0;
}
