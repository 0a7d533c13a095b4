// SPDX-License-Identifier: GPL-2.0-or-later
// An X server of the test's own: Xvfb on a display number it picks itself, ended with the test.
#pragma once

#include <string>
#include <sys/types.h>

class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", or empty when the server did not come up.
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

bool HaveXvfb();
