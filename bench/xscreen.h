// SPDX-License-Identifier: GPL-2.0-or-later
// Looking at a real viewer on an X screen from outside, for the benchmarks under Xvfb.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "common/xvfb.h"

// Says on standard error why there is no Xvfb to measure on; false when there is none.
inline bool XvfbAvailable(const char* program) {
    if (HaveXvfb()) return true;
    std::fprintf(stderr, "%s: Xvfb is not installed\n", program);
    return false;
}

inline bool XvfbStarted(const XvfbServer& server, const char* program) {
    if (!server.Display().empty()) return true;
    std::fprintf(stderr, "%s: Xvfb did not start\n", program);
    return false;
}

// The top-level window of that title, searched through the whole tree.
inline Window FindWindow(Display* dpy, Window at, const char* title) {
    char* name = nullptr;
    if (XFetchName(dpy, at, &name) && name) {
        const bool match = std::string(name) == title;
        XFree(name);
        if (match) return at;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(dpy, at, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = FindWindow(dpy, children[i], title);
    if (children) XFree(children);
    return found;
}

// Where the client area's top-left corner lies in the window: found from a line of colour
// rgb that the viewer has drawn rightwards from device (100, 100) on a client area of that
// height.
inline std::optional<std::pair<int, int>> FindClientOrigin(Display* dpy, Window window,
                                                           unsigned long rgb, int clientHeight,
                                                           int boundMs) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, window, &a)) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (std::chrono::steady_clock::now() < deadline) {
        XImage* image = XGetImage(dpy, window, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        if (image) {
            for (int y = 0; y < a.height; ++y)
                for (int x = 0; x < a.width; ++x)
                    if ((XGetPixel(image, x, y) & 0xffffff) == rgb) {
                        XDestroyImage(image);
                        return std::pair{x - 100, y - (clientHeight - 100)};
                    }
            XDestroyImage(image);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}
