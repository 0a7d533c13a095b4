// SPDX-License-Identifier: GPL-2.0-or-later
// An X server that is frozen: a process that accepts connections on a loopback TCP display
// and never answers them, so a client hangs in its connection set-up. Ended with the object.
#pragma once

#include <string>
#include <sys/types.h>

class FrozenXServer {
public:
    FrozenXServer();
    ~FrozenXServer();
    FrozenXServer(const FrozenXServer&) = delete;
    FrozenXServer& operator=(const FrozenXServer&) = delete;

    // "127.0.0.1:N", or empty when no display number could be taken.
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};
