// SPDX-License-Identifier: GPL-2.0-or-later
// Zoom and pan latency: how long after a real wheel step or pointer move (XTest, under Xvfb)
// the viewer's new view is on the X screen, looked at from outside through XGetImage. On a
// display file of N random short lines over the client area, zoomed in 4:1 on its middle:
// first wheel steps in from 1:1; wheel steps in and out, and pan steps of a left drag; then,
// fitted (F) so that every line
// is in view, wheel steps that replay the whole list. Usage: bench_zoom_latency [N...]
// (100000 1000000).
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/programrun.h"
#include "common/scratchdir.h"
#include "common/xvfb.h"
#include "xscreen.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBoundMs = 120000;
constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;
constexpr unsigned long kMagenta = 0xff00ff;
constexpr auto kGiveUp = std::chrono::seconds(5);
constexpr int kSteps = 40;  // timed steps of each kind

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// OPEN, a magenta line to find the client area by, then lines of up to 40 units in random
// directions above it, in a few colours.
void WriteDrawing(const std::string& path, int lines) {
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> x(0, kClientWidth), y(150, kClientHeight), d(-20, 20);
    std::ofstream out(path, std::ios::binary);
    out << "0 0 4 3 255 0 255 2 4 100 100 300 100 ";
    const char* colours[] = {"4 3 255 255 255 ", "4 3 0 255 255 ", "4 3 255 255 0 "};
    for (int i = 0; i < lines; ++i) {
        if (i % 1000 == 0) out << colours[(i / 1000) % 3];
        const int x1 = x(random), y1 = y(random);
        out << "2 4 " << x1 << ' ' << y1 << ' ' << x1 + d(random) << ' ' << y1 + d(random) << ' ';
    }
}

class TScreen {
public:
    TScreen(Display* dpy, Window window, int left, int top)
        : dpy_(dpy), window_(window), left_(left), top_(top) {}
    // The client area's pixels as the X screen has them now.
    std::vector<char> Grab() const {
        XImage* image =
            XGetImage(dpy_, window_, left_, top_, kClientWidth, kClientHeight, AllPlanes, ZPixmap);
        if (!image) return {};
        std::vector<char> pixels(image->data,
                                 image->data + size_t(image->bytes_per_line) * image->height);
        XDestroyImage(image);
        return pixels;
    }
    // Runs act, then times until the client area differs from what it showed before.
    std::optional<double> Timed(const std::function<void()>& act) const {
        const std::vector<char> before = Grab();
        const auto start = Clock::now();
        act();
        XFlush(dpy_);
        while (Clock::now() - start < kGiveUp)
            if (Grab() != before) return Ms(Clock::now() - start);
        return std::nullopt;
    }
    void MoveTo(int x, int y) const {
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(dpy_, window_, DefaultRootWindow(dpy_), left_ + x, top_ + y, &rootX,
                              &rootY, &child);
        XTestFakeMotionEvent(dpy_, -1, rootX, rootY, CurrentTime);
    }
    void Click(unsigned button) const {
        XTestFakeButtonEvent(dpy_, button, True, CurrentTime);
        XTestFakeButtonEvent(dpy_, button, False, CurrentTime);
    }
    void Button(unsigned button, bool down) const {
        XTestFakeButtonEvent(dpy_, button, down ? True : False, CurrentTime);
    }
    void Key(const char* name) const {
        const KeyCode code = XKeysymToKeycode(dpy_, XStringToKeysym(name));
        XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
        XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
    }
    // Waits until the screen has stopped changing for a while.
    void Settle() const {
        std::vector<char> last = Grab();
        for (int quiet = 0; quiet < 10;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::vector<char> now = Grab();
            quiet = now == last ? quiet + 1 : 0;
            last = std::move(now);
        }
    }

private:
    Display* dpy_;
    Window window_;
    int left_, top_;
};

struct TFigures {
    std::vector<double> ms;
    int lost = 0;
    void Add(std::optional<double> ms_) {
        if (ms_)
            ms.push_back(*ms_);
        else
            ++lost;
    }
    double Median() {
        if (ms.empty()) return 0;
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    }
    double Max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

// Wheel steps alternately in and out about the middle: each one a new view.
TFigures WheelSteps(const TScreen& screen) {
    TFigures f;
    screen.MoveTo(kClientWidth / 2, kClientHeight / 2);
    for (int i = 0; i < kSteps; ++i) f.Add(screen.Timed([&] { screen.Click(i % 2 ? 5 : 4); }));
    return f;
}

// Wheel steps in from 1:1 about the middle, each followed by one back out that is not timed:
// the step that first zooms a drawing, which replays every line in view.
TFigures StepsInFromActualSize(const TScreen& screen) {
    TFigures f;
    screen.MoveTo(kClientWidth / 2, kClientHeight / 2);
    for (int i = 0; i < kSteps / 2; ++i) {
        f.Add(screen.Timed([&] { screen.Click(4); }));
        screen.Timed([&] { screen.Click(5); });
    }
    return f;
}

bool Measure(const std::string& display, int lines) {
    ScratchDir dir("zorvix-zoom");
    const std::string file = dir.File("phigs.tmp");
    WriteDrawing(file, lines);
    ProgramStart run{ZorvixPath(), {ZorvixPath(), file}, HeadlessEnv(), true};
    run.env["DISPLAY"] = display;
    run.env["QT_QPA_PLATFORM"] = std::nullopt;
    RunningProgram viewer = StartProgram(run);
    if (!WaitReady(viewer, kBoundMs)) return false;
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy) return false;
    const Window window = FindWindow(dpy, DefaultRootWindow(dpy), "Zorvix daemon");
    const auto origin =
        window ? FindClientOrigin(dpy, window, kMagenta, kClientHeight, kBoundMs) : std::nullopt;
    if (!origin) return false;
    XSetInputFocus(dpy, window, RevertToParent, CurrentTime);
    const TScreen screen(dpy, window, origin->first, origin->second);
    screen.Settle();

    TFigures first = StepsInFromActualSize(screen);
    screen.Settle();
    // 4:1 on the middle of the drawing, then the timed steps.
    screen.MoveTo(kClientWidth / 2, kClientHeight / 2 - 75);
    for (int i = 0; i < 8; ++i) screen.Click(4);
    screen.Settle();
    TFigures wheel = WheelSteps(screen);
    TFigures pan;
    screen.MoveTo(200, 300);
    screen.Button(1, true);
    for (int i = 0; i < kSteps; ++i) {
        const int x = 200 + 8 * (i + 1);
        pan.Add(screen.Timed([&] { screen.MoveTo(x, 300); }));
    }
    screen.Button(1, false);
    screen.Settle();
    // Fitted, every line is in view: each wheel step replays the whole list.
    screen.Key("f");
    screen.Settle();
    TFigures full = WheelSteps(screen);

    std::ofstream(file, std::ios::app) << "1 0 ";
    XCloseDisplay(dpy);
    FinishProgram(viewer, kBoundMs);
    std::printf(
        "%9d lines  wheel step in from 1:1 median %6.1f ms (max %6.1f; goal 50)  at 4:1 %6.1f "
        "ms (max %6.1f)  pan step %6.1f ms (max %6.1f)  full replay (fitted) %6.1f ms  lost "
        "%d\n",
        lines, first.Median(), first.Max(), wheel.Median(), wheel.Max(), pan.Median(), pan.Max(),
        full.Median(), first.lost + wheel.lost + pan.lost + full.lost);
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: %s [LINES...]\n", argv[0]);
            return 0;
        }
        sizes.push_back(std::atoi(argv[i]));
        if (sizes.back() < 1) {
            std::fprintf(stderr, "%s: LINES must be positive numbers\n", argv[0]);
            return 2;
        }
    }
    if (sizes.empty()) sizes = {100000, 1000000};
    if (!XvfbAvailable(argv[0])) return 1;
    XvfbServer server;
    if (!XvfbStarted(server, argv[0])) return 1;
    std::printf(
        "real input event until the new view is on the X screen (Xvfb, XTest, "
        "XGetImage):\n");
    for (int lines : sizes)
        if (!Measure(server.Display(), lines)) {
            std::fprintf(stderr, "%s: the viewer did not come up or did not draw\n", argv[0]);
            return 1;
        }
    return 0;
}
