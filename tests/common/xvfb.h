// An X server of the test's own: Xvfb on a display number it picks itself, ended with the test.
#pragma once

#include <string>
#include <sys/types.h>

class TXvfb {
public:
    TXvfb();
    ~TXvfb();
    TXvfb(const TXvfb&) = delete;
    TXvfb& operator=(const TXvfb&) = delete;

    // ":N", or empty when the server did not come up.
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

bool HaveXvfb();
