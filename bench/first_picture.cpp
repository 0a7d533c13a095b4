// SPDX-License-Identifier: GPL-2.0-or-later
// Time to the first picture: a real viewer started under Xvfb on a display file written
// complete before it started (OPEN and one line), looked at from outside through XGetImage.
// From the start of the process until its window is on the screen, and until the line is
// on it too; the figure that counts is the second minus the first. Median of 11 runs; with
// ZORVIX_POLL_ONLY=1 as well, where nothing but the viewer's own first look reads the file.
// Usage: bench_first_picture [RUNS]
#include <X11/Xlib.h>
#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/programrun.h"
#include "common/scratchdir.h"
#include "common/xvfb.h"
#include "xscreen.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned long kMagenta = 0xff00ff;
constexpr auto kGiveUp = std::chrono::seconds(20);
constexpr int kBoundMs = 20000;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

bool Viewable(Display* dpy, Window window) {
    XWindowAttributes a;
    return XGetWindowAttributes(dpy, window, &a) && a.map_state == IsViewable;
}

bool ShowsMagenta(Display* dpy, Window window) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, window, &a)) return false;
    XImage* image = XGetImage(dpy, window, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!image) return false;
    bool found = false;
    for (int y = 0; y < a.height && !found; ++y)
        for (int x = 0; x < a.width && !found; ++x)
            found = (XGetPixel(image, x, y) & 0xffffff) == kMagenta;
    XDestroyImage(image);
    return found;
}

struct TRun {
    double window = 0;   // start until the window is viewable
    double picture = 0;  // start until the line is on the screen
};

std::optional<TRun> Once(Display* dpy, const std::string& display, bool pollOnly) {
    ScratchDir dir("zorvix-first");
    const std::string file = dir.File("phigs.tmp");
    std::ofstream(file) << "0 0 4 3 255 0 255 2 4 100 100 300 100 ";
    ProgramStart run{ZorvixPath(), {ZorvixPath(), file}, HeadlessEnv(), false};
    run.env["DISPLAY"] = display;
    run.env["QT_QPA_PLATFORM"] = std::nullopt;
    if (pollOnly) run.env["ZORVIX_POLL_ONLY"] = std::string("1");
    const auto start = Clock::now();
    RunningProgram viewer = StartProgram(run);
    TRun figures;
    Window window = 0;
    bool shown = false;
    while (Clock::now() - start < kGiveUp) {
        if (!window) window = FindWindow(dpy, DefaultRootWindow(dpy), "Zorvix daemon");
        if (window && !figures.window && Viewable(dpy, window))
            figures.window = Ms(Clock::now() - start);
        if (figures.window && ShowsMagenta(dpy, window)) {
            figures.picture = Ms(Clock::now() - start);
            shown = true;
            break;
        }
    }
    kill(viewer.pid, SIGTERM);
    FinishProgram(viewer, kBoundMs);
    if (!shown) return std::nullopt;
    return figures;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool Report(Display* dpy, const std::string& display, int runs, bool pollOnly) {
    std::vector<double> window, picture, after;
    for (int i = 0; i < runs; ++i) {
        const std::optional<TRun> r = Once(dpy, display, pollOnly);
        if (!r) return false;
        window.push_back(r->window);
        picture.push_back(r->picture);
        after.push_back(r->picture - r->window);
    }
    std::printf(
        "first picture of a complete file%s: the window on the screen %.0f ms after the "
        "start, the line %.0f ms after the start: %.1f ms after the window (median of %d; goal "
        "50)\n",
        pollOnly ? " (ZORVIX_POLL_ONLY=1)" : "", Median(window), Median(picture), Median(after),
        runs);
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::printf("usage: %s [RUNS]\n", argv[0]);
        return 0;
    }
    const int runs = argc > 1 ? std::atoi(argv[1]) : 11;
    if (runs < 1) {
        std::fprintf(stderr, "%s: RUNS must be a positive number\n", argv[0]);
        return 2;
    }
    if (!XvfbAvailable(argv[0])) return 1;
    XvfbServer server;
    if (!XvfbStarted(server, argv[0])) return 1;
    Display* dpy = XOpenDisplay(server.Display().c_str());
    if (!dpy) return 1;
    const bool ok =
        Report(dpy, server.Display(), runs, false) && Report(dpy, server.Display(), runs, true);
    XCloseDisplay(dpy);
    if (!ok) std::fprintf(stderr, "%s: the viewer did not come up or did not draw\n", argv[0]);
    return ok ? 0 : 1;
}
